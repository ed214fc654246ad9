#ifndef ZARN_WEAPONS_GUNSPAREPULSE_H
#define ZARN_WEAPONS_GUNSPAREPULSE_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

// Uncatalogued guns whose shots survive hits or break into more shots.

// "Pulse": flame pulses and, at the top powers, green novas fanning out.
class WeaponPulse : public WeaponObject {
public:
    static constexpr int COST = 56000;
    static constexpr int MAX_POWER = 4;
    static constexpr float SPEED = -2.0f;

    WeaponPulse(int power, int reserved, int side);
    ~WeaponPulse() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;
};

// "Shatter_Gun": a ball that breaks into bouncing fragments when it hits.
class WeaponShatter : public WeaponObject {
public:
    static constexpr int COST = 38000;
    static constexpr int MAX_POWER = 4;
    static constexpr int RELOAD = 10;

    WeaponShatter(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponShatter() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;
};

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
