/*
 * Builds three glowing bodies. The first weakens as its life drains, with strength recomputed from
 * the remaining life on each update. The second redraws a ten-cornered polygon whose corner radii
 * and colour drift on every draw. The third is a spark that counts its life down once per update
 * and is killed by any contact.
 */
#include "weapons/bodies/ShotBodiesGlow.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"

#include <algorithm>

Dissipate_WHull::Dissipate_WHull(int life, const CollisionShape* gunShape)
    : HullWeapon(static_cast<float>(life), 1.0f), initialLife(life)
{
    // The base was given strength 1; zeroing it means the shot deals no damage until the first
    // update recomputes it.
    strength = 0.0f;
    makeGradient(colors, COLOR_COUNT, makecol(10, 10, 0), makecol(245, 0, 5));
    shape = gunShape;
}

void Dissipate_WHull::update(float /*dx*/, float /*dy*/, float /*ax*/, float /*ay*/)
{
    // With initial life 100 at full life, s = (20 + 100) / 20 = 6, and 36 * 1.19 = 42.84, so
    // strength is 42. Strength never falls below 1.
    const float s = (initialLife / 5.0f + life) / 20.0f;
    strength = static_cast<float>(std::max(1, static_cast<int>(s * s * 1.19f)));
}

int Dissipate_WHull::colorIndex() const
{
    if (initialLife <= 0) {
        return 0;
    }
    // Full life maps to entry 24, the red end, and half of the initial life maps to entry 12.
    const int index = static_cast<int>(life / static_cast<float>(initialLife) * 24.0f);
    return std::clamp(index, 0, COLOR_COUNT - 1);
}

void Dissipate_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, 6, colors[colorIndex()]);
}

Massive_WHull::Massive_WHull(int strength, int life, const CollisionShape* gunShape)
    : HullWeapon(static_cast<float>(life), static_cast<float>(strength)),
      baseRadius(strength * 3 / 2)
{
    shape = gunShape;
    for (int& radius : radii) {
        // Starting radii fall between the base radius and half again above it.
        radius = baseRadius + randomInt(baseRadius / 2);
    }
}

void Massive_WHull::draw(BITMAP* dest, int x, int y)
{
    // Each draw nudges every radius by one pixel, held between half and twice the base. The figure
    // turns 5 degrees per draw, with its corners 36 degrees apart.
    for (int& radius : radii) {
        radius += randomInt(2) * 2 - 1;
        if (radius < baseRadius / 2) {
            radius = baseRadius / 2;
        }
        if (radius > 2 * baseRadius) {
            radius = 2 * baseRadius;
        }
    }
    tint.step(130, 50);
    angle = (angle + 5) % DEGREES_IN_CIRCLE;
    int points[CORNERS * 2];
    for (int i = 0; i < CORNERS; ++i) {
        const int a = (angle + 36 * i) % DEGREES_IN_CIRCLE;
        points[2 * i] = static_cast<int>(x + radii[i] * cosTable[a]);
        points[2 * i + 1] = static_cast<int>(y + radii[i] * negSinTable[a]);
    }
    polygon(dest, CORNERS, points, tint.makeColor());
}

Ring_WHull::Ring_WHull(int frames, float strength, const CollisionShape* sparkShape)
    : HullObject(nullptr, static_cast<float>(frames), strength, MAX_PLANE + 1, false, sparkShape,
                 nullptr),
      colors(static_cast<size_t>(std::max(frames + 1, 1))), frames(frames)
{
    // frames + 1 entries run from black to yellow, with at least one entry even for zero or
    // negative frames.
    makeGradient(colors.data(), static_cast<int>(colors.size()), makecol(0, 0, 0),
                 makecol(255, 255, 0));
}

void Ring_WHull::update(float /*dx*/, float /*dy*/, float /*ax*/, float /*ay*/)
{
    life -= 1.0f;
}

void Ring_WHull::onCollide()
{
    // Negative life marks the spark dead on its first contact.
    life = -1.0f;
}

void Ring_WHull::draw(BITMAP* dest, int x, int y)
{
    // Life counts down from frames. With frames 10, the first entry drawn after one update is
    // colors[9], and the spark darkens toward black from there.
    if (life >= 0.0f && life < static_cast<float>(frames)) {
        circlefill(dest, x, y, 3, colors[static_cast<size_t>(life)]);
    }
}
