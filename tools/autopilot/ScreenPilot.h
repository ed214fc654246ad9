#ifndef ZARN_TOOLS_AUTOPILOT_SCREENPILOT_H
#define ZARN_TOOLS_AUTOPILOT_SCREENPILOT_H

// The reference player the new player is measured against: it knows nothing of the world's
// objects and reads only the pixels of the frame the game's own view draws. Warm colours are
// threats, dodged; anything else drawn above it is a target, flown under; fire is held. It
// finds its own ship by its picture, as a program reading screenshots would, and decides
// with the same search for keys as the pilot, so the two differ in what they see only.

#include "tools/autopilot/Pilot.h"

#include "core/Globals.h"

#include <allegro.h>

#include <vector>

class PlayerObject;

class ScreenPilot {
public:
    static constexpr int CELL = EyeCells::SIZE;
    static constexpr int COLUMNS = SCREEN_WIDTH / CELL;
    static constexpr int ROWS = SCREEN_HEIGHT / CELL;

    // A patch of touching cells of one shade, in window pixels.
    struct Blob {
        float x = 0.0f;
        float y = 0.0f;
        float halfW = 0.0f;
        float halfH = 0.0f;
        bool warm = false;
    };

    // The limits of its decisions: a new player's looks and reactions, exact eyes.
    static PilotLimits limits();

    explicit ScreenPilot(unsigned seed);

    // Whether the next look takes a frame: the caller draws one only then.
    bool looksNext() const { return pilot.looksNext(); }
    // One tick: the window of the frame in buffer (its top left at cameraX, top), and where
    // the ship is drawn in the window. Without a frame the tick passes unseen.
    void look(BITMAP* buffer, int cameraX, int top, const PlayerObject& player);
    Pilot::Keys decide() { return pilot.decide(); }

    // The patches of the window outside the display's own panels and the ship.
    static void findBlobs(BITMAP* buffer, int left, int top, float shipX, float shipY,
                          float shipHalfW, float shipHalfH, std::vector<Blob>& blobs);

    const std::vector<Blob>& blobs() const { return seenNow; }

private:
    Pilot pilot;
    std::vector<Blob> seenNow;
    std::vector<Blob> seenBefore;
    int lookTick = 0;
    int tick = 0;
    Pilot::Scene scene;
};

#endif
