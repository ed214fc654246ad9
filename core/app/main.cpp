/*
 * Starts and ends the program. Start-up reads the options and the level pak, tries each datafile,
 * brings up the library, and loads the title, datafiles, menu song, shop and spider bases. It then
 * shows the teaser and starts the menu song. The game cycle runs over the filled GameRun, and
 * shutDown releases it in a set order. Started again with the trial argument, the program only
 * runs one datafile's trial and exits.
 */
#include "core/ConfigFile.h"
#include "core/DataEntries.h"
#include "core/DatafileTrial.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/Platform.h"
#include "core/PlayerObject.h"
#include "core/app/GameCycle.h"
#include "core/app/LevelPak.h"
#include "core/app/Startup.h"
#include "frontend/BuyMenu.h"
#include "levels/SpiderBaseTable.h"

#include <allegro.h>
#include <aldumb.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Start-up's answer when the game cycle is to begin.
const int GO_ON = -1;

// A datafile's path in the data folder.
std::string datafilePath(const char* name)
{
    std::string path = std::string("data/") + name;
    fix_filename_slashes(&path[0]);
    return path;
}

// Everything before the game cycle; GO_ON, or the exit status.
int startUp(int argc, char** argv, GameRun& run)
{
    printAtOnce();
    std::puts("zarn -h for help screen");
    const StartupOptions options = parseCommandLine(argc, argv);
    // Help exits with status 1 before the pak is read; test mode exits with 0 after checking the
    // pak's levels, before the library starts.
    if (options.showHelp) {
        printHelp();
        return 1;
    }

    run.levelFlag = options.levelFlag;
    readLevelPak(options.pakName, run.levelNames);
    if (options.testMode) {
        testLevels(run.levelNames);
        return 0;
    }

    // The library's loader crashes on some damaged datafiles that pass the manifest, and some
    // whole ones are no use to the game: each is tried first in a process of its own, before
    // the library starts its threads.
    const std::string graphicsPath = datafilePath(GRAPHICS_DATAFILE_NAME);
    const std::string soundPath = datafilePath(SOUND_DATAFILE_NAME);
    const std::string teaserPath = datafilePath(TEASER_DATAFILE_NAME);
    const bool graphicsWhole = datafilePassesTrial(graphicsPath);
    const bool soundWhole = datafilePassesTrial(soundPath);
    const bool teaserWhole = datafilePassesTrial(teaserPath);

    std::printf("Running game at %d\n", options.tickLength);
    std::printf("Using mode %d\n", options.graphicsMode);
    std::printf("Allegro version: %s\n", ALLEGRO_VERSION_STR);
    if (initSystem(options.graphicsMode, options.tickLength) != 0) {
        return 1;
    }
    std::printf("OS %s Version %d.%d\n", getOsName(os_type, os_version), os_version, os_revision);

    // Must follow initSystem, which sets the volumes to 1.0 and 0.5 and would overwrite zeros set
    // earlier.
    if (options.noSound) {
        sfxVolume = 0.0f;
        musicVolume = 0.0f;
    }

    textprintf_ex(screen, font, 320, 240, makecol(255, 255, 255), -1, "Loading");
    run.titleBitmap = loadTitleBitmap();
    if (run.titleBitmap == nullptr) {
        return 1;
    }
    std::printf("Loading data..");
    std::fflush(stdout);
    // The title goes on the screen first so the loading bars are drawn over it.
    blit(run.titleBitmap, screen, 0, 0, 0, 0, 640, 480);

    graphicsDatafile = loadDatafileWithProgress(graphicsPath, "Loading game data",
                                                GRAPHICS_OBJECT_COUNT, graphicsWhole);
    if (graphicsDatafile == nullptr) {
        allegro_message("Could not load graphics data file!\n");
        return 1;
    }
    soundDatafile =
        loadDatafileWithProgress(soundPath, "Loading sound data", SOUND_OBJECT_COUNT, soundWhole);
    if (soundDatafile == nullptr) {
        allegro_message("Could not load sound data file!\n");
        // A sound failure frees the graphics already loaded before returning.
        unload_datafile(graphicsDatafile);
        graphicsDatafile = nullptr;
        return 1;
    }
    run.teaserDatafile = loadDatafileWithProgress(teaserPath, "Loading teaser data",
                                                  TEASER_OBJECT_COUNT, teaserWhole);
    if (run.teaserDatafile == nullptr) {
        allegro_message("Could not load teaser data\n");
        return 1;
    }
    std::puts(".. success");
    // The overlay is a picture inside the graphics datafile.
    run.teaserOverlay = findTeaserOverlay(graphicsDatafile);

    run.menuSong = loadMenuSong();
    std::fputs("Creating objects", stdout);
    run.shop = std::make_unique<BuyMenu>();
    std::fputs(".", stdout);
    run.spiderBases = std::make_unique<SpiderBaseTable>(graphicsDatafile);
    std::fputs(".", stdout);
    std::fputs(".", stdout);
    std::puts(" Done.");

    showTeaser(run.teaserDatafile, run.teaserOverlay);

    // Without a menu song no player is started and musicPlayer stays null, which every music call
    // checks.
    if (run.menuSong != nullptr) {
        run.musicPlayer = startSong(run.menuSong, musicVolume);
    }
    std::puts("***");
    return GO_ON;
}

// Everything after the game cycle, in its order; the exit status.
int shutDown(GameRun& run)
{
    clearLevelNames(run.levelNames);
    // The player is stopped before the song it plays is unloaded.
    if (run.musicPlayer != nullptr) {
        al_stop_duh(run.musicPlayer);
        run.musicPlayer = nullptr;
    }
    if (run.menuSong != nullptr) {
        unload_duh(run.menuSong);
        run.menuSong = nullptr;
    }
    // The teaser is shown again while the graphics mode and the teaser data are still there.
    showTeaser(run.teaserDatafile, run.teaserOverlay);
    destroy_bitmap(run.titleBitmap);
    run.titleBitmap = nullptr;
    // Text mode comes only after the last drawing.
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    // Writes the key bindings.
    delete run.player;
    run.player = nullptr;
    std::puts("Unloading data");
    unload_datafile(graphicsDatafile);
    graphicsDatafile = nullptr;
    unload_datafile(soundDatafile);
    soundDatafile = nullptr;
    writeResamplingQuality();
    flushConfig();
    std::puts("Exiting normally..");
    std::puts("Zarn:");
    std::puts("Written and drawn by the Zarn team.");
    run.spiderBases.reset();
    run.shop.reset();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Where a datafile's trial runs as the program started again, not as a fork of it.
    if (argc == 3 && std::string(argv[1]) == DATAFILE_TRIAL.argument) {
        // The trial's result becomes the process's exit status.
        return DATAFILE_TRIAL.call(argv[2]);
    }
    GameRun run;
    // GO_ON is -1, so it never equals the statuses 0 and 1 that start-up returns.
    const int status = startUp(argc, argv, run);
    if (status != GO_ON) {
        return status;
    }
    runGameCycle(run);
    return shutDown(run);
}
// Allegro's macro that supplies the platform's entry point around main where one is needed.
END_OF_MAIN()
