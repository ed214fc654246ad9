#ifndef ZARN_WEAPONS_PLAYER_GUNFIRE_H
#define ZARN_WEAPONS_PLAYER_GUNFIRE_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Bay-0 guns whose shots show the pictures of a nested graphics datafile. Without pictures
// they fire nothing (the reload is still set).

// "Fire": a flame every tick; each flame burns out over eight updates per picture.
class GunFire : public WeaponObject {
public:
    static constexpr int COST = 45000;
    static constexpr int MAX_POWER = 40;
    static constexpr int FLAME_PLANE = 10;

    // The sound is not kept.
    GunFire(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunFire() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    float flameStrength() const;
    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
};

#endif
