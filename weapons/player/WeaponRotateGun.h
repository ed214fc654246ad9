#ifndef ZARN_WEAPONS_PLAYER_WEAPONROTATEGUN_H
#define ZARN_WEAPONS_PLAYER_WEAPONROTATEGUN_H

#include "weapons/WeaponObject.h"

#include <memory>

class CollisionShape;

// Uncatalogued bay-0 guns that throw rings and fans of small shots.

// "Rotate_Gun": white balls swinging across their paths in evenly spread directions.
class WeaponRotateGun : public WeaponObject {
public:
    static constexpr int COST = 250000;
    static constexpr int MAX_POWER = 4;
    static constexpr int RELOAD = 24;
    static constexpr int AMPLITUDE = 55;

    // The sound is kept, never played.
    WeaponRotateGun(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponRotateGun() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

private:
    std::unique_ptr<CollisionShape> ballShape;
};

#endif
