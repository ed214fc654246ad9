#ifndef ZARN_WEAPONS_PLAYER_SPREAD_WHULL_H
#define ZARN_WEAPONS_PLAYER_SPREAD_WHULL_H

#include "weapons/HullWeapon.h"

// A ball with three short curved arms turning 5 degrees per draw.
class Spread_WHull : public HullWeapon {
public:
    explicit Spread_WHull(int damage);

    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;
    int getAngle() const { return angle; }

private:
    int damage = 0;
    int angle = 0;
};

#endif
