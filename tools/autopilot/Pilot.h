#ifndef ZARN_TOOLS_AUTOPILOT_PILOT_H
#define ZARN_TOOLS_AUTOPILOT_PILOT_H

// A player for level authors: it looks at the world, tries every way the keys can steer for
// a short while ahead, and takes the one that meets no shot, ship or rock, ending nearest to
// where it wants to be: under the nearest enemy above it, or on a power-up. Fire is held. Its
// limits say how much of the world it sees and how well: a new player's, who knows only what
// the window draws, or an expert's that sees every object of the playfield at once.

#include "core/ObjectList.h"

#include <allegro.h>

#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

class PlayerObject;
class SpaceObject;

// The game's logic ticks a second, one every 40 ms.
const int PILOT_TICKS_PER_SECOND = 25;

struct PilotLimits {
    // Sees the window (the camera's view) and, outside it, only the radar's dots: where
    // something is, not what it is or how fast it flies.
    bool windowOnly = false;
    // Looks at the world this many times in the 25 ticks of a second, and decides only on
    // a look: every speed it knows comes from the places its looks saw.
    int looksPerSecond = PILOT_TICKS_PER_SECOND;
    // Acts on a look once it is this many ticks old, each object carried on at the speed
    // it seemed to have then.
    int reactionTicks = 0;
    // Changes its keys at most this often.
    int keyTicks = 1;
    int lookahead = 14;
    // Sees each position, its own ship's too, up to this many pixels off, at random.
    int misjudgePixels = 0;
    // Knows which objects can touch the ship: not the translucent, nor the dead that are
    // still drawn. Without it, whatever is drawn may hit.
    bool knowsWhatCollides = true;
    // Knows what a power-up gives and goes for it; without it, one drawn in warm colours (a
    // coin, a repair) is taken for a shot, and any other is flown under as a ship is.
    bool knowsPowerUps = true;
    // Knows how the game answers the keys; without it the pilot learns that from how its
    // ship is seen to fly.
    bool knowsSteering = true;
    // Knows each thing only by how it is drawn: one mostly in warm colours, cut into the eye's
    // cells, is a threat, dodged; anything else, ship, rock or power-up, is something to fly
    // under, never dodged.
    bool judgesByLook = false;
    // Seeing the window only, reads the radar's dots for what lies outside it.
    bool readsRadar = true;
    // Sees nothing behind the display's panels (the radar, the gun labels, the bars, the money).
    bool panelsHide = false;
    // Sees its own shots among what is drawn, and tells them only by their flight up.
    bool seesOwnShots = false;
    // Reads nothing but the pixels of the frame the game's view draws: the reference player
    // (ScreenPilot), whose other limits are its own.
    bool readsScreen = false;
};

// Everything at once, at once: the ceiling of what the levels allow.
PilotLimits expertLimits();
// A new player's eyes and reflexes: the default for the report and its marks.
PilotLimits newPlayerLimits();

// The display's own panels around the window's edges, in window pixels: what is drawn
// behind them is hard to tell from them.
struct ViewPanels {
    static constexpr int TOP_ROWS = 28;
    static constexpr int BOTTOM_ROWS = 16;
    static constexpr int LEFT_COLUMNS = 12;
    static constexpr int RIGHT_COLUMNS = 27;
    // The radar's corner, past the top left.
    static constexpr int RADAR_RIGHT = 101;
    static constexpr int RADAR_BOTTOM = 81;
};

// How an eye cuts a picture: into cells this many pixels on a side, a cell of a shade when it
// holds this many pixels of it or more (fewer are a star or a spark).
struct EyeCells {
    static constexpr int SIZE = 8;
    static constexpr int WARM_PIXELS = 3;
    static constexpr int LIT_PIXELS = 5;
};

class Pilot {
public:
    // The longest look-ahead a pilot may have.
    static constexpr int MAX_LOOKAHEAD = 14;
    // Where the pilot likes to fly: this far above the bottom of the playfield.
    static constexpr int HOME_ROWS_ABOVE_BOTTOM = 50;
    // Its own ship's picture has empty corners: it is dodged with a box this much of its size.
    static constexpr float OWN_SHIP_SHRINK = 0.7f;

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

    // How the ship answers a key held on one axis: its speed grows by `step` a tick up to
    // `top`, and falls by `step` a tick to a stop when no key is held. The game's own answer
    // is steered by the game's own rule, its step and top what that rule comes to.
    struct Steering {
        float step = 0.0f;
        float top = 0.0f;
        bool game = false;
    };
    // The game's own answer, which only the expert knows.
    static Steering gameSteering();

    // A threat is dodged, a ship dodged and flown under, a power-up fetched, and a sight
    // flown under as a ship is but not dodged.
    enum class Kind { THREAT, SHIP, POWER_UP, SIGHT };
    struct Seen {
        Body body;
        Kind kind = Kind::THREAT;
    };
    // Where the radar shows something, in playfield pixels.
    struct Dot {
        float x = 0.0f;
        float y = 0.0f;
        bool powerUp = false;
    };
    // What the pilot acts on: one look, everything carried on to the present.
    struct Scene {
        Body ship;
        std::vector<Seen> seen;
        std::vector<Dot> dots;
    };
    struct Goal {
        float x = 0.0f;
        float y = 0.0f;
    };

