/*
 * Paints ships, a spider base, a cannon and a blueprint with Allegro primitives on a
 * ScenePainter's target bitmap. Shapes are flat lists of x, y pairs in hundredths of a size around
 * a centre. place scales and moves them to pixels, and fill and outline draw the resulting
 * polygon. Each painter draws back to front (glows, darker side parts, body, highlights), so later
 * shapes cover earlier ones. Every colour comes from the given hull or ink colour scaled lighter
 * or darker and packed, apart from fixed accent colours.
 */
#include "tools/assets/Craft.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Shape points in units of size/100 around the centre; flip turns nose up into nose down.
std::vector<int> place(const std::vector<int>& shape, int cx, int cy, int size, bool flip)
{
    // Integer scaling: with size 50 at centre (100, 100), the point (-62, 34) lands at (69, 117).
    // With an odd count, the last lone value is ignored.
    std::vector<int> points;
    points.reserve(shape.size());
    for (size_t i = 0; i + 1 < shape.size(); i += 2) {
        points.push_back(cx + shape[i] * size / 100);
        points.push_back(cy + (flip ? -shape[i + 1] : shape[i + 1]) * size / 100);
    }
    return points;
}

void fill(BITMAP* target, const std::vector<int>& points, int colour)
{
    // polygon takes the vertex count, which is half the number of ints.
    polygon(target, static_cast<int>(points.size() / 2), points.data(), colour);
}

void outline(BITMAP* target, const std::vector<int>& points, int colour)
{
    const size_t count = points.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        // j wraps to 0 on the last vertex, so the outline closes. An empty list draws nothing.
        const size_t j = (i + 1) % count;
        line(target, points[i * 2], points[i * 2 + 1], points[j * 2], points[j * 2 + 1], colour);
    }
}

// The nose is at y -50, the top of the shape, and the tail at y 44. The right-hand shapes mirror
// the left ones in x.
const std::vector<int> FIGHTER_WING_LEFT = { -12, -10, -62, 34, -58, 44, -14, 40 };
const std::vector<int> FIGHTER_WING_RIGHT = { 12, -10, 62, 34, 58, 44, 14, 40 };
const std::vector<int> FIGHTER_BODY = {
    0, -50, 10, -28, 14, 20, 10, 44, -10, 44, -14, 20, -10, -28
};
const std::vector<int> FIGHTER_FIN_LEFT = { -8, 22, -26, 50, -10, 46 };
const std::vector<int> FIGHTER_FIN_RIGHT = { 8, 22, 26, 50, 10, 46 };

} // namespace

