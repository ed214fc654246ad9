#ifndef ZARN_WEAPONS_PLAYER_WEAPONSWIRLGUN_H
#define ZARN_WEAPONS_PLAYER_WEAPONSWIRLGUN_H

#include "weapons/WeaponObject.h"

#include <memory>

class CollisionShape;

// "Swirl_Gun", a timed special: holding the trigger starts rings pulsing around the ship,
// each pulse adding to the charge; on release a ring of 120 shots spreads out, lasting the
// longer the higher the charge. The charge grows only in drawn frames.
class WeaponSwirlGun : public WeaponObject {
public:
    static constexpr int COST = 92450;
    static constexpr int MAX_POWER = 1;
    static constexpr int BAY = 2;
    static constexpr int RING_COUNT = 15;
    static constexpr int SHOT_STEP = 3;
    static constexpr int CHARGE_STEP = 4;
    static constexpr int CHARGE_LIMIT = 99;
    static constexpr int MIN_PEAK = 40;
    static constexpr int PULSE_STEPS = 3;
    static constexpr float SHOT_SPEED = 1.5f;

    // The sound is not kept.
    WeaponSwirlGun(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponSwirlGun() override;

    // Three pulse steps, then the rings around (x, y).
    void draw(BITMAP* dest, int x, int y) override;
    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    void idle(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    int getCharge() const { return charge; }
    int getPulsePeak() const { return pulsePeak; }
    int getPulsePos() const { return pulsePos; }
    int getPulseDir() const { return pulseDir; }
    int getRingLevel(int ring) const { return ringLevels[ring]; }
    const CollisionShape* getShotShape() const { return shotShape.get(); }

private:
    void pulseStep();

    int charge = 0;
    std::unique_ptr<CollisionShape> shotShape;
    int ringColors[RING_COUNT] = {};
    int ringLevels[RING_COUNT] = {};
    int pulsePeak = 30;
    int pulsePos = 16;
    int pulseDir = 1;
};

#endif
