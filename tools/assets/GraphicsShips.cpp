// Ships, bosses, turrets and spider bases. Ships are drawn nose up and flipped for enemies.

#include "tools/assets/GraphicsArt.h"
#include "tools/assets/ShipPlates.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// hull and detail are flat lists read as (dx, y) pairs. The design carries no bank or flame;
// drawShip adds those.
struct ShipDesign {
    int w;
    int h;
    std::vector<int> hull; // right half (dx, y), nose first
    std::vector<int> detail; // right half of a marking, mirrored like the hull
    Rgb hullColor;
    Rgb detailColor;
    int canopyY;
    int canopyRx;
    int canopyRy;
    std::vector<int> engines; // dx of each engine on the right side (mirrored)
    int engineY; // where the exhausts end
    int engineW;
    int panelStep; // rows between panel lines (0 for none)
};

void panelLines(BITMAP* b, int step, int top)
{
    // Darkens every step-th row from top on, but only pixels with opaque neighbours above and
    // below, so lines stop short of the outline. A step of 0 or less draws none.
    if (step <= 0) {
        return;
    }
    for (int y = top; y < b->h; y += step) {
        for (int x = 0; x < b->w; ++x) {
            if (opaque(b, x, y) && opaque(b, x, y - 1) && opaque(b, x, y + 1)) {
                putpixel(b, x, y, scalePixel(getpixel(b, x, y), 0.72f));
            }
        }
    }
}

void drawFlame(BITMAP* b, int x, int y, int halfWidth, int length)
{
    if (length <= 0) {
        return;
    }
    // An orange triangle with a yellow one two-thirds as long inside it and a white pixel at the
    // nozzle; a length of 0 or less draws nothing.
    triangle(b, x - halfWidth, y, x + halfWidth, y, x, y + length, color({ 230, 90, 10 }));
    triangle(b, x - halfWidth / 2, y, x + halfWidth / 2, y, x, y + length * 2 / 3,
             color({ 255, 220, 60 }));
    putpixel(b, x, y + 1, color({ 255, 255, 230 }));
}

// bank: -1 full left bank .. 0 level .. 1 full right bank. flame: exhaust length in pixels.
BITMAP* drawShip(const ShipDesign& d, float bank, int flame)
{
    BITMAP* b = newPicture(d.w, d.h);
    const int cx = d.w / 2;
    // The raised wing shrinks a little and the lowered one a lot. Bank -1 gives left 0.55 and
    // right 0.88; bank 0.5 gives left 0.94 and right 0.775.
    const float leftScale = 1.0f - 0.45f * std::max(0.0f, -bank) - 0.12f * std::max(0.0f, bank);
    const float rightScale = 1.0f - 0.45f * std::max(0.0f, bank) - 0.12f * std::max(0.0f, -bank);
    // The hull slides one pixel per half bank: ±0.5 rounds to ±1 and ±1 to ±2.
    const int shift = static_cast<int>(std::lround(bank * 2.0f));
    fillMirrored(b, cx + shift, d.hull, color(d.hullColor), leftScale, rightScale);
    if (!d.detail.empty()) {
        fillMirrored(b, cx + shift, d.detail, color(d.detailColor), leftScale, rightScale);
    }
    // Starting at panelStep rather than 0 keeps a line off the nose row.
    panelLines(b, d.panelStep, d.panelStep);
    // The lowered wing falls into shadow.
    if (bank != 0.0f) {
        for (int y = 0; y < d.h; ++y) {
            for (int x = 0; x < d.w; ++x) {
                // A five-column band around the shifted centre stays lit; at full bank the lowered
                // side is scaled to 0.7.
                const bool lowered = bank < 0 ? x < cx + shift - 2 : x > cx + shift + 2;
                if (lowered && opaque(b, x, y)) {
                    putpixel(b, x, y, scalePixel(getpixel(b, x, y), 1.0f - 0.3f * std::fabs(bank)));
                }
            }
        }
    }
    for (int dx : d.engines) {
        for (int side = -1; side <= 1; side += 2) {
            const float s = side < 0 ? leftScale : rightScale;
            // Engine offsets shrink with their wing, e.g. dx 3 at scale 0.55 lands (int)(2.15 +
            // 0.5) = 2 pixels from centre.
            const int ex = cx + shift + side * static_cast<int>(dx * s + 0.5f);
            rectfill(b, ex - d.engineW, d.engineY - 3, ex + d.engineW, d.engineY,
                     color({ 70, 70, 80 }));
        }
    }
    // Housings are drawn before bevel and the canopy and flames after, so only the hull and
    // housings get bevelled.
    bevel(b);
    // The canopy moves twice as far as the hull, which makes the bank read as a turn.
    ellipsefill(b, cx + shift * 2, d.canopyY, d.canopyRx, d.canopyRy, color({ 20, 40, 90 }));
    ellipsefill(b, cx + shift * 2 - 1, d.canopyY - 1, std::max(1, d.canopyRx - 1),
                std::max(1, d.canopyRy - 1), color({ 90, 170, 240 }));
    putpixel(b, cx + shift * 2 - 1, d.canopyY - d.canopyRy / 2, color({ 230, 250, 255 }));
    for (int dx : d.engines) {
        for (int side = -1; side <= 1; side += 2) {
            const float s = side < 0 ? leftScale : rightScale;
            const int ex = cx + shift + side * static_cast<int>(dx * s + 0.5f);
            drawFlame(b, ex, d.engineY + 1, d.engineW, flame);
        }
    }
    return b;
}

