/*
 * Prices what a level's objects cost a tick. partsLoad walks a hull's tree of parts and their
 * guns, gunLoad and shotsInFlight price the shots a gun keeps alive, and shipLoad sums them for
 * one ship. take files each accepted load into a bucket WINDOW rows deep and refuses it when that
 * bucket with either neighbour would pass MAX_WORK; busiest reports the dearest such pair. The
 * meteor load kept by takeMeteors sits under every window.
 */
#include "levels/LevelWork.h"

#include "core/HullObject.h"
#include "core/ObjectList.h"
#include "core/WorldSimulation.h"
#include "levels/GunDef.h"
#include "weapons/enemy/GunEnemy.h"
#include "weapons/enemy/GunEnemy_Die_Ring.h"
#include "weapons/enemy/GunEnemy_Die_Split.h"
#include "weapons/enemy/Target.h"

#include <algorithm>
#include <cmath>

namespace {

const long long SHOT_LIST = static_cast<long long>(MAX_SHOTS_IN_FLIGHT);

// Rounds toward minus infinity: depth -1500 falls in bucket -2, not -1, and 1500 in bucket 1.
long long floorDiv(long long value, long long divisor)
{
    const long long quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

} // namespace

void LevelWork::Load::add(const Load& other)
{
    // Work adds up; shots add but stop at the shot list; dearestShot and target keep the larger,
    // as one shot price and one volley stand for the group.
    work += other.work;
    shots = std::min(SHOT_LIST, shots + other.shots);
    dearestShot = std::max(dearestShot, other.dearestShot);
    target = std::max(target, other.target);
}

LevelWork::Load LevelWork::Load::times(long long count) const
{
    // Only work and shots scale: the count ships share one dearest shot and one volley target.
    Load many = *this;
    many.work = work * count;
    many.shots = std::min(SHOT_LIST, shots * count);
    return many;
}

long long LevelWork::Load::total() const
{
    // Example: work 1000, 10 shots at 650 each and a target of 30000 cost 37500.
    return work + shots * dearestShot + target;
}

LevelWork::Load LevelWork::partsLoad(const HullObject& hull, bool solid, bool nested, bool guns,
                                     long long partWork)
{
    // A translucent hull enters no grid, its parts with it. A shot that meets a ship is tested
    // against each of its parts in turn: the first is the ship's own test.
    const bool hit = solid && !hull.isTranslucent();
    Load load;
    const long long pixels =
        static_cast<long long>(std::max(0, hull.getWidth())) * std::max(0, hull.getHeight());
    // Example: a 220 x 176 picture adds 38720 pixels times KILOPIXEL_WORK / 1000, that is 38720,
    // to partWork.
    load.work = partWork + pixels * KILOPIXEL_WORK / 1000;
    long long target = hit && nested && hull.getShape() != nullptr ? SOLID_PART_WORK : 0;
    for (const WeaponObject* gun : hull.getOwnGuns()) {
        if (gun != nullptr && guns) {
            load.add(gunLoad(*gun));
        }
    }
    for (const HullChild& child : hull.getChildren()) {
        const Load part = partsLoad(*child.hull, hit, true, guns, partWork);
        // Children's targets are summed here, while add keeps only their largest.
        target += part.target;
        load.add(part);
    }
    // The parts of one ship add up; the ships' own volleys do not.
    load.target = std::max(load.target, target);
    return load;
}

LevelWork::Load LevelWork::shipLoad(const HullObject* hull, const WeaponObject* gun)
{
    Load load;
    load.work = OBJECT_WORK;
    if (hull != nullptr) {
        load.add(partsLoad(*hull, true, false, true, PART_WORK));
    }
    if (gun != nullptr) {
        load.add(gunLoad(*gun));
    }
    return load;
}

long long LevelWork::shotsInFlight(const GunEnemy& gun)
{
    const long long points = static_cast<long long>(gun.getTargets().size());
    // What one death releases comes at once.
    if (dynamic_cast<const GunEnemy_Die_Ring*>(&gun) != nullptr) {
        return GunDef::DIE_RING_SHOTS;
    }
    if (dynamic_cast<const GunEnemy_Die_Split*>(&gun) != nullptr) {
        return std::min(SHOT_LIST, points);
    }
    // A volley every `interval` ticks, its shots gone once they have flown through the
    // playfield.
    const int reload = gun.getTear() > 0 ? std::min(gun.getShotCounter(), gun.getTearCounter())
                                         : gun.getShotCounter();
    // A negative counter counts as 0, so the interval is at least 1 tick.
    const long long interval = std::max(0, reload) + 1LL;
    long long shots = 0;
    for (const Target* point : gun.getTargets()) {
        const double speed =
            std::hypot(point->getDX(), point->getDY()) * WorldSimulation::SHOT_SUB_STEPS;
        // A still shot lives the whole SHOT_PATH. Example: speed 40 a tick gives 30 ticks; with an
        // interval of 10 that target keeps 3 shots up.
        const double ticks = speed > 0.0 ? std::ceil(SHOT_PATH / speed) : SHOT_PATH;
        shots += static_cast<long long>(std::ceil(std::min<double>(ticks, SHOT_PATH) / interval));
        if (shots >= SHOT_LIST) {
            return SHOT_LIST;
        }
    }
    return shots;
}

long long LevelWork::shotWork(const HullObject& hull, bool friendly)
{
    // The player's volley is not tested against shots. A friendly gun's shots join the ships
    // and fire the guns of their hull; the others carry them unfired.
    return SHOT_WORK + partsLoad(hull, false, false, friendly, SHOT_PART_WORK).total();
}

LevelWork::Load LevelWork::gunLoad(const WeaponObject& gun)
{
    Load load;
    load.work = GUN_WORK;
    const GunEnemy* enemyGun = dynamic_cast<const GunEnemy*>(&gun);
    // Other weapons, or an enemy gun without a shot hull, cost only GUN_WORK.
    if (enemyGun != nullptr && enemyGun->getShotHull() != nullptr) {
        load.shots = shotsInFlight(*enemyGun);
        load.dearestShot =
            load.shots > 0 ? shotWork(*enemyGun->getShotHull(), enemyGun->isFriendly()) : 0;
    }
    return load;
}

long long LevelWork::windowWork(const Load& a, const Load& b) const
{
    Load both = a;
    both.add(b);
    return meteorLoad + both.total();
}

bool LevelWork::take(long long depth, const Load& load, long long count)
{
    // Example: depth 2500 falls in bucket 2, checked with buckets 1 and 3; operator[] inserts
    // empty neighbours, which add nothing to any window.
    const long long index = floorDiv(depth, WINDOW);
    Load grown = buckets[index];
    grown.add(load.times(count));
    if (windowWork(buckets[index - 1], grown) > MAX_WORK
        || windowWork(grown, buckets[index + 1]) > MAX_WORK) {
        return false;
    }
    buckets[index] = grown;
    // Each ship adds its full total here, shots and volley included, unlike the buckets, which cap
    // and share them.
    countedWork += count * load.total();
    return true;
}

long long LevelWork::busiest() const
{
    // A level without ships still costs its meteors.
    long long most = meteorLoad;
    const Load none;
    for (const auto& [index, bucket] : buckets) {
        const auto next = buckets.find(index + 1);
        most = std::max(most, windowWork(bucket, next != buckets.end() ? next->second : none));
    }
    return most;
}

bool LevelWork::takeMeteors(long long work)
{
    if (work > MAX_METEOR_WORK) {
        return false;
    }
    // Keeps the dearest accepted shower, not a sum.
    meteorLoad = std::max(meteorLoad, work);
    return true;
}
