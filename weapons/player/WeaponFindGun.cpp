/*
 * Fires up to MAX_STREAMS bullets per call, one for each stream that finds a target, and aims each
 * where its target will be; each stream keeps its target between calls in tracked, and a probe of
 * the gun's side decides what can be hit.
 */
#include "weapons/player/WeaponFindGun.h"

#include "core/Helpers.h"
#include "core/SpaceObject.h"
#include "weapons/GunFrames.h"
#include "weapons/WeaponNode.h"
#include "weapons/bodies/ShotBodiesBolt.h"
#include "weapons/shots/ShotsSturdy.h"

#include <algorithm>

WeaponFindGun::WeaponFindGun(int power, int reserved, int side)
    : WeaponObject(reserved, "Find_Gun", COST, side, power, MAX_POWER, 0),
      probe(makeTargetProbe(side))
{}

WeaponFindGun::~WeaponFindGun() = default;

int WeaponFindGun::streamCount() const
{
    // Power 0 to 17 gives one stream, 18 to 35 gives two, and 36 to 40 gives three.
    return std::min(power / 18 + 1, MAX_STREAMS);
}

float WeaponFindGun::bulletDamage() const
{
    // power / 15 is integer division, so power 40 gives 2 + 2.7 = 4.7.
    return static_cast<float>(power / 15 + 2.7);
}

const SpaceObject* WeaponFindGun::getTracked(int stream) const
{
    if (stream < 0 || stream >= MAX_STREAMS) {
        return nullptr;
    }
    return tracked[static_cast<size_t>(stream)];
}

bool WeaponFindGun::isTracked(const SpaceObject* obj, const ObjectList& targets)
{
    return listHolds(targets, obj);
}

SpaceObject* WeaponFindGun::pickTarget(int x, int y, const ObjectList& targets,
                                       SpaceObject* previous)
{
    // Tested again as the Tractor beam does: whatever now stands at a listed address may be
    // one the streams cannot hit.
    if (previous != nullptr && isTracked(previous, targets) && canHitTarget(previous, probe.get())
        && distance(x, y, previous->getX(), previous->getY()) < KEEP_RANGE) {
        return previous;
    }
    // The two buckets are members, emptied and refilled on each call.
    nearTargets.clear();
    farTargets.clear();
    for (SpaceObject* target : targets) {
        if (!canHitTarget(target, probe.get())) {
            continue;
        }
        if (distance(x, y, target->getX(), target->getY()) <= NEAR_RANGE) {
            nearTargets.push_back(target);
        } else {
            farTargets.push_back(target);
        }
    }
    if (!nearTargets.empty()) {
        return nearTargets[static_cast<size_t>(randomInt(static_cast<int>(nearTargets.size())))];
    }
    if (!farTargets.empty()) {
        return farTargets[static_cast<size_t>(randomInt(static_cast<int>(farTargets.size())))];
    }
    return nullptr;
}

void WeaponFindGun::fire(int x, int y, ObjectList& shots, const ObjectList& targets)
{
    // With no targets, every stream forgets its target and the reload is left as it was.
    if (targets.empty()) {
        tracked.fill(nullptr);
        return;
    }
    reloadCounter = 0;
    const float damage = bulletDamage();
    for (int i = 0; i < streamCount(); ++i) {
        SpaceObject*& target = tracked[static_cast<size_t>(i)];
        // Each stream passes in its own last target, so it keeps following that target while
        // pickTarget allows.
        target = pickTarget(x, y, targets, target);
        if (target == nullptr) {
            continue;
        }
        // The target is led by its velocity times two thirds of lead: with lead 10 and a speed of
        // 3, the aim point moves 20 pixels.
        const int lead = isqrt(distance(x, y, target->getX(), target->getY()));
        const int aimX = static_cast<int>(target->getX() + lead * target->getDX() * 2 / 3);
        const int aimY = static_cast<int>(target->getY() + lead * target->getDY() * 2 / 3);
        const int aim = angleBetween(x, y, aimX, aimY);
        // Adds a small random spread around the aim, kept inside the circle by the modulo.
        const int direction = (aim + randomInt(5) + 358) % DEGREES_IN_CIRCLE;
        shots.push_back(new WeaponNode(x, y, BULLET_SPEED * cosDeg(direction),
                                       BULLET_SPEED * negSinDeg(direction),
                                       new Machine_WHull(damage), side));
    }
}

WeaponObject* WeaponFindGun::copy() const
{
    return new WeaponFindGun(power, reserved, side);
}
