#ifndef ZARN_WEAPONS_SHOTS_SHOTSDECAY_H
#define ZARN_WEAPONS_SHOTS_SHOTSDECAY_H

#include "weapons/WeaponNode.h"

// A shot whose body loses `decay` life on every update; the world removes it at 0.
class Damage_Weapon : public WeaponNode {
public:
    Damage_Weapon(int x, int y, float dx, float dy, float decay, HullObject* body, int side);

    void move() override;
    float getDecay() const { return decay; }

protected:
    float decay = 0.0f;
};

// Beam segments and blades: hits never hurt them; they end by their decay.
class Beam : public Damage_Weapon {
public:
    Beam(int x, int y, float dx, float dy, int decay, HullObject* body, int side);

    bool takeDamage(float amount) override;
    // A standing beam is tall: its centre may sit above the playfield while it reaches down
    // into it, so it is not removed by where its centre stands.
    bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                RowGrid* grid, const DATAFILE* sounds) override;
};

class Only_Damage_Weapon : public Damage_Weapon {
public:
    Only_Damage_Weapon(int x, int y, float dx, float dy, int decay, HullObject* body, int side);

    bool takeDamage(float amount) override;
};

#endif
