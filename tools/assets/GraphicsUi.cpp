// Screens and menus: the teaser overlay, shop and menu buttons, the game font, the shop
// animation and item icons, the pak-end picture and the title menu's pictures.

#include "tools/assets/GraphicsArt.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

const Rgb WHITE = { 255, 255, 255 };
const Rgb YELLOW = { 255, 240, 60 };

// Draws count stars at random spots on b. Each call starts its own generator from seed.
void drawStars(BITMAP* b, unsigned seed, int count)
{
    ArtRandom random(seed);
    for (int i = 0; i < count; ++i) {
        const int x = random.range(0, b->w - 1);
        const int y = random.range(0, b->h - 1);
        const int v = random.range(90, 255);
        putpixel(b, x, y, color({ v, v, std::min(255, v + 20) }));
        // The brightest stars get two half-bright neighbours, one to the right and one below, so
        // they look larger.
        if (v > 235) {
            putpixel(b, x + 1, y, color({ v / 2, v / 2, v / 2 }));
            putpixel(b, x, y + 1, color({ v / 2, v / 2, v / 2 }));
        }
    }
}

// Fills every pixel of b with tint, scaled by two interfering sine waves. The seed only shifts the
// waves' phases.
void drawNebula(BITMAP* b, const Rgb& tint, unsigned seed)
{
    ArtRandom random(seed);
    const float px = random.unit() * 6.0f;
    const float py = random.unit() * 6.0f;
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            const float u = static_cast<float>(x) / b->w;
            const float v = static_cast<float>(y) / b->h;
            // Each sine term adds at most 0.25 either way, so k stays between 0 and 1.
            float k = 0.5f + 0.25f * std::sin(u * 7.0f + px + std::sin(v * 5.0f))
                      + 0.25f * std::sin(v * 9.0f + py + std::cos(u * 4.0f));
            // Squaring darkens the low areas more than the bright ones, and 0.45 caps the result:
            // k 1 gives 0.45, and k 0.5 gives 0.1125.
            k = k * k * 0.45f;
            putpixel(b, x, y, colorScaled(tint, k));
        }
    }
}

void drawPlanet(BITMAP* b, int cx, int cy, int r, const Rgb& base)
{
    for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) {
            // d2 is the squared distance from the centre as a fraction of r², so values above 1
            // lie outside the disc.
            const float d2 = static_cast<float>(x * x + y * y) / (r * r);
            if (d2 > 1.0f) {
                continue;
            }
            // nz is the sphere's depth at this pixel: 1 at the centre and 0 at the rim.
            const float nz = std::sqrt(1.0f - d2);
            // Light comes from the upper left. The centre gets 0.7 and the left edge's midpoint
            // 0.6, and the floor of 0.05 keeps the far side faintly visible.
            const float light = std::max(0.05f, (-x * 0.6f / r - y * 0.4f / r + nz * 0.7f));
            // band varies between 0.7 and 1.0 with y and bends slightly with x.
            const float band = 0.85f + 0.15f * std::sin(y * 0.35f + std::sin(x * 0.05f) * 2.0f);
            putpixel(b, cx + x, cy + y, colorScaled(base, light * band));
        }
    }
}

// A metal frame ring between the outer and inner rectangles; inside stays transparent.
void drawFrame(BITMAP* b, int x1, int y1, int x2, int y2, int inset)
{
    const Rgb metal = { 96, 104, 128 };
    // Each fill paints over the one before, so the ring is built from the outside in: dark edge,
    // metal face, a bright line two pixels in, then a dark lip at inset.
    rectfill(b, x1, y1, x2, y2, colorScaled(metal, 0.5f));
    rectfill(b, x1 + 1, y1 + 1, x2 - 1, y2 - 1, color(metal));
    rect(b, x1 + 2, y1 + 2, x2 - 2, y2 - 2, colorScaled(metal, 1.5f));
    rectfill(b, x1 + inset, y1 + inset, x2 - inset, y2 - inset, colorScaled(metal, 0.4f));
    // Masking from inset+1 inward leaves the inside transparent, so the frame's inner edge sits
    // inset+1 pixels inside the outer rectangle.
    rectfill(b, x1 + inset + 1, y1 + inset + 1, x2 - inset - 1, y2 - inset - 1, maskColor());
    // Rivets sit halfway across the ring at the four corners.
    const int corners[4][2] = { { x1 + inset / 2, y1 + inset / 2 },
                                { x2 - inset / 2, y1 + inset / 2 },
                                { x1 + inset / 2, y2 - inset / 2 },
                                { x2 - inset / 2, y2 - inset / 2 } };
    for (const auto& corner : corners) {
        circlefill(b, corner[0], corner[1], 2, colorScaled(metal, 1.6f));
    }
}

