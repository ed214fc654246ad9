// Backdrop scenery the levels fly past: planets, a nebula, a drifting asteroid, a station's hull
// and a wreck. Kept dim and cool, so nothing in the backdrop reads as a ship or a shot.

#include "tools/assets/GraphicsArt.h"
#include "tools/assets/Scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx {

namespace {

BITMAP* blackPicture(int w, int h)
{
    BITMAP* b = create_bitmap_ex(24, w, h);
    clear_to_color(b, makecol24(0, 0, 0));
    return b;
}

// The black sky of a painted picture becomes the mask. Light fainter than the floor goes, with
// noise at the edge, so a soft glow thins out into the stars instead of ending in a line.
void cutSky(BITMAP* b, int floor, unsigned seed)
{
    ArtRandom random(seed);
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            const int c = getpixel(b, x, y);
            const int bright = std::max(getr24(c), std::max(getg24(c), getb24(c)));
            if (bright < floor + random.range(-floor / 2, floor / 2)) {
                putpixel(b, x, y, maskColor());
            }
        }
    }
}

// Scales every drawn pixel, keeping the mask.
void dim(BITMAP* b, float k)
{
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            const int c = getpixel(b, x, y);
            if (c != maskColor()) {
                putpixel(b, x, y, colorScaled({ getr24(c), getg24(c), getb24(c) }, k));
            }
        }
    }
}

BITMAP* ringedPlanet()
{
    BITMAP* b = blackPicture(300, 150);
    ScenePainter painter(b, 301);
    painter.planet(150, 75, 62, { 50, 96, 130 }, { 120, 160, 170 }, true);
    cutSky(b, 12, 301);
    dim(b, 0.62f);
    return b;
}

BITMAP* craterMoon()
{
    BITMAP* b = blackPicture(90, 90);
    ScenePainter painter(b, 302);
    painter.planet(45, 45, 40, { 96, 94, 100 }, { 120, 118, 126 }, false);
    ArtRandom random(302);
    for (int i = 0; i < 9; ++i) {
        const float a = random.unit() * 2.0f * PI;
        const float d = random.unit() * 30.0f;
        const int x = 45 + static_cast<int>(std::cos(a) * d);
        const int y = 45 + static_cast<int>(std::sin(a) * d);
        const int r = random.range(3, 8);
        const int c = getpixel(b, x, y);
        const Rgb ground = { getr24(c), getg24(c), getb24(c) };
        circlefill(b, x, y, r, colorScaled(ground, 0.7f));
        arc(b, x, y, itofix(100), itofix(230), r, colorScaled(ground, 1.3f));
    }
    cutSky(b, 12, 302);
    dim(b, 0.6f);
    return b;
}

BITMAP* nebula()
{
    BITMAP* b = blackPicture(320, 260);
    ScenePainter painter(b, 303);
    painter.nebula(160, 130, 110, { 70, 30, 110 }, 26);
    painter.nebula(130, 150, 80, { 20, 80, 100 }, 16);
    painter.nebula(200, 110, 60, { 90, 40, 90 }, 10);
    // Stars seen through the gas, since the picture covers the sky's own.
    ArtRandom random(303);
    for (int i = 0; i < 60; ++i) {
        const int x = random.range(20, 299);
        const int y = random.range(20, 239);
        const int c = getpixel(b, x, y);
        if (std::max(getr24(c), getb24(c)) > 30) {
            const int grey = random.range(120, 200);
            putpixel(b, x, y, color({ grey, grey, std::min(255, grey + 30) }));
        }
    }
    cutSky(b, 18, 303);
    return b;
}

