#ifndef ZARN_WEAPONS_PLAYER_LARGEPULSE_WHULL_H
#define ZARN_WEAPONS_PLAYER_LARGEPULSE_WHULL_H

#include "weapons/HullWeapon.h"

// A flickering flame; every draw draws its own random triangles.
class LargePulse_WHull : public HullWeapon {
public:
    LargePulse_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;
};

#endif
