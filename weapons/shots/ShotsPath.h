#ifndef ZARN_WEAPONS_SHOTS_SHOTSPATH_H
#define ZARN_WEAPONS_SHOTS_SHOTSPATH_H

#include "weapons/WeaponNode.h"
#include "weapons/shots/ShotsSturdy.h"

// Shots with a motion of their own.

// Speeds up from 0.2 to 3.2 times its velocity, 0.02 per update.
class Rocket : public WeaponNode {
public:
    static constexpr float START_THROTTLE = 0.2f;
    static constexpr float MAX_THROTTLE = 3.2f;

    Rocket(int x, int y, float dx, float dy, HullObject* body, int side);

    void move() override;
    float getThrottle() const { return throttle; }

private:
    float throttle = START_THROTTLE;
};

// Circles its moving centre at radius 25, two degrees per update.
class Angle : public WeaponNode {
public:
    static constexpr int RADIUS = 25;

    Angle(int x, int y, float dx, float dy, HullObject* body, int side, int angle);

    void move() override;

private:
    int angle = 0;
};

// Swings across its path along a fixed direction, up to amplitude pixels each way.
class Rotate : public WeaponNode {
public:
    Rotate(int x, int y, float dx, float dy, int angle, int amplitude, HullObject* body, int side);

    void move() override;

private:
    int angle = 0;
    int amplitude = 0;
    int offset = 0;
    int direction = 1;
};

// A pulse with its own green body that speeds up upward, 0.02 per update; hits never hurt it.
class NovaPulse : public Pulse {
public:
    static constexpr float LIFT = 0.02f;

    NovaPulse(int x, int y, float dx, float dy, int side);

    void move() override;
};

// A missile with its own body that sags downward, 0.01 per update.
class normalMissle : public WeaponNode {
public:
    static constexpr float SAG = 0.01f;

    normalMissle(int x, int y, float dx, float dy, int side);

    void move() override;
};

#endif
