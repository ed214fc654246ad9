/*
 * Drives one level. beginLevel saves the player's money and a copy of the hull and readies the
 * simulation. Each pass then reads the keys, takes up to five fixed-rate logic steps for the ticks
 * the timer has added, draws one frame through the host and waits for the next tick. endLevel
 * either pays the rewards of a win or gives back the saved hull and money. The per-play state
 * lives in PlayState, which exists only from beginLevel until endLevel or discardPlay, and a
 * finished level or a dead player starts a countdown of passes before the loop ends.
 */
#include "core/GameWorld.h"

#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/KeyState.h"
#include "core/LevelRewards.h"
#include "core/Music.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"

#include <algorithm>

namespace {

// Ticks still pending after five steps are cut to one by keepOnePendingTick rather than all being
// run.
const int MAX_STEPS_PER_PASS = 5;
// Both countdowns count passes, not logic steps: pass lowers them once per pass.
const int WIN_COUNTDOWN = 20;
const int DEATH_COUNTDOWN = 80;
const float LEVEL_START_LIFE = 50.0f;
// The camera follows the player when it comes this close to either edge of the view.
const int CAMERA_LEFT_MARGIN = 210;
const int CAMERA_RIGHT_MARGIN = 430;

bool hasLiveObject(const ObjectList& list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const SpaceObject* object) { return object != nullptr; });
}

// Drops the ticks that piled up beyond one, without losing one the timer adds meanwhile.
void keepOnePendingTick()
{
    int ticks = tickCounter.load();
    // On failure compare_exchange_weak reloads ticks, so a tick the timer adds meanwhile is seen
    // and the loop retries. Four pending ticks become 1, while 0 or 1 are left alone.
    while (ticks > 1 && !tickCounter.compare_exchange_weak(ticks, 1)) {
    }
}

} // namespace

// What one call of run keeps from its start to its end.
struct GameWorld::PlayState {
    int countdown = 0;
    bool ending = false;
    int result = RESULT_WON;
    bool cheatMode = false;
    float songVolume = 0.0f;
    int moneySnapshot = 0;
    HullObject* hullSnapshot = nullptr; // owned until it is given back or deleted

    PlayerObject* player = nullptr; // main's; never deleted here

    // Kept to spare each frame the allocation.
    ObjectList frameObjects;
};

GameWorld::GameWorld(bool levelFlag, DATAFILE* sounds, PlayerObject* /*player*/, LevelLink* level,
                     int levelNumber)
    : levelFlag(levelFlag), simulation(sounds)
{
    construct(level, levelNumber);
}

GameWorld::GameWorld(bool levelFlag, DATAFILE* sounds, PlayerObject* /*player*/, LevelLink& level,
                     int levelNumber)
    : levelFlag(levelFlag), simulation(sounds)
{
    construct(&level, levelNumber);
}

void GameWorld::construct(LevelLink* link, int levelNumber)
{
    levelFlag = false;
    if (!view.open(link, levelNumber)) {
        // Without a level the world answers run with RESULT_NO_LEVEL.
        return;
    }
    level = link;
    explosionSlot = 0;
}

GameWorld::~GameWorld()
{
    // The play is discarded first, and the song player is stopped before the song it reads is
    // unloaded.
    discardPlay();
    if (songPlayer != nullptr) {
        al_stop_duh(songPlayer);
    }
    if (song != nullptr) {
        unload_duh(song);
    }
}

DUH* GameWorld::loadLevelSong()
{
    return loadRandomSong(LEVEL_SONG_FOLDER);
}

int GameWorld::run(PlayerObject* player, PlayHost& host)
{
    if (!beginLevel(player)) {
        return RESULT_NO_LEVEL;
    }
    song = loadLevelSong();
    if (song != nullptr) {
        songPlayer = startSong(song, 0.0f);
    }
    // Loading the song must not count as playing time.
    tickCounter.store(0);
    while (!pass(host)) {
    }
    return endLevel(host);
}

