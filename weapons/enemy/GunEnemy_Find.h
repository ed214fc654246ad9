#ifndef ZARN_WEAPONS_ENEMY_GUNENEMY_FIND_H
#define ZARN_WEAPONS_ENEMY_GUNENEMY_FIND_H

#include "weapons/enemy/GunEnemy.h"

// Type FIND: every shot flies toward the first object of the targets list (the player) as it
// stands at the moment of firing, at the larger of its fire point's two speeds.
class GunEnemy_Find : public GunEnemy {
public:
    GunEnemy_Find(const std::string& name, const HullObject* shotHull, int side, int shotCounter,
                  int tear, int tearCounter, int start, bool friendly);

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    bool shotsMoveFrom(const Target& point) const override;
    WeaponObject* copy() const override;
};

#endif
