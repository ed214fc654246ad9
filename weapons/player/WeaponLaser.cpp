/*
 * Fires two to four LaserBullet bolts per call, set side by side around the gun; each bolt aims at
 * a random hittable target lying between 70 and 110 degrees from it, else it goes straight up.
 */
#include "weapons/player/WeaponLaser.h"

#include "core/Helpers.h"
#include "weapons/GunFrames.h"
#include "weapons/bodies/ShotBodiesBolt.h"
#include "weapons/shots/ShotsSturdy.h"

WeaponLaser::WeaponLaser(int power, int reserved, int side)
    : WeaponObject(reserved, "Laser", COST, side, power, MAX_POWER, 0), probe(makeTargetProbe(side))
{}

WeaponLaser::~WeaponLaser() = default;

int WeaponLaser::boltCount() const
{
    int count = 0;
    for (int k = 0; k < MAX_BOLTS; ++k) {
        // k 0 and 1 always count, k 2 counts from power 10 and k 3 from power 20, so power 0..9
        // gives 2 bolts and 20..40 gives 4.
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
    // Power 40 gives a reload of 3.
    reloadCounter = 7 - power / 10;
    for (int k = 0; k < MAX_BOLTS; ++k) {
        if (power + 10 < 10 * k) {
            continue;
        }
        const int sign = (k % 2 == 0) ? 1 : -1;
        // Bolts alternate sides and spread out, with offsets 0, -5, +10 and -15.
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
    // Indices are drawn at random and removed, so each target is tried at most once per bolt.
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
    // With no fitting target, the bolt flies straight up at BOLT_SPEED.
    const float dx = chosen ? BOLT_SPEED * cosDeg(angle) : 0.0f;
    const float dy = chosen ? BOLT_SPEED * negSinDeg(angle) : -BOLT_SPEED;
    shots.push_back(new LaserBullet(x, y, dx, dy, body, side));
}

WeaponObject* WeaponLaser::copy() const
{
    return new WeaponLaser(power, reserved, side);
}
