#include "core/ConfigFile.h"
#include "core/Globals.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>

// Unit tests run headless: the library without a system driver still draws into memory
// bitmaps, reads config files and packfiles.
int main(int argc, char** argv)
{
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
