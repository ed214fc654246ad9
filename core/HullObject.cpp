/*
 * A part of a game object's hull. Each part owns its guns, its explosion and its child parts, and
 * each child sits at an offset from its parent; every operation walks that tree and adds the
 * offsets on the way down. Collision tests set a hit flag on each part whose own shape is touched,
 * and applyDamage later charges damage only to flagged parts and clears the flags, so tests must
 * come before damage in a frame. checkDestroyed removes dead children and hands a dead part's
 * explosion to the ring, while drawing, grid registration, bounding boxes and gun lists follow the
 * same tree walk.
 */
#include "core/HullObject.h"

#include "core/CollisionShape.h"
#include "core/Explosion.h"
#include "core/RowGrid.h"
#include "core/SpaceObject.h"
#include "weapons/WeaponObject.h"

#include <algorithm>

HullObject::HullObject(BITMAP* picture, float life, float strength, int plane, bool translucent,
                       const CollisionShape* shape, ExplosionClass* explosion)
    : life(life), maxLife(life), translucent(translucent), strength(strength),
      plane(std::clamp(plane, 0, MAX_PLANE)), shape(shape), picture(picture), explosion(explosion)
{}

HullObject::~HullObject()
{
    // Guns, explosion and children are owned here; gunList only borrows pointers, children's guns
    // included, so it is cleared, not deleted.
    for (WeaponObject* gun : guns) {
        delete gun;
    }
    guns.clear();
    gunList.clear();
    delete explosion;
    explosion = nullptr;
    for (HullChild& child : children) {
        delete child.hull;
    }
    children.clear();
}

bool HullObject::containsPoint(int x, int y, int px, int py)
{
    bool childHit = false;
    // The loop stops at the first child that matches, so later children are neither tested nor
    // flagged; the part's own shape is tested regardless.
    for (HullChild& child : children) {
        if (child.hull->containsPoint(x + child.x, y + child.y, px, py)) {
            childHit = true;
            break;
        }
    }
    bool ownHit = false;
    if (shape != nullptr) {
        ownHit = shape->containsPoint(x, y, px, py);
    } else {
        // Without a shape only the exact centre pixel counts.
        ownHit = px == x && py == y;
    }
    if (ownHit) {
        hit = true;
    }
    return childHit || ownHit;
}

void HullObject::update(float dx, float dy, float ax, float ay)
{
    for (HullChild& child : children) {
        child.hull->update(dx, dy, ax, ay);
    }
}

void HullObject::drawPicture(BITMAP* dest, int x, int y)
{
    if (picture == nullptr) {
        return;
    }
    // The picture is centred on (x, y): a 32x20 picture at (100,50) is drawn from (84,40).
    const int left = x - (picture->w >> 1);
    const int top = y - (picture->h >> 1);
    // The flash set by takeDamage fades by 6 per drawn frame: from 240 it lasts 40 frames.
    if (flash > 0) {
        draw_lit_sprite(dest, picture, left, top, flash);
        flash -= 6;
    } else {
        draw_sprite(dest, picture, left, top);
    }
}

void HullObject::draw(BITMAP* dest, int x, int y)
{
    // Children are drawn first, so the parent's picture and guns lie on top of them.
    for (HullChild& child : children) {
        child.hull->draw(dest, x + child.x, y + child.y);
    }
    drawPicture(dest, x, y);
    for (WeaponObject* gun : guns) {
        gun->draw(dest, x, y);
    }
}

void HullObject::drawLit(BITMAP* dest, int x, int y, int light)
{
    if (picture == nullptr) {
        return;
    }
    draw_lit_sprite(dest, picture, x - (picture->w >> 1), y - (picture->h >> 1), light);
    for (WeaponObject* gun : guns) {
        gun->draw(dest, x, y);
    }
}

bool HullObject::collidesWith(int x, int y, SpaceObject* other)
{
    if (other == nullptr) {
        return false;
    }
    bool childHit = false;
    for (HullChild& child : children) {
        if (child.hull->collidesWith(x + child.x, y + child.y, other)) {
            childHit = true;
            break;
        }
    }
    // Double dispatch: the other object's parts test themselves against this part's shape.
    const bool ownHit = other->overlapsShape(shape, x, y);
    if (ownHit) {
        hit = true;
    }
    return childHit || ownHit;
}

