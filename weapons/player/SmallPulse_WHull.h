/*
 * Declares a small pulse hull that only draws and copies itself; everything else comes from
 * HullWeapon.
 */
#ifndef ZARN_WEAPONS_PLAYER_SMALLPULSE_WHULL_H
#define ZARN_WEAPONS_PLAYER_SMALLPULSE_WHULL_H

#include "weapons/HullWeapon.h"

class SmallPulse_WHull : public HullWeapon {
public:
    SmallPulse_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;
};

#endif
