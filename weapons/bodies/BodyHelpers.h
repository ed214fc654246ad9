#ifndef ZARN_WEAPONS_BODIES_BODYHELPERS_H
#define ZARN_WEAPONS_BODIES_BODYHELPERS_H

#include "core/CollisionShape.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/SpaceObject.h"
#include "weapons/GunFrames.h"

#include <algorithm>
#include <memory>

// What the shot bodies share: colour channels, point tests and copies. Every body's copy is
// a fresh body of its own class with the original's life (a body that owns a shape gives its
// copy a clone of it).

inline int channel(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, 255));
}

inline bool pointInside(SpaceObject* other, int x, int y)
{
    return other != nullptr && other->containsPoint(x, y);
}

// The centre, then a ring of points at `radius` every `step` degrees from 0 below 360.
inline bool ringInside(SpaceObject* other, int x, int y, float radius, int step)
{
    if (other == nullptr) {
        return false;
    }
    if (other->containsPoint(x, y)) {
        return true;
    }
    for (int a = 0; a < DEGREES_IN_CIRCLE; a += step) {
        const int px = static_cast<int>(x + radius * cosTable[a]);
        const int py = static_cast<int>(y + radius * negSinTable[a]);
        if (other->containsPoint(px, py)) {
            return true;
        }
    }
    return false;
}

// A copy of a body carries the original's life, as HullObject's copy does.
inline HullObject* withLifeOf(HullObject* fresh, const HullObject& original)
{
    fresh->setLife(original.getLife());
    return fresh;
}

#endif
