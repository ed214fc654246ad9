#ifndef ZARN_WEAPONS_PLAYER_WEAPONANGLE_H
#define ZARN_WEAPONS_PLAYER_WEAPONANGLE_H

#include "weapons/WeaponObject.h"

#include <memory>

class CollisionShape;

// Uncatalogued bay-0 guns that throw rings and fans of small shots.

// "Taurus_Gun": 45 dots circling a rising centre, coloured along a two-way ramp.
class WeaponAngle : public WeaponObject {
public:
    static constexpr int COST = 145000;
    static constexpr int MAX_POWER = 4;
    static constexpr int RELOAD = 13;
    static constexpr int COLOR_COUNT = 20;
    static constexpr int DOT_STEP = 8;

    WeaponAngle(int power, int reserved, int side);
    ~WeaponAngle() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    int getColor(int index) const { return colors[index]; }

private:
    int colors[COLOR_COUNT] = {};
    std::unique_ptr<CollisionShape> dotShape;
};

#endif
