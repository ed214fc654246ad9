#ifndef ZARN_WEAPONS_PLAYER_WEAPONMISSLE_H
#define ZARN_WEAPONS_PLAYER_WEAPONMISSLE_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Bay-1 guns whose plain shots and rockets show the pictures of a nested graphics datafile.
// Without pictures they fire nothing (the reload is still set). The sound is never kept.

// "Missle": one to five accelerating rockets.
class WeaponMissle : public WeaponObject {
public:
    static constexpr int COST = 180000;
    static constexpr int MAX_POWER = 40;
    static constexpr float ROCKET_STRENGTH = 10.0f;

    WeaponMissle(int power, int reserved, int side, const DATAFILE* frames);
    ~WeaponMissle() override;

    // Power 3 and above fire the full five-rocket pattern.
    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    void shootRocket(ObjectList& shots, int x, int y);
    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
};

#endif
