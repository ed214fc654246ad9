#ifndef ZARN_WEAPONS_PLAYER_WEAPONTRACTORBEAM_H
#define ZARN_WEAPONS_PLAYER_WEAPONTRACTORBEAM_H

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

#endif
