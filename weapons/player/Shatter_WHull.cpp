/*
 * Draws a red disc and tests hits on a ring, both with radius strength from the base; damage is
 * kept only so copy can rebuild the hull through withLifeOf.
 */
#include "weapons/player/Shatter_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

Shatter_WHull::Shatter_WHull(int damage)
    : HullWeapon(1.0f, static_cast<float>(damage)), damage(damage)
{}

void Shatter_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, static_cast<int>(strength), makecol(255, 20, 30));
}

bool Shatter_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    return ringInside(other, x, y, strength, 65);
}

ReachBox Shatter_WHull::probeBox(int x, int y) const
{
    return ringBox(x, y, strength);
}

HullObject* Shatter_WHull::copy() const
{
    return withLifeOf(new Shatter_WHull(damage), *this);
}
