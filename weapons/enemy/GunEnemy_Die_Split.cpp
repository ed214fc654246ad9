/*
 * Makes a gun whose fire does nothing and whose carrier's destruction sends out one ordinary
 * volley, one shot per fire point at its own velocity.
 */
#include "weapons/enemy/GunEnemy_Die_Split.h"

GunEnemy_Die_Split::GunEnemy_Die_Split(const std::string& name, const HullObject* shotHull,
                                       int side, int shotCounter, int tear, int tearCounter,
                                       int start, bool friendly)
    : GunEnemy(name, shotHull, side, shotCounter, tear, tearCounter, start, friendly)
{}

void GunEnemy_Die_Split::fire(int /*x*/, int /*y*/, ObjectList& /*shots*/,
                              const ObjectList& /*targets*/)
{}

void GunEnemy_Die_Split::onDestroyed(int x, int y, ObjectList& ownSpawn, ObjectList& otherSpawn,
                                     const ObjectList& targets)
{
    // Here targets is the world's object list, not the fire points; an empty one, or a gun with no
    // hull or no fire points, means no volley.
    if (targets.empty() || isUnarmed()) {
        return;
    }
    // The death volley leaves from the carrier's centre, without the mount offset.
    shootVolley(x, y, friendly ? ownSpawn : otherSpawn);
}

WeaponObject* GunEnemy_Die_Split::copy() const
{
    auto* gun = new GunEnemy_Die_Split(name, shotHull, side, shotCounter, tear, tearCounter, start,
                                       friendly);
    copyTargetsInto(gun);
    return gun;
}