    // The seed drives the misjudged positions only, never the game's own draws.
    explicit Pilot(const PilotLimits& limits, unsigned seed = 1);
    ~Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    // What the world shows after a step, the view's left edge at cameraX; enemies carries
    // the power-ups too. Called every tick; the pilot takes a look only as often as its
    // limits allow.
    void look(const PlayerObject& player, const ObjectList& enemyShots, const ObjectList& enemies,
              const ObjectList& meteors, int cameraX, const ObjectList* playerShots = nullptr);
    // Whether the next call of look or lookAt takes a look.
    bool looksNext() const;
    // For a pilot whose eyes are elsewhere: the scene as it saw it, each speed its own
    // judgement. Called every tick, as look is.
    void lookAt(const Scene& seenNow);
    // The keys for the next tick, from the newest look that is reactionTicks old.
    Keys decide();

    // Where it wants to be: under the nearest ship above it, a power-up before that, or
    // else towards the nearest dot of the radar above it; home when nothing shows.
    static Goal chooseGoal(const Scene& scene);
    // The keys whose flight meets the least of the threats and ends nearest the goal, the
    // ship steered as the pilot believes it answers.
    Keys searchKeys(const Body& ship, Goal goal, const std::vector<Body>& threats) const;

    // Presses those keys and the fire key of the player (Allegro's key state).
    static void press(const PlayerObject& player, Keys keys);
    static void releaseAll(const PlayerObject& player);

    // Danger of holding the keys for `hold` ticks from the ship's state, steered as
    // `steering` says: 0 when nothing meets it within the look-ahead (at most MAX_LOOKAHEAD
    // ticks), more the sooner something does. Also answers where the ship ends.
    static float danger(const Body& ship, Keys keys, int hold, int lookahead,
                        const Steering& steering, const std::vector<Body>& threats, float& endX,
                        float& endY);

    // Red to yellow, bright and strong: the colours of shots and fire.
    static bool warmColour(int r, int g, int b);
    // What an eye makes of one pixel.
    enum class Shade : unsigned char { DARK, WARM, LIT };
    static Shade shadeOf(int r, int g, int b);
    // Whether the picture, cut into the eye's cells, has warm cells and no more other ones.
    static bool warmInPatches(BITMAP* picture);
    // Whether most of what a picture draws is red, orange or yellow: shots and fire.
    static bool looksWarm(BITMAP* picture);

    // Whether any of the object shows in the view whose left edge is cameraX.
    static bool inWindow(const SpaceObject& object, int cameraX);
    // The same, outside the display's panels.
    static bool inSight(const SpaceObject& object, int cameraX);
    // Faster than this up the window is the pilot's own fire.
    static constexpr float OWN_SHOT_SPEED = 4.0f;

    // The dots the radar draws for the objects outside the view, one for each patch of
    // touching pixels of one colour, as an eye would tell them apart.
    const std::vector<Dot>& radarDots() const { return dots; }
    // The scene of the newest look, as the pilot would act on it now.
    Scene newestScene() const;
    int looksTaken() const { return looks; }
    // How the pilot believes its ship answers the keys, now.
    const Steering& steering() const { return believed; }

private:
    // One look at the world.
    struct Glance {
        std::vector<Seen> seen;
        std::vector<Dot> dots;
        Body ship;
        int tick = 0;
    };
    // Where an object was seen (misjudged) at one look, by its serial number.
    struct Sighting {
        std::uint64_t object = 0;
        float x = 0.0f;
        float y = 0.0f;
    };
    struct Places {
        std::vector<Sighting> sightings;
        int tick = 0;
    };

    void takeLook(const PlayerObject& player, const ObjectList& enemyShots,
                  const ObjectList& enemies, const ObjectList& meteors, int cameraX,
                  const ObjectList* playerShots);
    bool visible(const SpaceObject& object, int cameraX) const;
    void see(const SpaceObject& object, Kind kind, float shrink, Glance& glance);
    // Speed from the oldest of the kept looks that saw the object.
    bool judgeSpeed(std::uint64_t object, float x, float y, float& vx, float& vy) const;
    void learnSteering(const Body& ship);
    void noteKeys(Keys keys);
    void readRadar(const ObjectList* const* lists, int count, int cameraX);
    float misjudged();
    bool warm(BITMAP* picture);
    void sceneOf(const Glance& glance, int now, Scene& scene) const;

    PilotLimits limits;
    std::mt19937 random;
    int tick = 0;
    int looks = 0;
    // Looks of the last reactionTicks ticks and one more, the newest at `newest`.
    std::vector<Glance> glances;
    int newest = -1;
    // The tick of the look the keys were last chosen on.
    int decidedOn = -1;
    // The places of the last few looks, for speeds; the oldest first.
    std::vector<Places> places;
    Places placesNow;
    // What the pilot watches on one axis of its own ship to learn how it answers the keys.
    struct AxisWatch {
        int key = 0;
        // When the key went down, the ship at rest before it, and where it was seen then.
        int pressTick = -1;
        bool fromRest = false;
        float pressPlace = 0.0f;
        // A look after the ship has had time to reach its top speed, to time it from.
        int cruiseTick = -1;
        float cruisePlace = 0.0f;
    };
    AxisWatch axes[2];
    Body lastShip;
    Steering believed;
    // The pictures seen so far and whether each looked warm, sorted by address.
    std::vector<std::pair<BITMAP*, bool>> warmth;
    BITMAP* radar = nullptr;
    std::vector<unsigned char> marked;
    std::vector<int> patch;
    std::vector<Dot> dots;
    Scene scene;
    std::vector<Body> threats;
    Keys previous;
    int heldFor = 0;
};

#endif
