// Meteors, explosions and debris: drawn pixel by pixel from a few smooth functions.

#include "tools/assets/GraphicsArt.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// Mixes three integers into a pseudo-random unsigned value. The same inputs always give the same
// output, so noise is repeatable between builds. Unsigned arithmetic wraps, so the multiplications
// cannot overflow.
unsigned hashPixel(int x, int y, int z)
{
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u
                 ^ static_cast<unsigned>(z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float hashUnit(int x, int y, int z)
{
    // Maps the hash onto 0..1 in 1000 steps: a remainder of 0 gives 0.0 and 999 gives 1.0.
    return static_cast<float>(hashPixel(x, y, z) % 1000u) / 999.0f;
}

// phase and amount describe three sine ripples on the outline. Crater centres and radii are in
// rock units, where 1.0 is the picture's radius.
struct RockShape {
    float phase[3];
    float amount[3];
    struct Crater {
        float u;
        float v;
        float r;
    };
    std::vector<Crater> craters;
};

// Draws from random in a fixed order, so one seed always yields one rock. Ripple amounts fall in
// 0.05..0.14, crater centres lie within 0.55 of the middle, and crater radii fall in 0.12..0.26.
RockShape randomRock(ArtRandom& random, int craters)
{
    RockShape shape;
    for (int i = 0; i < 3; ++i) {
        shape.phase[i] = random.unit() * 2.0f * PI;
        shape.amount[i] = 0.05f + random.unit() * 0.09f;
    }
    for (int i = 0; i < craters; ++i) {
        const float a = random.unit() * 2.0f * PI;
        const float d = random.unit() * 0.55f;
        shape.craters.push_back(
            { std::cos(a) * d, std::sin(a) * d, 0.12f + random.unit() * 0.14f });
    }
    return shape;
}

BITMAP* drawRock(int size, const RockShape& shape, float angle, const Rgb& base)
{
    BITMAP* b = newPicture(size, size);
    // For size 24, c is 11.5 and radius is 11, so dx and dy span about -1.05..1.05.
    const float c = (size - 1) / 2.0f;
    const float radius = size / 2.0f - 1.0f;
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x - c) / radius;
            const float dy = (y - c) / radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Rock coordinates turn with the rock; the light stays in the upper left.
            const float u = dx * ca + dy * sa;
            const float v = -dx * sa + dy * ca;
            const float theta = std::atan2(v, u);
            // With three amounts of at most 0.14 each, the outline radius stays between 0.44 and
            // 1.28; pixels outside it are left untouched.
            const float edge = 0.86f + shape.amount[0] * std::sin(3 * theta + shape.phase[0])
                               + shape.amount[1] * std::sin(5 * theta + shape.phase[1])
                               + shape.amount[2] * std::sin(2 * theta + shape.phase[2]);
            if (d > edge) {
                continue;
            }
            // nz is the height of a dome fitted to this outline: 1 at the centre and 0 at the
            // edge.
            const float nz = std::sqrt(std::max(0.0f, 1.0f - (d / edge) * (d / edge)));
            // Unrotated dx and dy are used here, so the light keeps its direction while the rock
            // turns; brightness starts at 0.35.
            float light = 0.35f + 0.65f * std::max(0.0f, (-dx * 0.55f - dy * 0.55f + nz * 0.63f));
            for (const RockShape::Crater& crater : shape.craters) {
                const float cu = u - crater.u;
                const float cv = v - crater.v;
                const float cd = std::sqrt(cu * cu + cv * cv);
                if (cd < crater.r) {
                    // The crater's far rim catches the light, the near one is shadowed.
                    const float wx = cu * ca - cv * sa;
                    const float wy = cu * sa + cv * ca;
                    // (wx + wy) / r lies within about ±1.41, so the factor ranges from about 0.33
                    // to 1.17 across a crater.
                    light *= 0.75f + 0.6f * (wx + wy) / crater.r * 0.5f;
                }
            }
            // Grain is hashed from rotated coordinates, so the speckle turns with the rock; it
            // scales light by 0.92..1.08.
            light *=
                0.92f + 0.16f * hashUnit(static_cast<int>(u * 40), static_cast<int>(v * 40), 7);
            // The 0.2 floor keeps the darkest side from going black.
            putpixel(b, x, y, colorScaled(base, std::max(0.2f, light)));
        }
    }
    return b;
}

std::vector<BITMAP*> meteorFrames(int size, int count, unsigned seed, const Rgb& base)
{
    ArtRandom random(seed);
    const RockShape shape = randomRock(random, 4);
    std::vector<BITMAP*> frames;
    for (int i = 0; i < count; ++i) {
        // Frame i turns the same rock by i/count of a full circle, e.g. 15 degrees per frame for
        // 24 frames, so the last frame leads back into the first.
        frames.push_back(drawRock(size, shape, 2.0f * PI * i / count, base));
    }
    return frames;
}

