#include "weapons/GunMainEnergy.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "weapons/GunFrames.h"
#include "weapons/ShotBodiesBeam.h"
#include "weapons/ShotBodiesBolt.h"
#include "weapons/ShotsDecay.h"
#include "weapons/WeaponNode.h"

#include <algorithm>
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
    return static_cast<float>(power / 4.2 + 2.0);
}

void WeaponArc::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    playSoundSample(sound, 255.0f);
    const float damage = shotDamage();
    reloadCounter = static_cast<int>(std::trunc(12.0 - power / 7.3));
    for (int i = ARC_FIRST_ANGLE; i <= ARC_LAST_ANGLE; i += ARC_ANGLE_STEP) {
        for (const int angle : {90 - i, 90 + i}) {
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

WeaponBeam::WeaponBeam(int power, int reserved, int side)
    : WeaponObject(reserved, "Beam", COST, side, power, MAX_POWER, 0)
{
}

WeaponBeam::~WeaponBeam() = default;

float WeaponBeam::segmentDamage() const
{
    return static_cast<float>((power + 1) / 5.2 + 1.4);
}

void WeaponBeam::fire(int /*x*/, int /*y*/, ObjectList& /*shots*/,
                      const ObjectList& /*targets*/)
{
    burstLeft = power + 18;
    reloadCounter = power / 3 + 20;
    firing = true;
    length = 0;
}

void WeaponBeam::idle(int x, int y, ObjectList& shots, const ObjectList& targets)
{
    if (!firing) {
        WeaponObject::idle(x, y, shots, targets);
        return;
    }
    --burstLeft;
    length = std::min(length + GROWTH, MAX_LENGTH);
    if (burstLeft <= 1) {
        firing = false;
    }
    wobble = (wobble + WOBBLE_STEP) % DEGREES_IN_CIRCLE;
    HullObject* body = new Beam_WHull(segmentDamage(), 2 * burstLeft, length, wobble);
    shots.push_back(new Beam(x, y - length / 2, 0.0f, 0.0f, 1, body, side));
}

WeaponObject* WeaponBeam::copy() const
{
    return new WeaponBeam(power, reserved, side);
}
