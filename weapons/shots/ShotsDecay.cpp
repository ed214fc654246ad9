/*
 * Shots that wear their own bodies down. Damage_Weapon moves like any WeaponNode and then charges
 * its body the decay. Beam and Only_Damage_Weapon answer every hit with false without touching the
 * body, so their decay is what ends them.
 */
#include "weapons/shots/ShotsDecay.h"

#include "core/HullObject.h"

Damage_Weapon::Damage_Weapon(int x, int y, float dx, float dy, float decay, HullObject* body,
                             int side)
    : WeaponNode(x, y, dx, dy, body, side), decay(decay)
{}

void Damage_Weapon::move()
{
    WeaponNode::move();
    // A bodiless shot has nothing to wear down, so it only moves.
    if (hull != nullptr) {
        hull->takeDamage(decay);
    }
}

Beam::Beam(int x, int y, float dx, float dy, int decay, HullObject* body, int side)
    : Damage_Weapon(x, y, dx, dy, static_cast<float>(decay), body, side)
{}

bool Beam::takeDamage(float /*amount*/)
{
    return false;
}

bool Beam::update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                  RowGrid* grid, const DATAFILE* sounds)
{
    const bool outside = Damage_Weapon::update(ownSpawn, otherSpawn, targets, grid, sounds);
    // Example: a standing beam (dx = dy = 0) with decay 3 is kept wherever its centre is. A moving
    // beam, or one with zero decay, uses the base position check.
    if (dx == 0.0f && dy == 0.0f && decay > 0.0f) {
        return false;
    }
    return outside;
}

Only_Damage_Weapon::Only_Damage_Weapon(int x, int y, float dx, float dy, int decay,
                                       HullObject* body, int side)
    : Damage_Weapon(x, y, dx, dy, static_cast<float>(decay), body, side)
{}

bool Only_Damage_Weapon::takeDamage(float /*amount*/)
{
    return false;
}
