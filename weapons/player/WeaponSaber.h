#ifndef ZARN_WEAPONS_PLAYER_WEAPONSABER_H
#define ZARN_WEAPONS_PLAYER_WEAPONSABER_H

#include "weapons/WeaponObject.h"

#include <array>

// One spark falling into the saber's charge disc; free while its distance is 0 or less.
struct SaberSpark {
    int angle = 0;
    float distance = 0.0f;
};

// "Saber_Gun", a timed special: holding the trigger charges a glowing disc; releasing it runs
// a full-height blade up from the ship that narrows by 2 pixels a tick until it is gone.
class WeaponSaber : public WeaponObject {
public:
    static constexpr int COST = 285000;
    static constexpr int MAX_POWER = 1;
    static constexpr int BAY = 2;
    static constexpr int MAX_CHARGE = 200;
    static constexpr int SPARK_COUNT = 8;
    static constexpr int DISC_COLORS = 15;
    static constexpr int GLOW_START = 80;
    static constexpr int BLADE_HEIGHT = 480;
    static constexpr int DISC_LIFT = 25;
    static constexpr float SPARK_FALL = 1.8f;

    // The sound is not kept.
    WeaponSaber(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponSaber() override;

    // The charge disc and its sparks, centred 25 pixels above (x, y).
    void draw(BITMAP* dest, int x, int y) override;
    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    void idle(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    int getCharge() const { return charge; }
    bool isBladeOn() const { return bladeOn; }
    int getBladeStep() const { return bladeStep; }
    int getGlowRed() const { return glowRed; }
    const SaberSpark& getSpark(int index) const { return sparks[static_cast<size_t>(index)]; }

private:
    // One step of a running blade; a held trigger halves its damage.
    void bladeStepOnce(int x, int y, ObjectList& shots, bool held);

    int charge = 0;
    std::array<SaberSpark, SPARK_COUNT> sparks = {};
    int discColors[DISC_COLORS] = {};
    int glowRed = GLOW_START;
    int glowGreen = GLOW_START;
    bool bladeOn = false;
    int bladeStep = 0;
};

#endif
