#ifndef ZARN_WEAPONS_GUNSECONDANIMATED_H
#define ZARN_WEAPONS_GUNSECONDANIMATED_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Bay-1 guns whose plain shots and rockets show the pictures of a nested graphics datafile.
// Without pictures they fire nothing (the reload is still set). The sound is never kept.

// "Dumb_Missle_Gun": two straight missiles, 40 pixels apart.
class GunDumbMissle : public WeaponObject {
public:
    static constexpr int COST = 125000;
    static constexpr int MAX_POWER = 40;
    static constexpr int FRAMES_ENTRY = 59;

    GunDumbMissle(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunDumbMissle() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
};

// "Mine_Gun": a heavy mine that sinks slowly behind the ship.
class GunMine : public WeaponObject {
public:
    static constexpr int COST = 80000;
    static constexpr int MAX_POWER = 40;
    static constexpr int FRAMES_ENTRY = 57;

    GunMine(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunMine() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const GunFrames& getFrames() const { return frames; }

private:
    GunFrames frames;
};

// "Missle": one to five accelerating rockets.
class WeaponMissle : public WeaponObject {
public:
    static constexpr int COST = 180000;
    static constexpr int MAX_POWER = 40;
    static constexpr int FRAMES_ENTRY = 66;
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

// "Plasma_Gun": two mirrored streams sweeping back and forth across 45..135 degrees.
class GunRapid : public WeaponObject {
public:
    static constexpr int COST = 180000;
    static constexpr int MAX_POWER = 40;
    static constexpr int FRAMES_ENTRY = 73;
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