BITMAP* flipped(BITMAP* noseUp)
{
    // Destroys its argument, so the nose-up bitmap must not be used afterwards.
    BITMAP* b = flippedVertically(noseUp);
    destroy_bitmap(noseUp);
    return b;
}

std::vector<BITMAP*> enemyFrames(const ShipDesign& d, int count)
{
    static const int flames[] = { 4, 6, 5, 3, 6, 4, 5, 3 };
    std::vector<BITMAP*> frames;
    for (int i = 0; i < count; ++i) {
        // Flame lengths cycle through eight values and scale with ship height in integer steps:
        // for the 44-pixel hornet, 6 becomes 6 * 44 / 40 = 6.
        frames.push_back(flipped(drawShip(d, 0.0f, flames[i % 8] * d.h / 40)));
    }
    return frames;
}

std::vector<BITMAP*> tiltFrames(const ShipDesign& d, bool noseDown)
{
    std::vector<BITMAP*> frames;
    // Frames 0..4 run from full left bank, through level, to full right bank.
    const float banks[] = { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f };
    for (float bank : banks) {
        // Seen from behind the player, a left bank drops the left wing; flipped, keep the
        // picture's left wing the dropped one so frame 0 still reads as the left bank.
        BITMAP* b = drawShip(d, noseDown ? -bank : bank, 4);
        // draw_sprite_vh_flip turns the ship both ways, nose down and mirrored left to right,
        // which is why the bank was negated above.
        if (noseDown) {
            BITMAP* f = newPicture(b->w, b->h);
            draw_sprite_vh_flip(f, b, 0, 0);
            destroy_bitmap(b);
            b = f;
        }
        frames.push_back(b);
    }
    return frames;
}

ShipDesign playerDesign()
{
    ShipDesign d;
    d.w = 32;
    d.h = 40;
    d.hull = { 0, 1, 2, 5, 4, 13, 6, 18, 15, 26, 15, 31, 7, 30, 5, 34, 0, 34 };
    d.detail = { 0, 17, 10, 25, 10, 28, 0, 21 };
    d.hullColor = { 176, 186, 200 };
    d.detailColor = { 40, 110, 220 };
    d.canopyY = 12;
    d.canopyRx = 2;
    d.canopyRy = 4;
    d.engines = { 3 };
    d.engineY = 34;
    d.engineW = 2;
    d.panelStep = 0;
    return d;
}

