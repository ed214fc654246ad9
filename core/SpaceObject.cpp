/*
 * The base playfield object. It keeps an integer position backed by a float exact position, a
 * velocity, a hull it owns, a spawn group it joins, a side and a collision mask. Most behaviour is
 * passed to the hull, with neutral answers when there is no hull. In a tick, update moves the
 * object, updates the hull, enters it into the grid and runs the guns. After that, canCollideWith
 * and collidesWith test pairs, and onCollide records each partner. takeDamage and checkDestroyed
 * decide death, and releaseOnDeath lets the hull spawn what it leaves behind. The destructor
 * deletes the hull and leaves the group, deleting the group when it is left empty.
 */
#include "core/SpaceObject.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/RowGrid.h"
#include "core/SpawnGroup.h"
#include "weapons/WeaponObject.h"

SpaceObject::SpaceObject(int x, int y, float dx, float dy, HullObject* hull, SpawnGroup* group,
                         int collisionMask, int side)
    : x(x), y(y), exactX(static_cast<float>(x)), exactY(static_cast<float>(y)), dx(dx), dy(dy),
      collisionMask(collisionMask), side(side), hull(hull), group(group)
{
    // Every object made gets the next count of objectsMade as its serial.
    serial = ++objectsMade;
    if (group != nullptr) {
        // The group membership taken here is ended in the destructor.
        group->add(this);
    }
}

SpaceObject::~SpaceObject()
{
    // The hull is owned, so it goes with the object.
    delete hull;
    hull = nullptr;
    if (group != nullptr) {
        SpawnGroup* oldGroup = group;
        group = nullptr;
        oldGroup->remove(this);
        // The last member to go takes the wave with it.
        if (oldGroup->size() == 0) {
            delete oldGroup;
        }
    }
}

bool SpaceObject::containsPoint(int px, int py)
{
    return hull != nullptr && hull->containsPoint(getX(), getY(), px, py);
}

bool SpaceObject::collidesWith(SpaceObject* other)
{
    if (other == nullptr || !canCollideWith(other) || hull == nullptr) {
        return false;
    }
    return hull->collidesWith(getX(), getY(), other);
}

bool SpaceObject::overlapsShape(const CollisionShape* shape, int ox, int oy)
{
    return hull != nullptr && hull->overlapsShape(shape, getX(), getY(), ox, oy);
}

bool SpaceObject::takeDamage(float amount)
{
    if (hull == nullptr) {
        // An object without a hull counts as destroyed by any damage.
        return true;
    }
    hull->applyDamage(amount);
    return getLife() <= 0.0f;
}

bool SpaceObject::takeCollided()
{
    return hull != nullptr && hull->takeCollided();
}

float SpaceObject::getDamage()
{
    return hull != nullptr ? hull->getStrength() : 0.0f;
}

void SpaceObject::draw(BITMAP* dest, ExplosionRing* /*explosions*/, int plane, int yOffset)
{
    if (hull != nullptr && plane == hull->getPlane()) {
        hull->draw(dest, getX(), getY() + yOffset);
    }
}

void SpaceObject::drawLit(BITMAP* dest, ExplosionRing* /*explosions*/, int plane, int yOffset,
                          int light)
{
    if (hull != nullptr && plane == hull->getPlane()) {
        hull->drawLit(dest, getX(), getY() + yOffset, light);
    }
}

void SpaceObject::move()
{
    exactX += dx;
    exactY += dy;
    // Sub-pixel steps add up in exactX and exactY, and x and y are derived from them anew on each
    // move.
    x = truncateCoordinate(exactX);
    y = truncateCoordinate(exactY);
}

bool SpaceObject::countsAsKill()
{
    return false;
}

void SpaceObject::setHull(HullObject* newHull)
{
    // Deleting here would free the very hull that is about to be kept.
    if (newHull == hull) {
        return;
    }
    delete hull;
    hull = newHull;
}

bool SpaceObject::isPowerUp() const
{
    return false;
}

bool SpaceObject::canCollect() const
{
    return false;
}

SpawnGroup* SpaceObject::getGroup() const
{
    return group;
}

bool SpaceObject::isOutsidePlayfield() const
{
    const int px = getX();
    const int py = getY();
    // Margins of 20 pixels at the left, right and bottom and 10 at the top: y = -11 is already
    // outside.
    return px < -20 || px > playfieldWidth + 20 || py < -10 || py > playfieldHeight + 20;
}

void SpaceObject::runGuns(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets)
{
    // Objects above FIRE_MIN_Y, and hull-less ones, never fire.
    if (y < FIRE_MIN_Y || hull == nullptr) {
        return;
    }
    for (WeaponObject* gun : hull->getGuns()) {
        if (gun == nullptr) {
            continue;
        }
        // Friendly guns put their shots in ownSpawn, all others in otherSpawn.
        ObjectList& shots = gun->isFriendly() ? ownSpawn : otherSpawn;
        // A reload counter below 1 fires; otherwise the gun only idles.
        if (gun->getReloadCounter() < 1) {
            gun->fire(getX(), getY(), shots, targets);
        } else {
            gun->idle(getX(), getY(), shots, targets);
        }
    }
}