bool GameWorld::beginLevel(PlayerObject* player)
{
    if (level == nullptr || level->isInvalid()) {
        return false;
    }
    // A play that an earlier beginLevel left without endLevel is dropped here, deleting its hull
    // copy.
    discardPlay();
    play = std::make_unique<PlayState>();
    PlayState& state = *play;
    state.player = player;
    simulation.begin(*level, player);
    if (player != nullptr) {
        state.moneySnapshot = player->getMoney();
        HullObject* hull = player->getHull();
        if (hull != nullptr) {
            // The copy is taken before the life is raised, so a lost level gives back the hull
            // with the life it started with.
            state.hullSnapshot = hull->copy();
            if (player->getLife() < LEVEL_START_LIFE) {
                hull->setLife(LEVEL_START_LIFE);
            }
        }
    }
    // The song starts at a fifth of the music volume; pass adds 0.01 per pass, so with a volume of
    // 1.0 it reaches full after 80 passes.
    state.songVolume = musicVolume / 5.0f;
    tickCounter.store(0);
    return true;
}

bool GameWorld::pass(PlayHost& host)
{
    PlayState& state = *play;
    PlayerObject* player = state.player;

    if (state.songVolume < musicVolume) {
        state.songVolume = std::min(state.songVolume + 0.01f, musicVolume);
        if (songPlayer != nullptr) {
            al_duh_set_volume(songPlayer, state.songVolume);
        }
    }

    // The Esc menu is closed while a countdown runs. The tick reset keeps time spent in the menu
    // from being made up with extra steps.
    if (isKeyDown(KEY_ESC) && state.countdown == 0) {
        if (host.runMenu(player)) {
            state.result = RESULT_TO_SHOP;
            state.ending = true;
        }
        tickCounter.store(0);
    }

    readCheatKeys();

    if (isKeyDown(KEY_P)) {
        host.pause();
        tickCounter.store(0);
    }

    pollMusic(songPlayer);

    int steps = 0;
    while (steps < MAX_STEPS_PER_PASS && tickCounter.load() > 0) {
        tickCounter.fetch_sub(1);
        logicStep();
        ++steps;
    }

    if (steps > 0 && !state.ending) {
        moveCamera();
        ObjectList& objects = state.frameObjects;
        objects.clear();
        appendNonNull(objects, simulation.playerShotList());
        appendNonNull(objects, simulation.enemyShotList());
        appendNonNull(objects, simulation.enemyList());
        appendNonNull(objects, simulation.playerEntries());
        appendNonNull(objects, simulation.meteorList());
        host.drawFrame(objects, player);
    }

    // While a countdown runs, ending is held false until the count reaches 1. A count armed at 20
    // falls to 19 in that same pass, and the loop ends on the 20th pass counting that one.
    if (state.countdown > 0) {
        if (state.countdown == 1) {
            state.ending = true;
        } else {
            --state.countdown;
            state.ending = false;
        }
    }

    waitForNextTick(host);
    return state.ending;
}

void GameWorld::moveCamera()
{
    const PlayerObject* player = play != nullptr ? play->player : nullptr;
    if (player == nullptr) {
        return;
    }
    const int x = player->getX();
    int cameraX = view.getCameraX();
    // The player is kept between 210 and 430 columns into the view: with the camera at 100, a
    // player at 250 pulls it to 40 and one at 600 pushes it to 170.
    if (x < cameraX + CAMERA_LEFT_MARGIN) {
        cameraX = x - CAMERA_LEFT_MARGIN;
    }
    if (x > cameraX + CAMERA_RIGHT_MARGIN) {
        cameraX = x - CAMERA_RIGHT_MARGIN;
    }
    view.setCameraX(clampCamera(cameraX, playfieldWidth));
}

