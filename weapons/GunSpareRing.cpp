/*
 * Three bay-0 guns, each firing a whole ring or fan of shots per call. Small helpers wrap values
 * into range, and cloneOf gives each shot its own copy of the gun's collision shape, or null when
 * the gun has none. Taurus rebuilds its colour ramp from the power on every fire. Rotate spreads
 * balls evenly round the circle from a random phase. Spread fans pairs of shots out either side of
 * 90 degrees.
 */
#include "weapons/GunSpareRing.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "weapons/GunFrames.h"
#include "weapons/ShotBodiesSpare.h"
#include "weapons/ShotsPath.h"

namespace {

int wrap256(int value)
{
    // C++ % keeps the sign, so the extra +256 is needed: -3 gives 253, and 300 gives 44.
    return ((value % 256) + 256) % 256;
}

int wrapDegrees(int value)
{
    return ((value % DEGREES_IN_CIRCLE) + DEGREES_IN_CIRCLE) % DEGREES_IN_CIRCLE;
}

CollisionShape* cloneOf(const std::unique_ptr<CollisionShape>& shape)
{
    // A fresh clone per shot means no two shots share one shape object.
    return shape != nullptr ? shape->clone() : nullptr;
}

} // namespace

WeaponAngle::WeaponAngle(int power, int reserved, int side)
    : WeaponObject(reserved, "Taurus_Gun", COST, side, power, MAX_POWER, 0),
      dotShape(circleShape(6, 6, 3, 3, 2, makecol(255, 0, 0), 2, 30))
{
}

WeaponAngle::~WeaponAngle() = default;

void WeaponAngle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = RELOAD;
    const int p = power;
    // At power 0 the two ends are (242, 92, 26) and (231, 100, 45) after wrapping: for example,
    // 498 wraps to 242, and 242 + 245 = 487 wraps to 231.
    const int r1 = wrap256(498 - 13 * p);
    const int g1 = wrap256(348 + 2 * p);
    const int b1 = wrap256(282 + 6 * p);
    const int r2 = wrap256(r1 - 11 * p + 245);
    const int g2 = wrap256(g1 + 8 * p + 264);
    const int b2 = wrap256(b1 + 19 * p + 275);
    const int half = COLOR_COUNT / 2;
    // The first half ramps from colour 1 to colour 2 and the second half ramps back, so cycling k
    // through all 20 slots never jumps.
    makeGradient(colors, half, makecol(r1, g1, b1), makecol(r2, g2, b2));
    makeGradient(colors + half, half, makecol(r2, g2, b2), makecol(r1, g1, b1));
    int k = 0;
    // One dot per DOT_STEP degrees. k wraps at COLOR_COUNT, so the ramp repeats every 20 dots.
    for (int a = 0; a < DEGREES_IN_CIRCLE; a += DOT_STEP) {
        HullObject* body = new Angle_WHull(power * 3 + 3, colors[k], cloneOf(dotShape));
        shots.push_back(new Angle(x, y, 0.0f, -1.65f, body, side, a));
        k = (k + 1) % COLOR_COUNT;
    }
}

WeaponObject* WeaponAngle::copy() const
{
    return new WeaponAngle(power, reserved, side);
}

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
    // Damage runs from 50 at power 0 to 90 at power 4.
    const int damage = power * 10 + 50;
    const int phase = randomInt(100);
    // The circle is cut into power + 4 steps: four balls a quarter turn apart at power 0, eight at
    // power 4, wherever DEGREES_IN_CIRCLE divides evenly.
    const int step = DEGREES_IN_CIRCLE / (power + 4);
    for (int k = 0; k < DEGREES_IN_CIRCLE; k += step) {
        HullObject* body = new Rotate_WHull(damage, cloneOf(ballShape));
        // The random phase turns the whole ring, and wrapDegrees keeps each start angle in range.
        shots.push_back(new Rotate(x, y, 0.0f, -0.8f, wrapDegrees(phase + k), AMPLITUDE, body,
                                   side));
    }
}

WeaponObject* WeaponRotateGun::copy() const
{
    return new WeaponRotateGun(power, reserved, sound, side);
}

WeaponSpreadGun::WeaponSpreadGun(int power, int reserved, SAMPLE* sound, int side)
    : WeaponObject(reserved, "Spread_Gun", COST, side, power, MAX_POWER, 0)
{
    this->sound = sound;
}

WeaponSpreadGun::~WeaponSpreadGun() = default;

void WeaponSpreadGun::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    playSoundSample(sound, 255.0f);
    reloadCounter = RELOAD;
    // At power 0, limit 30 and step 25 give passes k = 0 and 25. At power 4, limit 150 and step 8
    // give 19 passes of two shots each. Pass k = 0 puts both shots of its pair on 90 degrees.
    const int limit = power * 30 + 30;
    const int step = 50 / (power + 2);
    for (int k = 0; k < limit; k += step) {
        for (const int a : {wrapDegrees(90 + k), wrapDegrees(90 - k)}) {
            // Each shot starts one unit out along its own direction.
            const int sx = static_cast<int>(x + cosDeg(a));
            const int sy = static_cast<int>(y + negSinDeg(a));
            shots.push_back(new WeaponNode(sx, sy, SHOT_SPEED * cosDeg(a),
                                           SHOT_SPEED * negSinDeg(a),
                                           new Spread_WHull(SHOT_DAMAGE), side));
        }
    }
}

WeaponObject* WeaponSpreadGun::copy() const
{
    return new WeaponSpreadGun(power, reserved, sound, side);
}