bool HullObject::overlapsShape(const CollisionShape* other, int x, int y, int ox, int oy)
{
    if (other == nullptr) {
        return false;
    }
    bool childHit = false;
    for (HullChild& child : children) {
        if (child.hull->overlapsShape(other, x + child.x, y + child.y, ox, oy)) {
            childHit = true;
            break;
        }
    }
    if (shape == nullptr) {
        return false;
    }
    const bool ownHit = shape->collides(other, x, y, ox, oy);
    if (ownHit) {
        hit = true;
    }
    return childHit || ownHit;
}

void HullObject::onCollide()
{
    collided = true;
}

bool HullObject::checkDestroyed(int x, int y, float dx, float dy, ExplosionRing* explosions)
{
    // A dead part explodes where it stands and leaves with its guns; its parent flies on.
    std::size_t write = 0;
    // Compacts in place and keeps order: with A, B, C and B dead, A and C remain and B is deleted.
    // Children are checked before the part's own life, so they explode even when the parent dies
    // in the same call.
    for (std::size_t read = 0; read < children.size(); ++read) {
        HullChild child = children[read];
        if (child.hull->checkDestroyed(x + child.x, y + child.y, dx, dy, explosions)) {
            delete child.hull;
            continue;
        }
        children[write++] = child;
    }
    children.resize(write);

    if (life > 0.0f) {
        return false;
    }
    // The explosion carries on with two thirds of the velocity (dx 3 gives 2); ownership passes to
    // the ring, and the null keeps the destructor from deleting it and a second call from adding
    // it again.
    if (explosion != nullptr) {
        explosion->set(static_cast<float>(x), static_cast<float>(y), 2.0f * dx / 3.0f,
                       2.0f * dy / 3.0f);
        addExplosion(explosions, explosion);
        explosion = nullptr;
    }
    return true;
}

float HullObject::getStrength() const
{
    return strength;
}

void HullObject::setLife(float newLife)
{
    life = newLife;
}

void HullObject::applyDamage(float amount)
{
    // Only parts flagged by a collision test this frame take damage; the flag is cleared for the
    // next frame, and every child gets the full amount to check against its own flag.
    if (hit) {
        takeDamage(amount);
    }
    hit = false;
    for (HullChild& child : children) {
        child.hull->applyDamage(amount);
    }
}

void HullObject::takeDamage(float amount)
{
    // A negative strength in a level file must not heal (NaN fails the test too).
    if (!(amount > 0.0f)) {
        return;
    }
    // Life never goes below zero.
    life -= amount;
    if (life < 0.0f) {
        life = 0.0f;
    }
    // A hull defined with no life has no flash level.
    if (maxLife > 0.0f) {
        // maxLife 100 and life 25 give 240 * 75 / 100 = 180, a brighter flash the more is lost.
        const float level = 240.0f * (maxLife - life) / maxLife;
        // An endless life (a level file may give one) makes NaN, a life raised far above
        // its maximum a level no int holds: neither has anything to show.
        flash = level > -240000.0f ? static_cast<int>(level) : 0;
    } else {
        flash = 0;
    }
}

void HullObject::addToGrid(SpaceObject* owner, RowGrid* grid, int x, int y)
{
    // Translucent parts are not placed in the grid.
    if (translucent || grid == nullptr) {
        return;
    }
    if (shape != nullptr) {
        // Every row that holds a pixel of the part, its bottom row too: steps of a row height
        // from the top edge would miss the bottom rows of a part that starts low in its row.
        const long long y0 = static_cast<long long>(y) + shape->toLocalY(shape->getTop());
        const long long y1 = static_cast<long long>(y) + shape->toLocalY(shape->getBottom());
        // Clamping to the grid's span keeps the conversions to int and the row indexes bounded;
        // long long lets far coordinates plus shape offsets be added without overflow.
        const long long gridTop = RowGrid::TOP_Y - (RowGrid::ROW_HEIGHT - 1);
        const long long gridBottom =
            RowGrid::TOP_Y + static_cast<long long>(RowGrid::ROW_COUNT) * RowGrid::ROW_HEIGHT - 1;
        const long long top = std::max(y0, gridTop);
        const long long bottom = std::min(y1, gridBottom);
        if (top <= bottom) {
            const int lastRow = RowGrid::rowOf(static_cast<int>(bottom));
            // Each row is registered once, at its top y; rows below 0 are skipped.
            for (int row = RowGrid::rowOf(static_cast<int>(top)); row >= 0 && row <= lastRow;
                 ++row) {
                grid->add(owner, x, RowGrid::TOP_Y + row * RowGrid::ROW_HEIGHT);
            }
        }
    } else {
        // A part without a shape is registered at its centre.
        grid->add(owner, x, y);
    }
    for (HullChild& child : children) {
        child.hull->addToGrid(owner, grid, x + child.x, y + child.y);
    }
}

