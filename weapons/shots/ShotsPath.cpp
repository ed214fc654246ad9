/*
 * Shots with their own motion. Each overrides move to alter velocity or to offset its position
 * around a moving centre. The float position stays in exactX and exactY and is truncated into x
 * and y.
 */
#include "weapons/shots/ShotsPath.h"

#include "core/Helpers.h"
#include "weapons/GunFrames.h"
#include "weapons/shots/EMissle_WHull.h"
#include "weapons/shots/NovaPulse_WHull.h"

Rocket::Rocket(int x, int y, float dx, float dy, HullObject* body, int side)
    : WeaponNode(x, y, dx, dy, body, side)
{}

void Rocket::move()
{
    exactX += throttle * dx;
    exactY += throttle * dy;
    // Throttle is applied before it grows, so the first step is 0.2 of the velocity; it caps at
    // 3.2 after 150 updates.
    throttle += 0.02f;
    if (throttle > MAX_THROTTLE) {
        throttle = MAX_THROTTLE;
    }
    x = static_cast<int>(exactX);
    y = static_cast<int>(exactY);
}

Angle::Angle(int x, int y, float dx, float dy, HullObject* body, int side, int angle)
    : WeaponNode(x, y, dx, dy, body, side), angle(wrapDegrees(angle))
{}

void Angle::move()
{
    exactX += dx;
    exactY += dy;
    // Only x and y carry the circle offset; exactX and exactY stay on the centre, so the offset
    // never accumulates.
    x = static_cast<int>(exactX + RADIUS * cosDeg(angle));
    y = static_cast<int>(exactY + RADIUS * negSinDeg(angle));
    angle = wrapDegrees(angle + 2);
}

Rotate::Rotate(int x, int y, float dx, float dy, int angle, int amplitude, HullObject* body,
               int side)
    : WeaponNode(x, y, dx, dy, body, side), angle(wrapDegrees(angle)), amplitude(amplitude)
{}

void Rotate::move()
{
    exactX += dx;
    exactY += dy;
    x = static_cast<int>(exactX + offset * cosDeg(angle));
    y = static_cast<int>(exactY + offset * negSinDeg(angle));
    offset += direction;
    // The offset turns only after passing a bound. With amplitude 2 it runs 0, 1, 2, 3, 2, ...,
    // -3, 2, ...
    if (offset < -amplitude) {
        direction = 1;
    }
    if (offset > amplitude) {
        direction = -1;
    }
}

NovaPulse::NovaPulse(int x, int y, float dx, float dy, int side)
    : Pulse(x, y, dx, dy, new NovaPulse_WHull(), side)
{}

void NovaPulse::move()
{
    // The velocity changes before the base step, so even the first move bends.
    dy -= LIFT;
    WeaponNode::move();
}

normalMissle::normalMissle(int x, int y, float dx, float dy, int side)
    : WeaponNode(x, y, dx, dy, new EMissle_WHull(), side)
{}

void normalMissle::move()
{
    dy += SAG;
    WeaponNode::move();
}