// A lumpy rock shaded from the upper left, with a few pits: far bigger and darker than the
// rocks that fall at the player.
void shadedRock(BITMAP* b, int cx, int cy, int radius, const Rgb& base, unsigned seed)
{
    ArtRandom random(seed);
    float phase[3];
    for (float& p : phase) {
        p = random.unit() * 2.0f * PI;
    }
    struct Pit {
        float x;
        float y;
        float r;
    };
    std::vector<Pit> pits;
    for (int i = 0; i < 7; ++i) {
        pits.push_back({ random.unit() * 1.2f - 0.6f, random.unit() * 1.2f - 0.6f,
                         0.08f + random.unit() * 0.14f });
    }
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            const float a = std::atan2(static_cast<float>(y), static_cast<float>(x));
            const float edge =
                radius
                * (0.86f + 0.06f * std::sin(2 * a + phase[0]) + 0.05f * std::sin(3 * a + phase[1])
                   + 0.03f * std::sin(5 * a + phase[2]));
            const float d = std::sqrt(static_cast<float>(x * x + y * y));
            if (d > edge) {
                continue;
            }
            const float nx = x / edge;
            const float ny = y / edge;
            const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
            float light = std::max(0.0f, -0.55f * nx - 0.5f * ny + 0.65f * nz);
            for (const Pit& pit : pits) {
                const float px = nx - pit.x;
                const float py = ny - pit.y;
                const float pd = std::sqrt(px * px + py * py);
                if (pd < pit.r) {
                    // Lit on the far side of the pit, dark on the near one.
                    light *= 0.55f + 0.6f * (px * 0.55f + py * 0.5f) / pit.r;
                }
            }
            const float grain = 0.9f + 0.2f * random.unit();
            putpixel(b, cx + x, cy + y, colorScaled(base, (0.15f + 0.95f * light) * grain));
        }
    }
}

BITMAP* farAsteroid()
{
    BITMAP* b = newPicture(150, 120);
    shadedRock(b, 68, 64, 52, { 62, 66, 84 }, 304);
    shadedRock(b, 128, 24, 14, { 56, 60, 76 }, 314);
    return b;
}

// A long section of a station's hull, plated, with lit windows and docking bays.
BITMAP* stationHull()
{
    const int w = 220;
    const int h = 380;
    BITMAP* b = newPicture(w, h);
    const Rgb steel = { 46, 50, 62 };
    rectfill(b, 50, 0, 170, h - 1, color(steel));
    ArtRandom random(305);
    // Bays and spurs along both flanks.
    for (int y = 10; y < h - 40; y += random.range(50, 80)) {
        const int depth = random.range(20, 48);
        const int tall = random.range(24, 40);
        const Rgb left = mix(steel, { 0, 0, 0 }, 0.15f);
        rectfill(b, 50 - depth, y, 50, y + tall, color(left));
        hline(b, 50 - depth, y, 50, color(mix(left, { 255, 255, 255 }, 0.2f)));
        vline(b, 50 - depth, y, y + tall, color(mix(left, { 255, 255, 255 }, 0.12f)));
        hline(b, 50 - depth, y + tall, 50, color(mix(left, { 0, 0, 0 }, 0.5f)));
        rectfill(b, 50 - depth + 3, y + tall / 2, 50 - depth + 4, y + tall / 2 + 1,
                 color({ 90, 120, 150 }));
        const int y2 = y + random.range(10, 30);
        const int x2 = 170 + random.range(16, 46);
        const int y3 = y2 + random.range(20, 36);
        const Rgb right = mix(steel, { 0, 0, 0 }, 0.25f);
        rectfill(b, 170, y2, x2, y3, color(right));
        hline(b, 170, y2, x2, color(mix(right, { 255, 255, 255 }, 0.15f)));
        vline(b, x2, y2, y3, color(mix(right, { 0, 0, 0 }, 0.5f)));
        hline(b, 170, y3, x2, color(mix(right, { 0, 0, 0 }, 0.5f)));
    }
    // Plates.
    for (int y = 0; y < h; y += 20) {
        hline(b, 52, y, 168, color(mix(steel, { 0, 0, 0 }, 0.35f)));
    }
    for (int x = 70; x < 170; x += 30) {
        vline(b, x, 0, h - 1, color(mix(steel, { 0, 0, 0 }, 0.25f)));
    }
    // Light from the left, shadow on the right flank.
    rectfill(b, 50, 0, 53, h - 1, color(mix(steel, { 255, 255, 255 }, 0.2f)));
    rectfill(b, 166, 0, 170, h - 1, color(mix(steel, { 0, 0, 0 }, 0.5f)));
    // Rows of windows, some dark.
    for (int y = 8; y < h; y += 20) {
        for (int x = 60; x < 162; x += 8) {
            if (random.range(0, 9) < 6) {
                const Rgb light =
                    random.range(0, 3) == 0 ? Rgb{ 150, 140, 90 } : Rgb{ 90, 120, 150 };
                rectfill(b, x, y, x + 2, y + 1, color(light));
            }
        }
    }
    // A docking ring half way down.
    circlefill(b, 110, h / 2, 34, color(mix(steel, { 0, 0, 0 }, 0.3f)));
    circle(b, 110, h / 2, 34, color(mix(steel, { 255, 255, 255 }, 0.15f)));
    circlefill(b, 110, h / 2, 20, color({ 14, 16, 22 }));
    circle(b, 110, h / 2, 20, color({ 80, 110, 140 }));
    // A mast with a beacon at each end.
    rectfill(b, 108, 0, 112, 24, color(mix(steel, { 255, 255, 255 }, 0.1f)));
    const Rgb beacon = { 120, 200, 255 };
    for (int y : { 4, h - 6 }) {
        circlefill(b, 110, y, 3, color(beacon));
    }
    return b;
}

