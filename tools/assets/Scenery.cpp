/*
 * Provides the colour helper and the painter used to draw scenes. SceneColour keeps its channels
 * as plain ints and only clamps them when packing or scaling. ScenePainter draws straight onto its
 * target with Allegro primitives and picks its random numbers from its own generator, so the same
 * seed and the same call order always give the same picture. glow, nebula, starfield and explosion
 * build on addPixel, which adds light onto what is already there. The generator's state is shared
 * by all methods, so adding or reordering a call changes every later random choice.
 */
#include "tools/assets/Scenery.h"

#include <algorithm>
#include <cmath>

namespace {

int clampByte(int value)
{
    return std::max(0, std::min(255, value));
}

} // namespace

// Each channel is clamped before packing, so a mixed value such as 300 is stored as 255.
int SceneColour::pack() const
{
    return makecol24(clampByte(r), clampByte(g), clampByte(b));
}

// Each channel is truncated, then clamped: {200, 100, 10} scaled by 1.7 gives {255, 170, 17}.
SceneColour SceneColour::scaled(float factor) const
{
    return { clampByte(static_cast<int>(r * factor)), clampByte(static_cast<int>(g * factor)),
             clampByte(static_cast<int>(b * factor)) };
}

// No clamping here: an amount of 0 returns this colour and 1 returns other; black mixed with white
// at 0.5 gives 127 in each channel.
SceneColour SceneColour::mixed(const SceneColour& other, float amount) const
{
    return { static_cast<int>(r + (other.r - r) * amount),
             static_cast<int>(g + (other.g - g) * amount),
             static_cast<int>(b + (other.b - b) * amount) };
}

// The seed is multiplied and then 1 is added, so a seed of 0 still starts from a non-zero state.
ScenePainter::ScenePainter(BITMAP* target, uint32_t seed)
    : target(target), state(seed * 747796405u + 1u)
{}

// A linear congruential step. The low 8 bits, whose pattern repeats quickly in such generators,
// are dropped before the modulo. A range of 0 or less returns 0 but still advances the state,
// which keeps later draws in step.
int ScenePainter::random(int range)
{
    state = state * 1664525u + 1013904223u;
    return range <= 0 ? 0 : static_cast<int>((state >> 8) % static_cast<uint32_t>(range));
}

// Pixels outside the bitmap are ignored. Magenta mask pixels are skipped so that corners cut by
// roundCorners stay transparent. Every other pixel gets the scaled colour added, with each channel
// clamped at 255.
void ScenePainter::addPixel(int x, int y, const SceneColour& colour, float amount)
{
    if (x < 0 || y < 0 || x >= target->w || y >= target->h) {
        return;
    }
    const int old = getpixel(target, x, y);
    if (old == makecol24(255, 0, 255)) {
        return;
    }
    putpixel(target, x, y,
             makecol24(clampByte(getr24(old) + static_cast<int>(colour.r * amount)),
                       clampByte(getg24(old) + static_cast<int>(colour.g * amount)),
                       clampByte(getb24(old) + static_cast<int>(colour.b * amount))));
}

void ScenePainter::verticalGradient(int top, int bottom, const SceneColour& from,
                                    const SceneColour& to)
{
    // span is at least 1 so that top == bottom does not divide by zero; the row at bottom gets
    // exactly the to colour.
    const int span = std::max(1, bottom - top);
    for (int y = top; y <= bottom; ++y) {
        hline(target, 0, y, target->w - 1,
              from.mixed(to, static_cast<float>(y - top) / span).pack());
    }
}

void ScenePainter::starfield(int count)
{
    for (int i = 0; i < count; ++i) {
        const int x = random(target->w);
        const int y = random(target->h);
        // Brightness ranges from 90 to 255. tint 0 leaves the star grey, 1 takes 40 off red and 2
        // takes 30 off green; about one star in 14 also gets a glow of radius 3-5.
        const int shade = 90 + random(166);
        const int tint = random(3);
        const SceneColour colour = { shade - (tint == 1 ? 40 : 0), shade - (tint == 2 ? 30 : 0),
                                     shade };
        putpixel(target, x, y, colour.pack());
        if (random(14) == 0) {
            glow(x, y, 3 + random(3), colour, 0.6f);
        }
    }
}

