// Shot frames of the player's guns, enemy shot bodies and the power-up bodies.

#include "tools/assets/GraphicsArt.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// A missile pointing up: nose cone, body, fins and an exhaust that flickers by frame.
std::vector<BITMAP*> missileFrames(int w, int h, const Rgb& body, const Rgb& nose, int count,
                                   bool hammerHead)
{
    // Each frame is a separate picture. The exhaust length is the only part that changes from
    // frame to frame.
    std::vector<BITMAP*> frames;
    // Exhaust lengths cycle through these four values by frame index, so a two-frame missile only
    // ever uses the first two.
    const int flames[] = { 3, 5, 4, 6 };
    for (int i = 0; i < count; ++i) {
        BITMAP* b = newPicture(w, h);
        const int cx = w / 2;
        const int bodyHalf = std::max(1, w / 4);
        // The six rows below tail are kept for the exhaust. The cap of five at the flame length
        // keeps flame rows tail+1 to tail+5 inside the picture's h rows.
        const int tail = h - 6;
        // For even widths the right edge steps in one pixel so the body stays centred: w 6 gives
        // cx 3, bodyHalf 1 and body columns 2 to 3.
        rectfill(b, cx - bodyHalf, h / 4, cx + bodyHalf - (w % 2 == 0 ? 1 : 0), tail, color(body));
        if (hammerHead) {
            // The hammer head is a full-width block over the top quarter, with a brighter cap row
            // inset one pixel at each side.
            rectfill(b, 0, 1, w - 1, h / 4 + 1, color(nose));
            rectfill(b, 1, 0, w - 2, 1, colorScaled(nose, 1.3f));
        } else {
            triangle(b, cx - bodyHalf, h / 4, cx + bodyHalf - (w % 2 == 0 ? 1 : 0), h / 4, cx, 0,
                     color(nose));
        }
        // The left and right fins run from the body's sides out to the bottom corners at tail.
        // They are h/5 rows tall and a darker shade of the body.
        triangle(b, cx - bodyHalf, tail - h / 5, cx - bodyHalf, tail, 0, tail,
                 colorScaled(body, 0.7f));
        triangle(b, cx + bodyHalf - 1, tail - h / 5, cx + bodyHalf - 1, tail, w - 1, tail,
                 colorScaled(body, 0.7f));
        // A lighter stripe runs down the left edge of the body.
        vline(b, cx - bodyHalf, h / 4, tail, colorScaled(body, 1.3f));
        // Example: h 14 on frame 1 gives 5*14/20+1 = 4 rows; h 18 on frame 3 gives 6*18/20+1 = 6,
        // capped to 5.
        const int flame = std::min(5, flames[i % 4] * h / 20 + 1);
        for (int k = 0; k < flame; ++k) {
            // The blend weight k/flame starts at 0 at the nozzle and grows, so the colour shifts
            // along the flame row by row.
            const Rgb c = mix({ 255, 240, 150 }, { 230, 80, 10 }, static_cast<float>(k) / flame);
            // Each row's half-width shrinks by one every two rows, and max keeps it from going
            // negative.
            hline(b, cx - std::max(0, bodyHalf - k / 2) + 1, tail + 1 + k,
                  cx + std::max(0, bodyHalf - k / 2) - 1, color(c));
        }
        frames.push_back(b);
    }
    return frames;
}

// A round glowing body; pulse scales the radius frame by frame.
std::vector<BITMAP*> glowFrames(int size, int count, const Rgb& rim, const Rgb& centre, float pulse)
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < count; ++i) {
        BITMAP* b = newPicture(size, size);
        // k is 1 on frame 0 and falls to 1 - pulse halfway through the cycle. Example: pulse 0.25
        // over 4 frames gives k of 1, 0.875, 0.75, 0.875.
        const float k = 1.0f - pulse * 0.5f * (1.0f - std::cos(2.0f * PI * i / count));
        // Size 16 gives a base radius of 7.5, so those k values give radii 7, 6, 5, 6. A pulse of
        // 0 keeps every frame the same.
        const int r = std::max(1, static_cast<int>((size / 2 - 0.5f) * k));
        fillGlow(b, size / 2, size / 2, r, rim, centre);
        frames.push_back(b);
    }
    return frames;
}

// An upright pulse of light: an ellipse bright in the middle.
std::vector<BITMAP*> pulseFrames(int w, int h, const Rgb& rim, const Rgb& centre)
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 4; ++i) {
        BITMAP* b = newPicture(w, h);
        const int rx = w / 2;
        const int ry = h / 2;
        // Five nested ellipses, each shrinking by a fifth of the full radii and blending from rim
        // to centre: w 10 gives horizontal radii 5, 4, 3, 2, 1.
        for (int s = 0; s <= 4; ++s) {
            const float t = s / 4.0f;
            ellipsefill(b, w / 2, h / 2, std::max(0, rx - s * rx / 5), std::max(0, ry - s * ry / 5),
                        color(mix(rim, centre, t)));
        }
        // The hot spot flickers up and down.
        putpixel(b, w / 2, h / 2 - ry / 2 + i % 2, color({ 255, 255, 255 }));
        frames.push_back(b);
    }
    return frames;
}

