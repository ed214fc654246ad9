#include "core/ConfigFile.h"
#include "core/DatafileTrial.h"
#include "core/Globals.h"
#include "tests/core/ChildWorks.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

// Unit tests run headless: the library without a system driver still draws into memory
// bitmaps, reads config files and packfiles.
int main(int argc, char** argv)
{
    // A child of runInChild, where it runs as the program started again (on Windows).
    if (argc == 3) {
        if (std::string(argv[1]) == DATAFILE_TRIAL.argument) {
            return DATAFILE_TRIAL.call(argv[2]);
        }
        for (const ChildWork* work : childWorks::ALL) {
            if (std::string(argv[1]) == work->argument) {
                return work->call(argv[2]);
            }
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    // As the game starts the library: a configuration test may hand it any bytes.
    useAsciiText();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "install_allegro(SYSTEM_NONE) failed\n");
        return 1;
    }
    set_color_depth(GAME_COLOR_DEPTH);
    return RUN_ALL_TESTS();
}
END_OF_MAIN()