void paintFighter(ScenePainter& painter, int cx, int cy, int size, const SceneColour& hull)
{
    BITMAP* target = painter.getTarget();
    // size / 100 is 0 for sizes under 100, so the floor of 1 keeps the wing guns visible on small
    // ships.
    const int unit = std::max(1, size / 100);
    // Engine flames first, behind the hull.
    painter.glow(cx - size * 7 / 100, cy + size * 50 / 100, size / 6, { 255, 140, 40 }, 0.9f);
    painter.glow(cx + size * 7 / 100, cy + size * 50 / 100, size / 6, { 255, 140, 40 }, 0.9f);
    for (int side : { -1, 1 }) {
        const std::vector<int> flame =
            place({ side * 10, 44, side * 4, 44, side * 7, 66 }, cx, cy, size, false);
        fill(target, flame, SceneColour{ 255, 230, 140 }.pack());
    }
    const std::vector<int> left = place(FIGHTER_WING_LEFT, cx, cy, size, false);
    const std::vector<int> right = place(FIGHTER_WING_RIGHT, cx, cy, size, false);
    // The left wing gets the brighter scale, matching the lit stripe on the left of the fuselage.
    fill(target, left, hull.scaled(0.75f).pack());
    fill(target, right, hull.scaled(0.55f).pack());
    outline(target, left, hull.scaled(1.3f).pack());
    outline(target, right, hull.scaled(0.9f).pack());
    for (const std::vector<int>* fin : { &FIGHTER_FIN_LEFT, &FIGHTER_FIN_RIGHT }) {
        const std::vector<int> points = place(*fin, cx, cy, size, false);
        fill(target, points, hull.scaled(0.6f).pack());
    }
    const std::vector<int> body = place(FIGHTER_BODY, cx, cy, size, false);
    fill(target, body, hull.pack());
    // A lit stripe down the left of the fuselage.
    const std::vector<int> stripe =
        place({ 0, -48, -9, -26, -12, 20, -6, 40, -2, 40, -2, -30 }, cx, cy, size, false);
    fill(target, stripe, hull.scaled(1.35f).pack());
    // The outline comes after the stripe, so the body's edge stays on top of it.
    outline(target, body, hull.scaled(0.5f).pack());
    // Wing guns.
    for (int side : { -1, 1 }) {
        // Each gun sits 44 hundredths out, one unit left and two units right of that line, from y
        // 4 to 30 hundredths.
        rectfill(target, cx + side * size * 44 / 100 - unit, cy + size * 4 / 100,
                 cx + side * size * 44 / 100 + unit * 2, cy + size * 30 / 100,
                 SceneColour{ 90, 95, 110 }.pack());
    }
    // Canopy.
    ellipsefill(target, cx, cy - size * 18 / 100, std::max(2, size * 6 / 100),
                std::max(3, size * 13 / 100), SceneColour{ 40, 120, 200 }.pack());
    // A small highlight inside the canopy, shifted up and left, at least one pixel in each radius.
    ellipsefill(target, cx - size * 2 / 100, cy - size * 22 / 100, std::max(1, size * 2 / 100),
                std::max(1, size * 5 / 100), SceneColour{ 190, 240, 255 }.pack());
}

void paintRaider(ScenePainter& painter, int cx, int cy, int size, const SceneColour& hull)
{
    BITMAP* target = painter.getTarget();
    painter.glow(cx, cy - size * 45 / 100, size / 5, { 120, 200, 255 }, 0.8f);
    // Two forward claws reaching down, a round core, swept-back spines.
    for (int side : { -1, 1 }) {
        // flip negates each y, so the claw point (30, 52) lands 52 hundredths above the centre.
        // The spines are not flipped.
        const std::vector<int> claw =
            place({ side * 14, -10, side * 46, 10, side * 30, 52, side * 22, 20, side * 8, 14 }, cx,
                  cy, size, true);
        fill(target, claw, hull.scaled(side < 0 ? 0.8f : 0.6f).pack());
        outline(target, claw, hull.scaled(1.2f).pack());
        const std::vector<int> spine =
            place({ side * 10, 10, side * 40, 30, side * 16, 24 }, cx, cy, size, false);
        fill(target, spine, hull.scaled(0.5f).pack());
    }
    // The core's highlight is offset up and left. The dark rim is drawn after it, so the highlight
    // cannot cover the edge.
    circlefill(target, cx, cy, size * 22 / 100, hull.pack());
    circlefill(target, cx - size * 5 / 100, cy - size * 5 / 100, size * 12 / 100,
               hull.scaled(1.3f).pack());
    circle(target, cx, cy, size * 22 / 100, hull.scaled(0.5f).pack());
    // Glowing eye toward the nose (down).
    circlefill(target, cx, cy + size * 10 / 100, std::max(2, size * 6 / 100),
               SceneColour{ 255, 60, 40 }.pack());
    painter.glow(cx, cy + size * 10 / 100, size / 7, { 255, 60, 30 }, 0.8f);
}

