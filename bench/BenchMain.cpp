#include "core/Globals.h"

#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>

// Benchmarks run headless like the unit tests: memory bitmaps at 16-bit colour, from the
// project root (data/ is read there) wherever they are started.
int main(int argc, char** argv)
{
    if (access("data/levels/pak1.lev", F_OK) != 0 && chdir(ZARN_SOURCE_DIR) != 0) {
        return 1;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        return 1;
    }
    set_color_depth(GAME_COLOR_DEPTH);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
