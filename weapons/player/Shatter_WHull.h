/*
 * Declares a hull whose drawn disc, hit ring and reach box all take their radius from strength,
 * and which keeps its building damage for copies.
 */
#ifndef ZARN_WEAPONS_PLAYER_SHATTER_WHULL_H
#define ZARN_WEAPONS_PLAYER_SHATTER_WHULL_H

#include "weapons/HullWeapon.h"

// A red ball as wide as its strength.
class Shatter_WHull : public HullWeapon {
public:
    explicit Shatter_WHull(int damage);

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;

private:
    int damage = 0;
};

#endif