void paintFlagship(ScenePainter& painter, int cx, int cy, int width, const SceneColour& hull)
{
    BITMAP* target = painter.getTarget();
    for (int side : { -1, 1 }) {
        painter.glow(cx + side * width * 20 / 100, cy - width * 22 / 100, width / 8,
                     { 255, 120, 200 }, 0.8f);
    }
    // The width plays the part of size here: the hull spans 50 hundredths to each side, so the
    // ship is about as wide as the width given.
    const std::vector<int> body = place(
        { 0, 40, 18, 30, 50, 6, 48, -10, 22, -24, 0, -18, -22, -24, -48, -10, -50, 6, -18, 30 }, cx,
        cy, width, false);
    fill(target, body, hull.pack());
    outline(target, body, hull.scaled(1.4f).pack());
    const std::vector<int> deck =
        place({ 0, 30, 12, 20, 14, -12, 0, -8, -14, -12, -12, 20 }, cx, cy, width, false);
    fill(target, deck, hull.scaled(1.3f).pack());
    // Hull plating lines.
    for (int i = -3; i <= 3; ++i) {
        line(target, cx + i * width * 10 / 100, cy - width * 8 / 100, cx + i * width * 6 / 100,
             cy + width * 14 / 100, hull.scaled(0.6f).pack());
    }
    // Turrets with barrels pointing down the screen.
    const int turrets[][2] = { { -32, 0 }, { 32, 0 }, { 0, 12 }, { -16, -12 }, { 16, -12 } };
    for (const auto& turret : turrets) {
        const int x = cx + turret[0] * width / 100;
        const int y = cy + turret[1] * width / 100;
        const int r = std::max(3, width * 5 / 100);
        // The barrel is drawn first, from y to y + 2r, and the base circle then covers its upper
        // half. With a width of 100, r is 5 and 5 pixels of barrel show below the base.
        rectfill(target, x - r / 4, y, x + r / 4, y + r * 2, SceneColour{ 70, 70, 80 }.pack());
        circlefill(target, x, y, r, hull.scaled(0.7f).pack());
        circle(target, x, y, r, hull.scaled(1.5f).pack());
        circlefill(target, x, y, r / 3, SceneColour{ 255, 80, 60 }.pack());
    }
}

void paintSpiderBase(ScenePainter& painter, int cx, int cy, int size, const SceneColour& hull)
{
    BITMAP* target = painter.getTarget();
    for (int leg = 0; leg < 6; ++leg) {
        // The six legs are 60 degrees apart. Knees lie on a flatter ellipse raised by size/10, and
        // feet on a wider one lowered by size/8.
        const float angle = leg * 60 * 3.14159265f / 180.0f;
        const int kneeX = cx + static_cast<int>(std::cos(angle) * size * 0.42f);
        const int kneeY = cy + static_cast<int>(std::sin(angle) * size * 0.30f) - size / 10;
        const int footX = cx + static_cast<int>(std::cos(angle) * size * 0.62f);
        const int footY = cy + static_cast<int>(std::sin(angle) * size * 0.45f) + size / 8;
        // Each leg is drawn five times, offset by -2 to 2, to give it thickness. The legs come
        // before the body so the hexagon covers their inner ends.
        for (int t = -2; t <= 2; ++t) {
            line(target, cx, cy + t, kneeX, kneeY + t, hull.scaled(0.6f).pack());
            line(target, kneeX, kneeY + t, footX + t, footY, hull.scaled(0.8f).pack());
        }
        circlefill(target, kneeX, kneeY, std::max(2, size / 25), hull.scaled(1.2f).pack());
        circlefill(target, footX, footY, std::max(2, size / 30),
                   SceneColour{ 255, 200, 60 }.pack());
    }
    std::vector<int> hex;
    for (int i = 0; i < 6; ++i) {
        // Six vertices, 60 degrees apart, on an ellipse 0.3 wide by 0.22 tall in units of size.
        const float angle = i * 3.14159265f / 3.0f;
        hex.push_back(cx + static_cast<int>(std::cos(angle) * size * 0.3f));
        hex.push_back(cy + static_cast<int>(std::sin(angle) * size * 0.22f));
    }
    fill(target, hex, hull.pack());
    outline(target, hex, hull.scaled(1.5f).pack());
    circlefill(target, cx, cy - size / 20, size / 8, hull.scaled(1.25f).pack());
    // Five one-pixel lines make a dark bar from the dome's centre down to cy + size/8.
    for (int t = -2; t <= 2; ++t) {
        line(target, cx + t, cy - size / 20, cx + t, cy + size / 8,
             SceneColour{ 80, 80, 90 }.pack());
    }
    circlefill(target, cx, cy - size / 20, size / 20, SceneColour{ 255, 70, 50 }.pack());
    painter.glow(cx, cy - size / 20, size / 8, { 255, 80, 40 }, 0.6f);
}

