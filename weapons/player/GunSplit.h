#ifndef ZARN_WEAPONS_PLAYER_GUNSPLIT_H
#define ZARN_WEAPONS_PLAYER_GUNSPLIT_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Uncatalogued guns whose shots survive hits or break into more shots.

// "Multi_Gun" (bay 1): a shot that splits into three faster ones, again and again. Without
// pictures it fires nothing.
class GunSplit : public WeaponObject {
public:
    static constexpr int COST = 65000;
    static constexpr int MAX_POWER = 40;
    static constexpr int RELOAD = 10;
    static constexpr float SPEED = 1.3f;

    // The sound is kept, never played.
    GunSplit(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunSplit() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
};

#endif
