/*
 * Shots whose takeDamage always reports false. LaserBullet alone charges its body a fixed 2 per
 * hit, whatever the amount; Massive_Weapon and Pulse leave theirs untouched.
 */
#include "weapons/shots/ShotsSturdy.h"

#include "core/HullObject.h"

LaserBullet::LaserBullet(int x, int y, float dx, float dy, HullObject* body, int side)
    : WeaponNode(x, y, dx, dy, body, side)
{}

bool LaserBullet::takeDamage(float /*amount*/)
{
    // Without a body the laser takes no wear.
    if (hull != nullptr) {
        hull->takeDamage(2.0f);
    }
    return false;
}

Massive_Weapon::Massive_Weapon(int x, int y, float dx, float dy, HullObject* body, int side)
    : WeaponNode(x, y, dx, dy, body, side)
{}

bool Massive_Weapon::takeDamage(float /*amount*/)
{
    return false;
}

Pulse::Pulse(int x, int y, float dx, float dy, HullObject* body, int side)
    : WeaponNode(x, y, dx, dy, body, side)
{}

bool Pulse::takeDamage(float /*amount*/)
{
    return false;
}
