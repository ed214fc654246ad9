#ifndef ZARN_CORE_MOVESPATROL_H
#define ZARN_CORE_MOVESPATROL_H

// Moves that fly a figure: a circle, a square, or a round of waypoints.

#include "core/Move.h"

#include <deque>

// Once below row 99, circles for 359 ticks at the larger of baseX and baseY, then flies on
// straight at (baseX, baseY).
class MoveCircle_Player : public Move {
public:
    MoveCircle_Player(float baseX, float baseY);
    bool update(const ObjectList& targets) override;

private:
    int angle = 270;
    int turn; // 2..5 degrees per tick
    int count = 0;
};

// Patrols five random waypoints in the upper half of the playfield, turning smoothly.
class MoveFind : public Move {
public:
    MoveFind(float baseX, float baseY);
    bool update(const ObjectList& targets) override;

private:
    struct Waypoint {
        int x;
        int y;
    };
    std::deque<Waypoint> waypoints;
};

// Once below row 49, flies squares: down, sideways, up, back; after 800 ticks straight down.
class MoveSquare : public Move {
public:
    MoveSquare(float baseX, float baseY);
    // A ship released in the right third of the playfield goes left first.
    void attach(int* x, int* y, float* exactX, float* exactY) override;
    bool update(const ObjectList& targets) override;

private:
    int phase = 0;
    int legCounter = -1;
    int dir = 1;
    int count = 0;
};

constexpr int CIRCLE_START_Y = 99;
constexpr int CIRCLE_TICKS = 359;
constexpr int FIND_WAYPOINTS = 5;
constexpr int FIND_REACHED = 15;
constexpr float FIND_STEER = 0.2f;
constexpr int SQUARE_START_Y = 49;
constexpr int SQUARE_LEG_TICKS = 50;
constexpr int SQUARE_TICKS = 800;

#endif