void ScenePainter::glow(int cx, int cy, int radius, const SceneColour& colour, float strength)
{
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            // d runs from 0 at the centre to 1 at the rim, and the weight is (1-d)^2, so half-way
            // out a pixel gets a quarter of the strength.
            const float d = std::sqrt(static_cast<float>(x * x + y * y)) / radius;
            if (d < 1.0f) {
                addPixel(cx + x, cy + y, colour, strength * (1.0f - d) * (1.0f - d));
            }
        }
    }
}

void ScenePainter::nebula(int cx, int cy, int radius, const SceneColour& colour, int puffs)
{
    for (int i = 0; i < puffs; ++i) {
        // Puffs scatter over a box twice as wide as it is tall: x within about ±radius and y
        // within ±radius/2. Each puff's radius falls between radius/2 and radius.
        const int px = cx + random(radius * 2) - radius;
        const int py = cy + random(radius) - radius / 2;
        glow(px, py, radius / 2 + random(radius / 2 + 1), colour, 0.18f);
    }
}

void ScenePainter::planet(int cx, int cy, int radius, const SceneColour& base,
                          const SceneColour& bands, bool ring)
{
    // A random phase between 0 and 6.27 radians, so each planet's bands sit differently.
    const float phase = static_cast<float>(random(628)) / 100.0f;
    const float lightX = -0.55f;
    const float lightY = -0.45f;
    const float lightZ = 0.7f;
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            const float nx = static_cast<float>(x) / radius;
            const float ny = static_cast<float>(y) / radius;
            const float rr = nx * nx + ny * ny;
            if (rr > 1.0f) {
                continue;
            }
            const float nz = std::sqrt(1.0f - rr);
            // Light is the dot product of the sphere's normal with the light direction, with
            // negative values clamped to 0; the 0.12 added in scaled keeps the night side from
            // going fully black.
            const float light = std::max(0.0f, nx * lightX + ny * lightY + nz * lightZ);
            const float band =
                0.5f + 0.5f * std::sin(ny * 9.0f + std::sin(nx * 3.0f + phase) * 1.3f + phase);
            const SceneColour surface = base.mixed(bands, band * 0.7f);
            putpixel(target, cx + x, cy + y, surface.scaled(0.12f + 1.0f * light).pack());
        }
    }
    // Thin atmosphere on the lit rim.
    for (int a = 0; a < 720; ++a) {
        // 720 steps around the circle, half a degree each, at radius+1 so the rim sits just
        // outside the disc.
        const float angle = a * 3.14159265f / 360.0f;
        const int x = cx + static_cast<int>(std::cos(angle) * (radius + 1));
        const int y = cy + static_cast<int>(std::sin(angle) * (radius + 1));
        // Rim points facing the light get up to 0.8 of the tint; points facing away still get 0.2.
        const float facing = std::max(0.0f, std::cos(angle) * lightX + std::sin(angle) * lightY);
        addPixel(x, y, bands.mixed({ 255, 255, 255 }, 0.5f), 0.2f + 0.6f * facing);
    }
    if (ring) {
        for (int band = 0; band < 3; ++band) {
            // Three ellipses starting at 1.7 radii and spaced radius/12 apart, each five times
            // wider than tall; for radius 200, rx is 340, 356 and 372 and ry is 68, 71 and 74.
            const int rx = radius * 17 / 10 + band * radius / 12;
            const int ry = rx / 5;
            const SceneColour colour = bands.mixed({ 230, 220, 200 }, 0.4f + 0.2f * band);
            for (int a = 0; a < 1440; ++a) {
                const float angle = a * 3.14159265f / 720.0f;
                const int x = cx + static_cast<int>(std::cos(angle) * rx);
                const int y = cy + static_cast<int>(std::sin(angle) * ry);
                // The back half of the ring hides behind the planet.
                const bool behind = std::sin(angle) < 0.0f
                                    && (x - cx) * (x - cx) + (y - cy) * (y - cy) < radius * radius;
                if (!behind) {
                    putpixel(target, x, y, colour.pack());
                    // A darker pixel drawn just below each ring point thickens the ring to two
                    // rows.
                    putpixel(target, x, y + 1, colour.scaled(0.7f).pack());
                }
            }
        }
    }
}

