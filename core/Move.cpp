/*
 * Carries one ship's velocity and moves the ship's position fields with it. attach binds the
 * owner's integer and exact float coordinates, and until then step moves nothing. Subclasses
 * override update to set vx, vy, ax and ay each tick and then call step, which adds the velocity
 * and reports whether the owner has left the world.
 */
#include "core/Move.h"

#include "core/Globals.h"
#include "core/Helpers.h"

Move::Move(float baseX, float baseY) : baseX(baseX), baseY(baseY), vx(baseX), vy(baseY)
{}

Move::~Move()
{}

void Move::attach(int* x, int* y, float* exactX, float* exactY)
{
    ownerX = x;
    ownerY = y;
    ownerExactX = exactX;
    ownerExactY = exactY;
}

void Move::setVelocity(float newVX, float newVY)
{
    vx = newVX;
    vy = newVY;
}

bool Move::update(const ObjectList& targets)
{
    (void)targets;
    return step();
}

float Move::getVX() const
{
    return vx;
}

float Move::getVY() const
{
    return vy;
}

float Move::getAX() const
{
    return ax;
}

float Move::getAY() const
{
    return ay;
}

bool Move::step()
{
    // Until attach is called, the move stays still and never reports leaving.
    if (ownerX == nullptr || ownerY == nullptr || ownerExactX == nullptr
        || ownerExactY == nullptr) {
        return false;
    }
    *ownerExactX += vx;
    *ownerExactY += vy;
    *ownerX = truncateCoordinate(*ownerExactX);
    *ownerY = truncateCoordinate(*ownerExactY);

    const int x = *ownerX;
    const int y = *ownerY;
    return y >= playfieldHeight + MOVE_BOTTOM_MARGIN || x < -MOVE_SIDE_MARGIN
           || x > playfieldWidth + MOVE_SIDE_MARGIN || y < MOVE_MIN_Y;
}

int Move::getX() const
{
    return ownerX != nullptr ? *ownerX : 0;
}

int Move::getY() const
{
    return ownerY != nullptr ? *ownerY : 0;
}

void Move::headFor(int aimX, int aimY, float speed)
{
    const int angle = angleBetween(getX(), getY(), aimX, aimY);
    ax = cosDeg(angle);
    ay = negSinDeg(angle);
    vx = ax * speed;
    vy = ay * speed;
}

const SpaceObject* Move::firstTarget(const ObjectList& targets)
{
    return targets.empty() ? nullptr : targets.front();
}
