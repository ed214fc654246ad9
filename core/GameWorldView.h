#ifndef ZARN_CORE_GAMEWORLDVIEW_H
#define ZARN_CORE_GAMEWORLDVIEW_H

// The drawing side of the world: one frame of the playfield with its HUD, radar and opening
// banner, the pause screen and the screen after a won level; and where the camera may stand,
// a sum of the view that needs no screen.

#include "core/Globals.h"
#include "core/ObjectList.h"

#include <allegro.h>
#include <aldumb.h>

#include <cstddef>
#include <vector>

class ExplosionRing;
class LevelLink;
class PlayerObject;
struct LevelRewards;

// The view is the whole screen.
const int VIEW_WIDTH = SCREEN_WIDTH;
const int VIEW_HEIGHT = SCREEN_HEIGHT;
// The radar in the view's top left corner, the whole playfield scaled down.
const int RADAR_W = 100;
const int RADAR_H = 80;
// Frames of the opening banner at the start of a level.
const int BANNER_FRAMES = 120;
// Printed at the top of the playfield and under the opening banner.
const char* const SITE_TEXT = "Zarn - hold the line";

// The left edge of the view kept within a playfield of the given width; never below 0, even
// on a playfield narrower than the view.
int clampCamera(int cameraX, int width);

class GameWorldView {
public:
    // Draws the explosions of the ring, which is not owned.
    explicit GameWorldView(ExplosionRing& explosions);
    ~GameWorldView();

    GameWorldView(const GameWorldView&) = delete;
    GameWorldView& operator=(const GameWorldView&) = delete;

    // The buffer, the camera and the radar for the level (not owned) of the given number. False,
    // with the message printed, when there is no memory for the buffer: nothing is drawn then.
    bool open(LevelLink* level, int levelNumber);

    // One frame of the objects, in list order within each plane; player may be null.
    void draw(const ObjectList& objects, PlayerObject* player);
    void pauseScreen(AL_DUH_PLAYER* musicPlayer);
    // The kills, the bonus and the money after a won level, the rewards already paid; the
    // cycle shows the advertisement once the win is saved.
    void showLevelComplete(const PlayerObject* player, const LevelRewards& rewards);

    bool hasBuffer() const { return buffer != nullptr; }
    BITMAP* getBuffer() const { return buffer; }
    // Kept on the playfield by the next draw.
    int getCameraX() const { return cameraX; }
    void setCameraX(int x) { cameraX = x; }

private:
    // drawOrder: the objects by plane, each plane in list order, from planeStarts[plane].
    void sortByPlane(const ObjectList& objects);

    ExplosionRing& explosions;
    LevelLink* level = nullptr;
    int levelNumber = 0;
    int introCounter = 0;
    BITMAP* buffer = nullptr;
    BITMAP* radar = nullptr;
    int cameraX = 0;
    int pulseColors[40] = {};
    int pulseIndex = 0;
    ObjectList drawOrder;
    std::vector<int> objectPlanes;
    std::vector<std::size_t> planeStarts;
    std::vector<std::size_t> planeFill;
};

#endif
