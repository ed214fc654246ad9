// zarn_autopilot [-p PAK] [-l LEVEL]... [-d DIFFICULTY] [-n RUNS] [-s FIRST_SEED] [-j JOBS]
// [-e | -r | -c]: the pilot with a new player's limits plays RUNS campaigns at every difficulty
// (or the one named with -d) through every level of a pak (or the level files named with -l, in
// that order), run from the project root, and the expert pilot plays them beside it; -e plays
// the expert alone and judges the marks on it; -r plays the reference player alone, which
// reads only the pixels of the drawn frame; -c plays the new player and the reference on the
// same campaigns and shows how each flew. Exits 0 when every mark is met (with -c, when the
// new player stands for the reference), 2 when not.

#include "tools/autopilot/PilotCompare.h"
#include "tools/autopilot/PilotReport.h"
#include "tools/autopilot/ScreenPilot.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "core/PlayerObject.h"
#include "core/app/LevelPak.h"
#include "levels/SpiderBaseTable.h"

#include <allegro.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Walks argv once. An option that takes a value only matches when another argument follows it;
// otherwise it falls to the final else and the whole line is rejected. The three flags only set
// their bools. The check at the end runs after every argument has been read.
bool readOptions(int argc, char** argv, std::string& pak, PilotOptions& options, bool& expert,
                 bool& reference, bool& compare)
{
    for (int i = 1; i < argc; ++i) {
        // Worked out before the match, so a trailing "-p" with no value is refused instead of
        // reading past the end of argv.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "-p") == 0 && hasValue) {
            pak = argv[++i];
        } else if (std::strcmp(argv[i], "-l") == 0 && hasValue) {
            options.levels.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "-d") == 0 && hasValue) {
            options.onlyDifficulty = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "-n") == 0 && hasValue) {
            options.runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "-s") == 0 && hasValue) {
            // strtoul gives 0 for text that is not a number, so "-s x" starts at seed 0 and is not
            // refused.
            options.firstSeed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "-j") == 0 && hasValue) {
            options.jobs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "-e") == 0) {
            expert = true;
        } else if (std::strcmp(argv[i], "-r") == 0) {
            reference = true;
        } else if (std::strcmp(argv[i], "-c") == 0) {
            compare = true;
        } else {
            return false;
        }
    }
    // atoi also gives 0 for text that is not a number. So "-n x", "-n 0" or "-j -1" all fail here,
    // and main prints the usage line.
    return options.runs > 0 && options.jobs > 0 && options.onlyDifficulty >= 0
           && options.onlyDifficulty <= PILOT_DIFFICULTIES;
}

// Sets the packfile password only for this one load and clears it straight after, so later
// packfile reads run without it. Returns null on failure, and the caller checks for that.
DATAFILE* loadWithPassword(const char* path)
{
    packfile_password(datafilePassword.c_str());
    DATAFILE* data = load_datafile(path);
    packfile_password(nullptr);
    return data;
}

} // namespace

