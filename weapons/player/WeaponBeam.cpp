/*
 * fire only arms a burst; each later idle call while firing adds one Beam segment centred half its
 * length above the gun, and idle falls back to the base once the burst ends.
 */
#include "weapons/player/WeaponBeam.h"

#include "core/Helpers.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/shots/ShotsDecay.h"

#include <algorithm>

WeaponBeam::WeaponBeam(int power, int reserved, int side)
    : WeaponObject(reserved, "Beam", COST, side, power, MAX_POWER, 0)
{}

WeaponBeam::~WeaponBeam() = default;

float WeaponBeam::segmentDamage() const
{
    return static_cast<float>((power + 1) / 5.2 + 1.4);
}

void WeaponBeam::fire(int /*x*/, int /*y*/, ObjectList& /*shots*/, const ObjectList& /*targets*/)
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
    // Power 0 starts the burst at 18, so segments come with burstLeft 17 down to 1 and widths 34
    // down to 2, and the length reaches its cap of 480 on the eighth.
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