// The window of the overlay: the teasers and the advertisement show through it, and the
// level-complete texts stand in it (their lines start at x 260 to 315 and run 150 to 349
// down in the game font).
const int WINDOW_LEFT = 240;
const int WINDOW_TOP = 66;
// The bounds are inclusive, so the window is 309 pixels wide and 408 tall.
const int WINDOW_RIGHT = 548;
const int WINDOW_BOTTOM = 473;

// Draws a column of light housings every 24 pixels from top while y stays below bottom. Each
// lamp's state alternates with y/24, and phase 1 flips the pattern.
void drawLights(BITMAP* b, int x, int top, int bottom, int phase)
{
    for (int y = top; y < bottom; y += 24) {
        rectfill(b, x - 5, y, x + 5, y + 14, color({ 60, 66, 90 }));
        // Example: from top 80, housings at 80, 104 and 128 give y/24 of 3, 4 and 5, so with phase
        // 0 they read unlit, lit, unlit.
        const bool lit = (y / 24 + phase) % 2 == 0;
        circlefill(b, x, y + 7, 3, color(lit ? Rgb{ 60, 220, 120 } : Rgb{ 40, 90, 60 }));
    }
}

BITMAP* makeOverlay()
{
    BITMAP* b = newPicture(640, 480);
    const int inset = 5;
    // The outer rectangle lies inset+1 outside the window, so drawFrame's transparent area is
    // exactly the window: x 234+6 = 240 to 554-6 = 548.
    drawFrame(b, WINDOW_LEFT - inset - 1, WINDOW_TOP - inset - 1, WINDOW_RIGHT + inset + 1,
              WINDOW_BOTTOM + inset + 1, inset);
    // centre is 394, which puts the title plaque at x 314 to 474.
    const int centre = (WINDOW_LEFT + WINDOW_RIGHT) / 2;
    rectfill(b, centre - 80, 36, centre + 80, 58, color({ 60, 66, 90 }));
    rect(b, centre - 80, 36, centre + 80, 58, color({ 150, 160, 200 }));
    drawLabel(b, "Z A R N", centre, 48, 2, color({ 255, 200, 60 }));
    // The left column of lights stands at x 218, just outside the frame.
    drawLights(b, WINDOW_LEFT - 22, 80, 460, 0);
    // The side panel right of the window: gauges under a column of lights.
    const int panelLeft = WINDOW_RIGHT + 18;
    const int panelRight = 626;
    rectfill(b, panelLeft, WINDOW_TOP - 6, panelRight, WINDOW_BOTTOM + 6, color({ 34, 38, 54 }));
    rect(b, panelLeft, WINDOW_TOP - 6, panelRight, WINDOW_BOTTOM + 6, color({ 150, 160, 200 }));
    // A fixed seed sets the gauge lengths.
    ArtRandom random(22);
    // Gauge rows start at y 76 and step by 18 while below 300, giving 13 gauges.
    for (int y = WINDOW_TOP + 10; y < 300; y += 18) {
        // Lengths up to 44 keep each bar inside its background, which runs from 574 to 618: 574+44
        // = 618.
        const int length = random.range(8, panelRight - panelLeft - 16);
        rectfill(b, panelLeft + 8, y, panelRight - 8, y + 8, color({ 14, 18, 30 }));
        rectfill(b, panelLeft + 8, y, panelLeft + 8 + length, y + 8, color({ 70, 150, 220 }));
    }
    // The lower light column sits at the panel's middle, x 596, with phase 1 so its lamps are out
    // of step with the left column.
    drawLights(b, (panelLeft + panelRight) / 2, 316, WINDOW_BOTTOM - 10, 1);
    return b;
}

// A plain framed panel, 280 by 36 pixels, stored among the shop buttons.
BITMAP* labelBase()
{
    BITMAP* b = newPicture(280, 36);
    rectfill(b, 0, 0, 279, 35, color({ 30, 40, 80 }));
    rectfill(b, 2, 2, 277, 33, color({ 14, 20, 52 }));
    rect(b, 0, 0, 279, 35, color({ 120, 140, 220 }));
    return b;
}

