#include "core/app/Startup.h"

#include "core/ConfigFile.h"
#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/Platform.h"
#include "core/SafeFiles.h"
#include "levels/LevelFile.h"

#include <aldumb.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

// The load callback has no room for a context, so the bar's state lives here.
int loadedObjects = 0;
int expectedObjects = 1;
std::string loadCaption;
BITMAP* progressTarget = nullptr;

// The bar with its frame. It is drawn off the screen and shown once a tick and at the end: on
// some drivers every draw on the screen locks it, and a draw an object cost seconds.
constexpr int LOAD_BAR_LEFT = 74;
constexpr int LOAD_BAR_TOP = 299;
constexpr int LOAD_BAR_WIDTH = 503;
constexpr int LOAD_BAR_HEIGHT = 23;
// Inside its one-pixel frame the bar grows this far, a segment an object.
constexpr int LOAD_BAR_GROWTH = LOAD_BAR_WIDTH - 3;
BITMAP* progressCanvas = nullptr;
int progressShownAtTick = 0;

void showProgress()
{
    if (progressCanvas != nullptr && progressTarget != nullptr) {
        blit(progressCanvas, progressTarget, 0, 0, LOAD_BAR_LEFT, LOAD_BAR_TOP, LOAD_BAR_WIDTH,
             LOAD_BAR_HEIGHT);
    }
    progressShownAtTick = tickCounter.load();
}

int white()
{
    return makecol(255, 255, 255);
}

bool isHelpOption(const char* argument)
{
    return std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "-help") == 0
           || std::strcmp(argument, "--help") == 0;
}

// Shows the buffer and holds it for the given ticks.
void holdTeaser(BITMAP* buffer, BITMAP* overlay, int ticks)
{
    if (overlay != nullptr) {
        draw_sprite(buffer, overlay, 0, 0);
    }
    blit(buffer, screen, 0, 0, 0, 0, 640, 480);
    holdTicks(ticks);
}

// A random bitmap of a nested datafile entry, or null when the entry holds none.
BITMAP* randomNestedPicture(DATAFILE* teasers, int entry)
{
    const DATAFILE* nested = nestedDatafile(teasers, entry);
    const int count = countDatafileEntries(nested);
    if (count == 0) {
        return nullptr;
    }
    return datafilePicture(nested, randomInt(count));
}

void showNestedTeaser(BITMAP* buffer, BITMAP* overlay, DATAFILE* teasers, int entry, int x, int y)
{
    BITMAP* picture = randomNestedPicture(teasers, entry);
    if (picture != nullptr) {
        draw_sprite(buffer, picture, x, y);
    }
    holdTeaser(buffer, overlay, 60);
    clear_bitmap(buffer);
}

void endOnClose()
{
    endNow();
}
END_OF_FUNCTION(endOnClose)

} // namespace

StartupOptions parseCommandLine(int argc, const char* const* argv, std::FILE* out)
{
    StartupOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (isHelpOption(argument)) {
            options.showHelp = true;
            return options;
        }
        if (std::strcmp(argument, "-w") == 0) {
            options.graphicsMode = GFX_AUTODETECT_WINDOWED;
        } else if (std::strcmp(argument, "-l") == 0) {
            options.levelFlag = false;
        } else if (std::strcmp(argument, "-t") == 0) {
            options.testMode = true;
        } else if (std::strcmp(argument, "-p") == 0 && i + 1 < argc) {
            options.pakName = argv[++i];
        } else if (std::strcmp(argument, "-s") == 0) {
            options.noSound = true;
        } else {
            std::fprintf(out, "Invalid option %s\n", argument);
        }
    }
    return options;
}

void printHelp(std::FILE* out)
{
    std::fputs("OPTIONS\n", out);
    std::fputs("------\n", out);
    std::fputs("-w\t\t\tWindowed Mode\n", out);
    std::fputs("-s\t\t\tNo sound\n", out);
    std::fputs("-h -help --help\t\tThis Help Screen\n", out);
    std::fputs("-t\t\t\tTest levels for parse errors\n", out);
    std::fputs("-p\t\t\tSpecify a different level pak in data/levels\n", out);
}

void testLevels(const std::vector<std::string>& levelNames)
{
    for (const std::string& name : levelNames) {
        LevelFile file(name);
    }
}

