#ifndef ZARN_TOOLS_AUTOPILOT_PILOTREPORT_H
#define ZARN_TOOLS_AUTOPILOT_PILOTREPORT_H

// The autopilot's report: the pak played as campaigns, many at every difficulty, each from a
// new game through every level and the shop between, as the game plays them, and the marks
// the levels must meet.

#include "tools/autopilot/PilotRun.h"

#include <cstdio>
#include <string>
#include <vector>

class PlayerObject;
class SpiderBaseTable;

const int PILOT_DIFFICULTIES = 5;
// A lost level is played again from its start, as the game allows, up to this many times.
const int PILOT_RETRIES = 3;
const int PILOT_MARKED_LEVELS = 3;

struct PilotMarks {
    // The share of the campaigns that reached a level and won it, by level (the last entry
    // for every level past it), at difficulty 1 and 2.
    double wonEasy[PILOT_MARKED_LEVELS] = { 0.90, 0.70, 0.50 };
    double wonNormal[PILOT_MARKED_LEVELS] = { 0.70, 0.50, 0.30 };
    // A won level 1 pays for the shield upgrade at that difficulty in this share of wins.
    int shieldDifficulty = 2;
    double shieldShare = 0.80;
    int bossDifficulty = 2; // the boss fight and the length of a win are judged there
    double bossMedianSeconds = 45.0;
    double bossWorstSeconds = 90.0;
    double bossInView = 0.90; // of the fight's ticks, the boss in the window at least this
    double bossLastShare = 0.95; // builds with no wave after the boss
    // The tally within tallySeconds of the boss wave's death in tallyShare of a level's won
    // runs, all difficulties together.
    double tallySeconds = 10.0;
    double tallyShare = 0.95;
    // Level 1 won in under this, in every win at bossDifficulty and every easier one.
    double firstLevelWinSeconds = 240.0;
};

// One level of one campaign: the player it started with and every try, the last one won or
// the last the campaign had.
struct CampaignLevel {
    int levelIndex = 0;
    PilotStart start;
    std::vector<PilotFlight> tries;
    bool won() const { return !tries.empty() && tries.back().survived; }
};

// A new game at one difficulty played through the pak, up to the first level it lost in
// every try.
struct Campaign {
    int difficulty = 0;
    unsigned seed = 0;
    // Its process failed, so nothing of it was played.
    bool failed = false;
    std::vector<CampaignLevel> levels;
};

struct PilotResults {
    std::vector<std::string> levels;
    std::vector<Campaign> campaigns;
};

// One level at one difficulty over the campaigns that reached it.
struct LevelRuns {
    std::string level;
    int levelIndex = 0;
    int difficulty = 0;
    std::vector<CampaignLevel> played;
};

// What the table shows of one LevelRuns.
struct RunSummary {
    int reached = 0; // campaigns
    int won = 0; // of them
    double wonShare = 0.0;
    int tries = 0;
    int wins = 0; // tries won
    double survived = 0.0; // share of the tries
    double medianSeconds = 0.0; // survived, over every try
    double killShare = 0.0; // of the schedule's ships that came
    PilotStart medianStart; // each field's median over the campaigns
    int medianMoney = 0; // of the tries that won, bonus paid
    double shieldShare = 0.0; // of the wins, with money for a shield upgrade
    int medianPower = 0; // the Blaster's, after the level-complete upgrade
    double winMedianSeconds = 0.0;
    double winWorstSeconds = 0.0;
    int bossFights = 0; // tries that shot the boss down
    double bossMedianSeconds = 0.0;
    double bossWorstSeconds = 0.0;
    double bossInView = 0.0; // of the boss fights' ticks, with the boss in the window
    double bossLastShare = 1.0; // of the tries that saw the boss
    int tallyInTime = 0; // won tries with the tally within the mark
    double tallyShare = 1.0; // of the won tries
    double tallyWorstSeconds = 0.0;
};

RunSummary summarize(const LevelRuns& runs, const PilotMarks& marks);

// The shop after a won level: the player buys shield upgrades by the shop's own rules for
// as long as it sells them one.
void visitShop(PlayerObject& player);

// The campaign's seed is the first try's; every other try has one of its own.
unsigned trySeed(unsigned campaignSeed, int levelIndex, int attempt);

// The levels in order from a new game at the difficulty: each lost try played again from the
// level's start, up to PILOT_RETRIES times. Needs the game's datafiles loaded.
Campaign playCampaign(const std::vector<std::string>& levels, int difficulty, unsigned seed,
                      SpiderBaseTable* spiderBases, const PilotLimits& limits);

struct PilotOptions {
    std::vector<std::string> levels;
    // Campaigns at each difficulty, their seeds from firstSeed on.
    int runs = 40;
    unsigned firstSeed = 1;
    int onlyDifficulty = 0;
    // Processes side by side; 1 plays every campaign in this one.
    int jobs = 4;
    PilotLimits limits = newPlayerLimits();
    // Called before each campaign in the process that plays it.
    void (*beforeCampaign)(int difficulty, unsigned seed) = nullptr;
};

// Every campaign the options ask for, in order of difficulty and seed; one whose process
// failed is there too, marked so. Needs the game's datafiles loaded.
PilotResults playCampaigns(const PilotOptions& options, SpiderBaseTable* spiderBases);

// The levels at each difficulty, over the campaigns that reached them, in the pak's order.
std::vector<LevelRuns> levelRuns(const PilotResults& results);

// One line per missed mark over all the levels of a pak played in order.
std::vector<std::string> missedMarks(const std::vector<LevelRuns>& levels, const PilotMarks& marks);
// The same, and a line for the campaigns that failed to run.
std::vector<std::string> missedMarks(const PilotResults& results, const PilotMarks& marks);

// How many campaigns were played, and which failed to run.
std::string campaignCount(const PilotResults& results);

// The table of the levels and the marks they miss; with `beside`, the same campaigns played
// by another pilot, whose figures show at the end of each row.
void printPilotReport(std::FILE* out, const PilotResults& results, const PilotMarks& marks,
                      const PilotResults* beside = nullptr);

#endif
