/*
 * These movement rules ignore the player. Each tick they reshape the velocity from baseX, baseY
 * and counters of their own, then step.
 */
#include "core/MovesDrift.h"

#include "core/Globals.h"
#include "core/Helpers.h"

#include <cmath>

// The walls sit 20 pixels inside the playfield's edges.
static const int HORIZONTAL_WALL = 20;

MoveHorizontal::MoveHorizontal(float baseX, float baseY) : Move(baseX, baseY)
{}

bool MoveHorizontal::update(const ObjectList& targets)
{
    (void)targets;
    const int x = getX();
    // On a 640-wide playfield, the ship turns left past x 620 and turns right at x 19 or less.
    if (x > playfieldWidth - HORIZONTAL_WALL) {
        dir = -1;
    }
    if (x <= HORIZONTAL_WALL - 1) {
        dir = 1;
    }
    vx = dir * baseX;
    vy = baseY;
    return step();
}

MoveAngular::MoveAngular(float baseX, float baseY) : Move(baseX, baseY), turn(randomInt(10) + 2)
{}

bool MoveAngular::update(const ObjectList& targets)
{
    (void)targets;
    // The angle walks by turn degrees per tick; with turn 5, one loop takes 72 ticks.
    angle = (angle + turn) % DEGREES_IN_CIRCLE;
    ax = cosDeg(angle);
    ay = negSinDeg(angle);
    vx = std::fabs(baseX) * ax;
    vy = std::fabs(baseY) * ay + ANGULAR_SINK;
    return step();
}

MoveSwingRight::MoveSwingRight(float baseX, float baseY) : Move(baseX, baseY)
{
    // ax only reports the steering; the velocity itself changes in update.
    ax = SWING_SIDE_ACCEL;
}

bool MoveSwingRight::update(const ObjectList& targets)
{
    (void)targets;
    if (getY() > 0) {
        vx += SWING_SIDE_ACCEL;
    }
    return step();
}

MoveSwingLeft::MoveSwingLeft(float baseX, float baseY) : Move(baseX, baseY)
{
    ax = -SWING_SIDE_ACCEL;
}

bool MoveSwingLeft::update(const ObjectList& targets)
{
    (void)targets;
    if (getY() > 0) {
        vx += -SWING_SIDE_ACCEL;
    }
    return step();
}

MoveSine::MoveSine(float baseX, float baseY) : Move(baseX, baseY)
{}

bool MoveSine::update(const ObjectList& targets)
{
    (void)targets;
    ax = cosDeg(index);
    vx = std::fabs(baseX) * ax;
    // At six degrees a tick, the 360-degree cycle closes in 60 ticks.
    index = (index + SINE_STEP_DEGREES) % DEGREES_IN_CIRCLE;
    return step();
}

MoveSwingDown::MoveSwingDown(float baseX, float baseY) : Move(baseX, baseY)
{
    ay = SWING_DOWN_ACCEL;
}

bool MoveSwingDown::update(const ObjectList& targets)
{
    (void)targets;
    vy += SWING_DOWN_ACCEL;
    return step();
}

MoveArc::MoveArc(float baseX, float baseY) : Move(baseX, baseY)
{}

bool MoveArc::update(const ObjectList& targets)
{
    (void)targets;
    if (getY() > 0) {
        // Starting at baseY 3, the fall stops after 25 on-screen ticks, and after that the ship
        // climbs.
        vy -= ARC_BRAKE;
    }
    return step();
}

// Passing 0 as baseX keeps vx at 0 for good.
MoveDown::MoveDown(float baseX, float baseY) : Move(0.0f, baseY)
{
    (void)baseX;
}
