#ifndef ZARN_WEAPONS_PLAYER_GUNDESTRUCT_H
#define ZARN_WEAPONS_PLAYER_GUNDESTRUCT_H

#include "weapons/WeaponObject.h"

// Uncatalogued bay-0 guns tied to one spot or one target.

// "Destruct": fires nothing, but when its carrier dies it throws 10 to 19 shards from where
// it last fired, into the list it last fired into.
class GunDestruct : public WeaponObject {
public:
    static constexpr int MIN_SHARDS = 10;

    GunDestruct(int reserved, int side);
    ~GunDestruct() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    // The shards go to whichever of the two lists the last fire used (by address, never
    // through the stored pointer), else to otherSpawn, the carrier's shot list.
    void onDestroyed(int x, int y, ObjectList& ownSpawn, ObjectList& otherSpawn,
                     const ObjectList& targets) override;
    WeaponObject* copy() const override;

    bool hasFired() const { return lastShots != nullptr; }

private:
    const ObjectList* lastShots = nullptr;
    int lastX = 0;
    int lastY = 0;
};

#endif
