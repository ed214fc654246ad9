#ifndef ZARN_WEAPONS_ENEMY_GUNENEMY_BEAM_H
#define ZARN_WEAPONS_ENEMY_GUNENEMY_BEAM_H

#include "weapons/enemy/GunEnemy.h"

#include <vector>

// One spark of the beam gun's charge glow, falling into the disc.
struct BeamSpark {
    int angle = 0;
    float distance = 0.0f;
};

// Type BEAM: charges for tearCounter + 1 ticks with a growing glow, then fires a column
// 480 pixels straight down for max(tear, 1) ticks, one pixel wider each tick, then waits
// shotCounter ticks. It needs neither fire points nor a shot hull.
class GunEnemy_Beam : public GunEnemy {
public:
    static constexpr float MIN_WIDTH = 0.1f;
    static constexpr int BEAM_LENGTH = 480;

    GunEnemy_Beam(const std::string& name, const HullObject* shotHull, int side, int shotCounter,
                  int tear, int tearCounter, int start, bool friendly, float width);
    ~GunEnemy_Beam() override;

    void draw(BITMAP* dest, int x, int y) override;
    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    bool isCharging() const { return charging; }
    int getChargeCount() const { return chargeCount; }
    int getBeamFrame() const { return beamFrame; }
    float getWidth() const { return width; }
    const std::vector<BeamSpark>& getSparks() const { return sparks; }

private:
    bool charging = false;
    int chargeCount = 0;
    int beamFrame = 0;
    float width = MIN_WIDTH;
    std::vector<BeamSpark> sparks;
};

#endif