bool SpaceObject::update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                         RowGrid* grid, const DATAFILE* /*sounds*/)
{
    // Moving first lets the hull update and the grid entry see this tick's position.
    move();
    if (hull != nullptr) {
        hull->update(getDX(), getDY(), getAccelX(), getAccelY());
        hull->addToGrid(this, grid, getX(), getY());
    }
    runGuns(ownSpawn, otherSpawn, targets);
    return isOutsidePlayfield();
}

bool SpaceObject::checkDestroyed(SpaceObject* /*scorer*/, ExplosionRing* explosions,
                                 const DATAFILE* /*sounds*/)
{
    if (hull == nullptr) {
        return false;
    }
    return hull->checkDestroyed(getX(), getY(), getDX(), getDY(), explosions);
}

float SpaceObject::getLife() const
{
    return hull != nullptr ? hull->getLife() : 0.0f;
}

int SpaceObject::getSide() const
{
    return side;
}

void SpaceObject::releaseOnDeath(ObjectList& ownSpawn, ObjectList& otherSpawn,
                                 const ObjectList& targets)
{
    if (hull != nullptr) {
        hull->onDestroyed(getX(), getY(), ownSpawn, otherSpawn, targets);
    }
}

void SpaceObject::removeFromGrid(RowGrid* grid)
{
    if (grid != nullptr) {
        grid->remove(this);
    }
}

int SpaceObject::getX() const
{
    return x;
}

int SpaceObject::getY() const
{
    return y;
}

float SpaceObject::getDX() const
{
    return dx;
}

float SpaceObject::getDY() const
{
    return dy;
}

float SpaceObject::getAccelX() const
{
    return accelX;
}

float SpaceObject::getAccelY() const
{
    return accelY;
}

void SpaceObject::addMoney(int amount)
{
    // Bounties and coins pile up without bound over a long game: the sum saturates.
    money = saturatedInt(static_cast<long long>(money) + amount);
}

int SpaceObject::getPlane() const
{
    return hull != nullptr ? hull->getPlane() : 0;
}

bool SpaceObject::canCollideWith(SpaceObject* other)
{
    if (other == nullptr) {
        return false;
    }
    // Only the asker's own hull is looked at: a non-solid hull starts nothing.
    if (hull != nullptr && hull->isTranslucent()) {
        // A translucent hull refuses collisions that this object starts.
        return false;
    }
    // Objects on the same side never collide.
    if (getSide() == other->getSide()) {
        return false;
    }
    // A power-up pairs only with an object that can collect it, whichever of the two is asked.
    if (isPowerUp() && !other->canCollect()) {
        return false;
    }
    if (other->isPowerUp() && !canCollect()) {
        return false;
    }
    // The masks must share a bit: masks 1 and 3 collide, 1 and 2 do not.
    return (collisionMask & other->collisionMask) != 0;
}

void SpaceObject::clearGroup()
{
    group = nullptr;
}

void SpaceObject::addGun(WeaponObject* gun)
{
    if (gun == nullptr) {
        return;
    }
    if (hull != nullptr) {
        hull->addGun(gun);
    } else {
        // The gun is taken over in both cases; without a hull to hold it, it is deleted.
        delete gun;
    }
}

void SpaceObject::removeGun(WeaponObject* gun)
{
    if (hull != nullptr) {
        hull->removeGun(gun);
    }
}

void SpaceObject::onCollide(SpaceObject* other)
{
    if (hull != nullptr) {
        hull->onCollide();
    }
    // hasCollided answers from this list until clearCollided empties it.
    addCollided(other);
}

void SpaceObject::addCollided(SpaceObject* other)
{
    collidedWith.push_back(other);
}

bool SpaceObject::hasCollided(const SpaceObject* other) const
{
    return collidedWith.contains(other);
}

void SpaceObject::clearCollided()
{
    collidedWith.clear();
}

int SpaceObject::getMoney() const
{
    return money;
}

SpaceObject* SpaceObject::clone() const
{
    HullObject* hullCopy = hull != nullptr ? hull->copy() : nullptr;
    // The hull is copied through copy(); the group is shared, and the constructor adds the clone
    // to it. Money and collision partners are not carried over, and the clone gets a new serial.
    return new SpaceObject(getX(), getY(), getDX(), getDY(), hullCopy, group, collisionMask, side);
}

void SpaceObject::drawRadar(BITMAP* /*radar*/)
{}

ReachBox SpaceObject::probeBox() const
{
    // Without a hull the box is everywhere, so the object is never ruled out early.
    return hull != nullptr ? hull->probeBox(getX(), getY()) : ReachBox::everywhere();
}

ReachBox SpaceObject::touchBox() const
{
    return hull != nullptr ? hull->touchBox(getX(), getY()) : ReachBox::everywhere();
}

void SpaceObject::setPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    // The exact position is reset as well, so the next move starts from the whole pixel given.
    exactX = static_cast<float>(newX);
    exactY = static_cast<float>(newY);
}

void SpaceObject::setVelocity(float newDX, float newDY)
{
    dx = newDX;
    dy = newDY;
}
