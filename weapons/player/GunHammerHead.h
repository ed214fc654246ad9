#ifndef ZARN_WEAPONS_PLAYER_GUNHAMMERHEAD_H
#define ZARN_WEAPONS_PLAYER_GUNHAMMERHEAD_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Bay-0 guns whose shots show the pictures of a nested graphics datafile. Without pictures
// they fire nothing (the reload is still set).

// "Hammer_Head": a slow rocket that no hit stops.
class GunHammerHead : public WeaponObject {
public:
    static constexpr int COST = 680000;
    static constexpr int MAX_POWER = 40;
    static constexpr float SPEED = -1.9f;

    // The sound is not kept.
    GunHammerHead(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunHammerHead() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
};

#endif
