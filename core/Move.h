#ifndef ZARN_CORE_MOVE_H
#define ZARN_CORE_MOVE_H

#include "core/ObjectList.h"

// The movement rule of a ship: bound to the ship's position fields, it alone moves the ship.
// The base rule is a straight line at (baseX, baseY). The ship owns its move and deletes it.
class Move {
public:
    Move(float baseX, float baseY);
    Move(const Move&) = delete;
    Move& operator=(const Move&) = delete;

    virtual void attach(int* x, int* y, float* exactX, float* exactY);
    virtual void setVelocity(float newVX, float newVY);
    // targets is the player list: its first entry is the player, or null once it has died.
    // Answers true when the owner has left the world.
    virtual bool update(const ObjectList& targets);
    virtual float getVX() const;
    virtual float getVY() const;
    virtual float getAX() const;
    virtual float getAY() const;
    virtual ~Move();
    // Adds the velocity to the owner's position; answers true once it is out of the world.
    virtual bool step();
    // The owner's position, 0 while not attached.
    virtual int getX() const;
    virtual int getY() const;

protected:
    // Points the velocity (speed pixels per tick) and the reported steering at (aimX, aimY).
    void headFor(int aimX, int aimY, float speed);
    // The first target, or null for an empty list or a dead player.
    static const SpaceObject* firstTarget(const ObjectList& targets);

    int* ownerX = nullptr;
    int* ownerY = nullptr;
    float* ownerExactX = nullptr;
    float* ownerExactY = nullptr;
    float baseX;
    float baseY;
    float vx;
    float vy;
    float ax = 0.0f;
    float ay = 0.0f;
};

// Waves wait far above the screen and fly far below it before they are dropped.
constexpr int MOVE_MIN_Y = -2500;
constexpr int MOVE_BOTTOM_MARGIN = 1000;
constexpr int MOVE_SIDE_MARGIN = 100;

#endif
