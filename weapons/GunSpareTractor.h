#ifndef ZARN_WEAPONS_GUNSPARETRACTOR_H
#define ZARN_WEAPONS_GUNSPARETRACTOR_H

#include "weapons/WeaponObject.h"

#include <memory>

class CollisionShape;
class SpaceObject;

// Uncatalogued bay-0 guns tied to one spot or one target.

// "Tractor_Beam": a line of beads from the ship to one locked enemy, renewed every tick.
class WeaponTractorBeam : public WeaponObject {
public:
    static constexpr int COST = 405000;
    static constexpr int MAX_POWER = 4;
    static constexpr int BEAD_SPACING = 5;
    static constexpr int BOX_WIDTH = 640;
    static constexpr int BOX_HEIGHT = 480;

    WeaponTractorBeam(int power, int reserved, int side);
    ~WeaponTractorBeam() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const SpaceObject* getLocked() const { return locked; }
    int beadColor() const;

private:
    // Compared with the target list before any use; never dereferenced otherwise.
    SpaceObject* locked = nullptr;
    std::unique_ptr<CollisionShape> beadShape;
    std::unique_ptr<SpaceObject> probe;
};

// "Destruct": fires nothing, but when its carrier dies it throws 10 to 19 shards from where
// it last fired, into the list it last fired into.
class GunDestruct : public WeaponObject {
public:
    static constexpr int MIN_SHARDS = 10;

    GunDestruct(int reserved, int side);
    ~GunDestruct() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    // The shards go to whichever of the two lists the last fire used (by address, never
    // through the stored pointer), else to otherList, the carrier's shot list.
    void onDestroyed(int x, int y, ObjectList& ownList, ObjectList& otherList,
                     const ObjectList& targets) override;
    WeaponObject* copy() const override;

    bool hasFired() const { return lastShots != nullptr; }

private:
    const ObjectList* lastShots = nullptr;
    int lastX = 0;
    int lastY = 0;
};

#endif