std::vector<ShipDesign> enemyDesigns()
{
    // Braced values follow the member order of ShipDesign: w, h, hull, detail, hull and detail
    // colours, canopy y and radii, engines, engineY, engineW and panelStep.
    ShipDesign dart = { 32,
                        40,
                        { 0, 0, 3, 10, 4, 22, 13, 31, 13, 35, 4, 33, 0, 35 },
                        { 0, 22, 8, 29, 8, 31, 0, 26 },
                        { 200, 40, 40 },
                        { 240, 200, 60 },
                        14,
                        2,
                        4,
                        { 3 },
                        35,
                        2,
                        0 };
    ShipDesign wasp = { 36,
                        38,
                        { 0, 2, 5, 6, 7, 13, 17, 11, 17, 21, 7, 23, 6, 32, 0, 34 },
                        { 0, 18, 7, 18, 7, 20, 0, 20 },
                        { 230, 190, 30 },
                        { 30, 30, 30 },
                        9,
                        3,
                        3,
                        { 3 },
                        34,
                        2,
                        5 };
    ShipDesign manta = { 46,
                         34,
                         { 0, 0, 6, 6, 16, 14, 23, 24, 20, 28, 8, 24, 4, 31, 0, 29 },
                         { 0, 10, 12, 18, 12, 20, 0, 14 },
                         { 30, 150, 150 },
                         { 180, 240, 230 },
                         9,
                         3,
                         3,
                         { 4 },
                         30,
                         2,
                         0 };
    ShipDesign hornet = { 40,
                          44,
                          { 0, 0, 3, 8, 5, 20, 18, 9, 19, 14, 8, 30, 6, 40, 0, 38 },
                          { 0, 26, 6, 28, 6, 32, 0, 30 },
                          { 60, 160, 50 },
                          { 250, 250, 120 },
                          12,
                          2,
                          5,
                          { 4 },
                          40,
                          2,
                          0 };
    ShipDesign raptor = { 40,
                          40,
                          { 0, 0, 4, 9, 6, 16, 19, 26, 19, 31, 8, 30, 6, 36, 0, 35 },
                          { 0, 20, 13, 27, 13, 29, 0, 24 },
                          { 130, 60, 170 },
                          { 250, 130, 40 },
                          13,
                          2,
                          5,
                          { 3, 8 },
                          35,
                          2,
                          0 };
    // makeShipArt depends on this order: the first four get plain frames and the fifth, raptor,
    // gets tilt frames.
    return { dart, wasp, manta, hornet, raptor };
}

std::vector<BITMAP*> bossFrames(bool dreadnought)
{
    ShipDesign d;
    if (dreadnought) {
        d = { 180,
              150,
              { 0, 0, 14, 20, 22, 50, 60, 72, 88, 102, 89, 128, 52, 122, 32, 140, 0, 136 },
              { 0, 60, 40, 80, 62, 100, 62, 108, 36, 92, 0, 74 },
              { 120, 124, 136 },
              { 170, 40, 40 },
              34,
              6,
              12,
              { 10, 24, 70 },
              138,
              4,
              12 };
    } else {
        d = { 200,
              120,
              { 0, 0, 30, 4, 60, 14, 98, 30, 99, 70, 80, 90, 40, 100, 22, 114, 0, 116 },
              { 0, 30, 16, 30, 16, 96, 0, 96 },
              { 80, 100, 140 },
              { 50, 54, 60 },
              18,
              8,
              6,
              { 12, 30, 60 },
              112,
              4,
              10 };
    }
    std::vector<BITMAP*> frames;
    // The two frames differ only in flame length, which gives a flicker when they alternate.
    for (int flame : { 10, 14 }) {
        BITMAP* b = drawShip(d, 0.0f, flame);
        if (!dreadnought) {
            // Deck markings on the carrier's flight deck.
            for (int y = 40; y < 92; y += 10) {
                // Markings are drawn before flipped, so they turn over with the hull.
                rectfill(b, d.w / 2 - 1, y, d.w / 2 + 1, y + 4, color({ 230, 220, 90 }));
            }
        }
        frames.push_back(flipped(b));
    }
    return frames;
}