void GameWorld::readCheatKeys()
{
    PlayState& state = *play;
    bool chord = true;
    for (int scancode : CHEAT_CHORD_KEYS) {
        chord = chord && isKeyDown(scancode);
    }
    if (chord) {
        // Once on, cheat mode stays on until this play ends, because it lives in PlayState.
        state.cheatMode = true;
    }
    if (!state.cheatMode) {
        return;
    }
    if (isKeyDown(KEY_G) && state.player != nullptr) {
        if (PlayerHull* hull = state.player->playerHull()) {
            hull->toggleInvincible();
        }
    }
    // A dead player cannot win.
    if (isKeyDown(KEY_R) && state.result != RESULT_DIED) {
        state.result = RESULT_WON;
        state.ending = true;
    }
}

void GameWorld::waitForNextTick(PlayHost& host)
{
    // With the L cheat, three ticks are queued without waiting, so the next pass takes three
    // steps.
    if (play->cheatMode && isKeyDown(KEY_L)) {
        tickCounter.store(3);
        return;
    }
    while (tickCounter.load() <= 0) {
        host.waitForTick();
    }
    // A slow machine slows the game down rather than catching up.
    keepOnePendingTick();
}

int GameWorld::endLevel(PlayHost& host)
{
    PlayState& state = *play;
    PlayerObject* player = state.player;
    simulation.keepLeftovers();
    // Death and the menu's way back to the shop both undo the level: the player gets back the
    // starting hull copy and money.
    if (state.result != RESULT_WON) {
        if (player != nullptr) {
            // The level's start is restored, not the keys of that moment.
            if (PlayerHull* kept = dynamic_cast<PlayerHull*>(state.hullSnapshot)) {
                kept->loadGunKeys();
            }
            player->setHull(state.hullSnapshot);
            player->setMoney(state.moneySnapshot);
        } else {
            delete state.hullSnapshot;
        }
        state.hullSnapshot = nullptr;
    } else {
        // A won level keeps the hull as it is now, so the copy is no longer needed.
        delete state.hullSnapshot;
        state.hullSnapshot = nullptr;
        if (songPlayer != nullptr) {
            al_pause_duh(songPlayer);
        }
        host.levelComplete(player, payLevelRewards(player, simulation.getKills()));
    }
    if (player != nullptr) {
        player->deleteDiscarded();
    }
    const int result = state.result;
    play.reset();
    return result;
}

void GameWorld::discardPlay()
{
    if (!play) {
        return;
    }
    simulation.keepLeftovers();
    delete play->hullSnapshot;
    play.reset();
}

void GameWorld::logicStep()
{
    PlayState& state = *play;

    // Neither a win nor a death is armed while a countdown runs, so whichever arms first decides
    // the end.
    if (state.countdown == 0) {
        // The countdown starts one step after the step that finds the level finished.
        if (levelDone && !state.ending) {
            state.ending = true;
            state.countdown = WIN_COUNTDOWN;
        }
        if (!levelDone && level->scheduleDone()) {
            // The level counts as done only once its schedule has finished and no enemy object is
            // left.
            levelDone = !hasLiveObject(simulation.enemyList());
        }
    }

    simulation.step();

    if (state.countdown == 0 && state.player != nullptr && state.player->getLife() <= 0.0f) {
        state.countdown = DEATH_COUNTDOWN;
        simulation.losePlayer();
        state.result = RESULT_DIED;
    }
}

namespace {

ObjectList& noObjects()
{
    static ObjectList empty;
    // The shared empty list is cleared at every call, so anything a caller put into it earlier is
    // gone.
    empty.clear();
    return empty;
}

} // namespace

ObjectList& GameWorld::playerShotList()
{
    return play ? simulation.playerShotList() : noObjects();
}

ObjectList& GameWorld::enemyShotList()
{
    return play ? simulation.enemyShotList() : noObjects();
}

ObjectList& GameWorld::playerEntries()
{
    return play ? simulation.playerEntries() : noObjects();
}

ObjectList& GameWorld::enemyList()
{
    return play ? simulation.enemyList() : noObjects();
}

ObjectList& GameWorld::meteorList()
{
    return play ? simulation.meteorList() : noObjects();
}

int GameWorld::getResult() const
{
    return play ? play->result : RESULT_WON;
}

int GameWorld::getCountdown() const
{
    return play ? play->countdown : 0;
}
