#ifndef ZARN_WEAPONS_ENEMY_GUNENEMY_DIE_RING_H
#define ZARN_WEAPONS_ENEMY_GUNENEMY_DIE_RING_H

#include "weapons/enemy/GunEnemy.h"

// Guns that stay silent while their carrier lives and shoot once when it dies.

// Type DIE_RING: a ring of 72 fading shots, 5 degrees apart, from where the carrier died.
class GunEnemy_Die_Ring : public GunEnemy {
public:
    static constexpr int RING_STEP = 5;
    static constexpr float RING_DECAY = 0.1f;
    // Level files have no key for the ring speeds, so they arrive as 0: such a ring would
    // stand still and fade where the carrier died. A speed of 0 takes this one instead.
    static constexpr float DEFAULT_RING_SPEED = 1.5f;

    GunEnemy_Die_Ring(const std::string& name, const HullObject* shotHull, int side,
                      int shotCounter, int tear, int tearCounter, int start, bool friendly,
                      float ringX, float ringY);

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    void onDestroyed(int x, int y, ObjectList& ownSpawn, ObjectList& otherSpawn,
                     const ObjectList& targets) override;
    // The ring flies at the ring speeds; fire points play no part.
    bool shotsMoveFrom(const Target& point) const override;
    WeaponObject* copy() const override;

    float getRingX() const { return ringX; }
    float getRingY() const { return ringY; }

private:
    float ringX = 0.0f;
    float ringY = 0.0f;
};

#endif
