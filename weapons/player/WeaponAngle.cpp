/*
 * Fires a ring of Angle shots, one every DOT_STEP degrees, each with its own copy of a small
 * circle shape; every fire rebuilds a 20-colour ramp from the power that goes from one colour to
 * another and back.
 */
#include "weapons/player/WeaponAngle.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "weapons/GunFrames.h"
#include "weapons/player/Angle_WHull.h"
#include "weapons/shots/ShotsPath.h"

namespace {

// Folds any int, negatives too, into 0..255: -13 gives 243 and 446 gives 190.
int wrap256(int value)
{
    return ((value % 256) + 256) % 256;
}

} // namespace

WeaponAngle::WeaponAngle(int power, int reserved, int side)
    : WeaponObject(reserved, "Taurus_Gun", COST, side, power, MAX_POWER, 0),
      dotShape(circleShape(6, 6, 3, 3, 2, makecol(255, 0, 0), 2, 30))
{}

WeaponAngle::~WeaponAngle() = default;

void WeaponAngle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = RELOAD;
    const int p = power;
    const int r1 = wrap256(498 - 13 * p);
    const int g1 = wrap256(348 + 2 * p);
    const int b1 = wrap256(282 + 6 * p);
    const int r2 = wrap256(r1 - 11 * p + 245);
    const int g2 = wrap256(g1 + 8 * p + 264);
    const int b2 = wrap256(b1 + 19 * p + 275);
    const int half = COLOR_COUNT / 2;
    makeGradient(colors, half, makecol(r1, g1, b1), makecol(r2, g2, b2));
    makeGradient(colors + half, half, makecol(r2, g2, b2), makecol(r1, g1, b1));
    // Dots take the ramp's colours in turn, starting again after the twentieth.
    int k = 0;
    for (int a = 0; a < DEGREES_IN_CIRCLE; a += DOT_STEP) {
        // Each dot does power * 3 + 3 damage, so 15 at power 4.
        HullObject* body = new Angle_WHull(power * 3 + 3, colors[k], cloneOf(dotShape));
        shots.push_back(new Angle(x, y, 0.0f, -1.65f, body, side, a));
        k = (k + 1) % COLOR_COUNT;
    }
}

WeaponObject* WeaponAngle::copy() const
{
    return new WeaponAngle(power, reserved, side);
}
