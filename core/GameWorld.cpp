#include "core/GameWorld.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/KeyState.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/RowCandidates.h"
#include "core/RowGrid.h"
#include "core/SpaceObject.h"
#include "core/SpawnGroup.h"
#include "frontend/InGameMenu.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

const int SHOT_SUB_STEPS = 8;
const int MAX_STEPS_PER_PASS = 5;
const int WIN_COUNTDOWN = 20;
const int DEATH_COUNTDOWN = 80;
const float LEVEL_START_LIFE = 50.0f;
const int SHOT_HIT_SAMPLE = 15;
const int SHIP_HIT_SAMPLE = 6;
const float HIT_VOLUME = 50.0f;
// The camera follows the player when it comes this close to either edge of the view.
const int CAMERA_LEFT_MARGIN = 210;
const int CAMERA_RIGHT_MARGIN = 430;
// Objects one list takes from what the objects in the world fire and release (the level's
// waves always join): a safety net no real level reaches. Beyond it the newest are dropped.
const std::size_t MAX_SHOTS_IN_FLIGHT = 5000;

void setSamplePriority(DATAFILE* sounds, int index, int priority)
{
    if (index >= countDatafileEntries(sounds) || sounds[index].type != DAT_SAMPLE) {
        return;
    }
    static_cast<SAMPLE*>(sounds[index].dat)->priority = priority;
}

// Allegro sizes its pixel store in int: a bitmap it cannot count is refused like one that
// does not fit into memory.
BITMAP* createBitmapChecked(int width, int height)
{
    const long long bytes = static_cast<long long>(width) * height * 2;
    if (width <= 0 || height <= 0 || bytes > std::numeric_limits<int>::max()) {
        return nullptr;
    }
    return create_bitmap(width, height);
}

bool hasLiveObject(const ObjectList& list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const SpaceObject* object) { return object != nullptr; });
}

// Drops the ticks that piled up beyond one, without losing one the timer adds meanwhile.
void keepOnePendingTick()
{
    int ticks = tickCounter.load();
    while (ticks > 1 && !tickCounter.compare_exchange_weak(ticks, 1)) {
    }
}

// The game's side of a pass: the real timer, the Esc menu and the screen.
class ScreenPlayHost : public PlayHost {
public:
    ScreenPlayHost(GameWorld& world, PlayerObject* player)
        : world(world), menu(nullptr, player)
    {
    }

    void waitForTick() override { rest(1); }

    void drawFrame(const ObjectList& objects, PlayerObject* player) override
    {
        world.draw(objects, player);
    }

    bool runMenu(PlayerObject* player) override
    {
        BITMAP* background = create_bitmap(SCREEN_W, SCREEN_H);
        if (background != nullptr) {
            clear_to_color(background, makecol(0, 0, 0));
            set_trans_blender(0, 0, 0, 128);
            draw_trans_sprite(screen, background, 0, 0);
            blit(screen, background, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        }
        menu.setBackground(background);
        const bool backToShop = menu.run(player, world.getSongPlayer());
        menu.setBackground(nullptr);
        if (background != nullptr) {
            destroy_bitmap(background);
        }
        set_trans_blender(0, 0, 0, 100);
        return backToShop;
    }

    void pause() override { world.pauseScreen(world.getSongPlayer()); }

    void levelComplete(PlayerObject* player) override { world.showLevelComplete(player); }

private:
    GameWorld& world;
    InGameMenu menu;
};

} // namespace

// What one call of run keeps from its start to its end.
struct GameWorld::PlayState {
    ObjectList playerShots;
    ObjectList enemyShots;
    ObjectList playerList;   // entry 0 is the scorer; null once the player has died
    ObjectList enemies;
    ObjectList meteors;
    RowGrid playerShotGrid;
    RowGrid enemyShotGrid;
    RowGrid playerGrid;
    RowGrid enemyGrid;
    RowGrid meteorGrid;

    int countdown = 0;
    bool ending = false;
    int result = RESULT_WON;
    bool cheatMode = false;
    bool shotCapSaid = false;
    float songVolume = 0.0f;
    int moneySnapshot = 0;
    HullObject* hullSnapshot = nullptr;   // owned until it is given back or deleted

    PlayerObject* player = nullptr;   // main's; never deleted here
    PlayerObject* scorer = nullptr;   // the player while it lives

