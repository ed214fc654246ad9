#ifndef ZARN_CORE_HULLANIMATION_H
#define ZARN_CORE_HULLANIMATION_H

#include "core/HullObject.h"

#include <vector>

// A body that shows its pictures in turn, one per update, optionally with one shape per
// picture. Neither the pictures nor the shapes are owned. With no pictures it has no picture,
// keeps the shape it was given and draws nothing of its own.
class HullAnimation : public HullObject {
public:
    HullAnimation(const std::vector<BITMAP*>& frames, float life, float strength, int plane,
                  bool translucent, const CollisionShape* shape, ExplosionClass* explosion);
    // One shape per picture, in the same order; the shape follows the picture.
    HullAnimation(const std::vector<BITMAP*>& frames,
                  const std::vector<const CollisionShape*>& shapes, float life, float strength,
                  int plane, bool translucent, ExplosionClass* explosion);
    ~HullAnimation() override;

    void update(float dx, float dy, float ax, float ay) override;
    // The copy keeps only the shape of the moment and starts at the first picture.
    HullObject* copy() const override;

    int getFrameIndex() const { return frameIndex; }
    int getFrameCount() const { return static_cast<int>(frames.size()); }

protected:
    std::vector<BITMAP*> frames;
    std::vector<const CollisionShape*> shapes;
    int frameIndex = 0;
};

// An animation whose picture follows the horizontal speed, one picture per update: the middle
// picture is level, the first banks fully left and the last fully right.
class HullTilt : public HullAnimation {
public:
    HullTilt(const std::vector<BITMAP*>& frames, float life, float strength, int plane,
             bool translucent, const CollisionShape* shape, ExplosionClass* explosion);
    ~HullTilt() override;

    void update(float dx, float dy, float ax, float ay) override;
    HullObject* copy() const override;
};

#endif
