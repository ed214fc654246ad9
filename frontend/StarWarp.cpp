/*
 * Runs the warp starfield. Each update steers the wandering centre, adds new streaks at the
 * centre's current position, ages the streaks and removes dead ones, and steps the palette. draw
 * projects each streak and picks its colour from the palette by depth. Every star keeps the centre
 * it was born at, so old streaks keep spreading from where the centre used to be.
 */
#include "frontend/StarWarp.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"

#include <algorithm>

namespace {

// A point that has come to the viewer or left the screen at its last projection.
bool ages(StarPoint& point)
{
    // Depth drops by 9 per update, while the screen test uses the projection from the last draw or
    // from birth, made before this step's change.
    point.depth -= StarWarp::DEPTH_STEP;
    return point.depth <= 0 || point.screenX < 1 || point.screenX > SCREEN_WIDTH - 1
           || point.screenY < 1 || point.screenY > SCREEN_HEIGHT - 1;
}

} // namespace

void StarLine::draw(BITMAP* dest, const int* colors, int count)
{
    // Projection divides by depth; ageStars removes any star whose end reaches depth 0, so every
    // star that is drawn has positive depths.
    for (StarPoint& point : points) {
        point.projectX();
        point.projectY();
    }
    const StarPoint& far = points[0];
    // The shade grows with the far end's depth: with 30 colours, depth 550 gives 29 and depth 100
    // gives 100 * 29 / 550 = 5.
    int shade =
        static_cast<int>(static_cast<float>(far.depth) * static_cast<float>(count - 1) / 550.0f);
    shade = std::max(0, std::min(count - 1, shade));
    line(dest, far.screenX, far.screenY, points[1].screenX, points[1].screenY, colors[shade]);
}

StarPalette::StarPalette()
{
    refresh();
}

void StarPalette::step()
{
    bright.step(BRIGHT_MAX, BRIGHT_MIN);
    dark.step(DARK_MAX, DARK_MIN);
    refresh();
}

void StarPalette::refresh()
{
    makeGradient(colors, count, bright.makeColor(), dark.makeColor());
}

StarWarp::StarWarp(StarPalette* palette) : palette(palette)
{
    speed = 25 + randomInt(20);
    targetSpeed = speed;
    centerX = randomInt(SCREEN_WIDTH);
    centerY = randomInt(SCREEN_HEIGHT);
    exactCenterX = static_cast<float>(centerX);
    exactCenterY = static_cast<float>(centerY);
    heading = randomInt(360);
    // Reserved up to the cap, which addStars never exceeds, so adding stars never reallocates.
    stars.reserve(MAX_STARS);
}

void StarWarp::update()
{
    steer();
    addStars();
    ageStars();
    if (palette != nullptr) {
        palette->step();
    }
}

void StarWarp::draw(BITMAP* dest)
{
    if (palette == nullptr) {
        return;
    }
    for (StarLine& star : stars) {
        star.draw(dest, palette->colors, palette->count);
    }
}

void StarWarp::steer()
{
    if (turnTimer > 0) {
        heading = (heading + 15) % 360;
        turnTimer -= 1;
    } else {
        // 345 acts as -15 degrees, so the heading turns back 15 degrees and then forward by
        // randomInt(30); the % 360 keeps it a valid table index.
        heading = (heading + 345 + randomInt(30)) % 360;
        if (randomInt(20) == randomInt(20)) {
            heading = randomInt(360);
        }
    }
    if (randomInt(120) == randomInt(120)) {
        // While the timer runs, the heading turns 15 degrees per update for that many updates.
        turnTimer = 35 + randomInt(30);
    }
    if (centerX < EDGE_MARGIN || centerY < EDGE_MARGIN || centerX > SCREEN_WIDTH - EDGE_MARGIN
        || centerY > playfieldHeight - EDGE_MARGIN) {
        heading = angleBetween(centerX, centerY, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2);
    }
    // The float position keeps the fractions of the 9.3-pixel step that the integer centre would
    // lose.
    exactCenterX += CENTER_SPEED * cosTable[heading];
    exactCenterY += CENTER_SPEED * negSinTable[heading];
    centerX = static_cast<int>(exactCenterX);
    centerY = static_cast<int>(exactCenterY);

    if (randomInt(20) == randomInt(20)) {
        targetSpeed = 5 + randomInt(40);
    }
    // Speed moves by 1 per update toward the target, so changes of speed ramp instead of jumping.
    if (speed < targetSpeed) {
        speed += 1;
    } else if (speed > targetSpeed) {
        speed -= 1;
    }
}

void StarWarp::addStars()
{
    for (int i = 0; i < BIRTHS_PER_STEP && static_cast<int>(stars.size()) < MAX_STARS; ++i) {
        const int angle = randomInt(360);
        StarLine star;
        for (int end = 0; end < 2; ++end) {
            StarPoint& point = star.points[end];
            // Both ends share one offset, so they lie on one ray. With speed 25 and angle 0, the
            // far end projects 25 * 1000 / 550 = 45 pixels right of the centre.
            point.worldX = static_cast<int>(static_cast<float>(speed) * cosTable[angle]);
            point.worldY = static_cast<int>(static_cast<float>(speed) * negSinTable[angle]);
            point.centerX = centerX;
            point.centerY = centerY;
            // Both ends draw the lag, though only the near end uses it.
            const int lag = 4 + randomInt(6);
            // The near end starts lag units closer, so it projects farther out and leads the
            // streak.
            point.depth = end == 0 ? BIRTH_DEPTH : BIRTH_DEPTH - lag;
            point.projectX();
            point.projectY();
        }
        stars.push_back(star);
    }
}

void StarWarp::ageStars()
{
    size_t kept = 0;
    for (size_t i = 0; i < stars.size(); ++i) {
        StarLine& star = stars[i];
        // The near end ages only while the far end lives.
        if (ages(star.points[0]) || ages(star.points[1])) {
            continue;
        }
        if (kept != i) {
            stars[kept] = star;
        }
        ++kept;
    }
    // The surviving stars were moved down in their original order, and resize drops the tail.
    stars.resize(kept);
}
