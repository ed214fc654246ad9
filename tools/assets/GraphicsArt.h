#ifndef ZARN_TOOLS_ASSETS_GRAPHICSART_H
#define ZARN_TOOLS_ASSETS_GRAPHICSART_H

// Drawing helpers of the graphics maker and the makers of each picture family. Pictures are
// 24-bit memory bitmaps; magenta is transparent.

#include "tools/assets/GraphicsPack.h"

#include "core/DataEntries.h"

#include <allegro.h>

#include <string>
#include <vector>

namespace gfx {

const float PI = 3.14159265f;

// A small generator of its own, so the art does not depend on what other makers drew.
class ArtRandom {
public:
    explicit ArtRandom(unsigned seed) : state(seed * 2654435761u + 1u) {}
    unsigned next();
    int range(int low, int high); // low..high inclusive
    float unit(); // 0..1

private:
    unsigned state;
};

struct Rgb {
    int r;
    int g;
    int b;
};

BITMAP* newPicture(int w, int h); // cleared to magenta
int maskColor();
int color(const Rgb& c);
int colorScaled(const Rgb& c, float k); // brightness factor, clamped
Rgb mix(const Rgb& a, const Rgb& b, float t);

// A shape symmetric about x = cx: half holds (dx, y) pairs of the right side, top to bottom.
void fillMirrored(BITMAP* b, int cx, const std::vector<int>& half, int c, float leftScale = 1.0f,
                  float rightScale = 1.0f);
// Filled circles from the rim colour to the centre colour.
void fillGlow(BITMAP* b, int cx, int cy, int r, const Rgb& rim, const Rgb& centre);
// Built-in font text, scaled by a whole factor, centred on (cx, cy); masked.
void drawLabel(BITMAP* b, const std::string& text, int cx, int cy, int scale, int c);
// A filled, bevelled button face with a centred label.
BITMAP* makeButton(int w, int h, const std::string& text, const Rgb& face, int textColor,
                   int scale);
BITMAP* flippedVertically(BITMAP* source); // a new picture; the source is kept
// Picture with an 8x8 checker of two greys and its number: the unused entries.
BITMAP* makePlaceholder(int number);

// Makers. Each fills its entries of the pack.
void makeShipArt(ArtPack& pack); // 20, 21, enemy ships, bosses, turrets, spiders, 55
void makeRockArt(ArtPack& pack); // meteors, explosions, debris helpers
void makeShotArt(ArtPack& pack); // gun shot frames and enemy shot bodies
void makePowerUpArt(ArtPack& pack); // 9, 11, 12, 19, 39-43, 45
void makeScreenArt(ArtPack& pack); // 22, 27, 52, 54, 83, 84, INTRO_DATAFILE
void makeBackdropArt(ArtPack& pack); // the levels' scenery sets

// The explosion frames: count frames of size x size that grow and fade.
std::vector<BITMAP*> makeExplosionFrames(int size, int count, const Rgb& hot, unsigned seed);
// Small tumbling rock chunks, count frames (spare art that pads the object count).
std::vector<BITMAP*> makeDebrisFrames(int count);

} // namespace gfx

#endif
