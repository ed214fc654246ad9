#include "core/ConfigFile.h"
#include "core/Explosion.h"
#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/Startup.h"
#include "levels/Level.h"
#include "weapons/GunSparkle.h"

#include <allegro.h>
#include <aldumb.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Start-up's answer when the game cycle is to begin.
const int GO_ON = -1;

// What main owns from start-up to shutdown.
struct RunState {
    StartupOptions options;
    std::vector<std::string> levelNames;
    BITMAP* titleBitmap = nullptr;
    DATAFILE* teaserDatafile = nullptr;   // never unloaded
    BITMAP* teaserOverlay = nullptr;      // belongs to graphicsDatafile
    DUH* menuSong = nullptr;
    AL_DUH_PLAYER* musicPlayer = nullptr;
};

std::string fixedPath(const char* name)
{
    std::string path = name;
    fix_filename_slashes(&path[0]);
    return path;
}

// Everything before the game cycle; GO_ON, or the exit status.
int startUp(int argc, char** argv, RunState& run)
{
    std::puts("zarn -h for help screen");
    run.options = parseCommandLine(argc, argv);
    const StartupOptions& options = run.options;
    if (options.showHelp) {
        printHelp();
        return 1;
    }

    readLevelPak(options.pakName, run.levelNames);
    if (options.testMode) {
        testLevels(run.levelNames);
        return 0;
    }

    std::printf("Running game at %d\n", options.tickLength);
    std::printf("Using mode %d\n", options.graphicsMode);
    std::printf("Allegro version: %s\n", ALLEGRO_VERSION_STR);
    if (initSystem(options.graphicsMode, options.tickLength) != 0) {
        return 1;
    }
    std::printf("OS %s Version %d.%d\n", getOsName(os_type, os_version), os_version,
        os_revision);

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
    blit(run.titleBitmap, screen, 0, 0, 0, 0, 640, 480);

    graphicsDatafile = loadDatafileWithProgress(fixedPath("data/velnor.dat"),
        "Loading game data", 1472);
    if (graphicsDatafile == nullptr) {
        allegro_message("Could not load graphics data file!\n");
        return 1;
    }
    soundDatafile = loadDatafileWithProgress(fixedPath("data/sound.dat"),
        "Loading sound data", 17);
    if (soundDatafile == nullptr) {
        allegro_message("Could not load sound data file!\n");
        unload_datafile(graphicsDatafile);
        graphicsDatafile = nullptr;
        return 1;
    }
    run.teaserDatafile = loadDatafileWithProgress(fixedPath("data/teaser.dat"),
        "Loading teaser data", 19);
    if (run.teaserDatafile == nullptr) {
        allegro_message("Could not load teaser data\n");
        return 1;
    }
    std::puts(".. success");
    run.teaserOverlay = findTeaserOverlay(graphicsDatafile);

    run.menuSong = loadMenuSong();
    std::fputs("Creating objects", stdout);
    // SHOP: the BuyMenu is constructed here once the shop exists.
    std::fputs(".", stdout);
    // SPIDER BASES: the SpiderBaseTable is constructed here from graphicsDatafile.
    std::fputs(".", stdout);
    std::fputs(".", stdout);
    std::puts(" Done.");

    showTeaser(run.teaserDatafile, run.teaserOverlay);

    if (run.menuSong != nullptr) {
        run.musicPlayer = al_start_duh(run.menuSong, 2, 0, musicVolume, 4096, 44100);
    }
    std::puts("***");
    return GO_ON;
}

// The shutdown of the game cycle, for what start-up built. The cycle's own shutdown shows
// the teasers once more before the screen closes.
int shutDown(RunState& run)
{
    clearLevelNames(run.levelNames);
    if (run.musicPlayer != nullptr) {
        al_stop_duh(run.musicPlayer);
        run.musicPlayer = nullptr;
    }
    if (run.menuSong != nullptr) {
        unload_duh(run.menuSong);
        run.menuSong = nullptr;
    }
    destroy_bitmap(run.titleBitmap);
    run.titleBitmap = nullptr;
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    std::puts("Unloading data");
    unload_datafile(graphicsDatafile);
    graphicsDatafile = nullptr;
    unload_datafile(soundDatafile);
    soundDatafile = nullptr;
    set_config_int("sound", "dumb_resampling_quality", dumb_resampling_quality);
    flushConfig();
    std::puts("Exiting normally..");
    std::puts("Zarn:");
    std::puts("Written and drawn by the Zarn team.");
    // SPIDER BASES and SHOP: destroyed here, in this order.
    return 0;
}

// A nested picture list of the graphics datafile, or null.
const DATAFILE* graphicsList(int index)
{
    if (countDatafileEntries(graphicsDatafile) <= index
        || graphicsDatafile[index].type != DAT_FILE) {
        return nullptr;
    }
    return static_cast<const DATAFILE*>(graphicsDatafile[index].dat);
}

std::vector<BITMAP*> picturesOf(const DATAFILE* list)
{
    std::vector<BITMAP*> pictures;
    const int count = countDatafileEntries(list);
    for (int i = 0; i < count; ++i) {
        if (list[i].type == DAT_BITMAP && list[i].dat != nullptr) {
            pictures.push_back(static_cast<BITMAP*>(list[i].dat));
        }
    }
    return pictures;
}

// The player of a new game: the banking frames, the Blaster in bay 0, the first level.
PlayerObject* newGamePlayer(int difficulty)
{
    const std::vector<BITMAP*> frames = picturesOf(graphicsList(21));
    ExplosionClass* explosion = new ExplosionAnimate(picturesOf(graphicsList(20)));
    PlayerHull* hull = new PlayerHull(frames.data(), static_cast<int>(frames.size()), 100, 100,
        explosion);
    PlayerObject* player = new PlayerObject(320, 450, difficulty, hull);
    player->addGun(new GunSparkle(0, -1, nullptr, 2,
        graphicsList(GunSparkle::SMALL_FRAMES_ENTRY), graphicsList(GunSparkle::BIG_FRAMES_ENTRY)));
    player->levelIndex = 0;
    return player;
}

// One flight over the player's level (an empty one when the pak names none), until the
// level ends or the Esc menu sends the player away.
void playLevel(RunState& run, PlayerObject* player)
{
    if (run.musicPlayer != nullptr) {
        al_pause_duh(run.musicPlayer);
    }
    player->setPosition(playfieldWidth / 2, playfieldHeight - 40);
    blit(run.titleBitmap, screen, 0, 0, 0, 0, 640, 480);
    const std::size_t index = static_cast<std::size_t>(player->levelIndex);
    const std::string name = index < run.levelNames.size() ? run.levelNames[index] : "";
    Level level(name, player, nullptr);
    GameWorld world(run.options.levelFlag, soundDatafile, player, &level,
        player->levelIndex + 1);
    if (level.loadError() == 0) {
        world.run(player);
    }
}

} // namespace

int main(int argc, char** argv)
{
    RunState run;
    const int status = startUp(argc, argv, run);
    if (status != GO_ON) {
        return status;
    }
    // The title menu, the shop and the run through the pak come later: a new game at the
    // chosen difficulty flies its first level.
    playfieldWidth = difficultySetting == 1 ? 640 : 960;
    PlayerObject* player = newGamePlayer(difficultySetting);
    playLevel(run, player);
    // Writes the key bindings.
    delete player;
    return shutDown(run);
}
END_OF_MAIN()
