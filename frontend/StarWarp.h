#ifndef ZARN_FRONTEND_STARWARP_H
#define ZARN_FRONTEND_STARWARP_H

// The warp starfield behind the credits: streaks stream out of a centre that wanders over
// the screen, coloured from near-bright to far-dark by two slowly drifting colours.

#include "core/WanderColor.h"

#include <allegro.h>

#include <vector>

// One end of a streak: an offset from the warp centre that projects 1:1 at depth 1000.
struct StarPoint {
    int worldX = 0;
    int worldY = 0;
    int screenX = 0;
    int screenY = 0;
    int centerX = 0; // the warp centre when the star was born
    int centerY = 0;
    int depth = 0;

    // Only while depth > 0.
    void projectX() { screenX = worldX * 1000 / depth + centerX; }
    void projectY() { screenY = worldY * 1000 / depth + centerY; }
};

// Two points on one ray: the far end first, the near end (which runs ahead) second.
struct StarLine {
    StarPoint points[2];

    // Projects both ends and draws the streak in the colour of the far end's depth.
    void draw(BITMAP* dest, const int* colors, int count);
};

// Near stars take the bright colour, far ones the dark.
struct StarPalette {
    static constexpr int COUNT = 30;
    static constexpr int BRIGHT_MAX = 255;
    static constexpr int BRIGHT_MIN = 180;
    static constexpr int DARK_MAX = 115;
    static constexpr int DARK_MIN = 30;

    StarPalette();
    // Steps both colours and rebuilds the gradient.
    void step();
    void refresh();

    int colors[COUNT] = {};
    int count = COUNT;
    WanderColor bright;
    WanderColor dark;
};

struct StarWarp {
    static constexpr int MAX_STARS = 2000;
    static constexpr int BIRTHS_PER_STEP = 60;
    static constexpr int BIRTH_DEPTH = 550;
    static constexpr int DEPTH_STEP = 9;
    static constexpr int EDGE_MARGIN = 20;
    static constexpr double CENTER_SPEED = 9.3;

    // A random centre, heading and speed and no stars yet; the palette is not owned.
    explicit StarWarp(StarPalette* palette);

    void update();
    void draw(BITMAP* dest);

    int speed = 0;
    int targetSpeed = 0;
    int centerX = 0;
    int centerY = 0;
    int heading = 0;
    int turnTimer = 0;
    float exactCenterX = 0.0f;
    float exactCenterY = 0.0f;
    StarPalette* palette = nullptr;
    std::vector<StarLine> stars;

private:
    void steer();
    void addStars();
    void ageStars();
};

#endif
