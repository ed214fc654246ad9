#ifndef ZARN_CORE_WORLDSIMULATION_H
#define ZARN_CORE_WORLDSIMULATION_H

// What a level does between two frames: the object lists and their row grids, and the logic
// step in which everything moves, fires, collides and dies.

#include "core/Explosion.h"
#include "core/ObjectList.h"
#include "core/RowCandidates.h"
#include "core/RowGrid.h"

#include <allegro.h>

#include <cstddef>

class LevelLink;
class PlayerObject;

const int WORLD_EXPLOSION_SLOTS = 200;

// Told of every hit of the collision passes, in their order, after the hit is dealt with.
class HitListener {
public:
    virtual ~HitListener() = default;
    virtual void onHit(const SpaceObject& p, const SpaceObject& q, int sample, float damageToP,
                       float damageToQ) = 0;
};

class WorldSimulation {
public:
    // Shots move and collide this many times a logic step, the ships once.
    static constexpr int SHOT_SUB_STEPS = 8;

    // The sound datafile is not owned.
    explicit WorldSimulation(DATAFILE* sounds);
    // Deletes the leftovers and the explosions.
    ~WorldSimulation();

    WorldSimulation(const WorldSimulation&) = delete;
    WorldSimulation& operator=(const WorldSimulation&) = delete;

    // A level starts: the player (main's; may be null) is entry 0 of the player list and the
    // scorer. Neither is owned; both stay until the next begin.
    void begin(LevelLink& level, PlayerObject* player);
    // A logic step between the loop's end and death tests: the level step, the explosions,
    // eight shot sub-steps and the ship sub-step.
    void step();
    // The player stops updating, colliding and scoring; main still owns it.
    void losePlayer();
    // The objects still in the lists are kept until the simulation goes.
    void keepLeftovers();

    ObjectList& playerShotList() { return playerShots; }
    ObjectList& enemyShotList() { return enemyShots; }
    ObjectList& playerEntries() { return playerList; }
    ObjectList& enemyList() { return enemies; }
    ObjectList& meteorList() { return meteors; }

    int getKills() const { return kills; }
    ExplosionRing& getExplosions() { return explosions; }
    // Off, every pair of a row goes through the whole collision test, as a check of the
    // quick rejection of pairs whose boxes do not meet (on by default).
    void setQuickReject(bool on) { quickReject = on; }
    // Not owned; null for none.
    void setHitListener(HitListener* listener) { hitListener = listener; }

private:
    void shotSubStep();
    void shipSubStep();
    void updateList(ObjectList& list, const ObjectList& targets, ObjectList& shots, RowGrid& grid);
    // `candidates` are b's.
    void collideGrids(RowGrid& a, RowGrid& b, GridCandidates& candidates, SpaceObject* scorer,
                      int sample, float volume);
    void collideRows(const ObjectList& rowA, const ObjectList& rowB, GridCandidates& gridCandidates,
                     int row, SpaceObject* scorer, int sample, float volume);
    void removeDead(ObjectList& list, ObjectList& shots, const ObjectList& targets, RowGrid& grid,
                    PlayerObject* scorer);
    // Deletes the newest objects of the list beyond the first `keep` (taking them out of the
    // grid, when they stand in one) and says so once a level.
    void dropNewest(ObjectList& list, std::size_t keep, RowGrid* grid);
    // Says once a level that a list is full.
    void sayShotCap();
    void keepLeftovers(ObjectList& list);
    static void appendAll(ObjectList& destination, const ObjectList& source);
    static void clearCollidedAll(ObjectList& list);

    DATAFILE* sounds = nullptr;
    LevelLink* level = nullptr;
    ExplosionRing explosions{ WORLD_EXPLOSION_SLOTS };
    int kills = 0;
    ObjectList leftovers;
    bool quickReject = true;
    bool shotCapSaid = false;
    HitListener* hitListener = nullptr;

    ObjectList playerShots;
    ObjectList enemyShots;
    ObjectList playerList; // entry 0 is the scorer; null once the player has died
    ObjectList enemies;
    ObjectList meteors;
    RowGrid playerShotGrid;
    RowGrid enemyShotGrid;
    RowGrid playerGrid;
    RowGrid enemyGrid;
    RowGrid meteorGrid;

    PlayerObject* player = nullptr; // main's; never deleted here
    PlayerObject* scorer = nullptr; // the player while it lives

    // Scratch lists, kept to spare the steps their allocations.
    // What updates and deaths hand on: ownSpawn joins the walked list, otherSpawn the side's
    // shot list.
    ObjectList ownSpawn;
    ObjectList otherSpawn;
    ObjectList drops;
    ObjectList shipTargets;
    // The candidates of the second grids of the collision passes, kept across passes.
    GridCandidates playerCandidates{ playerGrid };
    GridCandidates enemyCandidates{ enemyGrid };
    GridCandidates meteorCandidates{ meteorGrid };
};

#endif
