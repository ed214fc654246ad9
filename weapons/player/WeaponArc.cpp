/*
 * Fires a fan of 26 Arc streaks paired left and right of straight up, all sharing the gun's one
 * shot shape; damage and reload both follow power.
 */
#include "weapons/player/WeaponArc.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "weapons/GunFrames.h"
#include "weapons/WeaponNode.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/bodies/ShotBodiesBolt.h"
#include "weapons/shots/ShotsDecay.h"

#include <cmath>

namespace {

constexpr int ARC_FIRST_ANGLE = 2;
constexpr int ARC_LAST_ANGLE = 86;
constexpr int ARC_ANGLE_STEP = 7;
constexpr float ARC_RISE = -1.72f;

} // namespace

WeaponArc::WeaponArc(int power, int reserved, SAMPLE* sound, int side)
    : WeaponObject(reserved, "Arc", COST, side, power, MAX_POWER, 0)
{
    this->sound = sound;
    shotShape = solidShape(4, 16, makecol(40, 40, 40), 3, 40);
}

WeaponArc::~WeaponArc() = default;

float WeaponArc::shotDamage() const
{
    // Power 40 gives about 11.5 and power 0 gives 2.
    return static_cast<float>(power / 4.2 + 2.0);
}

void WeaponArc::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    playSoundSample(sound, 255.0f);
    const float damage = shotDamage();
    // The value is truncated, so power 40 gives 12 - 5.48 = 6.52, that is 6 ticks, and power 0
    // gives 12.
    reloadCounter = static_cast<int>(std::trunc(12.0 - power / 7.3));
    // i runs 2, 9, ..., 86, which is thirteen angles, each mirrored about 90 degrees for 26 shots;
    // every streak rises at the same speed and drifts sideways by cos / 4.3.
    for (int i = ARC_FIRST_ANGLE; i <= ARC_LAST_ANGLE; i += ARC_ANGLE_STEP) {
        for (const int angle : { 90 - i, 90 + i }) {
            const int sx = static_cast<int>(x + 4 * cosDeg(angle));
            const int sy = static_cast<int>(y + 12 * negSinDeg(angle));
            shots.push_back(new WeaponNode(sx, sy, cosDeg(angle) / 4.3f, ARC_RISE,
                                           new Arc_WHull(damage, shotShape.get()), side));
        }
    }
}

WeaponObject* WeaponArc::copy() const
{
    return new WeaponArc(power, reserved, sound, side);
}
