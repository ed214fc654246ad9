/*
 * Draws a pulse shot as a flickering flame and tests hits on a ring of radius 6 about the shot's
 * point, the same radius its reach box uses; copy hands a fresh hull with this one to withLifeOf.
 */
#include "weapons/player/LargePulse_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

LargePulse_WHull::LargePulse_WHull() : HullWeapon(1.0f, 3.0f)
{}

void LargePulse_WHull::draw(BITMAP* dest, int x, int y)
{
    const int outer = makecol(255, 20, 0);
    const int inner = makecol(240, 20, 0);
    // Each pass draws an outer triangle and then a longer inner one, with fresh random ends and
    // tip depth, so the flame changes on every draw.
    for (int pass = 0; pass < 2; ++pass) {
        const int x1 = x - 3 + randomInt(7);
        const int x2 = x - 3 + randomInt(7);
        const int e = randomInt(8);
        const int m = (x1 + x2) / 2;
        triangle(dest, x1, y, x2, y, m, y + e + 8, outer);
        triangle(dest, x1, y, x2, y, m, y + e + 10, inner);
    }
    ellipsefill(dest, x, y - 1, 3, 6, makecol(255, 0, 0));
    ellipsefill(dest, x, y, 3, 6, makecol(240, 100, 0));
}

bool LargePulse_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    return ringInside(other, x, y, 6.0f, 65);
}

ReachBox LargePulse_WHull::probeBox(int x, int y) const
{
    return ringBox(x, y, 6.0f);
}

HullObject* LargePulse_WHull::copy() const
{
    return withLifeOf(new LargePulse_WHull(), *this);
}
