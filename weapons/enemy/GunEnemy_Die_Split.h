#ifndef ZARN_WEAPONS_ENEMY_GUNENEMY_DIE_SPLIT_H
#define ZARN_WEAPONS_ENEMY_GUNENEMY_DIE_SPLIT_H

#include "weapons/enemy/GunEnemy.h"

// Guns that stay silent while their carrier lives and shoot once when it dies.

// Type DIE_SPLIT: the ordinary volley, once, from where the carrier died.
class GunEnemy_Die_Split : public GunEnemy {
public:
    GunEnemy_Die_Split(const std::string& name, const HullObject* shotHull, int side,
                       int shotCounter, int tear, int tearCounter, int start, bool friendly);

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    void onDestroyed(int x, int y, ObjectList& ownSpawn, ObjectList& otherSpawn,
                     const ObjectList& targets) override;
    WeaponObject* copy() const override;
};

#endif
