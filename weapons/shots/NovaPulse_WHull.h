/*
 * Declares the nova pulse hull, a round green shot of radius 7, with its own drawing, hit test,
 * probe box and copy.
 */
#ifndef ZARN_WEAPONS_SHOTS_NOVAPULSE_WHULL_H
#define ZARN_WEAPONS_SHOTS_NOVAPULSE_WHULL_H

#include "weapons/HullWeapon.h"

class NovaPulse_WHull : public HullWeapon {
public:
    static constexpr int RADIUS = 7;

    NovaPulse_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;
};

#endif
