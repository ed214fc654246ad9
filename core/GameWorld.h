#ifndef ZARN_CORE_GAMEWORLD_H
#define ZARN_CORE_GAMEWORLD_H

// One level being played: the object lists and their row grids, the fixed-rate logic steps in
// which everything moves, fires, collides and dies, and the passes of the play loop.

#include "core/Explosion.h"
#include "core/LevelLink.h"
#include "core/ObjectList.h"

#include <allegro.h>
#include <aldumb.h>

#include <cstddef>
#include <memory>
#include <vector>

class GridCandidates;
class Level;
class PlayerObject;
class RowGrid;

// Held all at once, these four letters switch the cheat keys G, R and L on for the level.
const int CHEAT_CHORD_KEYS[4] = { KEY_I, KEY_D, KEY_K, KEY_Q };

// Results of GameWorld::run.
const int RESULT_WON = 0;
const int RESULT_DIED = 1;
const int RESULT_NO_LEVEL = 2;
const int RESULT_TO_SHOP = 4;

const int WORLD_EXPLOSION_SLOTS = 200;
// Rows of buffer above the playfield; every draw call gets this y offset.
const int WORLD_Y_OFFSET = 500;

// The parts of a pass that need the timer, the keyboard's menus or the screen. run hands in
// the game's own; tests drive passes with theirs.
class PlayHost {
public:
    virtual ~PlayHost() = default;

    // Called while no tick is due; the timer must add one eventually.
    virtual void waitForTick() = 0;
    virtual void drawFrame(const ObjectList& objects, PlayerObject* player) = 0;
    // The Esc menu; true when the player chose to go back to the shop.
    virtual bool runMenu(PlayerObject* player) = 0;
    virtual void pause() = 0;
    // After a won level.
    virtual void levelComplete(PlayerObject* player) = 0;
};

// Told of every hit of the collision passes, in their order, after the hit is dealt with.
class HitListener {
public:
    virtual ~HitListener() = default;
    virtual void onHit(const SpaceObject& p, const SpaceObject& q, int sample, float damageToP,
                       float damageToQ) = 0;
};

class GameWorld {
public:
    // The flag is ignored; the player is not kept. A null level makes run answer 2.
    GameWorld(bool levelFlag, DATAFILE* sounds, PlayerObject* player, Level* level,
              int levelNumber);
    // The same over any level link (not owned).
    GameWorld(bool levelFlag, DATAFILE* sounds, PlayerObject* player, LevelLink& level,
              int levelNumber);
    ~GameWorld();

    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Plays the level to its end: RESULT_WON, RESULT_DIED, RESULT_NO_LEVEL or RESULT_TO_SHOP.
    int run(PlayerObject* player);

    // The pieces of run. beginLevel answers false when there is no playable level; pass
    // answers true when the loop ends; endLevel settles the player and answers the result.
    // pass, logicStep and endLevel belong between a successful beginLevel and endLevel.
    bool beginLevel(PlayerObject* player);
    bool pass(PlayHost& host);
    int endLevel(PlayHost& host);
    void logicStep();

    // A random song of the level folder, or null.
    DUH* loadLevelSong();

    // The world view.
    void draw(const ObjectList& objects, PlayerObject* player);
    void pauseScreen(AL_DUH_PLAYER* musicPlayer);
    void showLevelComplete(PlayerObject* player);

    // While a level runs (between beginLevel and endLevel); empty lists otherwise.
    ObjectList& playerShotList();
    ObjectList& enemyShotList();
    ObjectList& playerEntries();
    ObjectList& enemyList();
    ObjectList& meteorList();

    bool hasBuffer() const { return buffer != nullptr; }
    BITMAP* getBuffer() const { return buffer; }
    int getKills() const { return kills; }
    int getResult() const;
    int getCountdown() const;
    bool isLevelDone() const { return levelDone; }
    int getCameraX() const { return cameraX; }
    ExplosionRing& getExplosions() { return explosions; }
    AL_DUH_PLAYER* getSongPlayer() const { return songPlayer; }
    // Off, every pair of a row goes through the whole collision test, as a check of the
    // quick rejection of pairs whose boxes do not meet (on by default).
    void setQuickReject(bool on) { quickReject = on; }
    // Not owned; null for none.
    void setHitListener(HitListener* listener) { hitListener = listener; }

private:
    struct PlayState;

    void construct(DATAFILE* sounds, LevelLink* level, int levelNumber);

    void shotSubStep();
    void shipSubStep();
    void updateList(ObjectList& list, const ObjectList& targets, ObjectList& spawn,
                    RowGrid& grid);
    // `candidates` are b's.
    void collideGrids(RowGrid& a, RowGrid& b, GridCandidates& candidates, SpaceObject* scorer,
                      int sample, float volume);
    void collideRows(const ObjectList& rowA, const ObjectList& rowB,
                     GridCandidates& gridCandidates, int row, SpaceObject* scorer, int sample,
                     float volume);
    void removeDead(ObjectList& list, ObjectList& spawn, const ObjectList& targets,
                    RowGrid& grid, PlayerObject* scorer);
    // Deletes the newest objects of the list beyond the first `keep` (taking them out of the
    // grid, when they stand in one) and says so once a level.
    void dropNewest(ObjectList& list, std::size_t keep, RowGrid* grid);
    void keepLeftovers(ObjectList& list);
    static void appendAll(ObjectList& destination, const ObjectList& source);
    static void clearCollidedAll(ObjectList& list);
    // drawOrder: the objects by plane, each plane in list order, from planeStarts[plane].
    void sortByPlane(const ObjectList& objects);
    void readCheatKeys();
    void waitForNextTick(PlayHost& host);
    void discardPlay();

    bool levelFlag = false;
    int introCounter = 0;
    bool levelDone = false;
    LevelLink* level = nullptr;
    std::unique_ptr<GameLevelLink> gameLevel;
    ExplosionRing explosions{ WORLD_EXPLOSION_SLOTS };
    BITMAP* buffer = nullptr;
    BITMAP* radar = nullptr;
    DATAFILE* sounds = nullptr;
    int levelNumber = 0;
    int cameraX = 0;
    int pulseColors[40] = {};
    int pulseIndex = 0;
    int kills = 0;
    DUH* song = nullptr;
    AL_DUH_PLAYER* songPlayer = nullptr;
    ObjectList leftovers;
    ObjectList drawOrder;
    std::vector<int> objectPlanes;
    std::vector<std::size_t> planeStarts;
    std::vector<std::size_t> planeFill;
    bool quickReject = true;
    HitListener* hitListener = nullptr;

    std::unique_ptr<PlayState> play;
};

#endif
