/*
 * Hull of a missile drawn as a grey rod reaching 20 pixels above a bright round head. It tests
 * hits at three points along the rod, at 0, 10 and 20 pixels up. Its probe box spans the same
 * column.
 */
#include "weapons/shots/EMissle_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

EMissle_WHull::EMissle_WHull() : HullWeapon(1.0f, 7.0f)
{}

void EMissle_WHull::draw(BITMAP* dest, int x, int y)
{
    rectfill(dest, x - 2, y, x + 2, y - 20, makecol(200, 200, 200));
    circlefill(dest, x, y, 3, makecol(235, 235, 235));
}

bool EMissle_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    return pointInside(other, x, y) || pointInside(other, x, y - 10)
           || pointInside(other, x, y - 20);
}

ReachBox EMissle_WHull::probeBox(int x, int y) const
{
    return pointsBox(x, y, 0, -20, 0, 0);
}

HullObject* EMissle_WHull::copy() const
{
    return withLifeOf(new EMissle_WHull(), *this);
}