std::vector<BITMAP*> mineFrames()
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 4; ++i) {
        BITMAP* b = newPicture(14, 14);
        // Eight spikes at 45-degree steps, rounded to whole pixels. 6.4 becomes 6 along the axes,
        // reaching column 13 of 14, and 5 on the diagonals.
        for (int k = 0; k < 8; ++k) {
            const float a = PI * k / 4.0f;
            const int x2 = 7 + static_cast<int>(std::lround(std::cos(a) * 6.4f));
            const int y2 = 7 + static_cast<int>(std::lround(std::sin(a) * 6.4f));
            line(b, 7, 7, x2, y2, color({ 150, 150, 160 }));
        }
        // The body is drawn after the spikes so it covers their inner ends.
        fillGlow(b, 7, 7, 4, { 60, 60, 70 }, { 150, 150, 165 });
        // The red light is bright on even frames and dark on odd ones.
        circlefill(b, 7, 7, 1, i % 2 == 0 ? color({ 255, 40, 30 }) : color({ 90, 20, 10 }));
        frames.push_back(b);
    }
    return frames;
}

std::vector<BITMAP*> flameFrames()
{
    // Each puff gets its own collision shape: keep every frame a solid blob.
    std::vector<BITMAP*> frames;
    // The radius grows 4, 4, 5, 5, 6, 6, 7, 7 over the eight frames, while t moves both colours
    // toward their deeper shade.
    for (int i = 0; i < 8; ++i) {
        const float t = i / 7.0f;
        BITMAP* b = newPicture(16, 16);
        const int r = 4 + i / 2;
        const Rgb rim = mix({ 240, 120, 20 }, { 170, 30, 10 }, t);
        const Rgb centre = mix({ 255, 250, 190 }, { 250, 150, 30 }, t);
        fillGlow(b, 8, 8, std::min(7, r), rim, centre);
        // A highlight above the centre swings one pixel left, to centre and to the right as i % 3
        // cycles.
        circlefill(b, 8 + (i % 3) - 1, 6, std::max(1, r / 2),
                   color(mix(centre, { 255, 255, 255 }, 0.3f)));
        frames.push_back(b);
    }
    return frames;
}

// Enemy shots burn warm (and the plasma green): the player's own shots are the blue ones.
std::vector<BITMAP*> needleFrames()
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 4; ++i) {
        BITMAP* b = newPicture(4, 12);
        // The red body covers rows 0 to 9. The pale core in columns 1 and 2 runs two rows further
        // down.
        rectfill(b, 0, 0, 3, 9, color({ 230, 70, 30 }));
        rectfill(b, 1, 0, 2, 11, color({ 255, 200, 110 }));
        // The spark steps through (1,10), (2,10), (1,11) and (2,11) over frames 0 to 3.
        putpixel(b, 1 + i % 2, 10 + (i / 2) % 2, color({ 255, 250, 220 }));
        frames.push_back(b);
    }
    return frames;
}

// Power-up body: a round token, a symbol and a glint running round the rim.
struct TokenLook {
    Rgb rim;
    Rgb centre;
    std::string symbol;
    // This is already a drawing colour made by color() and goes to drawLabel as is, unlike the Rgb
    // fields.
    int symbolColor;
};

std::vector<BITMAP*> tokenFrames(const TokenLook& look, int count)
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < count; ++i) {
        BITMAP* b = newPicture(20, 20);
        fillGlow(b, 10, 10, 9, look.rim, look.centre);
        circle(b, 10, 10, 9, colorScaled(look.rim, 0.55f));
        drawLabel(b, look.symbol, 10, 10, 1, look.symbolColor);
        // The glint moves 2π/count per frame on a radius of 7, inside the rim at 9. Eight frames
        // give 45-degree steps.
        const float a = 2.0f * PI * i / count;
        const int gx = 10 + static_cast<int>(std::lround(std::cos(a) * 7.0f));
        const int gy = 10 + static_cast<int>(std::lround(std::sin(a) * 7.0f));
        circlefill(b, gx, gy, 1, color({ 255, 255, 255 }));
        frames.push_back(b);
    }
    return frames;
}