// Blends across four bands; for example, heat 0.55 is (0.55 - 0.4) / 0.3 = 0.5, halfway from
// orange to yellow. Callers clamp heat to 0..1 first.
Rgb fireColor(float heat)
{
    const Rgb smoke = { 70, 64, 60 };
    const Rgb red = { 200, 40, 10 };
    const Rgb orange = { 250, 140, 20 };
    const Rgb yellow = { 255, 230, 90 };
    const Rgb white = { 255, 255, 235 };
    if (heat < 0.15f) {
        return mix(smoke, red, heat / 0.15f);
    }
    if (heat < 0.4f) {
        return mix(red, orange, (heat - 0.15f) / 0.25f);
    }
    if (heat < 0.7f) {
        return mix(orange, yellow, (heat - 0.4f) / 0.3f);
    }
    return mix(yellow, white, (heat - 0.7f) / 0.3f);
}

} // namespace

std::vector<BITMAP*> makeExplosionFrames(int size, int count, const Rgb& hot, unsigned seed)
{
    ArtRandom random(seed);
    float phase[3];
    for (float& p : phase) {
        p = random.unit() * 2.0f * PI;
    }
    std::vector<BITMAP*> frames;
    const float c = (size - 1) / 2.0f;
    for (int i = 0; i < count; ++i) {
        // t runs from 0 on the first frame to 1 on the last; a single frame uses t = 0, which
        // avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0.0f;
        BITMAP* b = newPicture(size, size);
        // The ball grows with the square root of t, so it swells fast early. For size 32 the
        // radius goes from 4.5 to 15.
        const float radius = (size / 2.0f - 1.0f) * (0.3f + 0.7f * std::sqrt(t));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = x - c;
                const float dy = y - c;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float theta = std::atan2(dy, dx);
                const float edge = radius
                                   * (0.85f + 0.06f * std::sin(3 * theta + phase[0] + t * 2)
                                      + 0.05f * std::sin(7 * theta + phase[1])
                                      + 0.04f * std::sin(11 * theta + phase[2]));
                if (d > edge) {
                    continue;
                }
                // Fading: more pixels drop out, and the centre burns out first.
                const float keep = hashUnit(x, y, i + static_cast<int>(seed) * 31);
                // About t squared times 85% of the pixels drop out, all but 15% by the last frame.
                // After t = 0.4 a hole also opens in the centre; at t = 1 it reaches 0.66 of the
                // edge, and there 80% of pixels go.
                if (keep < t * t * 0.85f
                    || (t > 0.4f && d < edge * (t - 0.4f) * 1.1f && keep < 0.8f)) {
                    continue;
                }
                // At t = 0 the centre scores 1.35 and clamps to white-hot; at t = 1 the edge sits
                // near 0. Halving x and y gives the flicker 2x2-pixel blocks.
                float heat = (1.0f - d / edge) * (1.1f - t) + 0.25f * (1.0f - t)
                             + 0.1f * (hashUnit(x / 2, y / 2, i) - 0.5f);
                heat = std::max(0.0f, std::min(1.0f, heat));
                Rgb c24 = fireColor(heat);
                // The hot tint reaches at most 25% and fades to nothing by the last frame.
                c24 = mix(c24, hot, 0.25f * (1.0f - t) * heat);
                putpixel(b, x, y, color(c24));
            }
        }
        frames.push_back(b);
    }
    return frames;
}

std::vector<BITMAP*> makeDebrisFrames(int count)
{
    // Chunks of eight looks, each tumbling through its own turn.
    const int looks = 8;
    // perLook rounds up, e.g. count 20 gives 3 frames per look. look = i / perLook then never
    // passes 7, though the last looks may get fewer frames or none.
    const int perLook = (count + looks - 1) / looks;
    std::vector<RockShape> shapes;
    // A fixed seed makes the debris identical on every build.
    ArtRandom random(901);
    for (int i = 0; i < looks; ++i) {
        shapes.push_back(randomRock(random, 1));
    }
    const Rgb tones[] = { { 120, 104, 90 }, { 96, 96, 104 }, { 140, 120, 96 }, { 110, 90, 80 } };
    std::vector<BITMAP*> frames;
    for (int i = 0; i < count; ++i) {
        const int look = i / perLook;
        const int step = i % perLook;
        // Sizes cycle through 10, 12 and 14 pixels, and colours cycle through the four tones.
        const int size = 10 + (look % 3) * 2;
        frames.push_back(drawRock(size, shapes[look], 2.0f * PI * step / perLook, tones[look % 4]));
    }
    return frames;
}

void makeRockArt(ArtPack& pack)
{
    // Seeds are constants, so every run reproduces the same art; only the player explosion fills a
    // fixed entry.
    pack.addNamedSet("METEOR_SMALL", meteorFrames(24, 24, 11, { 140, 120, 100 }));
    pack.addNamedSet("METEOR_LARGE", meteorFrames(52, 32, 12, { 120, 110, 104 }));
    pack.addNamedSet("EXPLODE_SMALL", makeExplosionFrames(32, 8, { 255, 255, 200 }, 21));
    pack.addNamedSet("EXPLODE_LARGE", makeExplosionFrames(64, 9, { 255, 240, 160 }, 22));
    pack.addNamedSet("EXPLODE_BOSS", makeExplosionFrames(128, 10, { 255, 250, 220 }, 23));
    pack.setSet(PLAYER_EXPLOSION_ENTRY, makeExplosionFrames(40, 8, { 180, 220, 255 }, 20));
}

} // namespace gfx
