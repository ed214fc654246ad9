#ifndef ZARN_WEAPONS_PLAYER_WEAPONMASSIVEGUN_H
#define ZARN_WEAPONS_PLAYER_WEAPONMASSIVEGUN_H

#include "weapons/WeaponObject.h"

#include <memory>

class CollisionShape;

// "Massive_Gun", a timed special: while the trigger is held four balls circle the ship,
// stronger every 20 ticks; on release they fly off along the circle.
class WeaponMassiveGun : public WeaponObject {
public:
    static constexpr int COST = 43000;
    static constexpr int MAX_POWER = 1;
    static constexpr int BAY = 2;
    static constexpr int MAX_CHARGE = 200;
    static constexpr int CHARGE_PER_STRENGTH = 20;
    static constexpr int ORBIT_STEP = 13;
    static constexpr int ORBIT_RADIUS = 65;
    static constexpr int BALL_COUNT = 4;
    static constexpr int BALL_LIFE = 8;
    static constexpr float THROW_SPEED = 2.0f;

    // The sound is not kept.
    WeaponMassiveGun(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponMassiveGun() override;

    // The balls are shots and draw themselves; the gun has nothing to show at the ship.
    void draw(BITMAP* dest, int x, int y) override;
    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    void idle(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    int getCharge() const { return charge; }
    int getOrbitAngle() const { return orbitAngle; }
    const CollisionShape* getBallShape() const { return ballShape.get(); }

private:
    int charge = 0;
    std::unique_ptr<CollisionShape> ballShape;
    int orbitAngle = 0;
};

#endif