// A coin turning about its vertical axis; frame 0 faces the viewer.
std::vector<BITMAP*> coinFrames(const Rgb& metal, const std::string& symbol)
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 8; ++i) {
        BITMAP* b = newPicture(20, 20);
        // The frames cover half a turn, so rx runs 9, 8, 6, 3, 2, 3, 6, 8 for i 0 to 7, with 2 as
        // the floor when the coin is edge-on.
        const float turn = std::fabs(std::cos(PI * i / 8.0f));
        const int rx = std::max(2, static_cast<int>(std::lround(9.0f * turn)));
        ellipsefill(b, 10, 10, rx, 9, colorScaled(metal, 0.55f));
        // The inner ellipses use max(1, ...) so the thin frames still get positive radii.
        ellipsefill(b, 10, 10, std::max(1, rx - 1), 8, color(metal));
        ellipsefill(b, 9, 9, std::max(1, rx - 3), 6, colorScaled(metal, 1.2f));
        // The symbol is drawn only on frames 0, 1, 2, 6 and 7, where rx is 6 or more.
        if (rx >= 6) {
            drawLabel(b, symbol, 10, 10, 1, colorScaled(metal, 0.4f));
        }
        // The glint moves with the coin's width, sitting half the horizontal radius left of
        // centre.
        putpixel(b, 10 - rx / 2, 5, color({ 255, 255, 240 }));
        frames.push_back(b);
    }
    return frames;
}

std::vector<BITMAP*> healthFrames()
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 8; ++i) {
        BITMAP* b = newPicture(20, 20);
        // glow is 1 on frame 0 and 0 on frame 4, moving the rim colour between the bright and the
        // dark red.
        const float glow = 0.5f + 0.5f * std::cos(2.0f * PI * i / 8.0f);
        fillGlow(b, 10, 10, 9, mix({ 140, 20, 20 }, { 230, 60, 60 }, glow), { 255, 240, 240 });
        // Two bars, each 4 pixels thick and 12 long, cross over the centre.
        rectfill(b, 8, 4, 11, 15, color({ 220, 20, 20 }));
        rectfill(b, 4, 8, 15, 11, color({ 220, 20, 20 }));
        frames.push_back(b);
    }
    return frames;
}

std::vector<BITMAP*> shieldFrames()
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 8; ++i) {
        BITMAP* b = newPicture(20, 20);
        fillGlow(b, 10, 10, 9, { 20, 50, 140 }, { 120, 190, 255 });
        // Shield crest.
        const int crest[] = { 5, 4, 14, 4, 14, 10, 10, 16, 9, 16, 5, 10 };
        // The crest outline goes first. A smaller inner shape in darker blue is drawn over it,
        // leaving a light border.
        polygon(b, 6, crest, color({ 230, 240, 255 }));
        const int inner[] = { 7, 6, 12, 6, 12, 10, 10, 13, 9, 13, 7, 10 };
        polygon(b, 6, inner, color({ 40, 90, 200 }));
        const float a = 2.0f * PI * i / 8.0f;
        // Allegro arc angles use 256 units per full turn, so a*128/π converts radians and +64 adds
        // a quarter turn. The result is a 90-degree highlight that advances 45 degrees each frame.
        arc(b, 10, 10, ftofix(a * 128.0f / PI), ftofix(a * 128.0f / PI + 64.0f), 9,
            color({ 200, 240, 255 }));
        frames.push_back(b);
    }
    return frames;
}

std::vector<BITMAP*> cloakFrames()
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 8; ++i) {
        BITMAP* b = newPicture(20, 20);
        // fade runs from 1.0 on frame 0 down to 0.2 on frame 4.
        const float fade = 0.6f + 0.4f * std::cos(2.0f * PI * i / 8.0f);
        fillGlow(b, 10, 10, 9, mix({ 30, 30, 40 }, { 90, 90, 110 }, fade), { 170, 170, 190 });
        // A closed eye: cloaked.
        ellipsefill(b, 10, 10, 6, 3, color({ 20, 20, 30 }));
        ellipsefill(b, 10, 9, 6, 2, color(mix({ 150, 150, 170 }, { 210, 210, 230 }, fade)));
        hline(b, 4, 10, 16, color({ 20, 20, 30 }));
        for (int k = 0; k < 4; ++k) {
            vline(b, 6 + k * 3, 11, 13, color({ 20, 20, 30 }));
        }
        frames.push_back(b);
    }
    return frames;
}

std::vector<BITMAP*> rainbowFrames()
{
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 8; ++i) {
        BITMAP* b = newPicture(20, 20);
        for (int k = 0; k < 8; ++k) {
            int ri = 0;
            int gi = 0;
            int bi = 0;
            // The hue steps 45 degrees per segment. Adding i shifts the colours one segment per
            // frame, so the pattern repeats every eight frames.
            hsv_to_rgb(static_cast<float>((k + i) % 8) * 45.0f, 0.9f, 1.0f, &ri, &gi, &bi);
            // Each segment spans 32 of Allegro's 256 angle units, which is 45 degrees, so eight
            // segments close the circle.
            const fixed from = itofix(k * 32);
            const fixed to = itofix(k * 32 + 32);
            // Arcs at every radius from 4 to 9 fill a solid band.
            for (int rad = 4; rad <= 9; ++rad) {
                arc(b, 10, 10, from, to, rad, color({ ri, gi, bi }));
            }
        }
        // The white disc covers radii 4 and 5 of the band, leaving a coloured ring of radii 6 to 9
        // around the letter.
        circlefill(b, 10, 10, 5, color({ 255, 255, 255 }));
        drawLabel(b, "A", 10, 10, 1, color({ 40, 40, 40 }));
        frames.push_back(b);
    }
    return frames;
}

} // namespace

