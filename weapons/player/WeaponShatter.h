#ifndef ZARN_WEAPONS_PLAYER_WEAPONSHATTER_H
#define ZARN_WEAPONS_PLAYER_WEAPONSHATTER_H

#include "weapons/WeaponObject.h"

// Uncatalogued guns whose shots survive hits or break into more shots.

// "Shatter_Gun": a ball that breaks into bouncing fragments when it hits.
class WeaponShatter : public WeaponObject {
public:
    static constexpr int COST = 38000;
    static constexpr int MAX_POWER = 4;
    static constexpr int RELOAD = 10;

    WeaponShatter(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponShatter() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;
};

#endif
