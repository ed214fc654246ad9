#ifndef ZARN_CORE_MOVESAIMING_H
#define ZARN_CORE_MOVESAIMING_H

// Moves that aim at the player, a little off, at the larger of |baseX| and |baseY|.

#include "core/Move.h"

// Aims at the player and flies straight; re-aims with a chance of 1/30 per tick.
class MoveMine : public Move {
public:
    MoveMine(float baseX, float baseY);
    bool update(const ObjectList& targets) override;

private:
    int aimX = -1;
    int aimY = -1;
};

// Keeps aiming at the player while above the top edge, then holds its course.
class MoveTowards : public Move {
public:
    MoveTowards(float baseX, float baseY);
    bool update(const ObjectList& targets) override;

private:
    int aimX = -1;
    int aimY = -1;
};

// Dashes at the player, once, when the player comes within 200 pixels.
class MoveJump : public Move {
public:
    MoveJump(float baseX, float baseY);
    bool update(const ObjectList& targets) override;

private:
    int aimX = -1;
    int aimY = -1;
};

constexpr int MINE_REAIM_CHANCE = 30;
constexpr int JUMP_RANGE = 199;
constexpr float JUMP_SPEEDUP = 1.5f;

#endif