// A broken hull tumbling past: torn at one end, scorched, still glowing inside.
BITMAP* wreck()
{
    BITMAP* ship = newPicture(150, 90);
    const std::vector<int> half = { 0, 0, 12, 10, 20, 34, 60, 52, 64, 70, 24, 66, 16, 86, 0, 84 };
    fillMirrored(ship, 75, half, color({ 58, 56, 62 }));
    ArtRandom random(306);
    // The torn end: bites out of the stern.
    for (int i = 0; i < 7; ++i) {
        circlefill(ship, random.range(30, 120), random.range(66, 92), random.range(6, 14),
                   maskColor());
    }
    for (int i = 0; i < 14; ++i) {
        const int x = random.range(20, 130);
        const int y = random.range(10, 80);
        if (getpixel(ship, x, y) != maskColor()) {
            circlefill(ship, x, y, random.range(2, 6), color({ 30, 28, 32 }));
        }
    }
    for (int y = 10; y < 90; y += 12) {
        for (int x = 0; x < 150; ++x) {
            if (getpixel(ship, x, y) != maskColor()) {
                putpixel(ship, x, y, color({ 40, 40, 46 }));
            }
        }
    }
    // Embers at the break, cool enough not to read as a shot.
    for (int i = 0; i < 5; ++i) {
        const int x = random.range(40, 110);
        const int y = random.range(58, 70);
        if (getpixel(ship, x, y) != maskColor()) {
            circlefill(ship, x, y, 2, color({ 120, 50, 40 }));
        }
    }
    // Tilted as it tumbles.
    BITMAP* b = newPicture(170, 150);
    rotate_sprite(b, ship, 10, 30, itofix(22));
    destroy_bitmap(ship);
    dim(b, 0.75f);
    return b;
}

} // namespace

void makeBackdropArt(ArtPack& pack)
{
    pack.addNamedSet("SCENE_PLANET", { ringedPlanet() });
    pack.addNamedSet("SCENE_MOON", { craterMoon() });
    pack.addNamedSet("SCENE_NEBULA", { nebula() });
    pack.addNamedSet("SCENE_ASTEROID", { farAsteroid() });
    pack.addNamedSet("SCENE_STATION", { stationHull() });
    pack.addNamedSet("SCENE_WRECK", { wreck() });
}

} // namespace gfx
