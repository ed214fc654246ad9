#ifndef ZARN_TOOLS_AUTOPILOT_PILOTREPORT_H
#define ZARN_TOOLS_AUTOPILOT_PILOTREPORT_H

// The autopilot's report: every level of a pak played many times at every difficulty by the
// pilot, the player carried from level to level, and the marks a level must meet.

#include "tools/autopilot/PilotRun.h"

#include <cstdio>
#include <string>
#include <vector>

class SpiderBaseTable;

const int PILOT_TICKS_PER_SECOND = 25;
const int PILOT_DIFFICULTIES = 5;

struct PilotMarks {
    double firstLevelEasiest = 0.90; // survival, level 1 at difficulty 1
    double firstLevelDefault = 0.70; // level 1 at difficulty 2
    double secondLevelDefault = 0.50; // level 2 at difficulty 2
    double lastLevelDefault = 0.30; // the last level at difficulty 2
    int bossDifficulty = 2; // the boss fight is measured there
    double bossMedianSeconds = 45.0;
    double bossWorstSeconds = 90.0;
    double bossInView = 0.5; // of the fight's ticks, the boss in the window more than this
    double bossLastShare = 0.95; // builds with no wave after the boss
    // The tally within tallySeconds of the boss wave's death in tallyShare of a level's won
    // runs, all difficulties together.
    double tallySeconds = 10.0;
    double tallyShare = 0.95;
    int moneyDifficulty = 2; // a shield upgrade after a won level 1
};

// One level at one difficulty: the player it starts with and its runs.
struct LevelRuns {
    std::string level;
    int levelIndex = 0;
    int difficulty = 0;
    PilotStart start;
    std::vector<PilotFlight> flights;
};

// What the table shows of one LevelRuns.
struct RunSummary {
    int runs = 0;
    double survived = 0.0; // share
    double medianSeconds = 0.0; // survived, over every run
    double killShare = 0.0; // of the schedule's ships that came
    int medianMoney = 0; // of the runs that won, bonus paid
    int medianPower = 0; // the Blaster's, after the level-complete upgrade
    int bossFights = 0; // runs that shot the boss down
    double bossMedianSeconds = 0.0;
    double bossWorstSeconds = 0.0;
    double bossInView = 0.0; // of the boss fights' ticks, with the boss in the window
    double bossLastShare = 1.0; // of the runs that saw the boss
    int won = 0;
    int tallyInTime = 0; // won runs with the tally within the mark
    double tallyShare = 1.0; // of the won runs
    double tallyWorstSeconds = 0.0;
};

RunSummary summarize(const LevelRuns& runs, const PilotMarks& marks);

// The player the next level gets from the runs that won this one: their median Blaster and
// money, and every shield upgrade the money buys in the shop between.
PilotStart nextStart(const LevelRuns& runs);

struct PilotOptions {
    std::vector<std::string> levels;
    int runs = 40;
    unsigned firstSeed = 1;
    int onlyDifficulty = 0;
    // Processes side by side; 1 plays every run in this one.
    int jobs = 4;
    PilotLimits limits = newPlayerLimits();
};

// Every level in order at every difficulty, each level starting from nextStart of the one
// before. Needs the game's datafiles loaded.
std::vector<LevelRuns> playLevels(const PilotOptions& options, SpiderBaseTable* spiderBases);

// One line per missed mark over all the levels of a pak played in order.
std::vector<std::string> missedMarks(const std::vector<LevelRuns>& levels, const PilotMarks& marks);

// The table of the levels and the marks they miss; with `beside`, the same levels played by
// another pilot, whose figures show at the end of each row.
void printPilotReport(std::FILE* out, const std::vector<LevelRuns>& levels, const PilotMarks& marks,
                      const std::vector<LevelRuns>* beside = nullptr);

#endif
