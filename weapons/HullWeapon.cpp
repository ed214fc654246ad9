#include "weapons/HullWeapon.h"

#include "core/CollisionShape.h"
#include "core/SpaceObject.h"

#include <cmath>

HullWeapon::HullWeapon(float life, float strength)
    : HullObject(nullptr, life, strength, SHOT_PLANE, false, nullptr, nullptr)
{}

bool HullWeapon::collidesWith(int x, int y, SpaceObject* other)
{
    if (other == nullptr) {
        return false;
    }
    if (shape != nullptr) {
        if (other->overlapsShape(shape, x, y)) {
            hit = true;
            return true;
        }
        return false;
    }
    return other->containsPoint(x, y);
}

ReachBox HullWeapon::probeBox(int x, int y) const
{
    // Only the body's own shape or point asks the other side; children are not visited.
    return shape != nullptr ? shape->boundsAt(x, y) : ReachBox::point(x, y);
}

ReachBox pointsBox(int x, int y, int left, int top, int right, int bottom)
{
    return ReachBox{ x + left, y + top, x + right, y + bottom };
}

ReachBox ringBox(int x, int y, float radius)
{
    const float reach = std::fabs(radius);
    if (!(reach < 1.0e6f)) {
        return ReachBox::everywhere();
    }
    // The points are truncated float sums: a pixel more either way covers their rounding.
    const int margin = static_cast<int>(std::ceil(reach)) + 2;
    return pointsBox(x, y, -margin, -margin, margin, margin);
}

int hsvColor(float hue, float saturation, float value)
{
    int r = 0;
    int g = 0;
    int b = 0;
    hsv_to_rgb(hue, saturation, value, &r, &g, &b);
    return makecol(r, g, b);
}