    // Scratch lists, kept to spare the steps their allocations.
    ObjectList newObjects;
    ObjectList drops;
    ObjectList ownNew;
    ObjectList otherNew;
    ObjectList shipTargets;
    ObjectList frameObjects;
    // The candidates of the second grids of the collision passes, kept across passes.
    GridCandidates playerCandidates{ playerGrid };
    GridCandidates enemyCandidates{ enemyGrid };
    GridCandidates meteorCandidates{ meteorGrid };
};

GameWorld::GameWorld(bool levelFlag, DATAFILE* sounds, PlayerObject* /*player*/, Level* level,
                     int levelNumber)
    : levelFlag(levelFlag)
{
    if (level != nullptr) {
        gameLevel = std::make_unique<GameLevelLink>(level);
    }
    construct(sounds, gameLevel.get(), levelNumber);
}

GameWorld::GameWorld(bool levelFlag, DATAFILE* sounds, PlayerObject* /*player*/,
                     LevelLink& level, int levelNumber)
    : levelFlag(levelFlag)
{
    construct(sounds, &level, levelNumber);
}

void GameWorld::construct(DATAFILE* sounds, LevelLink* link, int levelNumber)
{
    levelFlag = false;
    this->sounds = sounds;
    this->levelNumber = levelNumber;
    setSamplePriority(sounds, SHOT_HIT_SAMPLE, 1);
    setSamplePriority(sounds, SHIP_HIT_SAMPLE, 2);

    buffer = createBitmapChecked(playfieldWidth, playfieldHeight + WORLD_Y_OFFSET);
    if (buffer == nullptr) {
        // Without a level the world answers run with RESULT_NO_LEVEL.
        std::puts("Could not allocate memory for double buffer");
        return;
    }
    clear_bitmap(buffer);
    level = link;
    explosions.clear();
    explosionSlot = 0;
    set_trans_blender(0, 0, 0, 100);
    cameraX = playfieldWidth / 4;
    makeGradient(pulseColors, 20, makecol(85, 0, 0), makecol(255, 0, 0));
    makeGradient(pulseColors + 20, 20, makecol(255, 0, 0), makecol(85, 0, 0));

    radar = create_bitmap(100, 80);
    if (radar == nullptr) {
        // The level plays on; the view leaves the radar out.
        std::puts("Could not allocate memory for radar bitmap");
        return;
    }
    clear_to_color(radar, makecol(10, 40, 10));
}

GameWorld::~GameWorld()
{
    discardPlay();
    if (songPlayer != nullptr) {
        al_stop_duh(songPlayer);
    }
    if (song != nullptr) {
        unload_duh(song);
    }
    if (buffer != nullptr) {
        destroy_bitmap(buffer);
    }
    if (radar != nullptr) {
        destroy_bitmap(radar);
    }
    for (SpaceObject* object : leftovers) {
        delete object;
    }
}

DUH* GameWorld::loadLevelSong()
{
    return loadRandomSong(LEVEL_SONG_FOLDER);
}

