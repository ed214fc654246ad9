#ifndef ZARN_WEAPONS_PLAYER_GUNORB_H
#define ZARN_WEAPONS_PLAYER_GUNORB_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

#include <memory>
#include <vector>

class CollisionShape;

// Bay-1 guns whose shots release further shots. Without pictures they fire nothing (the
// reload is still set). The sound is never kept.

// "Orb_Gun": a ghostly orb that sprays spinners and bursts into rings of them.
class GunOrb : public WeaponObject {
public:
    static constexpr int COST = 605000;
    static constexpr int MAX_POWER = 40;
    static constexpr int RELOAD = 35;
    static constexpr int FRAME_REPEAT = 8;
    static constexpr int SPINNER_SIZE = 20;

    GunOrb(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunOrb() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const GunFrames& getFrames() const { return frames; }
    // One per degree; the orbs borrow them, so they never change after construction.
    const std::vector<BITMAP*>& getSpinners() const { return spinners; }
    const std::vector<const CollisionShape*>& getSpinnerShapes() const { return shapeViews; }

private:
    void buildSpinners();

    GunFrames frames;
    std::vector<BITMAP*> spinners;
    std::vector<std::unique_ptr<CollisionShape>> spinnerShapes;
    std::vector<const CollisionShape*> shapeViews;
};

#endif
