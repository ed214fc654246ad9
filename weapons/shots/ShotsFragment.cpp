/*
 * Fragment shots. Bounce reflects off the screen box and off hits, and pays one body life per
 * contact. Shatter seeds a list with bouncing fragments when destroyed. Split replaces itself with
 * three faster Splits when its fuse runs out. Bounce::move and Bounce::takeDamage call each other;
 * the rebounding flag stops a wall met during a hit's extra move from costing a second life.
 */
#include "weapons/shots/ShotsFragment.h"

#include "core/Helpers.h"
#include "core/HullObject.h"
#include "weapons/bodies/ShotBodiesBolt.h"

Bounce::Bounce(int x, int y, float dx, float dy, HullObject* body, int side)
    : WeaponNode(x, y, dx, dy, body, side)
{}

bool Bounce::takeDamage(float /*amount*/)
{
    // Without a body there is no life to spend, so the hit reports it gone without turning.
    if (hull == nullptr) {
        return false;
    }
    hull->takeDamage(1.0f);
    bool flipX = randomInt(2) != 0;
    bool flipY = randomInt(2) != 0;
    // At least one axis always flips, so a hit never leaves the path unchanged.
    if (!flipX && !flipY) {
        if (randomInt(2) == 0) {
            flipX = true;
        } else {
            flipY = true;
        }
    }
    if (flipX) {
        dx = -dx;
    }
    if (flipY) {
        dy = -dy;
    }
    const bool wasRebounding = rebounding;
    rebounding = true;
    // The extra move carries it off what it hit. The saved flag is restored afterward, so a nested
    // call keeps the caller's state.
    move();
    rebounding = wasRebounding;
    return getLife() != 0.0f;
}

void Bounce::move()
{
    WeaponNode::move();
    bool reflected = false;
    if (x < 0) {
        exactX = 0.0f;
        dx = -dx;
        reflected = true;
    } else if (x > BOX_WIDTH) {
        exactX = static_cast<float>(BOX_WIDTH);
        dx = -dx;
        reflected = true;
    }
    if (y < 0) {
        exactY = 0.0f;
        dy = -dy;
        reflected = true;
    } else if (y > BOX_HEIGHT) {
        exactY = static_cast<float>(BOX_HEIGHT);
        dy = -dy;
        reflected = true;
    }
    if (!reflected || rebounding) {
        return;
    }
    const float reflectedDX = dx;
    const float reflectedDY = dy;
    // takeDamage flips the velocity at random, so the wall's reflection is saved and put back for
    // a surviving fragment. takeDamage moves with rebounding set, so this cannot recurse again.
    takeDamage(1.0f);
    if (getLife() <= 0.0f) {
        // A spent fragment is parked at (-100, -100), outside the box.
        x = -100;
        y = -100;
    } else {
        dx = reflectedDX;
        dy = reflectedDY;
    }
}

Shatter::Shatter(int x, int y, float dx, float dy, HullObject* body, int side,
                 ObjectList* fragmentList)
    : WeaponNode(x, y, dx, dy, body, side), fragmentList(fragmentList)
{}

bool Shatter::checkDestroyed(SpaceObject* /*scorer*/, ExplosionRing* explosions,
                             const DATAFILE* sounds)
{
    playDeath(explosions, sounds);
    if (fragmentList == nullptr) {
        return true;
    }
    const float strength = hull != nullptr ? hull->getStrength() : 0.0f;
    // Example: strength 1.5 gives i = 0 to 4, because 4 < 4.5 but 5 is not, so five fragments.
    // Strength 0 or no body gives none.
    for (int i = 0; static_cast<float>(i) < 3.0f * strength; ++i) {
        const int a = randomInt(360);
        auto* body = new Machine_WHull(1.0f);
        body->setLife(static_cast<float>(FRAGMENT_LIFE));
        // Each fragment flies at speed 2.1 in a random whole-degree direction on a new body set to
        // FRAGMENT_LIFE.
        fragmentList->push_back(
            new Bounce(x, y, 2.1f * cosDeg(a), 2.1f * negSinDeg(a), body, side));
    }
    return true;
}

Split::Split(int x, int y, int angle, float speed, HullObject* body, int side)
    : WeaponNode(x, y, speed * cosDeg(angle), speed * negSinDeg(angle), body, side),
      angle(((angle % 360) + 360) % 360), speed(speed)
{}

bool Split::update(ObjectList& ownSpawn, ObjectList& /*otherSpawn*/, const ObjectList& /*targets*/,
                   RowGrid* grid, const DATAFILE* /*sounds*/)
{
    --fuse;
    // The fuse drops before the test, so from 175 the split comes on the 176th update.
    if (fuse < 0) {
        for (int i = 0; i < 3; ++i) {
            const int childAngle = (angle + randomInt(360)) % 360;
            HullObject* body = hull != nullptr ? hull->copy() : nullptr;
            ownSpawn.push_back(new Split(x, y, childAngle, speed + 0.4f, body, side));
        }
        return true;
    }
    // The base update is bypassed, so Split moves itself, updates its body and enters the grid
    // here.
    move();
    if (hull != nullptr) {
        hull->update(getDX(), getDY(), getAccelX(), getAccelY());
        hull->addToGrid(this, grid, x, y);
    }
    return isOutsidePlayfield();
}
