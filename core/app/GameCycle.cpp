/*
 * Runs the game's outer loop: the title menu, then passes of level and shop until the shop sends
 * the player back to the menu, all until the menu answers quit. runGameCycle keeps the order and
 * the bookkeeping (the level index, skips in a row, wins and deaths). It reaches screens, music,
 * saves and level loading only through a GameCycleHost, so a scripted host can drive it.
 * MainCycleHost is the game's host over a GameRun: playLevel sets the menu song aside into a
 * renderer and takes it up again afterwards.
 */
#include "core/app/GameCycle.h"

#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/Music.h"
#include "core/PlayerObject.h"
#include "core/app/CycleScreens.h"
#include "core/app/ScreenPlayHost.h"
#include "frontend/BuyMenu.h"
#include "frontend/SaveGame.h"
#include "frontend/TitleMenu.h"
#include "levels/Level.h"
#include "levels/SpiderBaseTable.h"

#include <cstdio>
#include <string>

namespace {

// The player starts centred horizontally, this many rows above the playfield's bottom edge.
constexpr int START_ROWS_ABOVE_BOTTOM = 40;

// Index 0 gives "Level 1": the player sees one-based numbers.
std::string levelWord(int index)
{
    return "Level " + std::to_string(index + 1);
}

// A saved game from a longer pak goes on at this pak's first level.
void keepIndexInPak(GameCycleHost& host, PlayerObject& player, int levelCount)
{
    // Checked only when the pak has at least one level; a saved index 4 in a pak of 3 tells "Level
    // 5 is not in this pak" and sets the index to 0.
    if (levelCount > 0 && (player.levelIndex < 0 || player.levelIndex >= levelCount)) {
        host.tell(levelWord(player.levelIndex) + " is not in this pak: back to level 1");
        player.levelIndex = 0;
    }
}

// A level that was not played earns nothing: no bonus, no autosave, no rise in difficulty.
void skipLevel(GameCycleHost& host, PlayerObject& player, int levelCount, int skipsInARow)
{
    const int skipped = player.levelIndex;
    // levelCount is above zero here because the cycle never plays an empty pak; in a pak of 3, a
    // failed index 2 moves on to index 0.
    player.levelIndex = (skipped + 1) % levelCount;
    // Once every level of the pak has failed in a row, only the message changes: the cycle still
    // goes on to the shop.
    if (skipsInARow >= levelCount) {
        host.tell("No level of this pak could be loaded");
    } else {
        host.tell(levelWord(skipped) + " could not be loaded: on to level "
                  + std::to_string(player.levelIndex + 1));
    }
}

// Results other than won, died or no level change nothing.
void settleLevel(GameCycleHost& host, PlayerObject& player, int result, int levelCount)
{
    if (result == RESULT_WON) {
        // The win is saved before any screen that could end the game.
        const bool pakDone = advanceLevel(player, levelCount);
        host.autosave();
        host.showAdvertisement();
        if (pakDone) {
            host.showPakEnd();
        }
    } else if (result == RESULT_DIED) {
        host.showDeath();
    } else if (result == RESULT_NO_LEVEL) {
        // The world could not be set up; the level is tried again.
        host.tell(levelWord(player.levelIndex) + " could not be started");
    }
}

} // namespace

int MainCycleHost::runMenu()
{
    // The menu is handed the player slot itself, through which a new or loaded game replaces
    // run.player.
    return runMainMenu(&run.player, run.musicPlayer);
}

void MainCycleHost::pauseMenuSong()
{
    if (run.musicPlayer != nullptr) {
        al_pause_duh(run.musicPlayer);
    }
}

void MainCycleHost::showPakEnd()
{
    // No fade here, unlike before a level; the song resumes once the screen is done.
    setSongAside(false);
    showPakEndScreen();
    takeSongUp();
}

void MainCycleHost::autosave()
{
    const std::string path = saveFileName(AUTOSAVE_SLOT);
    // Nothing is saved while no player exists.
    if (run.player != nullptr && !saveGame(&run.player, nullptr, path)) {
        tell("Could not save " + path + ": the older save stays");
    }
}

void MainCycleHost::showAdvertisement()
{
    showAdvertisementScreen();
}

void MainCycleHost::showDeath()
{
    showYouDied(run.player, run.musicPlayer);
}

bool MainCycleHost::runShop()
{
    return run.shop->run(run.player, run.musicPlayer);
}

void MainCycleHost::restoreMenuVolume()
{
    if (run.musicPlayer != nullptr) {
        al_duh_set_volume(run.musicPlayer, musicVolume);
    }
}

