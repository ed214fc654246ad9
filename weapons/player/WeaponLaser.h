#ifndef ZARN_WEAPONS_PLAYER_WEAPONLASER_H
#define ZARN_WEAPONS_PLAYER_WEAPONLASER_H

#include "weapons/WeaponObject.h"

#include <cstddef>
#include <memory>
#include <vector>

class HullObject;
class SpaceObject;

// Bay-0 guns that look at the enemies before they shoot.

// "Laser": two to four bolts, each sent toward a random enemy that stands within 20 degrees
// of straight up, else straight up.
class WeaponLaser : public WeaponObject {
public:
    static constexpr int COST = 135000;
    static constexpr int MAX_POWER = 40;
    static constexpr int MAX_BOLTS = 4;
    static constexpr int WINDOW_LOW = 70;
    static constexpr int WINDOW_HIGH = 110;
    static constexpr float BOLT_SPEED = 3.0f;

    WeaponLaser(int power, int reserved, int side);
    ~WeaponLaser() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    // Fires one bolt with the given body (the shot takes it over). The targets are drawn at
    // random without repeats until one fits; the list itself is left as it is.
    void shootBolt(ObjectList& shots, const ObjectList& targets, int x, int y, HullObject* body,
                   int side);

    int boltCount() const;
    float boltDamage() const;

private:
    std::unique_ptr<SpaceObject> probe;
    std::vector<std::size_t> pool;
};

#endif
