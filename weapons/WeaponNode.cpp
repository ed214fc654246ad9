/*
 * Plain projectile behaviour on top of SpaceObject. Each shot update moves the shot, animates its
 * body on a slower count, re-enters it in the row grid and then reports whether it has left the
 * playfield. Any hit drains the whole body, and destruction plays the hit sample and throws one
 * spark.
 */
#include "weapons/WeaponNode.h"

#include "core/DataEntries.h"
#include "core/Explosion.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/MediaHelpers.h"

WeaponNode::WeaponNode(int x, int y, float dx, float dy, HullObject* body, int side)
    : SpaceObject(x, y, dx, dy, body, nullptr, COLLISION_MASK, side)
{}

bool WeaponNode::takeDamage(float /*amount*/)
{
    // A shot without a body counts as destroyed at once.
    if (hull == nullptr) {
        return true;
    }
    // Whatever the blow, a plain shot is spent by it.
    hull->takeDamage(hull->getLife() + 1.0f);
    return getLife() <= 0.0f;
}

void WeaponNode::updateBody(RowGrid* grid)
{
    if (hull == nullptr) {
        return;
    }
    ++updateCount;
    // Unlike the animation, the grid entry below is refreshed on every update, so collision
    // lookups see the position just moved to.
    if (updateCount > BODY_UPDATE_INTERVAL) {
        hull->update(getDX(), getDY(), getAccelX(), getAccelY());
        updateCount = 0;
    }
    hull->addToGrid(this, grid, x, y);
}

bool WeaponNode::update(ObjectList& /*ownSpawn*/, ObjectList& /*otherSpawn*/,
                        const ObjectList& /*targets*/, RowGrid* grid, const DATAFILE* /*sounds*/)
{
    move();
    updateBody(grid);
    // True once the shot has left the playfield; a plain shot ignores the spawn and target lists.
    return isOutsidePlayfield();
}

void WeaponNode::playDeath(ExplosionRing* explosions, const DATAFILE* sounds)
{
    playSound(sounds, SHOT_HIT_SAMPLE, HIT_VOLUME);
    explode(explosions);
}

bool WeaponNode::checkDestroyed(SpaceObject* /*scorer*/, ExplosionRing* explosions,
                                const DATAFILE* sounds)
{
    if (getLife() > 0.0f) {
        return false;
    }
    playDeath(explosions, sounds);
    return true;
}

void WeaponNode::explode(ExplosionRing* explosions)
{
    // The spark's life, randomInt(6) + 3, is rolled even when there is no ring to take it, and the
    // spark keeps half the shot's velocity.
    const int life = randomInt(6) + 3;
    if (explosions != nullptr) {
        explosions->addSpark(static_cast<float>(x), static_cast<float>(y), dx * 0.5f, dy * 0.5f,
                             life);
    }
}
