#ifndef ZARN_WEAPONS_BODIES_SHOTBODIESGLOW_H
#define ZARN_WEAPONS_BODIES_SHOTBODIESGLOW_H

#include "core/WanderColor.h"
#include "weapons/HullWeapon.h"

#include <vector>

class CollisionShape;

// A ring shot that deals nothing until its first update, then less as its life fades.
class Dissipate_WHull : public HullWeapon {
public:
    static constexpr int COLOR_COUNT = 25;

    Dissipate_WHull(int life, const CollisionShape* gunShape);

    void update(float dx, float dy, float ax, float ay) override;
    void draw(BITMAP* dest, int x, int y) override;
    // The colour entry drawn at the current life.
    int colorIndex() const;

private:
    int colors[COLOR_COUNT] = {};
    int initialLife = 0;
};

// A wobbling ten-cornered ball in a drifting colour.
class Massive_WHull : public HullWeapon {
public:
    static constexpr int CORNERS = 10;

    Massive_WHull(int strength, int life, const CollisionShape* gunShape);

    void draw(BITMAP* dest, int x, int y) override;
    int getRadius(int corner) const { return radii[corner]; }
    int getBaseRadius() const { return baseRadius; }

private:
    int radii[CORNERS] = {};
    int angle = 0;
    int baseRadius = 0;
    WanderColor tint;
};

// A spark of a bursting photon: fades over `frames` updates, dies at its first contact.
class Ring_WHull : public HullObject {
public:
    Ring_WHull(int frames, float strength, const CollisionShape* sparkShape);

    void update(float dx, float dy, float ax, float ay) override;
    void draw(BITMAP* dest, int x, int y) override;
    void onCollide() override;
    int getFrames() const { return frames; }
    int getSparkColor(int index) const { return colors[static_cast<size_t>(index)]; }

private:
    std::vector<int> colors;
    int frames = 0;
};

#endif
