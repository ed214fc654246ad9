// The citadel's own boss: a flagship with turrets in wells, its escort frigates, and the
// translucent core and exhaust that shots fly through.

#include "tools/assets/GraphicsArt.h"
#include "tools/assets/ShipPlates.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// Cuts a turret's outline (body and barrels, as turretFrames draws them) out of a hull, with
// a dark rim around it: the turret, drawn under its hull, shows through its well.
void turretWell(BITMAP* b, int x, int y, int size, bool twin)
{
    const int r = size * 3 / 8;
    const int barrel = std::max(2, size / 10);
    const int offsets[] = { -size / 8, size / 8 };
    circlefill(b, x, y, r + 4, color({ 34, 30, 40 }));
    circle(b, x, y, r + 4, color({ 200, 150, 60 }));
    for (int k = 0; k < (twin ? 2 : 1); ++k) {
        const int bx = twin ? x + offsets[k] : x;
        rectfill(b, bx - barrel - 2, y, bx + barrel + 2, y + size / 2 + 2, color({ 34, 30, 40 }));
    }
    circlefill(b, x, y, r + 1, maskColor());
    for (int k = 0; k < (twin ? 2 : 1); ++k) {
        const int bx = twin ? x + offsets[k] : x;
        rectfill(b, bx - barrel - 1, y, bx + barrel + 1, y + size / 2 + 1, maskColor());
    }
}

// The citadel's flagship, nose down: a dark fortress with crimson bands, two forward prongs,
// four turret wells and an open core in the middle. Frames differ in the lights along the
// spine.
std::vector<BITMAP*> citadelFrames()
{
    const int w = 220;
    const int h = 176;
    const int cx = w / 2;
    const std::vector<int> hull = { 0,   4,  38,  4,  44,  24, 64,  32, 104, 58, 109,
                                    100, 86, 172, 70, 124, 34, 134, 16, 162, 0,  170 };
    const std::vector<int> band = { 0, 40, 60, 40, 98, 62, 100, 70, 58, 50, 0, 50 };
    const std::vector<int> prong = { 70, 118, 100, 102, 86, 160 };
    const Rgb steel = { 82, 78, 94 };
    const Rgb crimson = { 150, 28, 40 };
    std::vector<BITMAP*> frames;
    for (int frame = 0; frame < 2; ++frame) {
        BITMAP* b = newPicture(w, h);
        fillMirrored(b, cx, hull, color(steel));
        fillMirrored(b, cx, band, color(crimson));
        for (int side = -1; side <= 1; side += 2) {
            const int points[] = { cx + side * prong[0], prong[1], cx + side * prong[2], prong[3],
                                   cx + side * prong[4], prong[5] };
            polygon(b, 3, points, color(mix(crimson, steel, 0.35f)));
        }
        // The spine: a raised deck from the engines to the bow.
        rectfill(b, cx - 12, 8, cx + 12, 150, color(mix(steel, { 255, 255, 255 }, 0.12f)));
        plateSeams(b, 14, 22);
        bevel(b);
        // Engine housings at the stern.
        for (int dx : { -28, 0, 28 }) {
            rectfill(b, cx + dx - 8, 0, cx + dx + 8, 12, color({ 54, 52, 62 }));
            rectfill(b, cx + dx - 5, 0, cx + dx + 5, 3, color({ 255, 150, 60 }));
        }
        // Running lights down the spine, chasing from frame to frame.
        for (int i = 0; i < 6; ++i) {
            const bool lit = (i + frame) % 2 == 0;
            const Rgb light = lit ? Rgb{ 255, 70, 50 } : Rgb{ 90, 20, 20 };
            rectfill(b, cx - 1, 100 + i * 9, cx + 1, 102 + i * 9, color(light));
        }
        // Gold trim lights on the wing tips.
        for (int side = -1; side <= 1; side += 2) {
            circlefill(b, cx + side * 102, 80, 2,
                       color(frame == 0 ? Rgb{ 255, 220, 90 } : Rgb{ 140, 110, 40 }));
        }
        turretWell(b, cx - 56, 86, 36, true);
        turretWell(b, cx + 56, 86, 36, true);
        turretWell(b, cx - 28, 126, 24, false);
        turretWell(b, cx + 28, 126, 24, false);
        // The open core: a ring of gold around a hole the glow below shows through.
        circlefill(b, cx, 66, 19, color({ 40, 34, 46 }));
        circle(b, cx, 66, 19, color({ 210, 160, 60 }));
        circle(b, cx, 66, 17, color({ 120, 90, 40 }));
        circlefill(b, cx, 66, 14, maskColor());
        frames.push_back(b);
    }
    return frames;
}

