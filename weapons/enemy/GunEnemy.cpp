/*
 * Runs a regular enemy gun: fire first lets rearm set the next reload delay and step through the
 * volley, then, if a shot hull and fire points exist, shootVolley makes one shot per fire point
 * through makeShot. The gun owns its fire points and deletes them, while the shot hull stays
 * borrowed and each shot gets its own copy of it. copy builds a fresh gun from the constructor
 * values and clones every fire point.
 */
#include "weapons/enemy/GunEnemy.h"

#include "core/HullObject.h"
#include "core/SpaceObject.h"
#include "weapons/WeaponNode.h"
#include "weapons/enemy/Target.h"

GunEnemy::GunEnemy(const std::string& name, const HullObject* shotHull, int side, int shotCounter,
                   int tear, int tearCounter, int start, bool friendly)
    : WeaponObject(1, "", 0, side, 1, 0, 0), tear(tear), tearLeft(tear), tearCounter(tearCounter),
      shotCounter(shotCounter), start(start), shotHull(shotHull), friendly(friendly)
{
    // Named only after the key is cleared, so the configuration never hears of enemy guns.
    setKey(NO_KEY);
    this->name = name;
    // The first shot waits start ticks.
    reloadCounter = start;
}

GunEnemy::~GunEnemy()
{
    for (Target* point : targets) {
        delete point;
    }
    targets.clear();
}

void GunEnemy::draw(BITMAP* /*dest*/, int /*x*/, int /*y*/)
{}

bool GunEnemy::isFriendly() const
{
    return friendly;
}

void GunEnemy::onDestroyed(int /*x*/, int /*y*/, ObjectList& /*ownSpawn*/,
                           ObjectList& /*otherSpawn*/, const ObjectList& /*targets*/)
{}

void GunEnemy::setShotHull(const HullObject* hull)
{
    shotHull = hull;
}

void GunEnemy::addTarget(Target* target)
{
    if (target != nullptr) {
        targets.push_back(target);
    }
}

void GunEnemy::rearm()
{
    // Example with tear 3: tearLeft goes from 3 to 2 and from 2 to 1 with a tearCounter wait each
    // time, then resets to 3 with the full shotCounter pause, so each volley has three shots.
    reloadCounter = shotCounter;
    if (tear <= 0) {
        return;
    }
    if (tearLeft < 2) {
        tearLeft = tear;
    } else {
        --tearLeft;
        reloadCounter = tearCounter;
    }
}

bool GunEnemy::shotsMoveFrom(const Target& point) const
{
    return point.getDX() != 0.0f || point.getDY() != 0.0f;
}

bool GunEnemy::isUnarmed() const
{
    return shotHull == nullptr || targets.empty();
}

SpaceObject* GunEnemy::makeShot(int originX, int originY, const Target& point, float dx,
                                float dy) const
{
    const int startX = originX + point.getX();
    const int startY = originY + point.getY();
    HullObject* body = shotHull->copy();
    // A friendly gun's shot is a plain object with the weapon collision mask instead of a
    // WeaponNode.
    if (friendly) {
        return new SpaceObject(startX, startY, dx, dy, body, nullptr, WeaponNode::COLLISION_MASK,
                               side);
    }
    return new WeaponNode(startX, startY, dx, dy, body, side);
}

void GunEnemy::shootVolley(int originX, int originY, ObjectList& shots) const
{
    for (const Target* point : targets) {
        // Once the shot list is full, the rest of the volley is dropped, not delayed.
        if (!hasShotRoom(shots)) {
            return;
        }
        shots.push_back(makeShot(originX, originY, *point, point->getDX(), point->getDY()));
    }
}

void GunEnemy::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // The timing runs even when there is nothing to shoot.
    rearm();
    if (isUnarmed()) {
        return;
    }
    shootVolley(getX(x), getY(y), shots);
}

void GunEnemy::copyTargetsInto(GunEnemy* gun) const
{
    for (const Target* point : targets) {
        gun->addTarget(point->clone());
    }
}

WeaponObject* GunEnemy::copy() const
{
    auto* gun = new GunEnemy(name, shotHull, side, shotCounter, tear, tearCounter, start, friendly);
    copyTargetsInto(gun);
    return gun;
}
