/*
 * Builds the Rotate_Gun. fire pushes a ring of Rotate shots leaving (x, y) upward, their phases
 * spread evenly around the circle from a random starting offset. Each shot gets its own clone of
 * the gun's ball shape.
 */
#include "weapons/player/WeaponRotateGun.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "weapons/GunFrames.h"
#include "weapons/player/Rotate_WHull.h"
#include "weapons/shots/ShotsPath.h"

WeaponRotateGun::WeaponRotateGun(int power, int reserved, SAMPLE* sound, int side)
    : WeaponObject(reserved, "Rotate_Gun", COST, side, power, MAX_POWER, 0),
      ballShape(circleShape(20, 20, 10, 10, 10, makecol(255, 0, 0), 2, 30))
{
    this->sound = sound;
}

WeaponRotateGun::~WeaponRotateGun() = default;

void WeaponRotateGun::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = RELOAD;
    // The damage is 50 at power 0 and rises 10 per level, so power 4 gives 90.
    const int damage = power * 10 + 50;
    const int phase = randomInt(100);
    // The integer step gives at least power + 4 shots, and exactly that many when the circle
    // divides evenly by it.
    const int step = DEGREES_IN_CIRCLE / (power + 4);
    for (int k = 0; k < DEGREES_IN_CIRCLE; k += step) {
        HullObject* body = new Rotate_WHull(damage, cloneOf(ballShape));
        shots.push_back(
            new Rotate(x, y, 0.0f, -0.8f, wrapDegrees(phase + k), AMPLITUDE, body, side));
    }
}

WeaponObject* WeaponRotateGun::copy() const
{
    return new WeaponRotateGun(power, reserved, sound, side);
}