std::vector<BITMAP*> shopButtons()
{
    const Rgb face = { 40, 70, 150 };
    const Rgb lit = { 70, 110, 200 };
    // pair returns the hover picture first, with a lighter face and yellow text, and the normal
    // picture second.
    auto pair = [&](int w, int h, const std::string& text, int scale) {
        return std::vector<BITMAP*>{ makeButton(w, h, text, lit, color(YELLOW), scale),
                                     makeButton(w, h, text, face, color(WHITE), scale) };
    };
    // All thirteen slots are filled below: hover/normal pairs start at 0, 2, 5, 7, 9 and 11, and
    // the label panel stands alone at 4.
    std::vector<BITMAP*> buttons(13, nullptr);
    // put stores the hover picture at hover and the normal one at hover+1.
    auto put = [&buttons](int hover, const std::vector<BITMAP*>& two) {
        buttons[hover] = two[0];
        buttons[hover + 1] = two[1];
    };
    put(0, pair(84, 20, "Buy", 2));
    put(2, pair(84, 20, "Close", 2));
    buttons[4] = labelBase();
    put(5, pair(124, 26, "Main Menu", 1));
    put(7, pair(124, 26, "Next Level", 1));
    put(9, pair(84, 20, "Sell", 2));
    put(11, pair(150, 26, "Upgrade Shields", 1));
    return buttons;
}

// Allegro's grabber font picture: an 8-bit grid of glyph boxes from ' ' upward, boxes of
// colour 0 on a border of colour 255, glyphs in one other colour: a mono font, drawn in the
// colour of each text call. A blank first row and column keep the box edges findable.
// The glyphs are the built-in font's, twice as tall, half as wide again and one pixel bolder:
// wide enough for the level-complete lines to fill the overlay's window, narrow enough for
// the longest credits line (44 letters from x 20) to fit the screen.
BITMAP* makeFontGrid()
{
    // The scaled glyph fills columns 0 to 11 and rows 1 to 16 of its box, leaving one blank column
    // at the right and a blank top row.
    const int glyphW = 13;
    const int glyphH = 17;
    const int perRow = 16;
    const int first = 32;
    const int last = 126;
    // Where each of the built-in glyph's seven columns lands, and how wide it becomes.
    const int columnAt[7] = { 0, 2, 3, 5, 6, 8, 9 };
    const int columnWidth[7] = { 2, 1, 2, 1, 2, 1, 2 };
    // The division rounds up: 95 characters at 16 per row need 6 rows, making the grid 225 by 109
    // pixels.
    const int rows = (last - first + 1 + perRow - 1) / perRow;
    BITMAP* grid = create_bitmap_ex(8, perRow * (glyphW + 1) + 1, rows * (glyphH + 1) + 1);
    // Everything not later filled as a box stays 255, forming the borders.
    clear_to_color(grid, 255);
    // A scratch 8 by 8 picture that the built-in font renders each character into. It is reused
    // for every character and destroyed after the loop.
    BITMAP* glyph = create_bitmap_ex(8, 8, 8);
    for (int ch = first; ch <= last; ++ch) {
        const int col = (ch - first) % perRow;
        const int row = (ch - first) / perRow;
        const int gx = col * (glyphW + 1) + 1;
        const int gy = row * (glyphH + 1) + 1;
        rectfill(grid, gx, gy, gx + glyphW - 1, gy + glyphH - 1, 0);
        clear_to_color(glyph, 0);
        // A one-character, null-terminated string for textout_ex.
        const char text[2] = { static_cast<char>(ch), 0 };
        // Ink 1 on background 0, so any non-zero pixel belongs to the glyph.
        textout_ex(glyph, font, text, 0, 0, 1, 0);
        for (int y = 0; y < 8; ++y) {
            // Only the first seven of the eight source columns are read.
            for (int x = 0; x < 7; ++x) {
                if (getpixel(glyph, x, y) == 0) {
                    continue;
                }
                // The extra column makes every stroke one pixel bolder.
                for (int dx = 0; dx <= columnWidth[x]; ++dx) {
                    // Each source row becomes two grid rows, offset one from the box top: source
                    // row 7 lands on rows 15 and 16.
                    putpixel(grid, gx + columnAt[x] + dx, gy + 1 + 2 * y, 1);
                    putpixel(grid, gx + columnAt[x] + dx, gy + 2 + 2 * y, 1);
                }
            }
        }
    }
    destroy_bitmap(glyph);
    return grid;
}

