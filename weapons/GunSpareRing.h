#ifndef ZARN_WEAPONS_GUNSPARERING_H
#define ZARN_WEAPONS_GUNSPARERING_H

#include "weapons/WeaponObject.h"

#include <memory>

class CollisionShape;

// Uncatalogued bay-0 guns that throw rings and fans of small shots.

// "Taurus_Gun": 45 dots circling a rising centre, coloured along a two-way ramp.
class WeaponAngle : public WeaponObject {
public:
    static constexpr int COST = 145000;
    static constexpr int MAX_POWER = 4;
    static constexpr int RELOAD = 13;
    static constexpr int COLOR_COUNT = 20;
    static constexpr int DOT_STEP = 8;

    WeaponAngle(int power, int reserved, int side);
    ~WeaponAngle() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    int getColor(int index) const { return colors[index]; }

private:
    int colors[COLOR_COUNT] = {};
    std::unique_ptr<CollisionShape> dotShape;
};

// "Rotate_Gun": white balls swinging across their paths in evenly spread directions.
class WeaponRotateGun : public WeaponObject {
public:
    static constexpr int COST = 250000;
    static constexpr int MAX_POWER = 4;
    static constexpr int RELOAD = 24;
    static constexpr int AMPLITUDE = 55;

    // The sound is kept, never played.
    WeaponRotateGun(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponRotateGun() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

private:
    std::unique_ptr<CollisionShape> ballShape;
};

// "Spread_Gun": pairs of shots fanning out to both sides of straight up.
class WeaponSpreadGun : public WeaponObject {
public:
    static constexpr int COST = 31500;
    static constexpr int MAX_POWER = 4;
    static constexpr int RELOAD = 5;
    static constexpr int SHOT_DAMAGE = 7;
    static constexpr float SHOT_SPEED = 2.6f;

    WeaponSpreadGun(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponSpreadGun() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;
};

#endif