void paintCannon(ScenePainter& painter, int x, int y, int length, const SceneColour& metal)
{
    BITMAP* target = painter.getTarget();
    // All barrel and ring sizes follow from thick, which is length / 7.
    const int thick = length / 7;
    // Barrel, shaded as a cylinder.
    for (int dy = -thick / 2; dy <= thick / 2; ++dy) {
        // t runs between about -1 and 1, and shade peaks where t is -0.3, above the middle row.
        // With length 70, thick is 10 and the divisor 6: dy -2 gives about 1.22, and dy 5 gives
        // about 0.23. The floor of 0.2 stops rows going black.
        const float t = static_cast<float>(dy) / (thick / 2 + 1);
        const float shade = 1.25f - 0.9f * std::fabs(t + 0.3f);
        hline(target, x + length * 35 / 100, y + dy, x + length,
              metal.scaled(std::max(0.2f, shade)).pack());
    }
    // Cooling rings along the barrel.
    for (int i = 0; i < 6; ++i) {
        // Six rings, at 45, 54 and so on up to 90 hundredths of the length.
        const int rx = x + length * (45 + i * 9) / 100;
        rectfill(target, rx, y - thick * 7 / 10, rx + thick / 4, y + thick * 7 / 10,
                 metal.scaled(0.6f).pack());
        vline(target, rx, y - thick * 7 / 10, y + thick * 7 / 10, metal.scaled(1.4f).pack());
    }
    // Body and grip.
    painter.bevelPanel(x, y - thick, x + length * 40 / 100, y + thick, metal.scaled(0.8f));
    // The grip slants back under the body, from y + thick down to y + 3*thick.
    const std::vector<int> grip = { x + length * 8 / 100,  y + thick,
                                    x + length * 20 / 100, y + thick,
                                    x + length * 14 / 100, y + thick * 3,
                                    x + length * 2 / 100,  y + thick * 3 };
    fill(target, grip, metal.scaled(0.45f).pack());
    rectfill(target, x + length * 24 / 100, y - thick * 6 / 10, x + length * 34 / 100,
             y - thick / 5, SceneColour{ 60, 200, 255 }.pack());
    // Muzzle flash.
    painter.glow(x + length + thick, y, thick * 2, { 255, 200, 90 }, 1.0f);
    // A wide warm glow followed by a small near-white one makes the flash hottest at its core.
    painter.glow(x + length + thick / 2, y, thick, { 255, 255, 230 }, 1.0f);
}

void paintBlueprint(ScenePainter& painter, int cx, int cy, int size, const SceneColour& ink)
{
    BITMAP* target = painter.getTarget();
    // The same fighter shapes as paintFighter, outlined only. The canopy is an outline of the same
    // ellipse, without the minimum radii.
    for (const std::vector<int>* shape : { &FIGHTER_WING_LEFT, &FIGHTER_WING_RIGHT, &FIGHTER_BODY,
                                           &FIGHTER_FIN_LEFT, &FIGHTER_FIN_RIGHT }) {
        const std::vector<int> points = place(*shape, cx, cy, size, false);
        outline(target, points, ink.pack());
        // A second, offset trace makes the lines read at a distance.
        std::vector<int> shifted(points);
        // Only x values are shifted, moving each trace one pixel right.
        for (size_t i = 0; i < shifted.size(); i += 2) {
            shifted[i] += 1;
        }
        outline(target, shifted, ink.scaled(0.6f).pack());
    }
    ellipse(target, cx, cy - size * 18 / 100, size * 6 / 100, size * 13 / 100, ink.pack());
}
