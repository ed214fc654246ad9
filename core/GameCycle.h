#ifndef ZARN_CORE_GAMECYCLE_H
#define ZARN_CORE_GAMECYCLE_H

// The round of title menu, level and shop that main runs between start-up and shutdown.

#include <allegro.h>
#include <aldumb.h>

#include <memory>
#include <string>
#include <vector>

class BuyMenu;
class PlayerObject;
class SpiderBaseTable;

// Besides the results of GameWorld::run: the pass played no level.
const int RESULT_NOT_PLAYED = 5;

// What main owns from start-up to shutdown.
struct GameRun {
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool levelFlag = true;
    std::vector<std::string> levelNames;
    BITMAP* titleBitmap = nullptr;
    DATAFILE* teaserDatafile = nullptr;   // never unloaded
    BITMAP* teaserOverlay = nullptr;      // belongs to graphicsDatafile
    DUH* menuSong = nullptr;
    AL_DUH_PLAYER* musicPlayer = nullptr;
    std::unique_ptr<BuyMenu> shop;
    std::unique_ptr<SpiderBaseTable> spiderBases;
    PlayerObject* player = nullptr;       // from the first new game or load on
};

// The level index after a won level; past the last level of the pak it wraps to the first
// and the difficulty rises. True when it wrapped.
bool advanceLevel(PlayerObject& player, int levelCount);

// What the cycle asks of the game; the tests script their own.
class GameCycleHost {
public:
    virtual ~GameCycleHost() = default;

    // The title menu's answer (MENU_QUIT, MENU_GO_ON, ...); it may put a player into the slot.
    virtual int runMenu() = 0;
    // Before every pass, whether it plays a level or not.
    virtual void pauseMenuSong() = 0;
    // One level of the player's level index; a result of GameWorld::run or RESULT_NOT_PLAYED.
    virtual int playLevel() = 0;
    virtual void showPakEnd() = 0;
    virtual void autosave() = 0;
    virtual void showDeath() = 0;
    // True when the player chose the title menu.
    virtual bool runShop() = 0;
    virtual void restoreMenuVolume() = 0;
};

// Menu, levels and shop until the menu answers quit. The slot is the one the menu fills.
void runGameCycle(GameCycleHost& host, PlayerObject** player, int levelCount);

// The cycle over the game itself.
void runGameCycle(GameRun& run);

#endif
