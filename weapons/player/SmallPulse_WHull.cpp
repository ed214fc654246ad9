/*
 * Draws a cyan dot of radius 2 with a green triangle hanging from y + 2 to y + 7; copy rebuilds it
 * through withLifeOf.
 */
#include "weapons/player/SmallPulse_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

SmallPulse_WHull::SmallPulse_WHull() : HullWeapon(1.0f, 1.0f)
{}

void SmallPulse_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, 2, makecol(0, 200, 250));
    triangle(dest, x - 2, y + 2, x + 2, y + 2, x, y + 7, makecol(90, 245, 140));
}

HullObject* SmallPulse_WHull::copy() const
{
    return withLifeOf(new SmallPulse_WHull(), *this);
}