void ScenePainter::rock(int cx, int cy, int radius, const SceneColour& base)
{
    const int corners = 14;
    int points[corners * 2];
    for (int i = 0; i < corners; ++i) {
        const float angle = i * 6.2831853f / corners;
        // Each of the 14 corners sits at 75-104% of the radius, which makes the outline uneven.
        const int r = radius * (75 + random(30)) / 100;
        points[i * 2] = cx + static_cast<int>(std::cos(angle) * r);
        points[i * 2 + 1] = cy + static_cast<int>(std::sin(angle) * r);
    }
    polygon(target, corners, points, base.scaled(0.45f).pack());
    // Light from the upper left: brighter discs stacked toward it.
    for (int step = 1; step <= 4; ++step) {
        // For steps 1 to 4 the discs shrink (radius 0.7, 0.5, 0.3 and 0.1 before the 0.8 factor),
        // move radius/12 further up-left each time, and brighten from 0.6 to 1.05.
        const int r = radius * (9 - step * 2) / 10;
        const int offset = radius * step / 12;
        circlefill(target, cx - offset, cy - offset, std::max(1, r * 8 / 10),
                   base.scaled(0.45f + 0.15f * step).pack());
    }
    for (int i = 0; i < 4; ++i) {
        // Four craters, each with radius between radius/7 and radius/4 but never less than 2; a
        // darker disc with a brighter arc along part of its rim.
        const int r = std::max(2, radius / (4 + random(4)));
        const int x = cx + random(radius) - radius / 2;
        const int y = cy + random(radius) - radius / 2;
        circlefill(target, x, y, r, base.scaled(0.35f).pack());
        arc(target, x, y, itofix(160), itofix(20), r, base.scaled(1.2f).pack());
    }
}

void ScenePainter::explosion(int cx, int cy, int radius)
{
    // Three glows of shrinking radius stack their light, so the centre saturates toward white and
    // the edge stays orange.
    glow(cx, cy, radius, { 255, 80, 20 }, 1.0f);
    glow(cx, cy, radius * 2 / 3, { 255, 190, 60 }, 1.0f);
    glow(cx, cy, radius / 3, { 255, 255, 220 }, 1.2f);
    for (int i = 0; i < 14; ++i) {
        // 14 sparks, each 0.5 to 1.5 radii long. Each spark is drawn only from its midpoint
        // outward and ends in a small glow.
        const float angle = random(628) / 100.0f;
        const int length = radius / 2 + random(radius);
        const int x = cx + static_cast<int>(std::cos(angle) * length);
        const int y = cy + static_cast<int>(std::sin(angle) * length);
        line(target, cx + (x - cx) / 2, cy + (y - cy) / 2, x, y,
             SceneColour{ 255, 200, 120 }.pack());
        glow(x, y, 3, { 255, 160, 60 }, 1.0f);
    }
}

