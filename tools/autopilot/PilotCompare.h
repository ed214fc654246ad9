#ifndef ZARN_TOOLS_AUTOPILOT_PILOTCOMPARE_H
#define ZARN_TOOLS_AUTOPILOT_PILOTCOMPARE_H

// The new player beside the reference player on the same campaigns: how each flew, and
// whether the new player still stands for the reference within the margins.

#include "tools/autopilot/PilotReport.h"

#include <cstdio>
#include <string>
#include <vector>

// How one pilot flew one level at one difficulty, over every try.
struct HabitSummary {
    int tries = 0;
    int wins = 0;
    int bossFights = 0;
    double survived = 0.0;
    double killShare = 0.0;
    int medianMoney = 0; // after a win
    double shieldShare = 0.0;
    double bossMedianSeconds = 0.0;
    double bossInView = 0.0;
    double hitShare = 0.0; // of the shots fired
    double targetOffset = 0.0; // pixels across to the nearest ship above, on average
    double underTarget = 0.0; // of the ticks with a ship above
    double powerUpsPerMinute = 0.0;
    // Of the damage its ship took, the shares from shots, ships and rocks.
    double hurtByShots = 0.0;
    double hurtByShips = 0.0;
    double hurtByRocks = 0.0;
};

HabitSummary summarizeHabits(const LevelRuns& runs, const PilotMarks& marks);

// How far the new player may stray from the reference and still stand for it.
struct AgreementMargins {
    double killShare = 0.06; // points of the share
    double moneyShare = 0.12; // of the reference's median money
    double bossShare = 0.30; // of the reference's median boss fight
    double bossInView = 0.08; // points of the share
};

// One line for each figure of a level the new player plays out of the margins, over the
// levels both played at each difficulty; a figure is judged only where both pilots have a
// few tries of it (money on wins, the boss on fights that shot it down).
std::vector<std::string> disagreements(const PilotResults& reference, const PilotResults& newPlayer,
                                       const PilotMarks& marks, const AgreementMargins& margins);

// Both side by side, level by level, and the disagreements.
void printComparison(std::FILE* out, const PilotResults& reference, const PilotResults& newPlayer,
                     const PilotMarks& marks, const AgreementMargins& margins);

#endif