// The end-to-end tests' tick probe takes the handler from install_int_ex and calls it once a
// tick itself, holding ticks back at times: it adds one and does nothing else.
void tickHandler()
{
    tickCounter.fetch_add(1);
}
END_OF_FUNCTION(tickHandler)

int initSystem(int graphicsMode, int tickLength)
{
    std::puts("Init");
    initAngleTables();

    useAsciiText();
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        allegro_message("Could not initialize Allegro\n");
        return -1;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    if (install_timer() != 0) {
        allegro_message("Could not initialize timer\n");
        return -1;
    }
    if (install_keyboard() != 0) {
        allegro_message("Could not initialize keyboard\n");
        return -1;
    }
    if (install_mouse() == -1) {
        allegro_message("Could not initialize mouse\n");
        return -1;
    }
    set_volume_per_voice(0);
    // A line, not a message box: on Windows the box holds the game until it is answered.
    if (install_sound(prepareSound(), MIDI_NONE, "") == -1) {
        std::fputs("Could not initialize sound. Continuing...\n", stdout);
    }
    atexit(dumb_exit);
    dumb_register_packfiles();

    set_color_depth(GAME_COLOR_DEPTH);
    if (set_gfx_mode(graphicsDriver(graphicsMode), 640, 480, 0, 0) != 0
        && set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0
        && set_gfx_mode(GFX_SAFE, 640, 480, 0, 0) != 0) {
        allegro_message("Could not initialize a video mode!\n");
        return -1;
    }

    LOCK_VARIABLE(tickCounter);
    LOCK_FUNCTION(tickHandler);
    if (tickLength < 1) {
        tickLength = 40;
    }
    install_int_ex(tickHandler, MSEC_TO_TIMER(tickLength));

    initFirePalette();
    set_trans_blender(0, 0, 0, 128);

    sfxVolume = 1.0f;
    musicVolume = 0.5f;
    // The configuration is plain text: it is read before the password scrambles packfiles.
    openConfig();
    readResamplingQuality();
    packfile_password(datafilePassword.c_str());

    difficultySetting = 2;
    soundOn = true;
    endOnInterrupt();
    // The window's close button ends the game as Ctrl+C does; Windows' window ignores it else.
    LOCK_FUNCTION(endOnClose);
    set_close_button_callback(endOnClose);
    return 0;
}

const char* getOsName(int osType, int osVersion)
{
    (void)osVersion;
    switch (osType) {
    case OSTYPE_UNKNOWN:
        return "unknown, or regular MSDOS";
    case OSTYPE_WIN3:
        return "Windows 3.1 or earlier";
    case OSTYPE_WIN95:
        return "Windows 95";
    case OSTYPE_WIN98:
        return "Windows 98";
    case OSTYPE_WINME:
        return "Windows ME";
    case OSTYPE_WINNT:
        return "Windows NT";
    case OSTYPE_WIN2000:
        return "Windows 2000";
    case OSTYPE_WINXP:
        return "Windows XP";
    case OSTYPE_OS2:
        return "OS/2";
    case OSTYPE_WARP:
        return "OS/2 Warp 3";
    case OSTYPE_DOSEMU:
        return "Linux DOSEMU";
    case OSTYPE_OPENDOS:
        return "Caldera OpenDOS";
    case OSTYPE_LINUX:
        return "Linux";
    case OSTYPE_SUNOS:
        return "SunOS";
    case OSTYPE_FREEBSD:
        return "Free BSD";
    case OSTYPE_NETBSD:
        return "Net BSD";
    case OSTYPE_UNIX:
        return "Unknown Unix variant";
    case OSTYPE_BEOS:
        return "BeOS";
    case OSTYPE_QNX:
        return "QNX";
    case OSTYPE_MACOS:
        return "MacOS";
    case OSTYPE_MACOSX:
        return "MacOSX";
    default:
        return "Unknown OS";
    }
}

BITMAP* loadTitleBitmap()
{
    std::string path = "data/title_load.bmp";
    fix_filename_slashes(&path[0]);
    BITMAP* title = loadPictureFile(path);
    if (title == nullptr) {
        allegro_message("Could not load title bitmap\n");
        title = create_bitmap(640, 480);
        if (title != nullptr) {
            clear_bitmap(title);
        }
    }
    packfile_password(datafilePassword.c_str());
    return title;
}

