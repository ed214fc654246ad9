#ifndef ZARN_TOOLS_AUTOPILOT_PILOT_H
#define ZARN_TOOLS_AUTOPILOT_PILOT_H

// A player for level authors: it looks at the world, tries every way the keys can steer for
// a short while ahead, and takes the one that meets no shot, ship or rock, ending nearest to
// where it wants to be: under the nearest enemy, or on a power-up. Fire is held. Its limits
// say how much of the world it sees and how quickly it reacts: a new player's, or an expert's
// that sees every object of the playfield at once.

#include "core/ObjectList.h"

#include <allegro.h>

#include <array>
#include <random>
#include <utility>
#include <vector>

class PlayerObject;
class SpaceObject;

struct PilotLimits {
    // Sees the window (the camera's view) and, outside it, only the radar's dots: where
    // something is, not what it is or how fast it flies.
    bool windowOnly = false;
    // Acts on what it saw this many ticks earlier, each object carried on at the speed it
    // seemed to have then.
    int reactionTicks = 0;
    // Changes its keys at most this often.
    int keyTicks = 1;
    int lookahead = 14;
    // Sees each position up to this many pixels off, at random.
    int misjudgePixels = 0;
};

// Everything at once, at once: the ceiling of what the levels allow.
PilotLimits expertLimits();
// A new player's eyes and reflexes: the default for the report and its marks.
PilotLimits newPlayerLimits();

class Pilot {
public:
    // The longest look-ahead a pilot may have.
    static constexpr int MAX_LOOKAHEAD = 14;
    // Where the pilot likes to fly: this far above the bottom of the playfield.
    static constexpr int HOME_ROWS_ABOVE_BOTTOM = 50;

    // The keys chosen for the next tick.
    struct Keys {
        int x = 0; // -1 left, 1 right
        int y = 0; // -1 up, 1 down
    };

    // What would hit the ship, as the pilot sees it.
    struct Body {
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        float halfW = 0.0f;
        float halfH = 0.0f;
    };

    // The seed drives the misjudged positions only, never the game's own draws.
    explicit Pilot(const PilotLimits& limits, unsigned seed = 1);
    ~Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    // What the world shows after a step, the view's left edge at cameraX; enemies carries
    // the power-ups too.
    void look(const PlayerObject& player, const ObjectList& enemyShots, const ObjectList& enemies,
              const ObjectList& meteors, int cameraX);
    // The keys for the next tick, from what it saw reactionTicks looks ago.
    Keys decide();

    // Presses those keys and the fire key of the player (Allegro's key state).
    static void press(const PlayerObject& player, Keys keys);
    static void releaseAll(const PlayerObject& player);

    // Danger of holding the keys for `hold` ticks from the ship's state: 0 when nothing
    // meets it within the look-ahead (at most MAX_LOOKAHEAD ticks), more the sooner
    // something does. Also answers where the ship ends.
    static float danger(const Body& ship, Keys keys, int hold, int lookahead,
                        const std::vector<Body>& threats, float& endX, float& endY);

    // Whether any of the object shows in the view whose left edge is cameraX.
    static bool inWindow(const SpaceObject& object, int cameraX);

    // Where the radar shows something, in playfield pixels.
    struct Dot {
        float x = 0.0f;
        float y = 0.0f;
        bool powerUp = false;
    };
    // The dots the radar draws for the objects outside the view, one for each patch of
    // touching pixels of one colour, as an eye would tell them apart.
    const std::vector<Dot>& radarDots() const { return dots; }

private:
    enum class Kind { THREAT, SHIP, BOSS, POWER_UP };
    struct Seen {
        Body body;
        Kind kind = Kind::THREAT;
    };
    // One look at the world.
    struct Glance {
        std::vector<Seen> seen;
        std::vector<Dot> dots;
        Body ship;
    };

    void see(const SpaceObject& object, Kind kind, float shrink, Glance& glance);
    void readRadar(const ObjectList* const* lists, int count, int cameraX);
    float misjudged();

    PilotLimits limits;
    std::mt19937 random;
    // Looks of the last reactionTicks + 1 ticks, the newest at `newest`.
    std::vector<Glance> glances;
    int newest = -1;
    int looks = 0;
    // Where every object was at the last look, sorted by address: how fast it flies,
    // whatever its move does.
    std::vector<std::pair<const SpaceObject*, std::pair<int, int>>> lastSeen;
    std::vector<std::pair<const SpaceObject*, std::pair<int, int>>> seenNow;
    BITMAP* radar = nullptr;
    std::vector<unsigned char> marked;
    std::vector<int> patch;
    std::vector<Dot> dots;
    std::vector<Body> threats;
    Keys previous;
    int heldFor = 0;
};

#endif
