/*
 * Builds three straight-shot bodies whose colours are fixed from the damage at construction. The
 * first is a pre-rendered streak that borrows the gun's shape. The second is a laser bolt whose
 * length follows its life and which tests a grid of points. The third is a one-pixel bullet with a
 * shape of its own.
 */
#include "weapons/bodies/ShotBodiesBolt.h"

#include "core/CollisionShape.h"
#include "core/MediaHelpers.h"
#include "core/SpaceObject.h"

#include <algorithm>
#include <cmath>

namespace {

int byteLevel(float value)
{
    // Keeps a computed channel inside 0..255 for makecol.
    return std::clamp(static_cast<int>(value), 0, 255);
}

} // namespace

Arc_WHull::Arc_WHull(float damage, const CollisionShape* gunShape) : HullWeapon(1.0f, damage)
{
    shape = gunShape;
    // The base hue is damage * 25 reduced into 0..359, even for negative damage; the next two hues
    // sit 12 and 30 degrees further on.
    int hue0 = static_cast<int>(damage * 25.0f) % 360;
    if (hue0 < 0) {
        hue0 += 360;
    }
    const int hue1 = (hue0 + 12) % 360;
    const int hue2 = (hue1 + 18) % 360;
    const int a = hsvColor(static_cast<float>(hue0), 1.0f, 1.0f);
    const int b = hsvColor(static_cast<float>(hue1), 1.0f, 0.8f);
    const int c = hsvColor(static_cast<float>(hue2), 1.0f, 0.5f);
    // Five steps from a to b fill rows 0..4 and eleven steps from b to c fill rows 5..15, giving
    // one colour per streak row.
    makeGradient(colors, 5, a, b);
    makeGradient(colors + 5, 11, b, c);

    sprite = create_bitmap(STREAK_WIDTH, STREAK_HEIGHT);
    if (sprite != nullptr) {
        clear_bitmap(sprite);
        for (int row = 0; row < STREAK_HEIGHT; ++row) {
            hline(sprite, 0, row, STREAK_WIDTH - 1, colors[row]);
        }
    }
}

Arc_WHull::~Arc_WHull()
{
    if (sprite != nullptr) {
        destroy_bitmap(sprite);
    }
}

void Arc_WHull::draw(BITMAP* dest, int x, int y)
{
    if (sprite != nullptr) {
        // Shifting left by 2 centres the 5-pixel streak on x; the streak hangs downward from y.
        draw_sprite(dest, sprite, x - 2, y);
    }
}

Laser_WHull::Laser_WHull(float damage) : HullWeapon(1.0f, damage)
{
    // Life is reset to 20 after the base sets it to 1, because both the drawn length and the
    // tested length follow life.
    life = FULL_LIFE;
    // Damage 10 gives red 120, green 190 and blue 24, so stronger bolts run redder.
    color = makecol(byteLevel(damage * 4.0f + 80.0f), byteLevel(240.0f - damage * 5.0f),
                    byteLevel(25.0f - damage / 10.0f));
    makeGradient(colors, 4, color, makecol(255, 255, 255));
}

void Laser_WHull::draw(BITMAP* dest, int x, int y)
{
    const int length = static_cast<int>(life);
    // At full life the bolt reaches 30 pixels down, and the nested rectangles narrow toward the
    // white end of the gradient.
    const int bottom = y + (3 * length) / 2;
    rectfill(dest, x - 4, y + 1, x + 4, bottom - 1, colors[0]);
    for (int i = 1; i <= 3; ++i) {
        rectfill(dest, x - 4 + i, y, x + 4 - i, bottom, colors[i]);
    }
}

bool Laser_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    if (other == nullptr) {
        return false;
    }
    const float reach = static_cast<float>(y) + life * 1.5f;
    // Tests rows every 5 pixels at columns x-4, x-1 and x+2, so a whole bolt tests 7 rows of 3
    // points.
    for (int py = y; static_cast<float>(py) <= reach; py += 5) {
        for (int px = x - 4; px <= x + 2; px += 3) {
            if (other->containsPoint(px, py)) {
                return true;
            }
        }
    }
    return false;
}

ReachBox Laser_WHull::probeBox(int x, int y) const
{
    const float length = std::max(0.0f, life * 1.5f);
    // The negated test also catches NaN, giving an unbounded box instead of a bad one.
    if (!(length < 1.0e6f)) {
        return ReachBox::everywhere();
    }
    // A row more than the bolt's length covers the float comparison of the last row.
    const int rows = static_cast<int>(std::ceil(length)) + 1;
    return pointsBox(x, y, -4, 0, 2, rows);
}

Machine_WHull::Machine_WHull(float damage)
    : HullWeapon(1.0f, damage), ownShape(std::make_unique<CollisionShape>())
{
    // Above 5.6 the bullet is red, above 2.9 violet, above 1.7 green, and otherwise grey.
    if (strength > 5.6) {
        color = makecol(241, 29, 55);
    } else if (strength > 2.9) {
        color = makecol(216, 133, 242);
    } else if (strength > 1.7) {
        color = makecol(40, 210, 95);
    } else {
        color = makecol(200, 200, 200);
    }
    ownShape->setCenterX(0);
    ownShape->setCenterY(0);
    ownShape->setCellSize(1);
    ownShape->addBox(new CollisionBox(0, 0, 1, 1));
    ownShape->computeBounds();
    shape = ownShape.get();
}

Machine_WHull::~Machine_WHull()
{
    // Cleared before the owned shape is freed, so the base class never holds its address.
    shape = nullptr;
}

void Machine_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, 1, color);
}
