#ifndef ZARN_CORE_ROTATEHULL_H
#define ZARN_CORE_ROTATEHULL_H

#include "core/HullObject.h"

// A pictureless spark on a wandering elliptic path around its owner, drawn as a three-point
// trail in colors[color]. Never a world object's hull: the player's hull draws its rings with it.
class RotateHull : public HullObject {
public:
    static constexpr int SPEED_SPREAD = 8;
    static constexpr int RETARGET_CHANCE = 15;

    // The vertical extent comes before the horizontal one. The colour table stays the caller's.
    RotateHull(int colorIndex, int spanY, int spanX, int baseSpeed, const int* colors);
    ~RotateHull() override;

    void draw(BITMAP* dest, int x, int y) override;

    int getAngleX() const { return angleX; }
    int getAngleY() const { return angleY; }
    int getSpeedX() const { return speedX; }
    int getSpeedY() const { return speedY; }
    int getSpanX() const { return spanX; }
    int getSpanY() const { return spanY; }

private:
    int newSpeed(int sign) const;

    int angleX = 0;
    int angleY = 0;
    int speedX = 0;
    int speedY = 0;
    int targetSpeedX = 0;
    int targetSpeedY = 0;
    int baseSpeed = 0;
    int prevAngleX = 0;
    int prevAngleY = 0;
    int olderAngleX = 0;
    int olderAngleY = 0;
    int spanX = 0;
    int spanY = 0;
    const int* colors = nullptr;
};

#endif
