#ifndef ZARN_CORE_MOVESDRIFT_H
#define ZARN_CORE_MOVESDRIFT_H

// Moves that follow a fixed rule of their own and never look at the player.

#include "core/Move.h"

// Zigzags between the side walls at speed baseX while falling at baseY.
class MoveHorizontal : public Move {
public:
    MoveHorizontal(float baseX, float baseY);
    bool update(const ObjectList& targets) override;

private:
    int dir = 1;
};

// Loops with radii |baseX| and |baseY| while sinking 2 pixels per tick.
class MoveAngular : public Move {
public:
    MoveAngular(float baseX, float baseY);
    bool update(const ObjectList& targets) override;

private:
    int angle = 0;
    int turn; // 2..11 degrees per tick
};

// Swings off to the right once on screen.
class MoveSwingRight : public Move {
public:
    MoveSwingRight(float baseX, float baseY);
    bool update(const ObjectList& targets) override;
};

// Swings off to the left once on screen.
class MoveSwingLeft : public Move {
public:
    MoveSwingLeft(float baseX, float baseY);
    bool update(const ObjectList& targets) override;
};

// Sways sideways with amplitude |baseX| over 60 ticks while falling at baseY.
class MoveSine : public Move {
public:
    MoveSine(float baseX, float baseY);
    bool update(const ObjectList& targets) override;

private:
    int index = 0;
};

// Falls ever faster, on screen or not.
class MoveSwingDown : public Move {
public:
    MoveSwingDown(float baseX, float baseY);
    bool update(const ObjectList& targets) override;
};

// Brakes its fall once on screen until it rises again.
class MoveArc : public Move {
public:
    MoveArc(float baseX, float baseY);
    bool update(const ObjectList& targets) override;
};

// Straight down at baseY; the first value is ignored.
class MoveDown : public Move {
public:
    MoveDown(float baseX, float baseY);
};

constexpr float SWING_SIDE_ACCEL = 0.15f;
constexpr float SWING_DOWN_ACCEL = 0.13f;
constexpr float ARC_BRAKE = 0.12f;
constexpr float ANGULAR_SINK = 2.0f;
constexpr int SINE_STEP_DEGREES = 6;

#endif
