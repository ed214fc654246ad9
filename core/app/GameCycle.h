#ifndef ZARN_CORE_APP_GAMECYCLE_H
#define ZARN_CORE_APP_GAMECYCLE_H

// The round of title menu, level and shop that main runs between start-up and shutdown.

#include "core/PlayResults.h"

#include <allegro.h>
#include <aldumb.h>

#include <memory>
#include <string>
#include <vector>

class BuyMenu;
class GameWorld;
class PlayerObject;
class SpiderBaseTable;

// What main owns from start-up to shutdown.
struct GameRun {
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool levelFlag = true;
    std::vector<std::string> levelNames;
    BITMAP* titleBitmap = nullptr;
    DATAFILE* teaserDatafile = nullptr; // never unloaded
    BITMAP* teaserOverlay = nullptr; // belongs to graphicsDatafile
    DUH* menuSong = nullptr;
    AL_DUH_PLAYER* musicPlayer = nullptr;
    std::unique_ptr<BuyMenu> shop;
    std::unique_ptr<SpiderBaseTable> spiderBases;
    PlayerObject* player = nullptr; // from the first new game or load on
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
    // A failure is told; the older save stays.
    virtual void autosave() = 0;
    // After every won level, once it is saved; it may end the program.
    virtual void showAdvertisement() = 0;
    virtual void showDeath() = 0;
    // True when the player chose the title menu.
    virtual bool runShop() = 0;
    virtual void restoreMenuVolume() = 0;
    // A word to the player about the pak, for the next screen that shows one (the shop).
    virtual void tell(const std::string& text) = 0;
};

// Menu, levels and shop until the menu answers quit. The slot is the one the menu fills.
// A level that is not played is skipped for the pak's next one, and an index past the end
// of the pak goes on at its first level: the player is told either way.
void runGameCycle(GameCycleHost& host, PlayerObject** player, int levelCount);

// The cycle over the game's own menu, levels, screens and shop.
class MainCycleHost : public GameCycleHost {
public:
    explicit MainCycleHost(GameRun& run) : run(run) {}

    int runMenu() override;
    void pauseMenuSong() override;
    // The level of the player's index with the menu song set aside; the world runs only when
    // the level is playable.
    int playLevel() override;
    void showPakEnd() override;
    void autosave() override;
    void showAdvertisement() override;
    void showDeath() override;
    bool runShop() override;
    void restoreMenuVolume() override;
    void tell(const std::string& text) override;

protected:
    // The menu song's player is released; its renderer keeps the place in the song.
    virtual void setSongAside(bool fade);
    // The song goes on silent from where it stopped.
    virtual void takeSongUp();
    // Plays the level to its end under the timer.
    virtual int runWorld(GameWorld& world, PlayerObject* player);

    GameRun& run;

private:
    DUH_SIGRENDERER* keptSong = nullptr;
};

// The cycle over the game itself.
void runGameCycle(GameRun& run);

#endif