// A hologram globe on a stand, turning 36 degrees per frame.
std::vector<BITMAP*> shopAnimation()
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 10; ++i) {
        BITMAP* b = newPicture(140, 150);
        const int cx = 70;
        const int cy = 62;
        const int r = 54;
        fillGlow(b, cx, cy, r, { 10, 40, 60 }, { 30, 120, 150 });
        const int lineColor = color({ 120, 240, 255 });
        for (int k = 0; k < 5; ++k) {
            // Five meridians spaced 36 degrees apart cover half a turn. The frame adds i*36/5
            // degrees to each, so frame 5 shows the same set as frame 0.
            const float a = (i * 36.0f / 5.0f + k * 36.0f) * PI / 180.0f;
            // This is the meridian's projected half-width: r at 0 degrees, and 0 at 90 degrees,
            // where it becomes a vertical line.
            const int rx = static_cast<int>(std::fabs(std::cos(a)) * r);
            ellipse(b, cx, cy, rx, r, lineColor);
        }
        for (int k = -2; k <= 2; ++k) {
            // Latitude lines sit at 0, ±18 and ±36 from the centre. half is the circle's
            // half-chord there: 18 gives sqrt(2916-324) ≈ 50, and 36 gives 40.
            const int y = cy + k * r / 3;
            const int half = static_cast<int>(std::sqrt(std::max(0, r * r - (y - cy) * (y - cy))));
            hline(b, cx - half, y, cx + half, lineColor);
        }
        circle(b, cx, cy, r, color({ 200, 255, 255 }));
        // The stand widens from the globe's bottom at y 116 down to y 146.
        const int stand[] = { cx - 10, cy + r, cx + 10, cy + r, cx + 30, 146, cx - 30, 146 };
        polygon(b, 4, stand, color({ 90, 96, 120 }));
        rectfill(b, cx - 40, 144, cx + 40, 149, color({ 60, 64, 84 }));
        // The red light walks 4 pixels per frame, from x 50 to 86.
        circlefill(b, cx - 20 + i * 4, 147, 1, color({ 255, 80, 60 }));
        frames.push_back(b);
    }
    return frames;
}

enum class IconState { Normal, Hover, Dim };

