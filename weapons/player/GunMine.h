#ifndef ZARN_WEAPONS_PLAYER_GUNMINE_H
#define ZARN_WEAPONS_PLAYER_GUNMINE_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Bay-1 guns whose plain shots and rockets show the pictures of a nested graphics datafile.
// Without pictures they fire nothing (the reload is still set). The sound is never kept.

// "Mine_Gun": a heavy mine that sinks slowly behind the ship.
class GunMine : public WeaponObject {
public:
    static constexpr int COST = 80000;
    static constexpr int MAX_POWER = 40;

    GunMine(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunMine() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
};

#endif
