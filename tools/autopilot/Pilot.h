#ifndef ZARN_TOOLS_AUTOPILOT_PILOT_H
#define ZARN_TOOLS_AUTOPILOT_PILOT_H

// A player for level authors: each tick it reads the world, tries every way the keys can
// steer for a short while ahead, and takes the one that meets no shot, ship or rock, ending
// nearest to where it wants to be: under the nearest enemy, or on a power-up. Fire is held.

#include "core/ObjectList.h"

#include <unordered_map>
#include <vector>

class PlayerObject;
class SpaceObject;

class Pilot {
public:
    // Ticks looked ahead for each way of steering.
    static constexpr int LOOKAHEAD = 14;
    // Where the pilot likes to fly: this far above the bottom of the playfield.
    static constexpr int HOME_ROWS_ABOVE_BOTTOM = 50;

    // The keys chosen for the next tick.
    struct Keys {
        int x = 0; // -1 left, 1 right
        int y = 0; // -1 up, 1 down
    };

    // Reads the world's lists and answers the keys; enemies carries the power-ups too.
    Keys decide(const PlayerObject& player, const ObjectList& enemyShots, const ObjectList& enemies,
                const ObjectList& meteors);
    // Presses those keys and the fire key of the player (Allegro's key state).
    static void press(const PlayerObject& player, Keys keys);
    static void releaseAll(const PlayerObject& player);

    // What would hit the ship, as the pilot sees it.
    struct Body {
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        float halfW = 0.0f;
        float halfH = 0.0f;
    };
    // Danger of holding the keys for `hold` ticks from the ship's state: 0 when nothing
    // meets it within the look-ahead, more the sooner something does. Also answers where the
    // ship ends.
    static float danger(const Body& ship, Keys keys, int hold, const std::vector<Body>& threats,
                        float& endX, float& endY);

private:
    Body bodyOf(const SpaceObject& object, float shrink);

    // Where every object was a tick ago: how fast it flies, whatever its move does.
    std::unordered_map<const SpaceObject*, std::pair<int, int>> lastSeen;
    std::unordered_map<const SpaceObject*, std::pair<int, int>> seenNow;
    std::vector<Body> threats;
    Keys previous;
};

#endif
