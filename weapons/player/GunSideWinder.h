#ifndef ZARN_WEAPONS_PLAYER_GUNSIDEWINDER_H
#define ZARN_WEAPONS_PLAYER_GUNSIDEWINDER_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Bay-1 guns whose shots release further shots. Without pictures they fire nothing (the
// reload is still set). The sound is never kept.

// "SideWinder": two missiles weaving around one path.
class GunSideWinder : public WeaponObject {
public:
    static constexpr int COST = 165000;
    static constexpr int MAX_POWER = 40;

    GunSideWinder(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunSideWinder() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
};

#endif
