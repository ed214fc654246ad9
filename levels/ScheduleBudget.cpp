/*
 * Prices the copies a ship carries: hullCost adds PART_BYTES per hull and recurses through its
 * guns and child hulls, gunCost adds the fire points of enemy guns, shipCost adds the ship itself,
 * and take draws each price from one allowance that refuses every request after its first refusal.
 */
#include "levels/ScheduleBudget.h"

#include "core/HullObject.h"
#include "weapons/enemy/GunEnemy.h"

bool ScheduleBudget::take(long long cost)
{
    if (exhausted || cost > left) {
        exhausted = true;
        return false;
    }
    left -= cost;
    return true;
}

long long ScheduleBudget::gunCost(const WeaponObject& gun)
{
    const GunEnemy* enemyGun = dynamic_cast<const GunEnemy*>(&gun);
    const long long points =
        enemyGun != nullptr ? static_cast<long long>(enemyGun->getTargets().size()) : 0;
    // A GunEnemy with 3 targets costs 1024 + 3 * 48 = 1168 bytes; any other gun costs 1024.
    return GUN_BYTES + points * FIRE_POINT_BYTES;
}

long long ScheduleBudget::hullCost(const HullObject& hull)
{
    long long cost = PART_BYTES;
    for (const WeaponObject* gun : hull.getOwnGuns()) {
        if (gun != nullptr) {
            cost += gunCost(*gun);
        }
    }
    for (const HullChild& child : hull.getChildren()) {
        cost += hullCost(*child.hull);
    }
    return cost;
}

long long ScheduleBudget::shipCost(const HullObject* hull, const WeaponObject* gun)
{
    return SHIP_BYTES + (hull != nullptr ? hullCost(*hull) : 0)
           + (gun != nullptr ? gunCost(*gun) : 0);
}