void drawGunSymbol(BITMAP* b, int gun, float bright)
{
    const int cx = 17;
    const int cy = 15;
    // c scales colours by bright. The fillGlow calls take their Rgb values directly, so those
    // glows look the same in every icon state.
    auto c = [bright](const Rgb& rgb) { return colorScaled(rgb, bright); };
    switch (gun) {
    case 0: // Blaster
        for (int k = 0; k < 3; ++k) {
            ellipsefill(b, cx, 6 + k * 8, 2, 3, c({ 120, 200, 255 }));
        }
        break;
    case 1: // Beam
        rectfill(b, cx - 3, 2, cx + 3, 26, c({ 120, 60, 200 }));
        rectfill(b, cx - 1, 2, cx + 1, 26, c({ 240, 220, 255 }));
        break;
    case 2: // Laser
        for (int k = -1; k <= 1; ++k) {
            line(b, cx + k * 3, 26, cx + k * 8, 3, c({ 255, 60, 60 }));
            line(b, cx + k * 3 + 1, 26, cx + k * 8 + 1, 3, c({ 255, 160, 160 }));
        }
        break;
    case 3: // Arc
        for (int k = 0; k < 3; ++k) {
            // The arcs run from 40 to 88 Allegro angle units, a 67.5-degree sweep around straight
            // up, centred below the drawing at y 30.
            arc(b, cx, 30, itofix(40), itofix(88), 10 + k * 6, c({ 255, 220, 80 }));
        }
        break;
    case 4: // Find_Gun
        circle(b, cx, cy, 9, c({ 120, 255, 120 }));
        hline(b, cx - 12, cy, cx + 12, c({ 120, 255, 120 }));
        vline(b, cx, cy - 12, cy + 12, c({ 120, 255, 120 }));
        circlefill(b, cx, cy, 2, c({ 255, 255, 255 }));
        break;
    case 5: // Fire
        fillGlow(b, cx, cy + 3, 9, { 200, 50, 10 }, { 255, 240, 150 });
        triangle(b, cx - 6, cy, cx + 6, cy, cx, 2, c({ 250, 140, 20 }));
        break;
    case 6: // Hammer_Head
        rectfill(b, cx - 2, 9, cx + 2, 25, c({ 180, 170, 140 }));
        rectfill(b, cx - 8, 3, cx + 8, 9, c({ 230, 200, 80 }));
        break;
    case 7: // Plasma_Gun
        for (int x = 4; x < 30; ++x) {
            const int y = cy + static_cast<int>(std::sin(x * 0.5f) * 7.0f);
            circlefill(b, x, y, 2, c({ 120, 255, 90 }));
        }
        break;
    case 8: // Photon_Gun
        fillGlow(b, cx, cy, 9, { 20, 110, 170 }, { 240, 255, 255 });
        break;
    case 9: // Orb_Gun
        for (int k = 0; k < 8; ++k) {
            const float a = k * PI / 4.0f;
            line(b, cx, cy, cx + static_cast<int>(std::cos(a) * 12),
                 cy + static_cast<int>(std::sin(a) * 12), c({ 230, 160, 255 }));
        }
        fillGlow(b, cx, cy, 6, { 100, 20, 150 }, { 250, 220, 255 });
        break;
    case 10: // Guided_Missles
    case 14: // Large_Guided_Missles
    {
        // s doubles the body width for the large version. The arc at the lower left is the same
        // size in both.
        const int s = gun == 14 ? 2 : 1;
        rectfill(b, cx - 2 * s, 8, cx + 2 * s, 24, c({ 220, 220, 230 }));
        triangle(b, cx - 2 * s, 8, cx + 2 * s, 8, cx, 2, c({ 40, 160, 240 }));
        arc(b, cx - 10, 24, itofix(0), itofix(64), 8, c({ 255, 255, 120 }));
        break;
    }
    case 11: // SideWinder
        for (int y = 3; y < 27; ++y) {
            const int dx = static_cast<int>(std::sin(y * 0.4f) * 6.0f);
            circlefill(b, cx + dx, y, 1, c({ 120, 220, 110 }));
            circlefill(b, cx - dx, y, 1, c({ 240, 240, 90 }));
        }
        break;
    case 12: // Mine_Gun
        for (int k = 0; k < 8; ++k) {
            const float a = k * PI / 4.0f;
            line(b, cx, cy, cx + static_cast<int>(std::cos(a) * 11),
                 cy + static_cast<int>(std::sin(a) * 11), c({ 170, 170, 180 }));
        }
        fillGlow(b, cx, cy, 7, { 60, 60, 70 }, { 170, 170, 185 });
        circlefill(b, cx, cy, 2, c({ 255, 40, 30 }));
        break;
    default: // Dumb_Missle_Gun
        for (int k = -1; k <= 1; ++k) {
            // (k & 1) is 1 for both k -1 and k 1, so the two outer missiles sit 4 pixels lower
            // than the middle one.
            rectfill(b, cx + k * 8 - 1, 8 + (k & 1) * 4, cx + k * 8 + 1, 22 + (k & 1) * 4,
                     c({ 210, 210, 210 }));
            triangle(b, cx + k * 8 - 1, 8 + (k & 1) * 4, cx + k * 8 + 1, 8 + (k & 1) * 4,
                     cx + k * 8, 4 + (k & 1) * 4, c({ 230, 60, 40 }));
        }
        break;
    }
}

