/*
 * Turns a level file's move code and speeds into a new object of the matching Move class, one case
 * a code, after giving a vy that is not positive the value 1.
 */
#include "levels/MoveFactory.h"

#include "core/Move.h"
#include "core/MovesAiming.h"
#include "core/MovesDrift.h"
#include "core/MovesPatrol.h"

Move* makeMoveByCode(int code, float vx, float vy)
{
    // Written so that a vy that is not a number stays as it is.
    if (vy <= 0.0f) {
        vy = 1.0f;
    }
    switch (code) {
    case MOVE_STRAIGHT:
        return new Move(vx, vy);
    case MOVE_HORIZONTAL:
        return new MoveHorizontal(vx, vy);
    case MOVE_MINE:
        return new MoveMine(vx, vy);
    case MOVE_ANGULAR:
        return new MoveAngular(vx, vy);
    case MOVE_SWING_RIGHT:
        return new MoveSwingRight(vx, vy);
    case MOVE_SWING_LEFT:
        return new MoveSwingLeft(vx, vy);
    case MOVE_SINE:
        return new MoveSine(vx, vy);
    case MOVE_SWING_DOWN:
        return new MoveSwingDown(vx, vy);
    case MOVE_CIRCLE_PLAYER:
        return new MoveCircle_Player(vx, vy);
    case MOVE_FIND:
        return new MoveFind(vx, vy);
    case MOVE_TOWARDS:
        return new MoveTowards(vx, vy);
    case MOVE_SQUARE:
        return new MoveSquare(vx, vy);
    case MOVE_JUMP:
        return new MoveJump(vx, vy);
    case MOVE_ARC:
        return new MoveArc(vx, vy);
    case MOVE_DOWN:
        return new MoveDown(vx, vy);
    default:
        return new Move(0.0f, vy);
    }
}
