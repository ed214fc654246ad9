#include "weapons/HullWeapon.h"

#include "core/SpaceObject.h"

HullWeapon::HullWeapon(float life, float strength)
    : HullObject(nullptr, life, strength, SHOT_PLANE, false, nullptr, nullptr)
{
}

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

int hsvColor(float hue, float saturation, float value)
{
    int r = 0;
    int g = 0;
    int b = 0;
    hsv_to_rgb(hue, saturation, value, &r, &g, &b);
    return makecol(r, g, b);
}