int main(int argc, char** argv)
{
    std::string pak = "pak1.lev";
    PilotOptions options;
    bool expert = false;
    bool reference = false;
    bool compare = false;
    if (!readOptions(argc, argv, pak, options, expert, reference, compare)) {
        std::fprintf(stderr, "usage: zarn_autopilot [-p PAK] [-l LEVEL]... [-d DIFFICULTY] "
                             "[-n RUNS] [-s FIRST_SEED] [-j JOBS] [-e | -r | -c]\n");
        return 1;
    }
    // SYSTEM_NONE starts Allegro with no display or input driver. Passing atexit lets the library
    // register its own shutdown.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "zarn_autopilot: the library did not start\n");
        return 1;
    }
    // Set before the datafiles load, since Allegro converts loaded bitmaps to the colour depth
    // that is current at load time.
    set_color_depth(GAME_COLOR_DEPTH);
    // The pilot's player objects write their keys back: keep them off zarn.cfg.
    set_config_data("", 0);
    initAngleTables();
    initFirePalette();
    graphicsDatafile = loadWithPassword("data/velnor.dat");
    soundDatafile = loadWithPassword("data/sound.dat");
    if (graphicsDatafile == nullptr || soundDatafile == nullptr) {
        std::fprintf(stderr, "zarn_autopilot: cannot load data/velnor.dat and data/sound.dat "
                             "(run from the project root after the asset maker)\n");
        return 1;
    }
    // The pak is read only when no -l was given. readLevelPak reports its problems on stderr.
    if (options.levels.empty()) {
        readLevelPak(pak, options.levels, stderr);
    }
    // A pak that is missing or empty leaves no levels. The program then exits 1 without printing
    // the usage line.
    if (options.levels.empty()) {
        return 1;
    }
    const PilotMarks marks;
    bool allMet = false;
    {
        SpiderBaseTable spiderBases(graphicsDatafile);
        std::printf("Autopilot over %s: %d campaigns at each difficulty, seeds %u on; seconds "
                    "of play.\n",
                    pak.c_str(), options.runs, options.firstSeed);
        std::printf("A campaign is a new game (the Blaster, %d credits) played through the "
                    "levels in order: a lost\nlevel is tried again from its start up to %d "
                    "times, and after each won one the shop sells\nshield upgrades while the "
                    "money lasts. The pilot dodges, flies under the nearest enemy above\nit "
                    "and holds fire.\n",
                    PlayerObject::START_MONEY, PILOT_RETRIES);
        // -r is tested first, so it wins when -r and -e are both given. Each branch sets the
        // limits that the header it prints describes.
        if (reference) {
            options.limits = ScreenPilot::limits();
            std::printf("The reference player: it reads only the pixels of the frame the game "
                        "draws, %d looks a\nsecond, in cells of %d pixels: warm patches are "
                        "threats, anything else drawn above it a\ntarget; it finds its own ship "
                        "by its picture and decides as the new player does.\n\n",
                        options.limits.looksPerSecond, EyeCells::SIZE);
        } else if (expert) {
            options.limits = expertLimits();
            std::printf("The expert pilot: it sees every object of the playfield with its "
                        "speed, every tick, knows\nwhat can hit it, what a power-up gives and how "
                        "the ship steers, and looks %d ticks\nahead.\n\n",
                        options.limits.lookahead);
        } else {
            std::printf(
                "A new player's limits: it sees the window but for the display's panels, %d "
                "looks\na second, each position (its own ship's too) up to %d pixels off "
                "and every speed judged\nfrom those looks; it acts on a look %d ticks old, "
                "changes its keys at most every %d ticks,\nlooks %d ticks ahead and "
                "learns how the ship steers from how it flies. It knows things\nby their "
                "look alone: what shows warm patches it dodges, anything else (ship, rock,\n"
                "power-up, its own shot until it has seen it fly up) it flies under, and "
                "it reads no\nradar. The expert pilot (-e) sees every object of the "
                "playfield at once, knows what\nhits and fetches power-ups.\n\n",
                options.limits.looksPerSecond, options.limits.misjudgePixels,
                options.limits.reactionTicks, options.limits.keyTicks, options.limits.lookahead);
        }
        // Pushes the header out before the campaigns start, since they can run for a long time.
        std::fflush(stdout);
        // The same levels, seeds and difficulties are played twice: once with the new player's
        // limits and once with the reference's. printComparison and disagreements take the
        // reference results first.
        if (compare) {
            std::printf("The new player beside the reference player on the same campaigns; "
                        "exits 2 when a figure\nstrays past its margin (%.0f points of the "
                        "ships shot down, %.0f%% of the money, %.0f%% of\nthe boss fight, %.0f "
                        "points of its time in the window).\n\n",
                        100.0 * AgreementMargins().killShare, 100.0 * AgreementMargins().moneyShare,
                        100.0 * AgreementMargins().bossShare,
                        100.0 * AgreementMargins().bossInView);
            // A copy of the options, so only the limits differ between the two runs.
            PilotOptions screen = options;
            screen.limits = ScreenPilot::limits();
            const PilotResults played = playCampaigns(options, &spiderBases);
            const PilotResults seen = playCampaigns(screen, &spiderBases);
            printComparison(stdout, seen, played, marks, AgreementMargins());
            allMet = disagreements(seen, played, marks, AgreementMargins()).empty();
        }
        // In compare mode this stays empty, so no third set of campaigns is played.
        const PilotResults results =
            compare ? PilotResults() : playCampaigns(options, &spiderBases);
        PilotResults beside;
        // Only the default mode also plays the expert, as the ceiling column printed beside the
        // new player.
        if (!expert && !reference && !compare) {
            PilotOptions ceiling = options;
            ceiling.limits = expertLimits();
            beside = playCampaigns(ceiling, &spiderBases);
        }
        if (!compare) {
            // beside is passed only in the default mode. In every other mode it stays empty, so
            // null is passed instead.
            printPilotReport(stdout, results, marks, expert || reference ? nullptr : &beside);
            allMet = missedMarks(results, marks).empty();
        }
    }
    unload_datafile(graphicsDatafile);
    unload_datafile(soundDatafile);
    graphicsDatafile = nullptr;
    soundDatafile = nullptr;
    // Exit 1 is kept for usage and setup failures above. Here 0 means every mark was met and 2
    // means one was missed.
    return allMet ? 0 : 2;
}
