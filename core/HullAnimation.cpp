/*
 * Animated hulls. HullAnimation shows its pictures, and matching shapes where given, in turn, one
 * per update, wrapping to the first; HullTilt instead moves one picture per update toward an index
 * worked out from the horizontal speed. Both choose the picture first and then pass the update on
 * to HullObject, which updates the child parts. Copies get a fresh clone of the explosion plus
 * copies of guns and children through copyPartsInto.
 */
#include "core/HullAnimation.h"

#include "core/Explosion.h"

#include <algorithm>

namespace {

// The copy needs its own explosion, because each HullObject deletes its explosion when destroyed.
ExplosionClass* cloneOf(const ExplosionClass* explosion)
{
    return explosion != nullptr ? explosion->clone() : nullptr;
}

// Empty frames leave the body without a picture.
BITMAP* firstOf(const std::vector<BITMAP*>& frames)
{
    return frames.empty() ? nullptr : frames.front();
}

} // namespace

HullAnimation::HullAnimation(const std::vector<BITMAP*>& frames, float life, float strength,
                             int plane, bool translucent, const CollisionShape* shape,
                             ExplosionClass* explosion)
    : HullObject(firstOf(frames), life, strength, plane, translucent, shape, explosion),
      frames(frames)
{}

HullAnimation::HullAnimation(const std::vector<BITMAP*>& frames,
                             const std::vector<const CollisionShape*>& shapes, float life,
                             float strength, int plane, bool translucent, ExplosionClass* explosion)
    : HullObject(firstOf(frames), life, strength, plane, translucent,
                 shapes.empty() ? nullptr : shapes.front(), explosion),
      frames(frames), shapes(shapes)
{}

HullAnimation::~HullAnimation() = default;

void HullAnimation::update(float dx, float dy, float ax, float ay)
{
    if (frames.empty()) {
        return;
    }
    const size_t index = static_cast<size_t>(frameIndex);
    picture = frames[index];
    // The shapes list may be shorter than the pictures or empty; the current shape is then kept.
    if (index < shapes.size()) {
        shape = shapes[index];
    }
    ++frameIndex;
    // With 4 pictures the index runs 0,1,2,3,0,...
    if (frameIndex >= getFrameCount()) {
        frameIndex = 0;
    }
    HullObject::update(dx, dy, ax, ay);
}

HullObject* HullAnimation::copy() const
{
    HullAnimation* result =
        new HullAnimation(frames, life, strength, plane, translucent, shape, cloneOf(explosion));
    copyPartsInto(result);
    return result;
}

HullTilt::HullTilt(const std::vector<BITMAP*>& frames, float life, float strength, int plane,
                   bool translucent, const CollisionShape* shape, ExplosionClass* explosion)
    : HullAnimation(frames, life, strength, plane, translucent, shape, explosion)
{
    // The middle picture: index 2 for both 5 and 4 pictures.
    frameIndex = getFrameCount() / 2;
    // Level from the first draw, before any update has chosen the picture.
    if (!this->frames.empty()) {
        picture = this->frames[static_cast<size_t>(frameIndex)];
    }
}

HullTilt::~HullTilt() = default;

void HullTilt::update(float dx, float dy, float ax, float ay)
{
    if (!frames.empty()) {
        const int n = getFrameCount();
        const int half = n / 2;
        // With 5 pictures (half 2), dx = 2 gives 4, banked fully right; dx = -2 gives 0; dx = 1
        // gives 3; dx = -0.6 gives 1.4, truncated to 1.
        int target =
            static_cast<int>(static_cast<float>(half) + dx * static_cast<float>(half) * 0.5f);
        target = std::clamp(target, 0, n - 1);
        // Only one step per update, so the bank eases in and out instead of jumping.
        if (target > frameIndex) {
            ++frameIndex;
        } else if (target < frameIndex) {
            --frameIndex;
        }
        // Also keeps the index in range if frameIndex came in outside 0..n-1.
        frameIndex = std::clamp(frameIndex, 0, n - 1);
        picture = frames[static_cast<size_t>(frameIndex)];
    }
    HullObject::update(dx, dy, ax, ay);
}

HullObject* HullTilt::copy() const
{
    HullTilt* result =
        new HullTilt(frames, life, strength, plane, translucent, shape, cloneOf(explosion));
    copyPartsInto(result);
    return result;
}
