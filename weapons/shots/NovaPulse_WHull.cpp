/*
 * Hull of the nova pulse: a green filled circle of RADIUS. It tests hits with ringInside at that
 * radius and reports the matching ring box as its probe area.
 */
#include "weapons/shots/NovaPulse_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

NovaPulse_WHull::NovaPulse_WHull() : HullWeapon(1.0f, 3.0f)
{}

void NovaPulse_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, RADIUS, makecol(0, 255, 10));
}

bool NovaPulse_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    return ringInside(other, x, y, static_cast<float>(RADIUS), 45);
}

ReachBox NovaPulse_WHull::probeBox(int x, int y) const
{
    return ringBox(x, y, static_cast<float>(RADIUS));
}

HullObject* NovaPulse_WHull::copy() const
{
    return withLifeOf(new NovaPulse_WHull(), *this);
}