BITMAP* shopIcon(int gun, IconState state)
{
    // Tags are indexed by gun number, so gun must lie between 0 and 14.
    static const char* const tags[] = { "BLST", "BEAM", "LASR", "ARC",  "FIND",
                                        "FIRE", "HAMR", "PLSM", "PHTN", "ORB",
                                        "GUID", "SIDE", "MINE", "DUMB", "LGUI" };
    BITMAP* b = newPicture(34, 34);
    const Rgb panel = state == IconState::Hover
                          ? Rgb{ 50, 70, 140 }
                          : (state == IconState::Dim ? Rgb{ 40, 40, 46 } : Rgb{ 20, 28, 70 });
    rectfill(b, 0, 0, 33, 33, color(panel));
    const Rgb border = state == IconState::Hover
                           ? YELLOW
                           : (state == IconState::Dim ? Rgb{ 90, 90, 96 } : Rgb{ 110, 130, 200 });
    rect(b, 0, 0, 33, 33, color(border));
    if (state == IconState::Hover) {
        rect(b, 1, 1, 32, 32, color(border));
    }
    const float bright =
        state == IconState::Dim ? 0.45f : (state == IconState::Hover ? 1.15f : 1.0f);
    // The symbol is drawn on a 34x30 sheet and shrunk into the space above the tag.
    BITMAP* symbol = newPicture(34, 30);
    drawGunSymbol(symbol, gun, bright);
    // The 34 by 30 sheet shrinks to 24 by 21 at (5, 2), ending at row 22, above the tag at row 25.
    stretch_sprite(b, symbol, 5, 2, 24, 21);
    destroy_bitmap(symbol);
    // A background of -1 draws the tag without a box. Dim icons get white scaled by 0.45*0.85.
    textout_centre_ex(
        b, font, tags[gun], 17, 25,
        state == IconState::Hover ? color(YELLOW) : colorScaled(WHITE, bright * 0.85f), -1);
    return b;
}

std::vector<BITMAP*> shopIcons()
{
    // Gun, normal picture, hover picture (the shop's item table).
    struct Slot {
        int gun;
        int normal;
        int hover;
    };
    // Each gun owns one normal index and one hover index in the 51-picture table.
    const Slot slots[] = { { 0, 27, 29 },  { 1, 4, 5 },    { 2, 13, 14 },  { 3, 1, 2 },
                           { 4, 7, 8 },    { 5, 10, 11 },  { 6, 24, 26 },  { 7, 42, 44 },
                           { 8, 45, 47 },  { 9, 48, 50 },  { 10, 39, 41 }, { 11, 33, 35 },
                           { 12, 18, 20 }, { 13, 30, 32 }, { 14, 36, 38 } };
    // Fifty-one pictures in all. Each gun fills its normal and hover index, and every index left
    // empty gets a dimmed picture.
    std::vector<BITMAP*> icons(51, nullptr);
    std::vector<int> owner(51, -1);
    for (const Slot& slot : slots) {
        icons[slot.normal] = shopIcon(slot.gun, IconState::Normal);
        icons[slot.hover] = shopIcon(slot.gun, IconState::Hover);
        owner[slot.normal] = slot.gun;
    }
    // The spare pictures show the nearest gun below them, dimmed.
    int last = 3;
    // last starts at gun 3, so index 0, which comes before any owner, shows gun 3. Only normal
    // indices update last: index 6 follows the gun 1 owner at 4, and index 28 follows gun 0 at 27.
    for (int i = 0; i < 51; ++i) {
        if (owner[i] >= 0) {
            last = owner[i];
        }
        if (icons[i] == nullptr) {
            icons[i] = shopIcon(last, IconState::Dim);
        }
    }
    return icons;
}

BITMAP* pakEndPicture()
{
    BITMAP* b = newPicture(640, 480);
    // Layers go back to front: the nebula fills every pixel, then the stars, planet and text are
    // drawn over it.
    drawNebula(b, { 90, 40, 140 }, 84);
    drawStars(b, 840, 500);
    // The planet's disc reaches x 590 and y 450, inside the 640 by 480 picture.
    drawPlanet(b, 470, 330, 120, { 90, 150, 220 });
    drawLabel(b, "SECTOR CLEARED", 320, 110, 4, color({ 255, 210, 80 }));
    drawLabel(b, "Every level of the pak is won.", 320, 180, 2, color(WHITE));
    drawLabel(b, "The next round will be harder.", 320, 206, 2, color(WHITE));
    drawLabel(b, "Press any key", 320, 440, 2, color({ 180, 200, 255 }));
    return b;
}