GunList& HullObject::getGuns()
{
    // Rebuilt on each call. Own guns are reset to offset 0 and the offsets add up along the tree:
    // a grandchild's gun under children at (5,0) and (10,0) ends at (15,0).
    gunList.clear();
    for (WeaponObject* gun : guns) {
        gun->setOffset(0, 0);
        gunList.push_back(gun);
    }
    for (HullChild& child : children) {
        // The child's list is its own scratch list: copy out of it before the next child.
        for (WeaponObject* gun : child.hull->getGuns()) {
            if (gun != nullptr) {
                gun->setOffset(gun->getOffsetX() + child.x, gun->getOffsetY() + child.y);
            }
            gunList.push_back(gun);
        }
    }
    return gunList;
}

void HullObject::addGun(WeaponObject* gun)
{
    if (gun != nullptr) {
        guns.push_back(gun);
    }
}

void HullObject::removeGun(WeaponObject* gun)
{
    if (gun == nullptr) {
        return;
    }
    // Own guns are searched before children; the gun is deleted in the first part that holds it,
    // and one found nowhere is left alone.
    auto found = std::find(guns.begin(), guns.end(), gun);
    if (found != guns.end()) {
        guns.erase(found);
        delete gun;
        return;
    }
    for (HullChild& child : children) {
        child.hull->removeGun(gun);
    }
}

void HullObject::onDestroyed(int x, int y, ObjectList& ownSpawn, ObjectList& otherSpawn,
                             const ObjectList& targets)
{
    // getGuns collects the guns of every child part, so all of them get their destroyed action.
    for (WeaponObject* gun : getGuns()) {
        if (gun != nullptr) {
            gun->onDestroyed(x, y, ownSpawn, otherSpawn, targets);
        }
    }
}

void HullObject::copyPartsInto(HullObject* target) const
{
    // Each gun and child is copied, so the target owns parts independent of this one.
    for (const WeaponObject* gun : guns) {
        target->addGun(gun->copy());
    }
    for (const HullChild& child : children) {
        target->addChild(child.hull->copy(), child.x, child.y);
    }
}

HullObject* HullObject::copy() const
{
    HullObject* result = new HullObject(picture, life, strength, plane, translucent, shape,
                                        explosion != nullptr ? explosion->clone() : nullptr);
    copyPartsInto(result);
    return result;
}

int HullObject::getWidth() const
{
    return picture != nullptr ? picture->w : 0;
}

int HullObject::getHeight() const
{
    return picture != nullptr ? picture->h : 0;
}

ReachBox HullObject::probeBox(int x, int y) const
{
    ReachBox box = ReachBox::nowhere();
    for (const HullChild& child : children) {
        box.include(child.hull->probeBox(x + child.x, y + child.y));
    }
    // A part without a shape hands none to the other side, which then answers false.
    if (shape != nullptr) {
        box.include(shape->boundsAt(x, y));
    }
    return box;
}

ReachBox HullObject::touchBox(int x, int y) const
{
    // Unlike probeBox, a part without a shape still counts its centre point.
    ReachBox box = shape != nullptr ? shape->boundsAt(x, y) : ReachBox::point(x, y);
    for (const HullChild& child : children) {
        box.include(child.hull->touchBox(x + child.x, y + child.y));
    }
    return box;
}

void HullObject::addChild(HullObject* child, int childX, int childY)
{
    // A null child is ignored; an added child is owned and deleted with this part.
    if (child == nullptr) {
        return;
    }
    children.push_back(HullChild{ child, childX, childY });
}

bool HullObject::takeCollided()
{
    // Read and clear: one onCollide is reported once.
    const bool was = collided;
    collided = false;
    return was;
}
