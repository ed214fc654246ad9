/*
 * These movement rules fly a figure and ignore the player. The circle and the square wait until
 * the ship passes a start row, then drive the velocity from a tick counter. The waypoint patrol
 * keeps a queue of points, steers gradually toward the front one and moves it to the back once
 * reached.
 */
#include "core/MovesPatrol.h"

#include "core/Globals.h"
#include "core/Helpers.h"

#include <algorithm>

MoveCircle_Player::MoveCircle_Player(float baseX, float baseY)
    : Move(baseX, baseY), turn(randomInt(4) + 2)
{}

bool MoveCircle_Player::update(const ObjectList& targets)
{
    (void)targets;
    // A count above 0 keeps the circle going even if the ship rises back above the start row.
    if (getY() > CIRCLE_START_Y || count > 0) {
        // Stops counting once the circle is done; nothing reads it further.
        if (count <= CIRCLE_TICKS) {
            count++;
        }
        if (count <= CIRCLE_TICKS) {
            angle = (angle + turn) % DEGREES_IN_CIRCLE;
            // The maximum is signed: with baseX -3 and baseY 2, the speed is 2.
            const float speed = std::max(baseX, baseY);
            vx = cosDeg(angle) * speed;
            vy = negSinDeg(angle) * speed;
        } else {
            vx = baseX;
            vy = baseY;
        }
    }
    return step();
}

MoveFind::MoveFind(float baseX, float baseY) : Move(baseX, baseY)
{
    // The ship starts still and gains at most FIND_STEER per axis per tick toward its course.
    vx = 0.0f;
    vy = 0.0f;
    for (int i = 0; i < FIND_WAYPOINTS; i++) {
        const int wx = randomInt(playfieldWidth);
        const int wy = randomInt(playfieldHeight / 2);
        waypoints.push_back(Waypoint{ wx, wy });
    }
}

// Turns a velocity toward its target by at most FIND_STEER.
static float steerToward(float v, float target)
{
    // With v 1.0 and target 0.5 this gives 0.8; from 0.6 it lands on 0.5 exactly.
    if (v > target + FIND_STEER) {
        return v - FIND_STEER;
    }
    if (v < target - FIND_STEER) {
        return v + FIND_STEER;
    }
    return target;
}

bool MoveFind::update(const ObjectList& targets)
{
    (void)targets;
    const Waypoint reached = waypoints.front();
    // A waypoint within 15 pixels moves to the back of the queue, so the five are visited in a
    // loop.
    if (distance(getX(), getY(), reached.x, reached.y) < FIND_REACHED) {
        waypoints.pop_front();
        waypoints.push_back(reached);
    }
    const Waypoint& w = waypoints.front();
    const int angle = angleBetween(getX(), getY(), w.x, w.y);
    vx = steerToward(vx, cosDeg(angle) * baseX);
    vy = steerToward(vy, negSinDeg(angle) * baseY);
    return step();
}

MoveSquare::MoveSquare(float baseX, float baseY) : Move(baseX, baseY)
{}

void MoveSquare::attach(int* x, int* y, float* exactX, float* exactY)
{
    Move::attach(x, y, exactX, exactY);
    if (getX() > playfieldWidth - playfieldWidth / 3) {
        dir = -1;
    }
}

bool MoveSquare::update(const ObjectList& targets)
{
    (void)targets;
    // legCounter leaves -1 on the first figure tick and never returns to it, so the figure
    // continues even above the start row.
    if (getY() <= SQUARE_START_Y && legCounter == -1) {
        return step();
    }
    const float speed = std::max(baseX, baseY);
    switch (phase) {
    case 0:
        vx = 0.0f;
        vy = speed;
        break;
    case 1:
        vx = speed * dir;
        vy = 0.0f;
        break;
    case 2:
        vx = 0.0f;
        vy = -speed;
        break;
    default:
        vx = -speed * dir;
        vy = 0.0f;
        break;
    }
    legCounter++;
    // Legs switch when legCounter passes 50, so the first leg lasts 52 ticks and later ones 51.
    if (legCounter > SQUARE_LEG_TICKS) {
        legCounter = 0;
        phase = (phase + 1) % 4;
    }
    // Stops counting once past the limit; the legs go on underneath.
    if (count <= SQUARE_TICKS) {
        count++;
    }
    if (count > SQUARE_TICKS) {
        vx = 0.0f;
        vy = baseY;
    }
    return step();
}
