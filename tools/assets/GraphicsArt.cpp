/*
 * Shared drawing helpers for the graphics maker: a seeded generator, colour packing that keeps
 * drawn colours off the magenta mask, and painters for mirrored shapes, glows, labels and buttons
 * on 24-bit memory bitmaps. Each new picture starts as all mask, so anything left undrawn stays
 * transparent.
 */
#include "tools/assets/GraphicsArt.h"

#include <algorithm>
#include <string>

namespace gfx {

unsigned ArtRandom::next()
{
    // Linear congruential step that wraps mod 2^32; the low 8 bits repeat with short periods, so
    // they are shifted away.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

int ArtRandom::range(int low, int high)
{
    // Inclusive range by modulo, so it needs high >= low; range(3, 8) takes next() % 6 and adds 3.
    return low + static_cast<int>(next() % static_cast<unsigned>(high - low + 1));
}

float ArtRandom::unit()
{
    // Steps from 0 to 65535 divided by 65535, so both 0.0 and 1.0 can occur.
    return static_cast<float>(next() % 65536u) / 65535.0f;
}

BITMAP* newPicture(int w, int h)
{
    BITMAP* b = create_bitmap_ex(24, w, h);
    clear_to_color(b, maskColor());
    return b;
}

int maskColor()
{
    return makecol_depth(24, 255, 0, 255);
}

static int clampChannel(float v)
{
    return std::max(0, std::min(255, static_cast<int>(v)));
}

int color(const Rgb& c)
{
    // Never hand out the mask colour by accident.
    if (c.r == 255 && c.g == 0 && c.b == 255) {
        // Nudged to 254, 0, 254 so a drawn pixel is never read as transparent.
        return makecol_depth(24, 254, 0, 254);
    }
    return makecol_depth(24, c.r, c.g, c.b);
}

int colorScaled(const Rgb& c, float k)
{
    return color({ clampChannel(c.r * k), clampChannel(c.g * k), clampChannel(c.b * k) });
}

Rgb mix(const Rgb& a, const Rgb& b, float t)
{
    t = std::max(0.0f, std::min(1.0f, t));
    return { clampChannel(a.r + (b.r - a.r) * t), clampChannel(a.g + (b.g - a.g) * t),
             clampChannel(a.b + (b.b - a.b) * t) };
}

void fillMirrored(BITMAP* b, int cx, const std::vector<int>& half, int c, float leftScale,
                  float rightScale)
{
    // A trailing unpaired value in half is ignored.
    const int n = static_cast<int>(half.size()) / 2;
    std::vector<int> points;
    for (int i = 0; i < n; ++i) {
        points.push_back(cx + static_cast<int>(half[2 * i] * rightScale + 0.5f));
        points.push_back(half[2 * i + 1]);
    }
    // The left side runs bottom to top after the right side ran top to bottom, so the outline
    // loops round without crossing itself.
    for (int i = n - 1; i >= 0; --i) {
        points.push_back(cx - static_cast<int>(half[2 * i] * leftScale + 0.5f));
        points.push_back(half[2 * i + 1]);
    }
    polygon(b, static_cast<int>(points.size()) / 2, points.data(), c);
}

void fillGlow(BITMAP* b, int cx, int cy, int r, const Rgb& rim, const Rgb& centre)
{
    for (int i = r; i >= 0; --i) {
        // Circles shrink from r to 0, each painted over the last; with r = 4, i = 4 gives t = 0
        // (rim) and i = 2 gives t = 0.5.
        const float t = r == 0 ? 1.0f : 1.0f - static_cast<float>(i) / r;
        circlefill(b, cx, cy, i, color(mix(rim, centre, t)));
    }
}

void drawLabel(BITMAP* b, const std::string& text, int cx, int cy, int scale, int c)
{
    const int w = std::max(1, text_length(font, text.c_str()));
    const int h = text_height(font);
    BITMAP* strip = newPicture(w, h);
    // Background -1 leaves the strip as mask, so stretch_sprite copies only the letters at the
    // scaled size.
    textout_ex(strip, font, text.c_str(), 0, 0, c, -1);
    const int sw = w * scale;
    const int sh = h * scale;
    stretch_sprite(b, strip, cx - sw / 2, cy - sh / 2, sw, sh);
    destroy_bitmap(strip);
}

BITMAP* makeButton(int w, int h, const std::string& text, const Rgb& face, int textColor, int scale)
{
    BITMAP* b = newPicture(w, h);
    // Layered fills: a dark outer border, a light top-left edge, a shadow on the bottom-right,
    // then the face.
    rectfill(b, 0, 0, w - 1, h - 1, colorScaled(face, 0.45f));
    rectfill(b, 1, 1, w - 2, h - 2, colorScaled(face, 1.25f));
    rectfill(b, 2, 2, w - 2, h - 2, colorScaled(face, 0.6f));
    rectfill(b, 2, 2, w - 3, h - 3, color(face));
    for (int y = 2; y < h / 2; ++y) {
        // The top half brightens toward the top; with h = 20, y = 2 gives 1 + 0.25 * 8 / 10 = 1.2.
        hline(b, 3, y, w - 4, colorScaled(face, 1.0f + 0.25f * (h / 2 - y) / (h / 2)));
    }
    // A dark copy one pixel down and right, drawn first, forms a drop shadow.
    drawLabel(b, text, w / 2 + 1, h / 2 + 1, scale, colorScaled(face, 0.3f));
    drawLabel(b, text, w / 2, h / 2, scale, textColor);
    return b;
}

BITMAP* flippedVertically(BITMAP* source)
{
    BITMAP* b = newPicture(source->w, source->h);
    draw_sprite_v_flip(b, source, 0, 0);
    return b;
}

BITMAP* makePlaceholder(int number)
{
    BITMAP* b = newPicture(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
            putpixel(b, x, y,
                     dark ? makecol_depth(24, 70, 70, 80) : makecol_depth(24, 110, 110, 120));
        }
    }
    // Only the last two digits are drawn; 100 shows "0".
    const std::string text = std::to_string(number % 100);
    textout_centre_ex(b, font, text.c_str(), 8, 4, makecol_depth(24, 255, 255, 255), -1);
    return b;
}

} // namespace gfx
