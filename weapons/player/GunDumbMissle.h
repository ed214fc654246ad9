#ifndef ZARN_WEAPONS_PLAYER_GUNDUMBMISSLE_H
#define ZARN_WEAPONS_PLAYER_GUNDUMBMISSLE_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Bay-1 guns whose plain shots and rockets show the pictures of a nested graphics datafile.
// Without pictures they fire nothing (the reload is still set). The sound is never kept.

// "Dumb_Missle_Gun": two straight missiles, 40 pixels apart.
class GunDumbMissle : public WeaponObject {
public:
    static constexpr int COST = 125000;
    static constexpr int MAX_POWER = 40;

    GunDumbMissle(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunDumbMissle() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
};

#endif
