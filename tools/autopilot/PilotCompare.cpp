/*
 * Sets the reference player's flights beside the new player's, level by level at each difficulty.
 * summarizeHabits starts from summarize's figures for one LevelRuns and adds the habits each
 * flight recorded, pooled over every try. disagreements pairs each of the reference's LevelRuns
 * with the new player's at the same level index and difficulty, drops pairs with too few tries,
 * and tests four figures against AgreementMargins. printComparison prints a reference row and a
 * new row for each such level, then those lines.
 */
#include "tools/autopilot/PilotCompare.h"

#include <cmath>

namespace {

const double SECONDS_PER_MINUTE = 60.0;
// A figure that either pilot has from fewer tries than this tells too little to judge.
const int FEWEST_TRIES = 5;

std::string level(const LevelRuns& runs)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s at difficulty %d", runs.level.c_str(), runs.difficulty);
    return text;
}

// Matches by level index and difficulty, not by name; nullptr when the other pilot played no
// campaign of that difficulty without failing.
const LevelRuns* sameLevel(const std::vector<LevelRuns>& all, const LevelRuns& runs)
{
    for (const LevelRuns& other : all) {
        if (other.levelIndex == runs.levelIndex && other.difficulty == runs.difficulty) {
            return &other;
        }
    }
    return nullptr;
}

void printRow(std::FILE* out, const char* who, const LevelRuns& runs, const HabitSummary& h)
{
    std::fprintf(out,
                 "%-12s %4d %-9s | %4d %4.0f%% | %4.0f%% %6d %4.0f%% | %5.1f %4.0f%% | %4.0f%% "
                 "%5.0f %4.0f%% | %5.2f | %4.0f%% %4.0f%% %4.0f%%\n",
                 runs.level.c_str(), runs.difficulty, who, h.tries, 100.0 * h.survived,
                 100.0 * h.killShare, h.medianMoney, 100.0 * h.shieldShare, h.bossMedianSeconds,
                 100.0 * h.bossInView, 100.0 * h.hitShare, h.targetOffset, 100.0 * h.underTarget,
                 h.powerUpsPerMinute, 100.0 * h.hurtByShots, 100.0 * h.hurtByShips,
                 100.0 * h.hurtByRocks);
}

} // namespace

// Takes what summarize already has, then sums each habit over every try and divides the sums, so a
// long flight weighs more than a short one; a share with nothing to divide by is 0.
HabitSummary summarizeHabits(const LevelRuns& runs, const PilotMarks& marks)
{
    const RunSummary summary = summarize(runs, marks);
    HabitSummary h;
    h.tries = summary.tries;
    h.wins = summary.wins;
    h.bossFights = summary.bossFights;
    h.survived = summary.survived;
    h.killShare = summary.killShare;
    h.medianMoney = summary.medianMoney;
    h.shieldShare = summary.shieldShare;
    h.bossMedianSeconds = summary.bossMedianSeconds;
    h.bossInView = summary.bossInView;
    double fired = 0.0;
    double hit = 0.0;
    double targetTicks = 0.0;
    double offset = 0.0;
    double under = 0.0;
    double powerUps = 0.0;
    double ticks = 0.0;
    double shots = 0.0;
    double ships = 0.0;
    double rocks = 0.0;
    for (const CampaignLevel& played : runs.played) {
        for (const PilotFlight& flight : played.tries) {
            shots += flight.habits.hurtByShots;
            ships += flight.habits.hurtByShips;
            rocks += flight.habits.hurtByRocks;
            fired += flight.habits.shotsFired;
            hit += flight.habits.shotsHit;
            targetTicks += flight.habits.targetTicks;
            offset += flight.habits.targetOffsetSum;
            under += flight.habits.underTargetTicks;
            powerUps += flight.habits.powerUpsTaken;
            ticks += flight.ticks;
        }
    }
    // For instance 30 hits of 120 shots fired give 0.25.
    h.hitShare = fired > 0.0 ? hit / fired : 0.0;
    h.targetOffset = targetTicks > 0.0 ? offset / targetTicks : 0.0;
    h.underTarget = targetTicks > 0.0 ? under / targetTicks : 0.0;
    // The three damage shares add up to 1 when any damage was taken, and are all 0 when none was.
    const double hurt = shots + ships + rocks;
    h.hurtByShots = hurt > 0.0 ? shots / hurt : 0.0;
    h.hurtByShips = hurt > 0.0 ? ships / hurt : 0.0;
    h.hurtByRocks = hurt > 0.0 ? rocks / hurt : 0.0;
    // A minute is 60 × 25 = 1500 ticks: 6 power-ups in 4500 ticks give 6 × 1500 / 4500 = 2 a
    // minute.
    h.powerUpsPerMinute =
        ticks > 0.0 ? powerUps * SECONDS_PER_MINUTE * PILOT_TICKS_PER_SECOND / ticks : 0.0;
    return h;
}

