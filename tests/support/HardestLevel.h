#ifndef ZARN_TESTS_SUPPORT_HARDESTLEVEL_H
#define ZARN_TESTS_SUPPORT_HARDESTLEVEL_H

// The game's hardest level, the last of the pak, played headless at difficulty 5 by a pilot
// that holds fire, sweeps from edge to edge and cannot die. Shared by the collision test and
// the whole-level benchmark; both run from the project root, where data/ is.

#include "core/GameWorld.h"
#include "tests/support/PacedLevel.h"

#include <memory>
#include <string>

class Level;
class PlayerObject;
class SpiderBaseTable;

namespace hardestLevel {

// The graphics and sound datafiles as the game opens them (unless they are open already),
// for as long as this lives.
class GameData {
public:
    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    bool isLoaded() const { return loaded; }
    SpiderBaseTable* spiderBases() const { return bases.get(); }

private:
    bool loaded = false;
    bool ownsGraphics = false;
    bool ownsSound = false;
    std::unique_ptr<SpiderBaseTable> bases;
};

enum class Arms {
    // The dearest gun of each bay at full power.
    DEAREST,
    // Every gun of the shop at full power, each bay stepping to its next gun every
    // GUN_CHANGE_PASSES, and the three special weapons in turn.
    EVERY_GUN,
};

class Run {
public:
    static constexpr int GUN_CHANGE_PASSES = 40;
    static constexpr int SPECIAL_PASSES = 500;

    // Reads the pak and builds the level, the pilot and the world; needs loaded GameData.
    // At a pace above 1 the level takes that many steps of its schedule per logic step, so
    // its waves come that much closer together.
    explicit Run(const GameData& data, Arms arms = Arms::DEAREST, int pace = 1,
                 const std::string& pakName = "pak1.lev");
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // False when the pak or its last level could not be read.
    bool isReady() const { return ready; }
    const std::string& levelName() const { return name; }

    // One pass of the play loop with one tick due: one logic step and, unless the level is
    // ending, its frame. True once the loop has ended.
    bool pass();

    GameWorld& world() { return *gameWorld; }
    PlayerObject& player() { return *pilot; }
    int passes() const { return passCount; }

private:
    void steer();
    void changeGuns();

    Arms arms;
    bool ready = false;
    std::string name;
    std::unique_ptr<PlayerObject> pilot;
    std::unique_ptr<Level> level;
    std::unique_ptr<PacedLevel> link;
    std::unique_ptr<GameWorld> gameWorld;
    std::unique_ptr<PlayHost> host;
    int direction = 1;
    int passCount = 0;
};

} // namespace hardestLevel

#endif
