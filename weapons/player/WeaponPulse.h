#ifndef ZARN_WEAPONS_PLAYER_WEAPONPULSE_H
#define ZARN_WEAPONS_PLAYER_WEAPONPULSE_H

#include "weapons/WeaponObject.h"

// Uncatalogued guns whose shots survive hits or break into more shots.

// "Pulse": flame pulses and, at the top powers, green novas fanning out.
class WeaponPulse : public WeaponObject {
public:
    static constexpr int COST = 56000;
    static constexpr int MAX_POWER = 4;
    static constexpr float SPEED = -2.0f;

    WeaponPulse(int power, int reserved, int side);
    ~WeaponPulse() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;
};

#endif
