#ifndef ZARN_LEVELS_MOVEFACTORY_H
#define ZARN_LEVELS_MOVEFACTORY_H

class Move;

// The move codes of the level files.
const int MOVE_STRAIGHT = 0;
const int MOVE_HORIZONTAL = 1;
const int MOVE_MINE = 2;
const int MOVE_ANGULAR = 3;
const int MOVE_SWING_RIGHT = 4;
const int MOVE_SWING_LEFT = 5;
const int MOVE_SINE = 6;
const int MOVE_SWING_DOWN = 7;
const int MOVE_CIRCLE_PLAYER = 8;
const int MOVE_FIND = 9;
const int MOVE_TOWARDS = 10;
const int MOVE_SQUARE = 11;
const int MOVE_JUMP = 12;
const int MOVE_ARC = 13;
const int MOVE_DOWN = 14;

// A new move of the kind the code names, owned by the caller. A vy that is not positive
// becomes 1; an unknown code flies straight down at vy.
Move* makeMoveByCode(int code, float vx, float vy);

#endif