void MainCycleHost::tell(const std::string& text)
{
    // Flushed at once so the line is not held in a buffer; once the shop exists it also keeps the
    // line as a notice.
    std::puts(text.c_str());
    std::fflush(stdout);
    if (run.shop != nullptr) {
        run.shop->addNotice(text);
    }
}

void MainCycleHost::setSongAside(bool fade)
{
    if (run.musicPlayer == nullptr) {
        return;
    }
    if (fade) {
        fadeOutMusic(run.musicPlayer);
    }
    al_pause_duh(run.musicPlayer);
    // Decomposing ends the player and keeps only its renderer, so the pointer is cleared for the
    // null checks in pauseMenuSong, restoreMenuVolume and the others.
    keptSong = al_duh_decompose_to_sigrenderer(run.musicPlayer);
    run.musicPlayer = nullptr;
}

void MainCycleHost::takeSongUp()
{
    if (keptSong == nullptr) {
        return;
    }
    // restoreMenuVolume, called after each shop, gives the song musicVolume again.
    run.musicPlayer =
        al_duh_encapsulate_sigrenderer(keptSong, 0.0f, STREAM_BUFFER, STREAM_FREQUENCY);
    // No stream could be had: the renderer would be lost, and with it the menu music.
    if (run.musicPlayer == nullptr) {
        duh_end_sigrenderer(keptSong);
    }
    // Cleared either way, so a second call does nothing.
    keptSong = nullptr;
}

int MainCycleHost::runWorld(GameWorld& world, PlayerObject* player)
{
    // The screen host lives only as long as this run of the world.
    ScreenPlayHost host(world, player);
    return world.run(player, host);
}

int MainCycleHost::playLevel()
{
    setSongAside(true);
    // Used without a check: the cycle calls playLevel only once the player slot is filled.
    PlayerObject* player = run.player;
    player->setPosition(playfieldWidth / 2, playfieldHeight - START_ROWS_ABOVE_BOTTOM);
    // The title picture is the backdrop while the level loads.
    if (run.titleBitmap != nullptr && screen != nullptr) {
        blit(run.titleBitmap, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    // Stays RESULT_NOT_PLAYED when the index is outside the name list, the level fails to load or
    // it is invalid; the cycle then skips on to the next level.
    int result = RESULT_NOT_PLAYED;
    const int index = player->levelIndex;
    if (index >= 0 && index < static_cast<int>(run.levelNames.size())) {
        Level level(run.levelNames[static_cast<size_t>(index)], player, run.spiderBases.get());
        if (level.loadError() == 0 && !level.isInvalid()) {
            // The world gets the one-based level number, index + 1.
            GameWorld world(run.levelFlag, soundDatafile, player, level, index + 1);
            result = runWorld(world, player);
        }
    }
    // Runs whether or not the level was played, so the menu song is always taken up again.
    takeSongUp();
    return result;
}

// Defined here, where BuyMenu and SpiderBaseTable are complete types, as the unique_ptr members
// need for their destruction.
GameRun::GameRun() = default;

GameRun::~GameRun() = default;

bool advanceLevel(PlayerObject& player, int levelCount)
{
    // With 3 levels, index 2 becomes 3, which is not below 3, so difficulty rises by one, the
    // index returns to 0 and true is returned.
    player.levelIndex += 1;
    if (player.levelIndex < levelCount) {
        return false;
    }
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
            // With no game going there is nothing to go on with, so the menu comes again;
            // a menu without its pictures cannot be shown again, so nothing can be played.
            if (answer == MENU_GO_ON) {
                continue;
            }
            return;
        }
        // Going on from the menu shows the shop first without a level; any other answer plays the
        // player's level at once.
        bool playNext = answer != MENU_GO_ON;
        bool backToMenu = false;
        // Counts levels that could not be loaded one after another; any played result resets it.
        int skipsInARow = 0;
        while (!backToMenu) {
            host.pauseMenuSong();
            // Runs on every pass, so an out-of-range index is corrected before playLevel.
            keepIndexInPak(host, **player, levelCount);
            if (playNext && levelCount == 0) {
                host.tell("This level pak names no level");
            } else if (playNext) {
                const int result = host.playLevel();
                if (result == RESULT_NOT_PLAYED) {
                    skipLevel(host, **player, levelCount, ++skipsInARow);
                } else {
                    skipsInARow = 0;
                    settleLevel(host, **player, result, levelCount);
                }
            }
            // From the second pass on, a level is always played before the shop.
            playNext = true;
            backToMenu = host.runShop();
            host.restoreMenuVolume();
        }
    }
}

void runGameCycle(GameRun& run)
{
    MainCycleHost host(run);
    // run.player is the slot the menu fills.
    runGameCycle(host, &run.player, static_cast<int>(run.levelNames.size()));
}
