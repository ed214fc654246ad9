/*
 * Counts what a level's copies cost before they are made. The static functions price a gun with
 * its fire points, a hull with every gun and nested hull it carries, a ship, a tinted picture and
 * a collision shape. take charges one running allowance, refuses any cost past what is left, and
 * from then on refuses every later cost.
 */
#include "levels/LevelBudget.h"

#include "core/HullObject.h"
#include "weapons/enemy/GunEnemy.h"

bool LevelBudget::take(long long cost)
{
    // A refused cost latches the budget as spent, so a smaller part that would still fit is
    // refused too; callers use spent() to tell a budget stop from other failures.
    if (exhausted || cost > left) {
        exhausted = true;
        return false;
    }
    left -= cost;
    return true;
}

long long LevelBudget::gunCost(const WeaponObject& gun)
{
    // Only enemy guns carry fire points; any other weapon costs just GUN_BYTES.
    const GunEnemy* enemyGun = dynamic_cast<const GunEnemy*>(&gun);
    const long long points =
        enemyGun != nullptr ? static_cast<long long>(enemyGun->getTargets().size()) : 0;
    return GUN_BYTES + points * FIRE_POINT_BYTES;
}

long long LevelBudget::hullCost(const HullObject& hull)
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

long long LevelBudget::shipCost(const HullObject* hull, const WeaponObject* gun)
{
    return SHIP_BYTES + (hull != nullptr ? hullCost(*hull) : 0)
           + (gun != nullptr ? gunCost(*gun) : 0);
}

long long LevelBudget::pictureCost(int width, int height)
{
    return PICTURE_BYTES + LINE_BYTES * height
           + PIXEL_BYTES * static_cast<long long>(width) * height;
}

long long LevelBudget::shapeCost(int width, int height, int cellSize)
{
    // A cell size of 0 or below is priced as 1: for a 100 by 40 shape in cells of 3 that gives 34
    // by 14 cells, 256 + 64 × 476 = 30,720 bytes.
    const long long size = cellSize > 0 ? cellSize : 1;
    // As the shape lays out its grid.
    const long long cols = width / size + 1;
    const long long rows = height / size + 1;
    return SHAPE_BYTES + CELL_BYTES * cols * rows;
}