void ScenePainter::bigText(const std::string& text, int cx, int y, int height,
                           const SceneColour& colour, const SceneColour& shadow)
{
    // Empty text measures 0 wide, so the method returns without drawing anything.
    const int width = text_length(font, text.c_str());
    const int rows = text_height(font);
    if (width <= 0 || rows <= 0) {
        return;
    }
    BITMAP* letters = create_bitmap_ex(24, width, rows);
    BITMAP* tinted = create_bitmap_ex(24, width, rows);
    if (letters == nullptr || tinted == nullptr) {
        destroy_bitmap(letters);
        destroy_bitmap(tinted);
        return;
    }
    // Width scales with height to keep the letters' proportions: with a font 8 rows high, text 32
    // pixels wide at height 104 becomes 416 wide and starts at cx - 208.
    const int scaledWidth = width * height / rows;
    const int left = cx - scaledWidth / 2;
    // The shadow is offset by height/12 (at least 1), and nine stretched copies in a 3×3 spread
    // around that offset thicken it.
    const int offset = std::max(1, height / 12);
    // The background is filled with the mask colour so that stretch_sprite leaves those pixels
    // out.
    clear_to_color(letters, bitmap_mask_color(letters));
    textout_ex(letters, font, text.c_str(), 0, 0, shadow.pack(), -1);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            stretch_sprite(target, letters, left + offset + dx * offset / 2,
                           y + offset + dy * offset / 2, scaledWidth, height);
        }
    }
    // Each row of the lettering gets lighter toward the top, like lit metal.
    clear_to_color(letters, bitmap_mask_color(letters));
    textout_ex(letters, font, text.c_str(), 0, 0, makecol24(255, 255, 255), -1);
    clear_to_color(tinted, bitmap_mask_color(tinted));
    // Shading is done per font row before stretching, so each source row becomes a band: the top
    // row is mixed half-way to white and the bottom row is almost the plain colour.
    for (int row = 0; row < rows; ++row) {
        const int shade =
            colour.mixed({ 255, 255, 255 }, 0.5f * (1.0f - static_cast<float>(row) / rows)).pack();
        for (int x = 0; x < width; ++x) {
            if (getpixel(letters, x, row) != bitmap_mask_color(letters)) {
                putpixel(tinted, x, row, shade);
            }
        }
    }
    stretch_sprite(target, tinted, left, y, scaledWidth, height);
    destroy_bitmap(letters);
    destroy_bitmap(tinted);
}

void ScenePainter::smallText(const std::string& text, int cx, int y, const SceneColour& colour)
{
    // A black copy one pixel down and right, then the coloured text on top; both are centred on
    // cx.
    textout_centre_ex(target, font, text.c_str(), cx + 1, y + 1, makecol24(0, 0, 0), -1);
    textout_centre_ex(target, font, text.c_str(), cx, y, colour.pack(), -1);
}

void ScenePainter::bevelPanel(int x1, int y1, int x2, int y2, const SceneColour& face)
{
    // The face darkens from 1.15 at the top to 0.8 at the bottom, then light top and left edges
    // and dark bottom and right edges are drawn over it.
    for (int y = y1; y <= y2; ++y) {
        const float t = static_cast<float>(y - y1) / std::max(1, y2 - y1);
        hline(target, x1, y, x2, face.scaled(1.15f - 0.35f * t).pack());
    }
    hline(target, x1, y1, x2, face.scaled(1.7f).pack());
    vline(target, x1, y1, y2, face.scaled(1.5f).pack());
    hline(target, x1, y2, x2, face.scaled(0.4f).pack());
    vline(target, x2, y1, y2, face.scaled(0.5f).pack());
}

// Any pixel in each corner square that lies outside the circle of this radius, centred radius
// pixels in from both edges, is set to magenta in all four mirrored corners; addPixel later leaves
// these pixels alone.
void ScenePainter::roundCorners(int radius)
{
    const int mask = makecol24(255, 0, 255);
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            const int dx = radius - x;
            const int dy = radius - y;
            if (dx * dx + dy * dy > radius * radius) {
                putpixel(target, x, y, mask);
                putpixel(target, target->w - 1 - x, y, mask);
                putpixel(target, x, target->h - 1 - y, mask);
                putpixel(target, target->w - 1 - x, target->h - 1 - y, mask);
            }
        }
    }
}

void ScenePainter::border(int thickness, const SceneColour& colour)
{
    // The outermost ring is drawn at 0.6 brightness, rising to 1.0 on the innermost; thickness 6
    // gives 0.6, 0.68, 0.76, 0.84, 0.92 and 1.0, and thickness 1 gives full colour.
    for (int i = 0; i < thickness; ++i) {
        const float shade =
            0.6f + 0.4f * (thickness > 1 ? static_cast<float>(i) / (thickness - 1) : 1.0f);
        rect(target, i, i, target->w - 1 - i, target->h - 1 - i, colour.scaled(shade).pack());
    }
}
