#include "weapons/enemy/GunEnemy_Find.h"

#include "core/Helpers.h"
#include "core/SpaceObject.h"
#include "weapons/enemy/Target.h"

#include <cmath>

namespace {

// Not the magnitude: a fire point with negative speeds shoots away from its aim.
float aimedSpeed(const Target& point)
{
    return point.getDX() > point.getDY() ? point.getDX() : point.getDY();
}

// Angles that land on an axis leave a rounding residue (about 1e-16) in the other component:
// anything this slow stands still on screen.
const float MIN_AIMED_SPEED = 0.01f;

} // namespace

GunEnemy_Find::GunEnemy_Find(const std::string& name, const HullObject* shotHull, int side,
                             int shotCounter, int tear, int tearCounter, int start, bool friendly)
    : GunEnemy(name, shotHull, side, shotCounter, tear, tearCounter, start, friendly)
{}

void GunEnemy_Find::fire(int x, int y, ObjectList& shots, const ObjectList& targets)
{
    rearm();
    if (targets.empty() || isUnarmed() || targets.front() == nullptr) {
        return;
    }
    const SpaceObject* aim = targets.front();
    const int originX = getX(x);
    const int originY = getY(y);
    for (const Target* point : this->targets) {
        if (!hasShotRoom(shots)) {
            return;
        }
        const int a = angleBetween(originX + point->getX(), originY + point->getY(), aim->getX(),
                                   aim->getY());
        const float speed = aimedSpeed(*point);
        shots.push_back(
            makeShot(originX, originY, *point, cosDeg(a) * speed, negSinDeg(a) * speed));
    }
}

bool GunEnemy_Find::shotsMoveFrom(const Target& point) const
{
    return std::fabs(aimedSpeed(point)) >= MIN_AIMED_SPEED;
}

WeaponObject* GunEnemy_Find::copy() const
{
    auto* gun =
        new GunEnemy_Find(name, shotHull, side, shotCounter, tear, tearCounter, start, friendly);
    copyTargetsInto(gun);
    return gun;
}
