#ifndef ZARN_CORE_GAMEWORLDVIEW_H
#define ZARN_CORE_GAMEWORLDVIEW_H

// The sums of the world view that need no screen: where the camera may stand and what a won
// level pays.

const int VIEW_WIDTH = 640;
const int VIEW_HEIGHT = 480;
// Frames of the opening banner at the start of a level.
const int BANNER_FRAMES = 120;
// Printed at the top of the playfield and under the opening banner.
const char* const SITE_TEXT = "Zarn - hold the line";

// The left edge of the view kept within a playfield of the given width; never below 0, even
// on a playfield narrower than the view.
int clampCamera(int cameraX, int width);

// The bonus of the level-complete screen: 420 per kill, times 1.5 / difficulty but at least
// 0.8. A difficulty below 1 counts as 1; the sum saturates at the largest int.
int levelBonus(int kills, int difficulty);

#endif
