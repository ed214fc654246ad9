/*
 * Draws beam-like shots as translucent columns centred on the shot. The base class builds a
 * rectangle shape that it owns, paints edge lines and a core, and then calls drawRipple while
 * still in translucent mode. The beam subclass adds a travelling dot pattern, while the blade only
 * chooses yellow colours.
 */
#include "weapons/bodies/ShotBodiesBeam.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"

#include <cstdlib>

BeamColumnHull::BeamColumnHull(float life, float strength, int width, int height)
    : HullWeapon(life, strength), width(width), height(height),
      ownShape(std::make_unique<CollisionShape>())
{
    plane = MAX_PLANE;
    // The box spans 0..width by 0..height with its centre at half of each, so it lines up with the
    // column drawn around (x, y).
    ownShape->setCenterX(width / 2);
    ownShape->setCenterY(height / 2);
    ownShape->setCellSize(width / 2);
    ownShape->addBox(new CollisionBox(0, 0, width, height));
    ownShape->computeBounds();
    shape = ownShape.get();
}

BeamColumnHull::~BeamColumnHull()
{
    // The shape pointer is cleared before the owned shape is freed, so the base class never keeps
    // the address of a deleted shape.
    shape = nullptr;
}

void BeamColumnHull::drawRipple(BITMAP* /*dest*/, int /*x*/, int /*y*/)
{}

void BeamColumnHull::draw(BITMAP* dest, int x, int y)
{
    const int hw = width / 2;
    const int hh = height / 2;
    const int left = x - hw;
    const int right = x + hw;
    const int top = y - hh;
    const int bottom = y + hh;

    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    // Up to five line pairs step inward from both edges using colors[0..4], and the guard stops
    // them at the centre of a narrow beam. For example, width 6 draws three pairs and then a
    // single core line.
    for (int i = 0; i < EDGE_LINES && left + i < x; ++i) {
        line(dest, left + i, top, left + i, bottom, colors[i]);
        line(dest, right - i, top, right - i, bottom, colors[i]);
    }
    if (left + EDGE_LINES < x) {
        rectfill(dest, left + EDGE_LINES, top, right - EDGE_LINES, bottom, colors[CORE_COLOR]);
    } else {
        line(dest, x, top, x, bottom, colors[CORE_COLOR]);
    }
    drawRipple(dest, x, y);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

Beam_WHull::Beam_WHull(float damage, int width, int height, int phase)
    : BeamColumnHull(damage, damage, width, height), phase(phase)
{
    // The hue scales with damage, and the gradient runs from 40% brightness to full brightness.
    const float hue = damage * 70.0f;
    makeGradient(colors, 6, hsvColor(hue, 1.0f, 0.4f), hsvColor(hue, 1.0f, 1.0f));
}

void Beam_WHull::drawRipple(BITMAP* dest, int x, int y)
{
    if (strength < 3.0f) {
        return;
    }
    int index = 1;
    int direction = 1;
    for (int i = -(height / 2); i < height / 2; ++i) {
        // 3240 is nine full turns, which keeps the angle positive for rows down to -810. Dots
        // appear only at angles 90..270, so the pattern slides as phase changes, and the colour
        // index bounces between 1 and 5 at every tenth row.
        int a = (phase + 4 * i + 3240) % DEGREES_IN_CIRCLE;
        if (a < 0) {
            a += DEGREES_IN_CIRCLE;
        }
        if (std::abs(i) % 10 == 0) {
            index += direction;
            if (index == 5) {
                direction = -1;
            }
            if (index == 1) {
                direction = 1;
            }
        }
        if (a >= 90 && a <= 270 && width / 2 > 3) {
            const int dotX = static_cast<int>(x - negSinDeg(a) * width * 0.5f);
            circlefill(dest, dotX, y - i, 1, colors[index]);
        }
    }
}

Saber_WHull::Saber_WHull(float damage, int width, int height)
    : BeamColumnHull(1.0f, damage, width, height)
{
    makeGradient(colors, 6, makecol(210, 210, 0), makecol(250, 250, 0));
}