void makeShotArt(ArtPack& pack)
{
    pack.setSet(MINE_FRAMES_ENTRY, mineFrames());
    pack.setSet(DUMB_MISSLE_FRAMES_ENTRY,
                missileFrames(6, 14, { 200, 200, 200 }, { 220, 60, 40 }, 4, false));
    pack.setSet(FIRE_FRAMES_ENTRY, flameFrames());
    pack.setSet(FIND_MISSLE_FRAMES_ENTRY,
                missileFrames(8, 18, { 220, 220, 230 }, { 40, 160, 240 }, 2, false));
    pack.setSet(HAMMER_HEAD_FRAMES_ENTRY,
                missileFrames(12, 20, { 170, 150, 110 }, { 230, 200, 80 }, 4, true));
    pack.setSet(LARGE_FIND_MISSLE_FRAMES_ENTRY,
                missileFrames(12, 26, { 200, 205, 215 }, { 240, 120, 30 }, 2, false));
    pack.setSet(MISSLE_FRAMES_ENTRY,
                missileFrames(8, 18, { 210, 210, 190 }, { 200, 40, 40 }, 4, false));
    pack.setSet(ORB_FRAMES_ENTRY, glowFrames(16, 4, { 90, 20, 140 }, { 240, 200, 255 }, 0.25f));
    pack.setSet(PHOTON_FRAMES_ENTRY, glowFrames(14, 4, { 20, 120, 170 }, { 230, 255, 255 }, 0.2f));
    pack.setSet(SIDE_WINDER_FRAMES_ENTRY,
                missileFrames(6, 14, { 120, 200, 110 }, { 240, 240, 90 }, 4, false));
    pack.setSet(SPARKLE_SMALL_FRAMES_ENTRY,
                pulseFrames(6, 10, { 30, 140, 255 }, { 240, 250, 255 }));
    pack.setSet(SPARKLE_BIG_FRAMES_ENTRY, pulseFrames(10, 16, { 40, 160, 255 }, { 250, 255, 255 }));
    pack.setSet(RAPID_FRAMES_ENTRY, glowFrames(10, 4, { 40, 170, 40 }, { 230, 255, 150 }, 0.2f));

    // A pulse of 0 gives four identical frames.
    pack.addNamedSet("SHOT_PELLET", glowFrames(6, 4, { 200, 90, 10 }, { 255, 240, 150 }, 0.0f));
    pack.addNamedSet("SHOT_ORB", glowFrames(10, 4, { 170, 20, 20 }, { 255, 200, 160 }, 0.15f));
    pack.addNamedSet("SHOT_NEEDLE", needleFrames());
    pack.addNamedSet("SHOT_PLASMA", glowFrames(12, 4, { 20, 150, 90 }, { 210, 255, 220 }, 0.15f));
}

void makePowerUpArt(ArtPack& pack)
{
    pack.setSet(CLOAK_ENTRY, cloakFrames());
    pack.setSet(COIN_LOOK_1_ENTRY, coinFrames({ 230, 180, 40 }, "$"));
    pack.setSet(COIN_LOOK_2_ENTRY, coinFrames({ 170, 190, 220 }, "E"));
    pack.setSet(HEALTH_ENTRY, healthFrames());
    const TokenLook powers[] = {
        { { 20, 110, 30 }, { 160, 255, 150 }, "1", color({ 10, 50, 10 }) },
        { { 20, 60, 160 }, { 150, 200, 255 }, "2", color({ 10, 20, 70 }) },
        { { 170, 80, 10 }, { 255, 210, 130 }, "3", color({ 80, 30, 0 }) },
        { { 110, 20, 140 }, { 230, 160, 255 }, "4", color({ 50, 0, 70 }) },
    };
    // POWER_1_ENTRY + i needs the four power entries to be consecutive and in the same order as
    // powers.
    for (int i = 0; i < 4; ++i) {
        pack.setSet(POWER_1_ENTRY + i, tokenFrames(powers[i], 8));
    }
    pack.setSet(POWER_ALL_ENTRY, rainbowFrames());
    pack.setSet(SHIELDS_ENTRY, shieldFrames());
}

} // namespace gfx
