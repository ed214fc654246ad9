#ifndef ZARN_WEAPONS_PLAYER_SS_WHULL_H
#define ZARN_WEAPONS_PLAYER_SS_WHULL_H

#include "weapons/HullWeapon.h"

// A shard of a destroyed carrier.
class SS_WHull : public HullWeapon {
public:
    SS_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;
};

#endif
