// zarn_pacing [-p PAK] [-l LEVEL]... [-d DIFFICULTY] [-b BUILDS] [-s FIRST_SEED]: the pacing
// report of a level pak (or of the level files named with -l), at every difficulty (or the
// one named with -d), run from the project root. Exits 0 when every level meets its marks, 2
// when one misses.

#include "tools/pacing/PacingReport.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/app/LevelPak.h"
#include "levels/SpiderBaseTable.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const int DIFFICULTIES = 5;

struct Options {
    std::string pak = "pak1.lev";
    std::vector<std::string> levels;
    int onlyDifficulty = 0;
    int builds = 300;
    unsigned firstSeed = 1;
};

bool readOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "-p") == 0 && hasValue) {
            options.pak = argv[++i];
        } else if (std::strcmp(argv[i], "-l") == 0 && hasValue) {
            options.levels.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "-d") == 0 && hasValue) {
            options.onlyDifficulty = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "-b") == 0 && hasValue) {
            options.builds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "-s") == 0 && hasValue) {
            options.firstSeed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            return false;
        }
    }
    return options.builds > 0 && options.onlyDifficulty >= 0
           && options.onlyDifficulty <= DIFFICULTIES;
}

DATAFILE* loadGraphics()
{
    packfile_password(datafilePassword.c_str());
    DATAFILE* graphics = load_datafile("data/velnor.dat");
    packfile_password(nullptr);
    return graphics;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: zarn_pacing [-p PAK] [-l LEVEL]... [-d DIFFICULTY] [-b "
                             "BUILDS] [-s FIRST_SEED]\n");
        return 1;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "zarn_pacing: the library did not start\n");
        return 1;
    }
    set_color_depth(GAME_COLOR_DEPTH);
    // The player objects of the builds write their keys back: keep them off zarn.cfg.
    set_config_data("", 0);
    initAngleTables();
    graphicsDatafile = loadGraphics();
    if (graphicsDatafile == nullptr) {
        std::fprintf(stderr, "zarn_pacing: cannot load data/velnor.dat (run from the project "
                             "root after the asset maker)\n");
        return 1;
    }
    std::vector<std::string> levels = options.levels;
    if (levels.empty()) {
        readLevelPak(options.pak, levels, stderr);
    }
    if (levels.empty()) {
        return 1;
    }
    const PacingMarks marks;
    bool allMet = true;
    {
        SpiderBaseTable spiderBases(graphicsDatafile);
        std::printf("Pacing of %s: %d builds per level and difficulty, seeds %u on; seconds "
                    "of play (25 ticks a second).\n",
                    options.levels.empty() ? ("data/levels/" + options.pak).c_str()
                                           : "the named levels",
                    options.builds, options.firstSeed);
        std::printf("An enemy is a wave ship, spider or boss on the screen (the %d columns "
                    "the camera shows for the\nship at its start), flown by its move and taken "
                    "as shot down after %d s there; the stretches\nrun until the boss shows. "
                    "Marks: first enemy within %d s in every build, no stretch over %d s\n"
                    "without one in %.0f%% of builds, an enemy on the screen for %.0f%% of the "
                    "flight (the\nmean over the builds), a boss in every build.\n\n",
                    SCREEN_COLUMNS, SHOT_DOWN_SECONDS, marks.firstEnemySeconds,
                    marks.longestGapSeconds, 100.0 * marks.gapShare, 100.0 * marks.shownShare);
        std::vector<LevelPacing> paced;
        for (const std::string& level : levels) {
            for (int difficulty = 1; difficulty <= DIFFICULTIES; ++difficulty) {
                if (options.onlyDifficulty != 0 && difficulty != options.onlyDifficulty) {
                    continue;
                }
                paced.push_back(measureLevel(level, difficulty, options.builds, options.firstSeed,
                                             &spiderBases));
                allMet = allMet && missedMarks(paced.back(), marks).empty();
            }
        }
        printPacing(stdout, paced, marks);

        std::printf("\nRocks as the boss shows: the share of builds with a rock on the "
                    "playfield then.\n\n");
        printRocksAtBoss(stdout, paced);

        std::printf("\nBoss fights: the main hulls' life of every boss of the level against "
                    "the Blaster with one\nupgrade per level won and no power-up, every shot "
                    "on target. Mark: under %d s of fire.\n\n",
                    marks.bossFireSeconds);
        std::vector<BossFire> fights;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            fights.push_back(reckonBossFire(levels[i], static_cast<int>(i), &spiderBases));
            allMet = allMet && missedMarks(fights.back(), marks).empty();
        }
        printBossFire(stdout, fights, marks);
    }
    unload_datafile(graphicsDatafile);
    graphicsDatafile = nullptr;
    return allMet ? 0 : 2;
}
