/*
 * Draws a red ball with three blue arms, and copies the hull with its damage.
 */
#include "weapons/player/Spread_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

Spread_WHull::Spread_WHull(int damage)
    : HullWeapon(1.0f, static_cast<float>(damage)), damage(damage)
{}

void Spread_WHull::draw(BITMAP* dest, int x, int y)
{
    // The angle moves in draw, so the spin follows drawn frames; each arm pixel i sits at radius i
    // and 3i degrees further on, which curves the arm.
    angle = (angle + 5) % DEGREES_IN_CIRCLE;
    circlefill(dest, x, y, 5, makecol(235, 20, 0));
    const int armColor = makecol(0, 20, 235);
    for (int arm = 0; arm < DEGREES_IN_CIRCLE; arm += 120) {
        for (int i = 0; i < 5; ++i) {
            const int a = (arm + angle + 3 * i) % DEGREES_IN_CIRCLE;
            putpixel(dest, static_cast<int>(x + i * cosTable[a]),
                     static_cast<int>(y + i * negSinTable[a]), armColor);
        }
    }
}

HullObject* Spread_WHull::copy() const
{
    return withLifeOf(new Spread_WHull(damage), *this);
}