std::vector<std::string> disagreements(const PilotResults& reference, const PilotResults& newPlayer,
                                       const PilotMarks& marks, const AgreementMargins& margins)
{
    std::vector<std::string> lines;
    // Only the reference's levels are walked, so a level the new player alone played is never
    // judged.
    const std::vector<LevelRuns> played = levelRuns(newPlayer);
    for (const LevelRuns& runs : levelRuns(reference)) {
        const LevelRuns* other = sameLevel(played, runs);
        if (other == nullptr) {
            continue;
        }
        const HabitSummary r = summarizeHabits(runs, marks);
        const HabitSummary n = summarizeHabits(*other, marks);
        // Kill share needs these tries; money needs as many wins, and the boss as many fights shot
        // down, on both sides.
        if (r.tries < FEWEST_TRIES || n.tries < FEWEST_TRIES) {
            continue;
        }
        char text[256];
        // Kill share strays by absolute points: a reference at 40% and a new player at 47% differ
        // by 0.07, past a 0.06 margin.
        if (std::fabs(n.killShare - r.killShare) > margins.killShare) {
            std::snprintf(text, sizeof text,
                          "%s: shoots down %.0f%% of the ships, the reference %.0f%%",
                          level(runs).c_str(), 100.0 * n.killShare, 100.0 * r.killShare);
            lines.push_back(text);
        }
        // Money's margin is a share of the reference's median: with 500 credits and 0.12 it is 60,
        // so 440 still agrees and 439 does not; a reference median of 0 lets only 0 agree.
        if (r.wins >= FEWEST_TRIES && n.wins >= FEWEST_TRIES
            && std::fabs(n.medianMoney - r.medianMoney) > margins.moneyShare * r.medianMoney) {
            std::snprintf(text, sizeof text, "%s: %d credits after a win, the reference %d",
                          level(runs).c_str(), n.medianMoney, r.medianMoney);
            lines.push_back(text);
        }
        const bool fights = r.bossFights >= FEWEST_TRIES && n.bossFights >= FEWEST_TRIES;
        // The fight's margin scales with the reference: 0.30 of a 20 s median lets 14 s to 26 s
        // agree. Time in the window below is judged by absolute points.
        if (fights
            && std::fabs(n.bossMedianSeconds - r.bossMedianSeconds)
                   > margins.bossShare * r.bossMedianSeconds) {
            std::snprintf(text, sizeof text, "%s: a boss fight of %.1f s, the reference %.1f s",
                          level(runs).c_str(), n.bossMedianSeconds, r.bossMedianSeconds);
            lines.push_back(text);
        }
        if (fights && std::fabs(n.bossInView - r.bossInView) > margins.bossInView) {
            std::snprintf(
                text, sizeof text,
                "%s: the boss in the window for %.0f%% of its fight, the reference %.0f%%",
                level(runs).c_str(), 100.0 * n.bossInView, 100.0 * r.bossInView);
            lines.push_back(text);
        }
    }
    return lines;
}

// Two heading lines, then for each of the reference's entries its row and, when the new player has
// that level and difficulty, the new player's row.
void printComparison(std::FILE* out, const PilotResults& reference, const PilotResults& newPlayer,
                     const PilotMarks& marks, const AgreementMargins& margins)
{
    std::fprintf(out, "%-12s %4s %-9s | %-10s | %-18s | %-11s | %-17s | %5s | %-17s\n", "", "", "",
                 "   tries", "  kill  money shld", "boss fight", "  aim at the nearest", "power",
                 "     hurt by");
    std::fprintf(out,
                 "%-12s %4s %-9s | %4s %5s | %5s %6s %5s | %5s %5s | %5s %5s %5s | %5s | %5s %5s "
                 "%5s\n",
                 "level", "diff", "pilot", "n", "surv", "shot", "won", "", "med s", "view", "hits",
                 "off", "under", "/min", "shots", "ships", "rocks");
    const std::vector<LevelRuns> played = levelRuns(newPlayer);
    for (const LevelRuns& runs : levelRuns(reference)) {
        const LevelRuns* other = sameLevel(played, runs);
        // A level neither pilot reached at this difficulty gets no rows.
        if (runs.played.empty() && (other == nullptr || other->played.empty())) {
            continue;
        }
        printRow(out, "reference", runs, summarizeHabits(runs, marks));
        if (other != nullptr) {
            printRow(out, "new", *other, summarizeHabits(*other, marks));
        }
    }
    const std::vector<std::string> lines = disagreements(reference, newPlayer, marks, margins);
    std::fprintf(out, "\nThe new player %s\n",
                 lines.empty() ? "stands for the reference within the margins."
                               : "strays from the reference:");
    for (const std::string& line : lines) {
        std::fprintf(out, "  %s\n", line.c_str());
    }
}
