#ifndef ZARN_WEAPONS_BODIES_SHOTBODIESBEAM_H
#define ZARN_WEAPONS_BODIES_SHOTBODIESBEAM_H

#include "weapons/HullWeapon.h"

#include <memory>

class CollisionShape;

// A translucent column of width x height pixels centred on the shot, with its own rectangle
// shape: the blade (Saber_WHull) and the rippling beam segment (Beam_WHull).
class BeamColumnHull : public HullWeapon {
public:
    static constexpr int EDGE_LINES = 5;
    static constexpr int CORE_COLOR = 5;

    BeamColumnHull(float life, float strength, int width, int height);
    ~BeamColumnHull() override;

    void draw(BITMAP* dest, int x, int y) override;
    int getBeamWidth() const { return width; }
    int getBeamHeight() const { return height; }
    int getBeamColor(int index) const { return colors[index]; }

protected:
    // Called between the column and the switch back to solid drawing.
    virtual void drawRipple(BITMAP* dest, int x, int y);

    int width = 0;
    int height = 0;
    int colors[6] = {};

private:
    std::unique_ptr<CollisionShape> ownShape;
};

class Beam_WHull : public BeamColumnHull {
public:
    Beam_WHull(float damage, int width, int height, int phase);

    int getPhase() const { return phase; }

protected:
    void drawRipple(BITMAP* dest, int x, int y) override;

private:
    int phase = 0;
};

class Saber_WHull : public BeamColumnHull {
public:
    Saber_WHull(float damage, int width, int height);
};

#endif
