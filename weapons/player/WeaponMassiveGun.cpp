/*
 * Charges while fire is called each tick and throws on the first idle after that; fire leaves four
 * stationary balls around the ship each tick once charged, and idle sends four moving balls off
 * along the circle, then resets the charge.
 */
#include "weapons/player/WeaponMassiveGun.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "weapons/GunFrames.h"
#include "weapons/bodies/ShotBodiesGlow.h"
#include "weapons/shots/ShotsDecay.h"
#include "weapons/shots/ShotsSturdy.h"

WeaponMassiveGun::WeaponMassiveGun(int power, int reserved, SAMPLE* /*sound*/, int side)
    : WeaponObject(reserved, "Massive_Gun", COST, side, power, MAX_POWER, BAY),
      ballShape(circleShape(20, 20, 10, 10, 10, makecol(20, 0, 0), 6, 52))
{}

WeaponMassiveGun::~WeaponMassiveGun() = default;

void WeaponMassiveGun::draw(BITMAP* /*dest*/, int /*x*/, int /*y*/)
{}

void WeaponMassiveGun::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = 0;
    // Charge caps at 200, so strength stays within 0 to 10.
    if (charge < MAX_CHARGE) {
        ++charge;
    }
    orbitAngle = (orbitAngle + ORBIT_STEP) % DEGREES_IN_CIRCLE;
    const int strength = charge / CHARGE_PER_STRENGTH;
    // Under 20 ticks of charge, no balls appear.
    if (strength < 1) {
        return;
    }
    for (int i = 0; i < BALL_COUNT; ++i) {
        // Balls sit 90 degrees apart on a ring of radius 65 that turns 13 degrees per tick.
        const int a = orbitAngle + 90 * i;
        const int bx = static_cast<int>(x + ORBIT_RADIUS * cosDeg(a));
        const int by = static_cast<int>(y + ORBIT_RADIUS * negSinDeg(a));
        shots.push_back(new Damage_Weapon(bx, by, 0.0f, 0.0f, 1.0f,
                                          new Massive_WHull(strength, BALL_LIFE, ballShape.get()),
                                          side));
    }
}

void WeaponMassiveGun::idle(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    if (charge == 0) {
        return;
    }
    const int strength = charge / CHARGE_PER_STRENGTH;
    if (strength >= 1) {
        for (int i = 0; i < BALL_COUNT; ++i) {
            const int a = orbitAngle + 90 * i;
            const int bx = static_cast<int>(x + ORBIT_RADIUS * cosDeg(a));
            const int by = static_cast<int>(y + ORBIT_RADIUS * negSinDeg(a));
            // Each ball is thrown along the tangent (a + 90) at THROW_SPEED with the strength
            // reached, so 57 ticks of charge give strength 2.
            shots.push_back(new Massive_Weapon(
                bx, by, THROW_SPEED * cosDeg(a + 90), THROW_SPEED * negSinDeg(a + 90),
                new Massive_WHull(strength, BALL_LIFE, ballShape.get()), side));
        }
    }
    // The charge is reset even when it is under 20, so a short press throws nothing and the next
    // charge starts over.
    charge = 0;
    orbitAngle = 0;
}

WeaponObject* WeaponMassiveGun::copy() const
{
    return new WeaponMassiveGun(power, reserved, nullptr, side);
}
