/*
 * These movement rules steer a ship toward the first entry of the player list. Each keeps its last
 * aim point, with -1 meaning none yet. When its own condition holds, it picks a jittered point
 * around the player, points the velocity at it through headFor, and then steps.
 */
#include "core/MovesAiming.h"

#include "core/Helpers.h"
#include "core/SpaceObject.h"

#include <algorithm>
#include <cmath>

// The target's position plus a random offset of -spread/2 .. spread/2 - 1 per axis.
static void pickAimPoint(const SpaceObject& target, int spread, int& aimX, int& aimY)
{
    // With spread 20, randomInt(20) gives 0..19, so the offset runs from -10 to 9.
    aimX = target.getX() + randomInt(spread) - spread / 2;
    aimY = target.getY() + randomInt(spread) - spread / 2;
}

static float aimSpeed(float baseX, float baseY)
{
    return std::max(std::fabs(baseX), std::fabs(baseY));
}

static bool isAimed(int aimX, int aimY)
{
    return aimX != -1 && aimY != -1;
}

MoveMine::MoveMine(float baseX, float baseY) : Move(baseX, baseY)
{}

bool MoveMine::update(const ObjectList& targets)
{
    if (!targets.empty()) {
        // Two independent draws of 0..29 match with a chance of 1/30, which gives the per-tick
        // chance of re-aiming.
        const bool aim =
            !isAimed(aimX, aimY) || randomInt(MINE_REAIM_CHANCE) == randomInt(MINE_REAIM_CHANCE);
        const SpaceObject* target = firstTarget(targets);
        if (aim && target != nullptr) {
            pickAimPoint(*target, 20, aimX, aimY);
            headFor(aimX, aimY, aimSpeed(baseX, baseY));
        }
    }
    return step();
}

MoveTowards::MoveTowards(float baseX, float baseY) : Move(baseX, baseY)
{}

bool MoveTowards::update(const ObjectList& targets)
{
    const SpaceObject* target = firstTarget(targets);
    // While the ship is above the top edge it re-aims every tick; below the edge, the last heading
    // holds.
    if (target != nullptr && (!isAimed(aimX, aimY) || getY() < 0)) {
        pickAimPoint(*target, 20, aimX, aimY);
        headFor(aimX, aimY, aimSpeed(baseX, baseY));
    }
    return step();
}

MoveJump::MoveJump(float baseX, float baseY) : Move(baseX, baseY)
{}

bool MoveJump::update(const ObjectList& targets)
{
    const SpaceObject* target = firstTarget(targets);
    // Once aimed, it never re-aims, so the dash happens at most once.
    if (target != nullptr && !isAimed(aimX, aimY)
        && distance(getX(), getY(), target->getX(), target->getY()) <= JUMP_RANGE) {
        pickAimPoint(*target, 10, aimX, aimY);
        headFor(aimX, aimY, aimSpeed(baseX, baseY) * JUMP_SPEEDUP);
    }
    return step();
}
