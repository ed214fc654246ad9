/*
 * Runs the game from start-up to shutdown as a loop of title menu, levels and shop. The
 * game-specific actions sit behind GameCycleHost, so the loop itself decides only their order.
 * MainCycleHost plays each level on its own stream. Before a level it takes the menu song's player
 * apart into its renderer, and afterwards it builds a silent player from that renderer;
 * restoreMenuVolume brings the volume back once the shop is done. Won levels advance the player's
 * level index and are autosaved, and deaths show the death screen.
 */
#include "core/GameCycle.h"

#include "core/CycleScreens.h"
#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/Music.h"
#include "core/PlayerObject.h"
#include "frontend/BuyMenu.h"
#include "frontend/SaveGame.h"
#include "frontend/TitleMenu.h"
#include "levels/Level.h"
#include "levels/SpiderBaseTable.h"

namespace {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;
constexpr int STREAM_BUFFER = 4096;
constexpr int STREAM_FREQUENCY = 44100;
// The player starts centred across the playfield, this many rows above its bottom edge.
constexpr int START_ROWS_ABOVE_BOTTOM = 40;

// The cycle over the game's own menu, levels, screens and shop.
class MainCycleHost : public GameCycleHost {
public:
    explicit MainCycleHost(GameRun& run) : run(run) {}

    int runMenu() override { return runMainMenu(&run.player, run.musicPlayer); }

    void pauseMenuSong() override
    {
        if (run.musicPlayer != nullptr) {
            al_pause_duh(run.musicPlayer);
        }
    }

    int playLevel() override;

    void showPakEnd() override
    {
        DUH_SIGRENDERER* renderer = setSongAside(false);
        showPakEndScreen();
        takeSongUp(renderer);
    }

    void autosave() override { saveGame(&run.player, nullptr, saveFileName(AUTOSAVE_SLOT)); }

    void showDeath() override { showYouDied(run.player, run.musicPlayer); }

    bool runShop() override { return run.shop->run(run.player, run.musicPlayer); }

    void restoreMenuVolume() override
    {
        if (run.musicPlayer != nullptr) {
            al_duh_set_volume(run.musicPlayer, musicVolume);
        }
    }

private:
    // The menu song's player is released; its renderer keeps the place in the song.
    DUH_SIGRENDERER* setSongAside(bool fade);
    // The song goes on silent from where it stopped.
    void takeSongUp(DUH_SIGRENDERER* renderer);

    GameRun& run;
};

DUH_SIGRENDERER* MainCycleHost::setSongAside(bool fade)
{
    if (run.musicPlayer == nullptr) {
        return nullptr;
    }
    if (fade) {
        fadeOutMusic(run.musicPlayer);
    }
    al_pause_duh(run.musicPlayer);
    // Pausing first stops the stream before it is taken apart. Decomposing destroys the player, so
    // the field is cleared.
    DUH_SIGRENDERER* renderer = al_duh_decompose_to_sigrenderer(run.musicPlayer);
    run.musicPlayer = nullptr;
    return renderer;
}

void MainCycleHost::takeSongUp(DUH_SIGRENDERER* renderer)
{
    if (renderer == nullptr) {
        return;
    }
    // The new player starts at volume 0, so nothing is heard until restoreMenuVolume raises it
    // after the shop.
    run.musicPlayer = al_duh_encapsulate_sigrenderer(renderer, 0.0f, STREAM_BUFFER,
                                                     STREAM_FREQUENCY);
    // No stream could be had: the renderer would be lost, and with it the menu music.
    if (run.musicPlayer == nullptr) {
        duh_end_sigrenderer(renderer);
    }
}

int MainCycleHost::playLevel()
{
    DUH_SIGRENDERER* renderer = setSongAside(true);
    PlayerObject* player = run.player;
    player->setPosition(playfieldWidth / 2, playfieldHeight - START_ROWS_ABOVE_BOTTOM);
    if (run.titleBitmap != nullptr) {
        blit(run.titleBitmap, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    int result = RESULT_NOT_PLAYED;
    const int index = player->levelIndex;
    // An index outside the pak's levels, or a level that fails to load, leaves RESULT_NOT_PLAYED,
    // which settleLevel passes over.
    if (index >= 0 && index < static_cast<int>(run.levelNames.size())) {
        Level level(run.levelNames[static_cast<size_t>(index)], player, run.spiderBases.get());
        GameWorld world(run.levelFlag, soundDatafile, player, &level, index + 1);
        if (level.loadError() == 0) {
            result = world.run(player);
        }
    }
    takeSongUp(renderer);
    return result;
}

void settleLevel(GameCycleHost& host, PlayerObject& player, int result, int levelCount)
{
    if (result == RESULT_WON) {
        if (advanceLevel(player, levelCount)) {
            host.showPakEnd();
        }
        // The autosave comes after advanceLevel, so a loaded save starts at the next level.
        host.autosave();
    } else if (result == RESULT_DIED) {
        host.showDeath();
    }
}

} // namespace

GameRun::GameRun() = default;

GameRun::~GameRun() = default;

bool advanceLevel(PlayerObject& player, int levelCount)
{
    player.levelIndex += 1;
    if (player.levelIndex < levelCount) {
        return false;
    }
    // With 3 levels, a win at index 2 makes it 3, which wraps to 0 and raises the difficulty by
    // one.
    player.difficulty += 1;
    player.levelIndex = 0;
    return true;
}

void runGameCycle(GameCycleHost& host, PlayerObject** player, int levelCount)
{
    for (;;) {
        const int answer = host.runMenu();
        if (answer == MENU_QUIT) {
            return;
        }
        if (*player == nullptr) {
            // A failed load leaves no game to go on with; a menu without its pictures
            // cannot be shown again, so nothing can be played.
            if (answer == MENU_GO_ON) {
                continue;
            }
            return;
        }
        // Going on skips the level on the first pass, so a continued game opens in the shop.
        bool playNext = answer != MENU_GO_ON;
        bool backToMenu = false;
        while (!backToMenu) {
            host.pauseMenuSong();
            if (playNext) {
                settleLevel(host, **player, host.playLevel(), levelCount);
            }
            // Every later pass plays a level first: leaving the shop without choosing the menu
            // starts the next level.
            playNext = true;
            backToMenu = host.runShop();
            host.restoreMenuVolume();
        }
    }
}

void runGameCycle(GameRun& run)
{
    MainCycleHost host(run);
    runGameCycle(host, &run.player, static_cast<int>(run.levelNames.size()));
}
