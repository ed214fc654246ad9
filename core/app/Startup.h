#ifndef ZARN_CORE_APP_STARTUP_H
#define ZARN_CORE_APP_STARTUP_H

// The services main calls before the game cycle: the command line, the level test, the library
// set-up, the title picture, the datafiles behind a progress bar and the teaser screens.

#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

// What the command line chose.
struct StartupOptions {
    int graphicsMode = GFX_AUTODETECT;
    bool levelFlag = true; // cleared by "-l"; handed to every world, which ignores it
    int tickLength = 40; // milliseconds; no option changes it
    bool testMode = false;
    std::string pakName = "pak1.lev";
    bool noSound = false;
    bool showHelp = false; // a help option was met; the arguments after it were not read
};

// Reads the options in order; an unknown argument is reported on out and skipped.
StartupOptions parseCommandLine(int argc, const char* const* argv, std::FILE* out = stdout);

void printHelp(std::FILE* out = stdout);

// Reads and checks every level file of the list; the level reader reports on standard output.
void testLevels(const std::vector<std::string>& levelNames);

// Starts the library, its drivers, the screen and the tick; 0 on success, -1 after a fatal
// message box.
int initSystem(int graphicsMode, int tickLength);

// The timer callback: one tick.
void tickHandler();

// The name of the operating system for Allegro's os_type (the version is not used).
const char* getOsName(int osType, int osVersion);

// "data/title_load.bmp", or a blank 640x480 picture after a message box when it cannot be
// read; null only when even the blank one cannot be made. The password is off around it.
BITMAP* loadTitleBitmap();

// Loads a datafile while a bar on the target (the screen unless told otherwise) grows by one
// segment per object loaded, drawn off the target and shown on it once a tick and at the end;
// prints "loaded/expected..". Null, with a line naming the file, when it did not pass its
// trial (datafilePassesTrial, run before the library started),
// it does not match the manifest beside it or it holds another number of objects.
DATAFILE* loadDatafileWithProgress(const std::string& path, const std::string& caption,
                                   int expected, bool survivedTrial, BITMAP* target = nullptr);

// The load callback behind the bar; ignores its argument.
void drawLoadProgress(DATAFILE* object);

// Objects counted by the last loadDatafileWithProgress.
int loadedObjectCount();

// The teaser screens. Each draws its picture and the overlay (either may be missing) into the
// buffer, shows it and waits its ticks; no key shortens them.
void showTeaserPair(BITMAP* buffer, BITMAP* overlay, DATAFILE* teasers);
void showTeaserPicture(BITMAP* buffer, BITMAP* overlay, DATAFILE* teasers);
void showTeaserFinal(BITMAP* buffer, BITMAP* overlay, DATAFILE* teasers);

// The whole teaser sequence (380 ticks) with a buffer of its own.
void showTeaser(DATAFILE* teasers, BITMAP* overlay);

#endif
