#ifndef ZARN_WEAPONS_PLAYER_WEAPONSPREADGUN_H
#define ZARN_WEAPONS_PLAYER_WEAPONSPREADGUN_H

#include "weapons/WeaponObject.h"

// Uncatalogued bay-0 guns that throw rings and fans of small shots.

// "Spread_Gun": pairs of shots fanning out to both sides of straight up.
class WeaponSpreadGun : public WeaponObject {
public:
    static constexpr int COST = 31500;
    static constexpr int MAX_POWER = 4;
    static constexpr int RELOAD = 5;
    static constexpr int SHOT_DAMAGE = 7;
    static constexpr float SHOT_SPEED = 2.6f;

    WeaponSpreadGun(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponSpreadGun() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;
};

#endif
