#ifndef ZARN_TOOLS_ASSETS_SHIPPLATES_H
#define ZARN_TOOLS_ASSETS_SHIPPLATES_H

// The plating every hull picture of the ships and the bosses shares.

#include "tools/assets/GraphicsArt.h"

#include <algorithm>
#include <cmath>

namespace gfx {

inline bool opaque(BITMAP* b, int x, int y)
{
    if (x < 0 || y < 0 || x >= b->w || y >= b->h) {
        return false;
    }
    return getpixel(b, x, y) != maskColor();
}

inline int scalePixel(int c, float k)
{
    return colorScaled({ getr_depth(24, c), getg_depth(24, c), getb_depth(24, c) }, k);
}

// Outline dark, light from the upper left, darker lower right: reads as a raised plate.
inline void bevel(BITMAP* b)
{
    BITMAP* copy = create_bitmap_ex(24, b->w, b->h);
    blit(b, copy, 0, 0, 0, 0, b->w, b->h);
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            if (!opaque(copy, x, y)) {
                continue;
            }
            const int c = getpixel(copy, x, y);
            float k = 1.0f;
            if (!opaque(copy, x - 1, y) || !opaque(copy, x + 1, y) || !opaque(copy, x, y - 1)
                || !opaque(copy, x, y + 1)) {
                k = 0.45f;
            } else if (!opaque(copy, x - 2, y) || !opaque(copy, x, y - 2)) {
                k = 1.35f;
            } else if (!opaque(copy, x + 2, y) || !opaque(copy, x, y + 2)) {
                k = 0.7f;
            }
            if (k != 1.0f) {
                putpixel(b, x, y, scalePixel(c, k));
            }
        }
    }
    destroy_bitmap(copy);
}

// Plate seams in a brick pattern over the opaque part.
inline void plateSeams(BITMAP* b, int rowStep, int colStep)
{
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            const int offset = (y / rowStep) % 2 == 0 ? 0 : colStep / 2;
            const bool seam = y % rowStep == 0 || (x + offset) % colStep == 0;
            if (seam && opaque(b, x - 1, y) && opaque(b, x + 1, y) && opaque(b, x, y - 1)
                && opaque(b, x, y + 1)) {
                putpixel(b, x, y, scalePixel(getpixel(b, x, y), 0.7f));
            }
        }
    }
}

// The citadel's flagship, its escort, its core glow and its exhaust, as named sets.
void makeCitadelArt(ArtPack& pack);

} // namespace gfx

#endif