BITMAP* menuFrame(const std::string& title, bool options)
{
    BITMAP* b = newPicture(640, 480);
    // The frame's transparent window runs x 240 to 631 and y 68 to 467. That is 392 pixels wide,
    // the same width as menuBackdrop's picture.
    drawFrame(b, 232, 60, 639, 475, 7);
    // The title is drawn twice: the darker copy two pixels down and right, the lighter one on top,
    // which gives a shadow.
    drawLabel(b, "ZARN", 118, 110, 6, color({ 255, 190, 50 }));
    drawLabel(b, "ZARN", 116, 108, 6, color({ 255, 230, 120 }));
    drawLabel(b, title, 118, 170, 2, color({ 170, 200, 255 }));
    // Eleven faint rules, from y 220 to 440.
    for (int y = 220; y < 460; y += 22) {
        hline(b, 30, y, 200, color({ 40, 50, 90 }));
    }
    if (options) {
        drawLabel(b, "Difficulty", 411, 134, 1, color({ 220, 230, 255 }));
        drawLabel(b, "Options", 411, 273, 1, color({ 220, 230, 255 }));
    }
    return b;
}

BITMAP* menuBackdrop()
{
    // create_bitmap_ex leaves the contents undefined, but drawNebula writes every pixel before the
    // stars and planet go on.
    BITMAP* b = create_bitmap_ex(24, 392, 404);
    drawNebula(b, { 40, 70, 150 }, 1);
    drawStars(b, 10, 260);
    drawPlanet(b, 330, 350, 70, { 200, 120, 70 });
    return b;
}

BITMAP* saveBackground()
{
    BITMAP* b = newPicture(640, 480);
    drawFrame(b, 232, 60, 639, 475, 7);
    drawLabel(b, "SAVED GAMES", 410, 110, 2, color({ 255, 220, 120 }));
    rect(b, 244, 144, 580, 326, color({ 110, 130, 200 }));
    drawLabel(b, "ZARN", 118, 110, 6, color({ 255, 190, 50 }));
    return b;
}

std::vector<BITMAP*> introPictures()
{
    const Rgb face = { 30, 60, 130 };
    const Rgb lit = { 60, 100, 190 };
    // Forty slots. pair takes the normal index first and the hover index second.
    std::vector<BITMAP*> pictures(40, nullptr);
    auto pair = [&](int normal, int hover, int w, int h, const std::string& text, int scale) {
        pictures[normal] = makeButton(w, h, text, face, color(WHITE), scale);
        pictures[hover] = makeButton(w, h, text, lit, color(YELLOW), scale);
    };
    pictures[0] = menuFrame("Main menu", false);
    pictures[28] = menuFrame("Options", true);
    pictures[1] = menuBackdrop();
    pair(7, 6, 160, 24, "Continue", 2);
    pair(25, 24, 160, 24, "New Game", 2);
    pair(35, 34, 160, 24, "Save", 2);
    pair(19, 18, 160, 24, "Load", 2);
    pair(27, 26, 160, 24, "Options", 2);
    pair(10, 9, 160, 24, "Credits", 2);
    pair(31, 30, 160, 24, "Quit", 2);
    pair(37, 36, 160, 21, "Easy", 2);
    pair(14, 13, 160, 21, "Normal", 2);
    pair(21, 20, 160, 21, "Hard", 2);
    pair(16, 15, 160, 21, "Very Hard", 2);
    pair(39, 38, 160, 21, "Insane", 2);
    // The two currency pictures come only in the lit style.
    pictures[4] = makeButton(190, 24, "Currency: $", lit, color(YELLOW), 2);
    pictures[5] = makeButton(190, 24, "Currency: E", lit, color(YELLOW), 2);
    pair(23, 22, 160, 24, "Sound", 2);
    pair(12, 11, 160, 24, "Back", 2);
    pictures[17] = saveBackground();
    pair(33, 32, 160, 24, "Back", 2);
    // Indices 2, 3, 8 and 29 get no picture above, so they get placeholders.
    for (int i = 0; i < 40; ++i) {
        if (pictures[i] == nullptr) {
            pictures[i] = makePlaceholder(i);
        }
    }
    return pictures;
}

} // namespace

void makeScreenArt(ArtPack& pack)
{
    // The overlay is stored as a set holding one picture.
    pack.setSet(OVERLAY_ENTRY, { makeOverlay() });
    pack.setSet(BUTTONS_ENTRY, shopButtons());
    pack.setFont(GAME_FONT_ENTRY, makeFontGrid());
    pack.setSet(SHOP_ANIMATION_ENTRY, shopAnimation());
    pack.setSet(SHOP_ITEMS_ENTRY, shopIcons());
    pack.setPicture(PAK_END_ENTRY, pakEndPicture());
    pack.addNamedSet("INTRO_DATAFILE", introPictures());
}

} // namespace gfx
