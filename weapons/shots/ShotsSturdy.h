#ifndef ZARN_WEAPONS_SHOTS_SHOTSSTURDY_H
#define ZARN_WEAPONS_SHOTS_SHOTSSTURDY_H

#include "weapons/WeaponNode.h"

// Shots that survive hits: they end when they leave the playfield (the laser bolt also when
// its body's life is spent, 2 per hit).

class LaserBullet : public WeaponNode {
public:
    LaserBullet(int x, int y, float dx, float dy, HullObject* body, int side);

    bool takeDamage(float amount) override;
};

class Massive_Weapon : public WeaponNode {
public:
    Massive_Weapon(int x, int y, float dx, float dy, HullObject* body, int side);

    bool takeDamage(float amount) override;
};

class Pulse : public WeaponNode {
public:
    Pulse(int x, int y, float dx, float dy, HullObject* body, int side);

    bool takeDamage(float amount) override;
};

#endif
