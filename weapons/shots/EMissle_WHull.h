#ifndef ZARN_WEAPONS_SHOTS_EMISSLE_WHULL_H
#define ZARN_WEAPONS_SHOTS_EMISSLE_WHULL_H

#include "weapons/HullWeapon.h"

// A missile that sags: a 20-pixel rod above a bright head.
class EMissle_WHull : public HullWeapon {
public:
    EMissle_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;
};

#endif