int GameWorld::run(PlayerObject* player)
{
    if (!beginLevel(player)) {
        return RESULT_NO_LEVEL;
    }
    ScreenPlayHost host(*this, player);
    song = loadLevelSong();
    if (song != nullptr) {
        songPlayer = al_start_duh(song, 2, 0, 0.0f, 4096, 44100);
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
    discardPlay();
    play = std::make_unique<PlayState>();
    PlayState& state = *play;
    state.player = player;
    if (player != nullptr) {
        state.moneySnapshot = player->getMoney();
        state.playerList.push_back(player);
        state.scorer = player;
        HullObject* hull = player->getHull();
        if (hull != nullptr) {
            state.hullSnapshot = hull->copy();
            if (player->getLife() < LEVEL_START_LIFE) {
                hull->setLife(LEVEL_START_LIFE);
            }
        }
    }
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

    if (songPlayer != nullptr) {
        al_poll_duh(songPlayer);
    }

    int steps = 0;
    while (steps < MAX_STEPS_PER_PASS && tickCounter.load() > 0) {
        tickCounter.fetch_sub(1);
        logicStep();
        ++steps;
    }

    if (steps > 0 && !state.ending) {
        if (player != nullptr) {
            const int x = player->getX();
            if (x < cameraX + CAMERA_LEFT_MARGIN) {
                cameraX = x - CAMERA_LEFT_MARGIN;
            }
            if (x > cameraX + CAMERA_RIGHT_MARGIN) {
                cameraX = x - CAMERA_RIGHT_MARGIN;
            }
        }
        ObjectList& objects = state.frameObjects;
        objects.clear();
        appendAll(objects, state.playerShots);
        appendAll(objects, state.enemyShots);
        appendAll(objects, state.enemies);
        appendAll(objects, state.playerList);
        appendAll(objects, state.meteors);
        host.drawFrame(objects, player);
    }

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

void GameWorld::readCheatKeys()
{
    PlayState& state = *play;
    bool chord = true;
    for (int scancode : CHEAT_CHORD_KEYS) {
        chord = chord && isKeyDown(scancode);
    }
    if (chord) {
        state.cheatMode = true;
    }
    if (!state.cheatMode) {
        return;
    }
    if (isKeyDown(KEY_G) && state.player != nullptr) {
        if (PlayerHull* hull = dynamic_cast<PlayerHull*>(state.player->getHull())) {
            hull->toggleInvincible();
        }
    }
    if (isKeyDown(KEY_R)) {
        state.result = RESULT_WON;
        state.ending = true;
    }
}

void GameWorld::waitForNextTick(PlayHost& host)
{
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
    keepLeftovers(state.enemies);
    keepLeftovers(state.meteors);
    keepLeftovers(state.playerShots);
    keepLeftovers(state.enemyShots);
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
        delete state.hullSnapshot;
        state.hullSnapshot = nullptr;
        if (songPlayer != nullptr) {
            al_pause_duh(songPlayer);
        }
        host.levelComplete(player);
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
    keepLeftovers(play->enemies);
    keepLeftovers(play->meteors);
    keepLeftovers(play->playerShots);
    keepLeftovers(play->enemyShots);
    delete play->hullSnapshot;
    play.reset();
}

void GameWorld::logicStep()
{
    PlayState& state = *play;

    if (state.countdown == 0) {
        // The countdown starts one step after the step that finds the level finished.
        if (levelDone && !state.ending) {
            state.ending = true;
            state.countdown = WIN_COUNTDOWN;
        }
        if (!levelDone && level->scheduleDone()) {
            levelDone = !hasLiveObject(state.enemies);
        }
    }

    level->update(state.enemies, state.meteors);
    explosions.update();

    for (int subStep = 0; subStep < SHOT_SUB_STEPS; ++subStep) {
        shotSubStep();
    }
    shipSubStep();

    if (state.countdown == 0 && state.player != nullptr && state.player->getLife() <= 0.0f) {
        // The player stops updating, colliding and scoring; main still owns it.
        state.countdown = DEATH_COUNTDOWN;
        if (!state.playerList.empty()) {
            state.playerList[0] = nullptr;
        }
        state.scorer = nullptr;
        state.result = RESULT_DIED;
    }
}

void GameWorld::shotSubStep()
{
    PlayState& state = *play;
    state.playerShotGrid.clear();
    state.enemyShotGrid.clear();
    updateList(state.playerShots, state.enemies, state.playerShots, state.playerShotGrid);
    updateList(state.enemyShots, state.playerList, state.enemyShots, state.enemyShotGrid);
    clearCollidedAll(state.playerShots);
    clearCollidedAll(state.enemyShots);
    clearCollidedAll(state.enemies);
    clearCollidedAll(state.playerList);
    clearCollidedAll(state.meteors);
    collideGrids(state.enemyShotGrid, state.playerGrid, state.playerCandidates, state.scorer,
                 SHOT_HIT_SAMPLE, HIT_VOLUME);
    collideGrids(state.playerShotGrid, state.enemyGrid, state.enemyCandidates, state.scorer,
                 SHOT_HIT_SAMPLE, HIT_VOLUME);
    collideGrids(state.playerShotGrid, state.meteorGrid, state.meteorCandidates, state.scorer,
                 SHOT_HIT_SAMPLE, HIT_VOLUME);
    removeDead(state.playerShots, state.playerShots, state.enemies, state.playerShotGrid,
               nullptr);
    removeDead(state.enemyShots, state.enemyShots, state.playerList, state.enemyShotGrid,
               nullptr);
    removeDead(state.enemies, state.enemyShots, state.playerList, state.enemyGrid, state.scorer);
    removeDead(state.meteors, state.enemyShots, state.playerList, state.meteorGrid,
               state.scorer);
}

void GameWorld::shipSubStep()
{
    PlayState& state = *play;
    // Every grid is emptied before its list updates, so objects stand only at their rows now.
    state.playerGrid.clear();
    state.enemyGrid.clear();
    state.meteorGrid.clear();
    ObjectList& targets = state.shipTargets;
    targets.clear();
    appendAll(targets, state.enemies);
    appendAll(targets, state.meteors);
    updateList(state.playerList, targets, state.playerShots, state.playerGrid);
    targets.clear();
    updateList(state.enemies, state.playerList, state.enemyShots, state.enemyGrid);
    updateList(state.meteors, state.playerList, state.enemyShots, state.meteorGrid);
    clearCollidedAll(state.playerList);
    clearCollidedAll(state.enemies);
    clearCollidedAll(state.meteors);
    collideGrids(state.enemyGrid, state.playerGrid, state.playerCandidates, state.scorer,
                 SHIP_HIT_SAMPLE, HIT_VOLUME);
    collideGrids(state.meteorGrid, state.playerGrid, state.playerCandidates, state.scorer,
                 SHIP_HIT_SAMPLE, HIT_VOLUME);
    removeDead(state.enemies, state.enemyShots, state.playerList, state.enemyGrid, state.scorer);
    removeDead(state.meteors, state.enemyShots, state.playerList, state.meteorGrid,
               state.scorer);
}

void GameWorld::updateList(ObjectList& list, const ObjectList& targets, ObjectList& spawn,
                           RowGrid& grid)
{
    PlayerObject* player = play->player;
    ObjectList& fresh = play->newObjects;
    fresh.clear();
    // Objects an update appends to the walked list itself are reached by the same walk.
    const bool ownSpawn = &spawn == &list;
    const std::size_t spawnBefore = spawn.size();
    compactList(list, [&](SpaceObject* object) {
        // The player is main's and never leaves through its update.
        if (!object->update(fresh, spawn, targets, &grid, sounds) || object == player) {
            if (!ownSpawn && spawn.size() > MAX_SHOTS_IN_FLIGHT) {
                dropNewest(spawn, std::max(spawnBefore, MAX_SHOTS_IN_FLIGHT), nullptr);
            }
            return false;
        }
        object->removeFromGrid(&grid);
        delete object;
        return true;
    });
    // Shots that the walked list fired at itself were walked too, and stand in its grid.
    if (ownSpawn) {
        dropNewest(list, MAX_SHOTS_IN_FLIGHT, &grid);
    }
    dropNewest(fresh, MAX_SHOTS_IN_FLIGHT > list.size() ? MAX_SHOTS_IN_FLIGHT - list.size() : 0,
               nullptr);
    appendAll(list, fresh);
    fresh.clear();
}

void GameWorld::dropNewest(ObjectList& list, std::size_t keep, RowGrid* grid)
{
    if (list.size() <= keep) {
        return;
    }
    while (list.size() > keep) {
        SpaceObject* object = list.back();
        list.pop_back();
        if (object != nullptr) {
            object->removeFromGrid(grid);
            delete object;
        }
    }
    if (!play->shotCapSaid) {
        play->shotCapSaid = true;
        std::printf("*WARNING* More than %zu shots in flight in one list: the newest are left "
                    "out\n",
                    MAX_SHOTS_IN_FLIGHT);
        std::fflush(stdout);
    }
}

void GameWorld::collideGrids(RowGrid& a, RowGrid& b, GridCandidates& candidates,
                             SpaceObject* scorer, int sample, float volume)
{
    a.resetCursor();
    b.resetCursor();
    const ObjectList* rowA = a.nextRow();
    const ObjectList* rowB = b.nextRow();
    for (int row = 0; rowA != nullptr && rowB != nullptr; ++row) {
        if (!rowA->empty() && !rowB->empty()) {
            collideRows(*rowA, *rowB, candidates, row, scorer, sample, volume);
        }
        rowA = a.nextRow();
        rowB = b.nextRow();
    }
}

void GameWorld::collideRows(const ObjectList& rowA, const ObjectList& rowB,
                            GridCandidates& gridCandidates, int row, SpaceObject* scorer,
                            int sample, float volume)
{
    const RowCandidates& candidates = gridCandidates.row(row, quickReject);
    for (std::size_t i = 0; i < rowA.size(); ++i) {
        SpaceObject* p = rowA[i];
        ReachBox probe = quickReject ? p->probeBox() : ReachBox::everywhere();
        // Only a hit changes p's life, so it is read again after each.
        bool pastAll = p->getLife() < 0.0f;
        // Below 0 from the start, p meets only the first of the row.
        const std::size_t count = pastAll ? 1 : rowB.size();
        // Pairs whose boxes do not meet are left out: their test would answer false and
        // draw no random number.
        for (std::size_t j = candidates.next(probe, 0, count); j < count;
             j = candidates.next(probe, j + 1, count)) {
            SpaceObject* q = rowB[j];
            if (q->getLife() > 0.0f && !p->hasCollided(q) && p->collidesWith(q)) {
                playSound(sounds, sample, volume);
                const float damageToP = q->getDamage();
                const float damageToQ = p->getDamage();
                p->onCollide(q);
                q->onCollide(p);
                p->takeDamage(damageToP);
                q->takeDamage(damageToQ);
                p->checkDestroyed(scorer, &explosions, sounds);
                q->checkDestroyed(scorer, &explosions, sounds);
                // A hit may move either partner (a bouncing shot) or cost it a part.
                if (quickReject) {
                    probe = p->probeBox();
                }
                gridCandidates.refresh(row, j);
                if (hitListener != nullptr) {
                    hitListener->onHit(*p, *q, sample, damageToP, damageToQ);
                }
                pastAll = p->getLife() < 0.0f;
            }
            // A shot at exactly 0 still meets the rest of its row.
            if (pastAll) {
                break;
            }
        }
    }
}

void GameWorld::removeDead(ObjectList& list, ObjectList& spawn, const ObjectList& targets,
                           RowGrid& grid, PlayerObject* scorer)
{
    PlayState& state = *play;
    state.drops.clear();
    state.ownNew.clear();
    state.otherNew.clear();
    compactList(list, [&](SpaceObject* object) {
        if (object->getLife() > 0.0f) {
            return false;
        }
        object->removeFromGrid(&grid);
        object->releaseOnDeath(state.ownNew, state.otherNew, targets);
        if (object->countsAsKill()) {
            ++kills;
            // The group still counts the dying member: size 1 means the last of its wave.
            const SpawnGroup* group = object->getGroup();
            if (group != nullptr && group->size() == 1) {
                const bool lucky = randomInt(3) == randomInt(3);
                if (lucky && level != nullptr) {
                    // A dead player scores nothing, but its last shots still earn drops.
                    state.drops.push_back(level->makeDrop(object->getX(), object->getY(),
                                                          scorer));
                }
            }
        }
        delete object;
        return true;
    });
    appendAll(list, state.drops);
    dropNewest(state.ownNew,
               MAX_SHOTS_IN_FLIGHT > list.size() ? MAX_SHOTS_IN_FLIGHT - list.size() : 0, nullptr);
    appendAll(list, state.ownNew);
    dropNewest(state.otherNew,
               MAX_SHOTS_IN_FLIGHT > spawn.size() ? MAX_SHOTS_IN_FLIGHT - spawn.size() : 0,
               nullptr);
    appendAll(spawn, state.otherNew);
    state.drops.clear();
    state.ownNew.clear();
    state.otherNew.clear();
}

void GameWorld::keepLeftovers(ObjectList& list)
{
    appendAll(leftovers, list);
    list.clear();
}

void GameWorld::appendAll(ObjectList& destination, const ObjectList& source)
{
    appendNonNull(destination, source);
}

void GameWorld::clearCollidedAll(ObjectList& list)
{
    for (SpaceObject* object : list) {
        if (object != nullptr) {
            object->clearCollided();
        }
    }
}

namespace {

ObjectList& noObjects()
{
    static ObjectList empty;
    empty.clear();
    return empty;
}

} // namespace

ObjectList& GameWorld::playerShotList()
{
    return play ? play->playerShots : noObjects();
}

ObjectList& GameWorld::enemyShotList()
{
    return play ? play->enemyShots : noObjects();
}

ObjectList& GameWorld::playerEntries()
{
    return play ? play->playerList : noObjects();
}

ObjectList& GameWorld::enemyList()
{
    return play ? play->enemies : noObjects();
}

ObjectList& GameWorld::meteorList()
{
    return play ? play->meteors : noObjects();
}

int GameWorld::getResult() const
{
    return play ? play->result : RESULT_WON;
}

int GameWorld::getCountdown() const
{
    return play ? play->countdown : 0;
}
