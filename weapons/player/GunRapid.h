#ifndef ZARN_WEAPONS_PLAYER_GUNRAPID_H
#define ZARN_WEAPONS_PLAYER_GUNRAPID_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Bay-1 guns whose plain shots and rockets show the pictures of a nested graphics datafile.
// Without pictures they fire nothing (the reload is still set). The sound is never kept.

// "Plasma_Gun": two mirrored streams sweeping back and forth across 45..135 degrees.
class GunRapid : public WeaponObject {
public:
    static constexpr int COST = 180000;
    static constexpr int MAX_POWER = 40;
    static constexpr int SWEEP_LOW = 45;
    static constexpr int SWEEP_HIGH = 135;
    static constexpr float SHOT_SPEED = 2.8f;

    GunRapid(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunRapid() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    // The sweep gets faster with the power, turning the same way as the new step's sign.
    void upgrade(int levels) override;
    WeaponObject* copy() const override;

    int getSweepAngle() const { return sweepAngle; }
    int getSweepStep() const { return sweepStep; }
    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
    int sweepAngle = 90;
    int sweepStep = 2;
};

#endif