// A gun turret seen from above, barrel pointing down the screen.
std::vector<BITMAP*> turretFrames(int size, bool twin, const Rgb& body, bool legs)
{
    std::vector<BITMAP*> frames;
    // Odd frames swing the legs 8 degrees and dim the light, so the four frames hold two poses
    // repeated.
    for (int i = 0; i < 4; ++i) {
        BITMAP* b = newPicture(size, size);
        const int c = size / 2;
        if (legs) {
            for (int k = 0; k < 6; ++k) {
                const float a = (30.0f + 60.0f * k + (i % 2) * 8.0f) * 3.14159f / 180.0f;
                const int x2 = c + static_cast<int>(std::cos(a) * (c - 1));
                const int y2 = c + static_cast<int>(std::sin(a) * (c - 1));
                for (int t = -1; t <= 1; ++t) {
                    line(b, c + t, c, x2 + t, y2, color({ 50, 50, 56 }));
                }
            }
        }
        // With legs the body is smaller so the legs show, e.g. size 28 gives radius 8; size 36
        // without legs gives 13.
        const int r = legs ? size * 5 / 16 : size * 3 / 8;
        circlefill(b, c, c, r, color(body));
        const int barrel = std::max(2, size / 10);
        // Twin barrels sit size/8 either side of centre, e.g. ±4 for size 36; each barrel is at
        // least 5 pixels wide and runs to the bottom edge.
        const int offsets[] = { -size / 8, size / 8 };
        for (int k = 0; k < (twin ? 2 : 1); ++k) {
            const int bx = twin ? c + offsets[k] : c;
            rectfill(b, bx - barrel, c, bx + barrel, size - 1, color({ 60, 62, 70 }));
        }
        bevel(b);
        fillGlow(b, c, c, r / 2, mix(body, { 0, 0, 0 }, 0.4f), mix(body, { 255, 255, 255 }, 0.4f));
        const Rgb light = i % 2 == 0 ? Rgb{ 255, 40, 30 } : Rgb{ 120, 20, 10 };
        // The light sits r/3 above centre, on the opposite side from the barrels.
        circlefill(b, c, c - r / 3, std::max(1, size / 16), color(light));
        frames.push_back(b);
    }
    return frames;
}

void turretPad(BITMAP* b, int x, int y, int r, const Rgb& steel)
{
    // Layers from the outside in: a dark rim one pixel wider, a darker fill, a yellow ring, then a
    // lighter hub a third of the radius.
    circlefill(b, x, y, r + 1, color(mix(steel, { 0, 0, 0 }, 0.6f)));
    circlefill(b, x, y, r, color(mix(steel, { 0, 0, 0 }, 0.35f)));
    circle(b, x, y, r, color({ 230, 190, 40 }));
    circlefill(b, x, y, r / 3, color(mix(steel, { 255, 255, 255 }, 0.3f)));
}

// edge: -1 attached to the left edge, 1 to the right, 0 free-standing.
BITMAP* spiderBase(int w, int h, int edge, unsigned seed)
{
    ArtRandom random(seed);
    BITMAP* b = newPicture(w, h);
    // The seed varies the steel tint a little, so each base has its own shade.
    const Rgb steel = { 96 + random.range(0, 30), 100 + random.range(0, 20),
                        112 + random.range(0, 30) };
    const Rgb dark = mix(steel, { 0, 0, 0 }, 0.35f);
    std::vector<std::pair<int, int>> pads;
    if (edge != 0) {
        // The wall takes a quarter of the width. For 160x80 on the left edge, the arm runs from x
        // 40 to 140 between rows 16 and 64.
        const int wall = w / 4;
        const int x0 = edge < 0 ? 0 : w - wall;
        rectfill(b, x0, 0, x0 + wall - 1, h - 1, color(dark));
        // The arm reaches out from the wall, tapering, with a turret pad at its end.
        const int armTop = h / 5;
        const int armBottom = h - h / 5;
        const int tipX = edge < 0 ? w - h / 4 : h / 4;
        const int rootX = edge < 0 ? wall : w - wall;
        const int points[] = { rootX, armTop,   tipX, armTop + h / 8, tipX, armBottom - h / 8,
                               rootX, armBottom };
        polygon(b, 4, points, color(steel));
        // A round cap of radius h/4 - 1 at the tip holds the end pad.
        circlefill(b, tipX, h / 2, h / 4 - 1, color(steel));
        plateSeams(b, 12, 20);
        // Truss on the wall.
        for (int y = 0; y + wall / 2 < h; y += wall / 2) {
            line(b, x0 + 2, y, x0 + wall - 3, y + wall / 2, color(mix(steel, { 0, 0, 0 }, 0.55f)));
            line(b, x0 + wall - 3, y, x0 + 2, y + wall / 2, color(mix(steel, { 0, 0, 0 }, 0.55f)));
        }
        // A walkway down the arm.
        const int walkX1 = std::min(rootX, tipX);
        const int walkX2 = std::max(rootX, tipX);
        rectfill(b, walkX1, h / 2 - 2, walkX2, h / 2 + 2,
                 color(mix(steel, { 255, 255, 255 }, 0.2f)));
        pads.push_back({ tipX, h / 2 });
        // The second pad sits halfway along the arm, raised by h/6.
        pads.push_back({ (rootX + tipX) / 2, h / 2 - h / 6 });
    } else {
        // Corners are cut by a quarter of the shorter side, e.g. 30 pixels for 140x120.
        const int cut = std::min(w, h) / 4;
        const int points[] = { cut,   0,           w - 1 - cut, 0,     w - 1, cut,
                               w - 1, h - 1 - cut, w - 1 - cut, h - 1, cut,   h - 1,
                               0,     h - 1 - cut, 0,           cut };
        polygon(b, 8, points, color(steel));
        plateSeams(b, 12, 20);
        // A raised cross-shaped deck.
        rectfill(b, w / 2 - w / 10, 6, w / 2 + w / 10, h - 7,
                 color(mix(steel, { 255, 255, 255 }, 0.15f)));
        rectfill(b, 6, h / 2 - h / 10, w - 7, h / 2 + h / 10,
                 color(mix(steel, { 255, 255, 255 }, 0.15f)));
        pads.push_back({ w / 4, h / 4 });
        pads.push_back({ w - w / 4, h - h / 4 });
        pads.push_back({ w - w / 4, h / 4 });
    }
    bevel(b);
    for (const auto& pad : pads) {
        // The pad radius is a twelfth of the shorter side but at least 4, e.g. 6 for 160x80.
        turretPad(b, pad.first, pad.second, std::max(4, std::min(w, h) / 12), steel);
    }
    // Lights repeat every 14 rows from row 6; rows 6, 34, 62 and so on are red and the rest green.
    // They run down the wall side, or the centre for free-standing bases.
    for (int y = 6; y < h - 4; y += 14) {
        const int lx = edge < 0 ? 3 : (edge > 0 ? w - 5 : w / 2);
        const int c = color(y % 28 == 6 ? Rgb{ 255, 60, 40 } : Rgb{ 60, 230, 120 });
        rectfill(b, lx, y, lx + 1, y + 1, c);
    }
    return b;
}

} // namespace

