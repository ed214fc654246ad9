#include "weapons/GunMainSeeking.h"

#include "core/Helpers.h"
#include "core/SpaceObject.h"
#include "weapons/GunFrames.h"
#include "weapons/ShotBodiesBolt.h"
#include "weapons/ShotsSturdy.h"
#include "weapons/WeaponNode.h"

#include <algorithm>

WeaponFindGun::WeaponFindGun(int power, int reserved, int side)
    : WeaponObject(reserved, "Find_Gun", COST, side, power, MAX_POWER, 0),
      probe(makeTargetProbe(side))
{
}

WeaponFindGun::~WeaponFindGun() = default;

int WeaponFindGun::streamCount() const
{
    return std::min(power / 18 + 1, MAX_STREAMS);
}

float WeaponFindGun::bulletDamage() const
{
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
    if (targets.empty()) {
        tracked.fill(nullptr);
        return;
    }
    reloadCounter = 0;
    const float damage = bulletDamage();
    for (int i = 0; i < streamCount(); ++i) {
        SpaceObject*& target = tracked[static_cast<size_t>(i)];
        target = pickTarget(x, y, targets, target);
        if (target == nullptr) {
            continue;
        }
        const int lead = isqrt(distance(x, y, target->getX(), target->getY()));
        const int aimX = static_cast<int>(target->getX() + lead * target->getDX() * 2 / 3);
        const int aimY = static_cast<int>(target->getY() + lead * target->getDY() * 2 / 3);
        const int aim = angleBetween(x, y, aimX, aimY);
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

WeaponLaser::WeaponLaser(int power, int reserved, int side)
    : WeaponObject(reserved, "Laser", COST, side, power, MAX_POWER, 0),
      probe(makeTargetProbe(side))
{
}

WeaponLaser::~WeaponLaser() = default;

int WeaponLaser::boltCount() const
{
    int count = 0;
    for (int k = 0; k < MAX_BOLTS; ++k) {
        if (power + 10 >= 10 * k) {
            ++count;
        }
    }
    return count;
}

float WeaponLaser::boltDamage() const
{
    return static_cast<float>(power / 2 + 3);
}

void WeaponLaser::fire(int x, int y, ObjectList& shots, const ObjectList& targets)
{
    reloadCounter = 7 - power / 10;
    for (int k = 0; k < MAX_BOLTS; ++k) {
        if (power + 10 < 10 * k) {
            continue;
        }
        const int sign = (k % 2 == 0) ? 1 : -1;
        const int offset = (10 * k * sign) / 2;
        shootBolt(shots, targets, x + offset, y, new Laser_WHull(boltDamage()), side);
    }
}

void WeaponLaser::shootBolt(ObjectList& shots, const ObjectList& targets, int x, int y,
                            HullObject* body, int side)
{
    pool.clear();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        pool.push_back(i);
    }
    bool chosen = false;
    int angle = 90;
    while (!chosen && !pool.empty()) {
        const std::size_t pick = static_cast<std::size_t>(randomInt(static_cast<int>(pool.size())));
        SpaceObject* target = targets[pool[pick]];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        if (!canHitTarget(target, probe.get())) {
            continue;
        }
        const int a = angleBetween(x, y, target->getX(), target->getY());
        if (a > WINDOW_LOW && a < WINDOW_HIGH) {
            angle = a;
            chosen = true;
        }
    }
    const float dx = chosen ? BOLT_SPEED * cosDeg(angle) : 0.0f;
    const float dy = chosen ? BOLT_SPEED * negSinDeg(angle) : -BOLT_SPEED;
    shots.push_back(new LaserBullet(x, y, dx, dy, body, side));
}

WeaponObject* WeaponLaser::copy() const
{
    return new WeaponLaser(power, reserved, side);
}
