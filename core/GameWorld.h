#ifndef ZARN_CORE_GAMEWORLD_H
#define ZARN_CORE_GAMEWORLD_H

// One level being played: the passes of the play loop around the world's simulation, which
// takes the fixed-rate logic steps, and its view, which draws the frames.

#include "core/Explosion.h"
#include "core/GameWorldView.h"
#include "core/LevelLink.h"
#include "core/ObjectList.h"
#include "core/PlayResults.h"
#include "core/WorldSimulation.h"

#include <allegro.h>
#include <aldumb.h>

#include <memory>

class PlayerObject;
struct LevelRewards;

// Held all at once, these four letters switch the cheat keys G, R and L on for the level.
const int CHEAT_CHORD_KEYS[4] = { KEY_I, KEY_D, KEY_K, KEY_Q };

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
    // After a won level, its rewards already paid.
    virtual void levelComplete(PlayerObject* player, const LevelRewards& rewards) = 0;
};

class GameWorld {
public:
    // The flag is ignored; neither the player nor the level link is owned. A null level
    // makes run answer 2.
    GameWorld(bool levelFlag, DATAFILE* sounds, PlayerObject* player, LevelLink* level,
              int levelNumber);
    GameWorld(bool levelFlag, DATAFILE* sounds, PlayerObject* player, LevelLink& level,
              int levelNumber);
    ~GameWorld();

    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Plays the level to its end with the level song, the host taking the timer, the menus
    // and the screen: RESULT_WON, RESULT_DIED, RESULT_NO_LEVEL or RESULT_TO_SHOP.
    int run(PlayerObject* player, PlayHost& host);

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
    void draw(const ObjectList& objects, PlayerObject* player) { view.draw(objects, player); }
    void pauseScreen(AL_DUH_PLAYER* musicPlayer) { view.pauseScreen(musicPlayer); }
    // The screen after a won level, with what endLevel paid for it.
    void showLevelComplete(const PlayerObject* player, const LevelRewards& rewards)
    {
        view.showLevelComplete(player, rewards);
    }

    // While a level runs (between beginLevel and endLevel); empty lists otherwise.
    ObjectList& playerShotList();
    ObjectList& enemyShotList();
    ObjectList& playerEntries();
    ObjectList& enemyList();
    ObjectList& meteorList();

    bool hasBuffer() const { return view.hasBuffer(); }
    BITMAP* getBuffer() const { return view.getBuffer(); }
    int getKills() const { return simulation.getKills(); }
    int getResult() const;
    int getCountdown() const;
    bool isLevelDone() const { return levelDone; }
    int getCameraX() const { return view.getCameraX(); }
    // The camera follows the player, as every drawn pass moves it, and stays on the
    // playfield; nothing without a player.
    void moveCamera();
    ExplosionRing& getExplosions() { return simulation.getExplosions(); }
    AL_DUH_PLAYER* getSongPlayer() const { return songPlayer; }
    // Off, every pair of a row goes through the whole collision test, as a check of the
    // quick rejection of pairs whose boxes do not meet (on by default).
    void setQuickReject(bool on) { simulation.setQuickReject(on); }
    // Not owned; null for none.
    void setHitListener(HitListener* listener) { simulation.setHitListener(listener); }

private:
    struct PlayState;

    void construct(LevelLink* level, int levelNumber);

    void readCheatKeys();
    void waitForNextTick(PlayHost& host);
    void discardPlay();

    bool levelFlag = false;
    bool levelDone = false;
    LevelLink* level = nullptr;
    DUH* song = nullptr;
    AL_DUH_PLAYER* songPlayer = nullptr;
    // The lists, grids, explosions and kills; it outlives every play.
    WorldSimulation simulation;
    // Draws the simulation's explosions, so it comes after it.
    GameWorldView view{ simulation.getExplosions() };

    std::unique_ptr<PlayState> play;
};

#endif