void makeShipArt(ArtPack& pack)
{
    const ShipDesign player = playerDesign();
    pack.setSet(PLAYER_FRAMES_ENTRY, tiltFrames(player, false));

    const std::vector<ShipDesign> enemies = enemyDesigns();
    const char* names[] = { "SHIP_DART", "SHIP_WASP", "SHIP_MANTA", "SHIP_HORNET" };
    // Only the first four designs get plain enemy frames; the fifth is used for SHIP_RAPTOR_TILT
    // below.
    for (int i = 0; i < 4; ++i) {
        pack.addNamedSet(names[i], enemyFrames(enemies[i], 4));
    }
    pack.addNamedSet("SHIP_RAPTOR_TILT", tiltFrames(enemies[4], true));
    pack.addNamedSet("BOSS_DREADNOUGHT", bossFrames(true));
    pack.addNamedSet("BOSS_CARRIER", bossFrames(false));
    makeCitadelArt(pack);
    pack.addNamedSet("TURRET_SMALL", turretFrames(24, false, { 140, 140, 150 }, false));
    pack.addNamedSet("TURRET_LARGE", turretFrames(36, true, { 150, 120, 90 }, false));
    pack.addNamedSet("SPIDER_TURRET", turretFrames(28, false, { 90, 130, 90 }, true));
    pack.addNamedSet("SPIDER_CANNON", turretFrames(34, true, { 150, 80, 60 }, true));

    // P0 left edge; P1, P4, P6 right edge; the others stand free.
    struct BaseLook {
        int w;
        int h;
        int edge;
    };
    const BaseLook bases[] = { { 160, 80, -1 }, { 180, 110, 1 }, { 140, 120, 0 },
                               { 150, 70, 0 },  { 200, 80, 1 },  { 230, 140, 0 },
                               { 170, 130, 1 }, { 120, 120, 0 }, { 250, 100, 0 } };
    std::vector<BITMAP*> baseFrames;
    for (int i = 0; i < 9; ++i) {
        // Seeds 55 to 63 give each base its own colour.
        baseFrames.push_back(spiderBase(bases[i].w, bases[i].h, bases[i].edge, 55u + i));
    }
    pack.setSet(SPIDER_BASE_ENTRY, baseFrames);
}

} // namespace gfx
