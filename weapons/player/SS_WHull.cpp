/*
 * Draws a red dot of radius 3 with a white centre of radius 1; copy rebuilds it through
 * withLifeOf.
 */
#include "weapons/player/SS_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

SS_WHull::SS_WHull() : HullWeapon(1.0f, 1.0f)
{}

void SS_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, 3, makecol(255, 0, 0));
    circlefill(dest, x, y, 1, makecol(255, 255, 255));
}

HullObject* SS_WHull::copy() const
{
    return withLifeOf(new SS_WHull(), *this);
}