DATAFILE* loadDatafileWithProgress(const std::string& path, const std::string& caption,
                                   int expected, bool survivedTrial, BITMAP* target)
{
    progressTarget = target != nullptr ? target : screen;
    progressCanvas = create_bitmap(LOAD_BAR_WIDTH, LOAD_BAR_HEIGHT);
    if (progressCanvas != nullptr) {
        rectfill(progressCanvas, 1, 1, LOAD_BAR_WIDTH - 2, LOAD_BAR_HEIGHT - 2, makecol(0, 0, 0));
        rect(progressCanvas, 0, 0, LOAD_BAR_WIDTH - 1, LOAD_BAR_HEIGHT - 1, white());
        showProgress();
    }
    loadCaption = caption;
    // A count of 0 would divide by zero in every segment.
    expectedObjects = expected > 0 ? expected : 1;
    loadedObjects = 0;
    // The library's loader crashes on a cut or damaged file: it sees only a file the manifest
    // vouches for and whose trial load lived.
    // After fix_filename_slashes the path is the system's own: the library splits it.
    const std::string name = get_filename(path.c_str());
    const std::string folder =
        name.size() == path.size() ? "." : path.substr(0, path.size() - name.size() - 1);
    const bool whole = survivedTrial && datafileMatchesManifest(folder, name);
    DATAFILE* result = whole ? load_datafile_callback(path.c_str(), drawLoadProgress) : nullptr;
    showProgress();
    destroy_bitmap(progressCanvas);
    progressCanvas = nullptr;
    std::printf("%d/%d..", loadedObjects, expected);
    if (!whole && exists(path.c_str())) {
        std::printf("\n%s is damaged or not the game's own\n", printableText(path).c_str());
    } else if (result != nullptr && loadedObjects != expected) {
        std::printf("\n%s holds %d objects, not %d\n", printableText(path).c_str(), loadedObjects,
                    expected);
        unload_datafile(result);
        result = nullptr;
    }
    std::fflush(stdout);
    return result;
}

void drawLoadProgress(DATAFILE* object)
{
    (void)object;
    const int n = loadedObjects;
    loadedObjects = n + 1;
    if (progressCanvas == nullptr) {
        return;
    }
    rectfill(progressCanvas, 1 + n * LOAD_BAR_GROWTH / expectedObjects, 1,
             1 + (n + 1) * LOAD_BAR_GROWTH / expectedObjects, LOAD_BAR_HEIGHT - 2,
             makecol((n + 1) * 200 / expectedObjects + 40, 0, 0));
    textprintf_centre_ex(progressCanvas, font, LOAD_BAR_WIDTH / 2, LOAD_BAR_HEIGHT / 2, white(), -1,
                         "%s", loadCaption.c_str());
    if (tickCounter.load() != progressShownAtTick) {
        showProgress();
    }
}

int loadedObjectCount()
{
    return loadedObjects;
}

void showTeaserPair(BITMAP* buffer, BITMAP* overlay, DATAFILE* teasers)
{
    showNestedTeaser(buffer, overlay, teasers, TEASER_PAIR_ENTRY, 279, 93);
    showNestedTeaser(buffer, overlay, teasers, TEASER_PAIR_ENTRY, 279, 93);
}

void showTeaserPicture(BITMAP* buffer, BITMAP* overlay, DATAFILE* teasers)
{
    showNestedTeaser(buffer, overlay, teasers, TEASER_PICTURE_ENTRY, 243, 72);
}

void showTeaserFinal(BITMAP* buffer, BITMAP* overlay, DATAFILE* teasers)
{
    if (BITMAP* picture = datafilePicture(teasers, TEASER_FINAL_ENTRY)) {
        draw_sprite(buffer, picture, 276, 84);
    }
    holdTeaser(buffer, overlay, 200);
}

void showTeaser(DATAFILE* teasers, BITMAP* overlay)
{
    BITMAP* buffer = create_bitmap(640, 480);
    if (buffer == nullptr) {
        return;
    }
    clear_bitmap(buffer);
    showTeaserPair(buffer, overlay, teasers);
    showTeaserPicture(buffer, overlay, teasers);
    showTeaserFinal(buffer, overlay, teasers);
    destroy_bitmap(buffer);
}