// The flagship's escort, nose down: a frigate with swept wings and a turret well in each.
std::vector<BITMAP*> escortFrames()
{
    const int w = 190;
    const int h = 112;
    const int cx = w / 2;
    const std::vector<int> hull = { 0,  0,  20, 0,  26, 14, 60,  24, 94,  50, 93,
                                    70, 74, 96, 34, 86, 16, 100, 5,  110, 0,  111 };
    const std::vector<int> band = { 0, 30, 30, 30, 84, 52, 84, 58, 30, 40, 0, 40 };
    const Rgb steel = { 88, 84, 98 };
    const Rgb crimson = { 150, 28, 40 };
    std::vector<BITMAP*> frames;
    for (int frame = 0; frame < 2; ++frame) {
        BITMAP* b = newPicture(w, h);
        fillMirrored(b, cx, hull, color(steel));
        fillMirrored(b, cx, band, color(crimson));
        rectfill(b, cx - 8, 4, cx + 8, 100, color(mix(steel, { 255, 255, 255 }, 0.12f)));
        plateSeams(b, 12, 18);
        bevel(b);
        for (int dx : { -14, 14 }) {
            rectfill(b, cx + dx - 6, 0, cx + dx + 6, 8, color({ 54, 52, 62 }));
            rectfill(b, cx + dx - 4, 0, cx + dx + 4, 2,
                     color(frame == 0 ? Rgb{ 255, 150, 60 } : Rgb{ 255, 200, 90 }));
        }
        for (int side = -1; side <= 1; side += 2) {
            circlefill(b, cx + side * 90, 60, 2,
                       color(frame == 0 ? Rgb{ 255, 220, 90 } : Rgb{ 140, 110, 40 }));
        }
        turretWell(b, cx - 60, 76, 24, false);
        turretWell(b, cx + 60, 76, 24, false);
        frames.push_back(b);
    }
    return frames;
}

// The flagship's core, seen through its hull: a pulsing crimson glow.
std::vector<BITMAP*> coreFrames()
{
    std::vector<BITMAP*> frames;
    const float pulses[] = { 0.7f, 0.85f, 1.0f, 0.85f };
    for (float pulse : pulses) {
        BITMAP* b = newPicture(32, 32);
        circlefill(b, 16, 16, 15, color({ 60, 6, 14 }));
        fillGlow(b, 16, 16, static_cast<int>(14 * pulse), { 120, 10, 24 }, { 255, 120, 90 });
        circlefill(b, 16, 16, static_cast<int>(4 * pulse), color({ 255, 240, 220 }));
        frames.push_back(b);
    }
    return frames;
}

// Exhaust of the flagship's three engines, pointing up the screen behind it.
std::vector<BITMAP*> plumeFrames()
{
    std::vector<BITMAP*> frames;
    const int lengths[] = { 16, 22, 19, 25 };
    for (int i = 0; i < 4; ++i) {
        BITMAP* b = newPicture(80, 30);
        for (int k = 0; k < 3; ++k) {
            const int x = 12 + k * 28;
            const int length = lengths[(i + k) % 4];
            triangle(b, x - 6, 29, x + 6, 29, x, 29 - length, color({ 200, 70, 20 }));
            triangle(b, x - 3, 29, x + 3, 29, x, 29 - length * 2 / 3, color({ 255, 200, 70 }));
            putpixel(b, x, 28, color({ 255, 255, 230 }));
        }
        frames.push_back(b);
    }
    return frames;
}

} // namespace

void makeCitadelArt(ArtPack& pack)
{
    pack.addNamedSet("BOSS_CITADEL", citadelFrames());
    pack.addNamedSet("BOSS_ESCORT", escortFrames());
    pack.addNamedSet("CITADEL_CORE", coreFrames());
    pack.addNamedSet("CITADEL_PLUME", plumeFrames());
}

} // namespace gfx
