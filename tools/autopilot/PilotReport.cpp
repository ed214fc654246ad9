#include "tools/autopilot/PilotReport.h"

#include "core/ConfigFile.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "frontend/BuyMenu.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

double seconds(double ticks)
{
    return ticks / PILOT_TICKS_PER_SECOND;
}

template <typename T>
T median(std::vector<T> values)
{
    if (values.empty()) {
        return T();
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<PilotFlight> playRuns(const std::string& level, int difficulty, unsigned firstSeed,
                                  int runs, const PilotStart& start, SpiderBaseTable* spiderBases,
                                  const PilotLimits& limits)
{
    std::vector<PilotFlight> flights;
    for (int i = 0; i < runs; ++i) {
        flights.push_back(flyWithPilot(level, difficulty, firstSeed + static_cast<unsigned>(i),
                                       start, spiderBases, limits));
    }
    return flights;
}

// A share of one level's runs, played in a process of its own.
struct Chunk {
    std::size_t entry = 0;
    unsigned firstSeed = 0;
    int runs = 0;
    pid_t pid = -1;
    std::FILE* results = nullptr;
};

bool startChunk(Chunk& chunk, const LevelRuns& runs, SpiderBaseTable* spiderBases,
                const PilotLimits& limits)
{
    chunk.results = std::tmpfile();
    if (chunk.results == nullptr) {
        return false;
    }
    std::fflush(nullptr);
    chunk.pid = fork();
    if (chunk.pid != 0) {
        return chunk.pid > 0;
    }
    // The settings file is the parent's: chunks side by side would write it over each other.
    openConfig("");
    const std::vector<PilotFlight> flights = playRuns(runs.level, runs.difficulty, chunk.firstSeed,
                                                      chunk.runs, runs.start, spiderBases, limits);
    const std::size_t written =
        std::fwrite(flights.data(), sizeof(PilotFlight), flights.size(), chunk.results);
    std::fflush(chunk.results);
    _exit(written == flights.size() ? 0 : 1);
}

// The chunk's runs, or none when its process failed.
std::vector<PilotFlight> finishChunk(Chunk& chunk)
{
    std::vector<PilotFlight> flights;
    int status = 0;
    if (chunk.pid > 0 && waitpid(chunk.pid, &status, 0) == chunk.pid && WIFEXITED(status)
        && WEXITSTATUS(status) == 0) {
        flights.resize(static_cast<std::size_t>(chunk.runs));
        std::rewind(chunk.results);
        const std::size_t read =
            std::fread(flights.data(), sizeof(PilotFlight), flights.size(), chunk.results);
        flights.resize(read);
    }
    if (chunk.results != nullptr) {
        std::fclose(chunk.results);
    }
    return flights;
}

// Plays every entry's runs, split into chunks over `jobs` processes.
void playSideBySide(std::vector<LevelRuns>& entries, unsigned firstSeed, int runs, int jobs,
                    SpiderBaseTable* spiderBases, const PilotLimits& limits)
{
    std::vector<Chunk> chunks;
    const int perEntry =
        std::max(1, std::min(runs, (2 * jobs + static_cast<int>(entries.size()) - 1)
                                       / static_cast<int>(entries.size())));
    for (std::size_t e = 0; e < entries.size(); ++e) {
        for (int c = 0; c < perEntry; ++c) {
            Chunk chunk;
            chunk.entry = e;
            const int from = runs * c / perEntry;
            const int to = runs * (c + 1) / perEntry;
            chunk.firstSeed = firstSeed + static_cast<unsigned>(from);
            chunk.runs = to - from;
            if (chunk.runs > 0) {
                chunks.push_back(chunk);
            }
        }
    }
    std::size_t next = 0;
    std::vector<Chunk*> running;
    while (next < chunks.size() || !running.empty()) {
        while (next < chunks.size() && static_cast<int>(running.size()) < jobs) {
            Chunk& chunk = chunks[next++];
            if (startChunk(chunk, entries[chunk.entry], spiderBases, limits)) {
                running.push_back(&chunk);
            } else {
                // No process to spare: play it here.
                if (chunk.results != nullptr) {
                    std::fclose(chunk.results);
                    chunk.results = nullptr;
                }
                const LevelRuns& entry = entries[chunk.entry];
                for (const PilotFlight& flight :
                     playRuns(entry.level, entry.difficulty, chunk.firstSeed, chunk.runs,
                              entry.start, spiderBases, limits)) {
                    chunk.pid = -1;
                    entries[chunk.entry].flights.push_back(flight);
                }
            }
        }
        if (running.empty()) {
            continue;
        }
        // The oldest first keeps the runs of an entry in seed order.
        Chunk* chunk = running.front();
        running.erase(running.begin());
        std::vector<PilotFlight> flights = finishChunk(*chunk);
        std::vector<PilotFlight>& into = entries[chunk->entry].flights;
        into.insert(into.end(), flights.begin(), flights.end());
    }
}

std::string percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100.0 * share);
    return text;
}

const RunSummary* find(const std::vector<LevelRuns>& levels,
                       const std::vector<RunSummary>& summaries, int levelIndex, int difficulty)
{
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].levelIndex == levelIndex && levels[i].difficulty == difficulty) {
            return &summaries[i];
        }
    }
    return nullptr;
}

// Survived more often in the harder runs by more than twice the standard error of the
// difference: a few runs either way are chance, not the level.
bool risesBeyondNoise(const RunSummary& easier, const RunSummary& harder)
{
    if (easier.runs == 0 || harder.runs == 0) {
        return false;
    }
    const double spread = easier.survived * (1.0 - easier.survived) / easier.runs
                          + harder.survived * (1.0 - harder.survived) / harder.runs;
    return harder.survived - easier.survived > 2.0 * std::sqrt(spread);
}

} // namespace

RunSummary summarize(const LevelRuns& runs, const PilotMarks& marks)
{
    RunSummary summary;
    summary.runs = static_cast<int>(runs.flights.size());
    if (runs.flights.empty()) {
        return summary;
    }
    int survived = 0;
    int released = 0;
    int killed = 0;
    int bossSeen = 0;
    int bossLast = 0;
    int won = 0;
    int tallyInTime = 0;
    std::vector<int> ticks;
    std::vector<int> money;
    std::vector<int> power;
    std::vector<double> fights;
    long fightTicks = 0;
    long inViewTicks = 0;
    for (const PilotFlight& flight : runs.flights) {
        survived += flight.survived ? 1 : 0;
        released += flight.released;
        killed += flight.killed;
        ticks.push_back(flight.ticks);
        if (flight.bossArrival >= 0) {
            bossSeen++;
            bossLast += flight.waveAfterBoss ? 0 : 1;
        }
        if (flight.bossArrival >= 0 && flight.bossDown >= 0) {
            fights.push_back(seconds(flight.bossDown - flight.bossArrival));
            fightTicks += flight.bossFightTicks;
            inViewTicks += flight.bossInViewTicks;
        }
        if (flight.survived) {
            won++;
            money.push_back(flight.money);
            power.push_back(flight.blasterPower);
            // Whatever the pilot left alive, the level ends soon after the boss wave is gone.
            const int end = flight.bossDown >= 0 ? flight.bossDown : std::max(flight.lastKill, 0);
            const double tally = seconds(flight.tally - end);
            summary.tallyWorstSeconds = std::max(summary.tallyWorstSeconds, tally);
            tallyInTime += tally <= marks.tallySeconds ? 1 : 0;
        }
    }
    summary.survived = static_cast<double>(survived) / summary.runs;
    summary.medianSeconds = seconds(median(ticks));
    summary.killShare = released > 0 ? static_cast<double>(killed) / released : 0.0;
    summary.medianMoney = median(money);
    summary.medianPower = median(power);
    summary.bossFights = static_cast<int>(fights.size());
    summary.bossMedianSeconds = median(fights);
    summary.bossWorstSeconds =
        fights.empty() ? 0.0 : *std::max_element(fights.begin(), fights.end());
    summary.bossInView =
        fightTicks > 0 ? static_cast<double>(inViewTicks) / static_cast<double>(fightTicks) : 0.0;
    summary.bossLastShare = bossSeen > 0 ? static_cast<double>(bossLast) / bossSeen : 1.0;
    summary.won = won;
    summary.tallyInTime = tallyInTime;
    summary.tallyShare = won > 0 ? static_cast<double>(tallyInTime) / won : 1.0;
    return summary;
}

PilotStart nextStart(const LevelRuns& runs)
{
    PilotStart start = runs.start;
    std::vector<int> money;
    std::vector<int> power;
    for (const PilotFlight& flight : runs.flights) {
        if (flight.survived) {
            money.push_back(flight.money);
            power.push_back(flight.blasterPower);
        }
    }
    if (money.empty()) {
        // Nobody got through: the level's own start with the upgrade of a win.
        start.blasterPower++;
    } else {
        start.money = median(money);
        start.blasterPower = median(power);
    }
    const int cost = BuyMenu::shieldCost(runs.difficulty);
    while (cost > 0 && start.money >= cost
           && start.rechargeLevel < PlayerHull::MAX_RECHARGE_LEVEL) {
        start.money -= cost;
        start.rechargeLevel++;
    }
    return start;
}

std::vector<LevelRuns> playLevels(const PilotOptions& options, SpiderBaseTable* spiderBases)
{
    std::vector<LevelRuns> all;
    std::vector<PilotStart> starts(PILOT_DIFFICULTIES + 1);
    for (int d = 1; d <= PILOT_DIFFICULTIES; ++d) {
        starts[static_cast<std::size_t>(d)].money = PlayerObject::START_MONEY;
    }
    for (std::size_t i = 0; i < options.levels.size(); ++i) {
        std::vector<LevelRuns> entries;
        for (int d = 1; d <= PILOT_DIFFICULTIES; ++d) {
            if (options.onlyDifficulty != 0 && d != options.onlyDifficulty) {
                continue;
            }
            LevelRuns runs;
            runs.level = options.levels[i];
            runs.levelIndex = static_cast<int>(i);
            runs.difficulty = d;
            runs.start = starts[static_cast<std::size_t>(d)];
            entries.push_back(runs);
        }
        if (options.jobs <= 1) {
            for (LevelRuns& runs : entries) {
                runs.flights = playRuns(runs.level, runs.difficulty, options.firstSeed,
                                        options.runs, runs.start, spiderBases, options.limits);
            }
        } else {
            playSideBySide(entries, options.firstSeed, options.runs, options.jobs, spiderBases,
                           options.limits);
        }
        for (LevelRuns& runs : entries) {
            starts[static_cast<std::size_t>(runs.difficulty)] = nextStart(runs);
            all.push_back(runs);
        }
    }
    return all;
}

std::vector<std::string> missedMarks(const std::vector<LevelRuns>& levels, const PilotMarks& marks)
{
    std::vector<std::string> missed;
    std::vector<RunSummary> summaries;
    int lastLevel = 0;
    for (const LevelRuns& runs : levels) {
        summaries.push_back(summarize(runs, marks));
        lastLevel = std::max(lastLevel, runs.levelIndex);
    }
    char line[200];
    auto survivalAtLeast = [&](int levelIndex, int difficulty, double share) {
        const RunSummary* summary = find(levels, summaries, levelIndex, difficulty);
        if (summary != nullptr && summary->survived < share) {
            std::snprintf(line, sizeof line, "level %d at difficulty %d: survived %s, not %s",
                          levelIndex + 1, difficulty, percent(summary->survived).c_str(),
                          percent(share).c_str());
            missed.push_back(line);
        }
    };
    survivalAtLeast(0, 1, marks.firstLevelEasiest);
    survivalAtLeast(0, 2, marks.firstLevelDefault);
    if (lastLevel > 1) {
        survivalAtLeast(1, 2, marks.secondLevelDefault);
    }
    if (lastLevel > 0) {
        survivalAtLeast(lastLevel, 2, marks.lastLevelDefault);
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelRuns& runs = levels[i];
        const RunSummary& summary = summaries[i];
        const RunSummary* harderLevel =
            find(levels, summaries, runs.levelIndex + 1, runs.difficulty);
        const RunSummary* harderDifficulty =
            find(levels, summaries, runs.levelIndex, runs.difficulty + 1);
        const std::string where = "level " + std::to_string(runs.levelIndex + 1) + " at difficulty "
                                  + std::to_string(runs.difficulty);
        if (harderLevel != nullptr && risesBeyondNoise(summary, *harderLevel)) {
            missed.push_back(where + ": the next level is survived more often");
        }
        if (harderDifficulty != nullptr && risesBeyondNoise(summary, *harderDifficulty)) {
            missed.push_back(where + ": the next difficulty is survived more often");
        }
        if (summary.bossLastShare < marks.bossLastShare) {
            missed.push_back(where + ": no wave after the boss in only "
                             + percent(summary.bossLastShare) + " of builds");
        }
        if (runs.difficulty == marks.bossDifficulty) {
            if (summary.bossFights == 0) {
                missed.push_back(where + ": the boss was never shot down");
            } else if (summary.bossMedianSeconds > marks.bossMedianSeconds
                       || summary.bossWorstSeconds > marks.bossWorstSeconds) {
                std::snprintf(line, sizeof line,
                              "%s: the boss fight takes %.0f s (median), %.0f s (worst), not "
                              "%.0f and %.0f",
                              where.c_str(), summary.bossMedianSeconds, summary.bossWorstSeconds,
                              marks.bossMedianSeconds, marks.bossWorstSeconds);
                missed.push_back(line);
            }
            if (summary.bossFights > 0 && summary.bossInView <= marks.bossInView) {
                missed.push_back(where + ": the boss in the window for only "
                                 + percent(summary.bossInView) + " of its fight");
            }
        }
        const int cost = BuyMenu::shieldCost(runs.difficulty);
        if (runs.difficulty == marks.moneyDifficulty && runs.levelIndex == 0 && lastLevel > 0
            && summary.medianMoney < cost) {
            std::snprintf(line, sizeof line,
                          "%s: %d credits at the end, the shield upgrade costs %d", where.c_str(),
                          summary.medianMoney, cost);
            missed.push_back(line);
        }
    }
    // Whatever the pilot left alive, the level ends soon after its boss: over the won runs of
    // every difficulty, a level's few wins at the hardest weigh no more than they are.
    for (int levelIndex = 0; levelIndex <= lastLevel; ++levelIndex) {
        int won = 0;
        int inTime = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].levelIndex == levelIndex) {
                won += summaries[i].won;
                inTime += summaries[i].tallyInTime;
            }
        }
        const double share = won > 0 ? static_cast<double>(inTime) / won : 1.0;
        if (share < marks.tallyShare) {
            std::snprintf(line, sizeof line,
                          "level %d: the tally within %.0f s of the boss wave's death in only %s "
                          "of won runs",
                          levelIndex + 1, marks.tallySeconds, percent(share).c_str());
            missed.push_back(line);
        }
    }
    return missed;
}

void printPilotReport(std::FILE* out, const std::vector<LevelRuns>& levels, const PilotMarks& marks,
                      const std::vector<LevelRuns>* beside)
{
    std::fprintf(out,
                 "%-13s %4s %4s | %-15s | %5s %6s %5s | %6s %5s | %5s %5s %5s %4s %5s | %5s %5s",
                 "", "", "", "    start", "surv-", "median", "kill", "money", "Blas-", "boss",
                 "fight", "s", "in", "last", "tally", "s");
    if (beside != nullptr) {
        std::fprintf(out, " | %-23s", "  the expert pilot");
    }
    std::fprintf(out,
                 "\n%-13s %4s %4s | %2s %6s %5s | %5s %6s %5s | %6s %5s | %5s %5s %5s %4s "
                 "%5s | %5s %5s",
                 "level", "diff", "runs", "Bl", "money", "shld", "ived", "time s", "share",
                 "at end", "ter", "down", "med", "worst", "view", "fight", "<10s", "worst");
    if (beside != nullptr) {
        std::fprintf(out, " | %5s %5s %5s %6s", "surv", "fight", "worst", "money");
    }
    std::fprintf(out, "\n");
    for (const LevelRuns& runs : levels) {
        const RunSummary s = summarize(runs, marks);
        std::fprintf(out,
                     "%-13s %4d %4d | %2d %6d %5d | %5s %6.1f %5s | %6d %5d | %5d %5.1f %5.1f "
                     "%4s %5s | %5s %5.1f",
                     runs.level.c_str(), runs.difficulty, s.runs, runs.start.blasterPower,
                     runs.start.money, runs.start.rechargeLevel, percent(s.survived).c_str(),
                     s.medianSeconds, percent(s.killShare).c_str(), s.medianMoney, s.medianPower,
                     s.bossFights, s.bossMedianSeconds, s.bossWorstSeconds,
                     percent(s.bossInView).c_str(), percent(s.bossLastShare).c_str(),
                     percent(s.tallyShare).c_str(), s.tallyWorstSeconds);
        const LevelRuns* other = nullptr;
        for (std::size_t i = 0; beside != nullptr && i < beside->size(); ++i) {
            if ((*beside)[i].levelIndex == runs.levelIndex
                && (*beside)[i].difficulty == runs.difficulty) {
                other = &(*beside)[i];
            }
        }
        if (other != nullptr) {
            const RunSummary e = summarize(*other, marks);
            std::fprintf(out, " | %5s %5.1f %5.1f %6d", percent(e.survived).c_str(),
                         e.bossMedianSeconds, e.bossWorstSeconds, e.medianMoney);
        }
        std::fprintf(out, "\n");
    }
    const std::vector<std::string> missed = missedMarks(levels, marks);
    std::fprintf(out, "\nMarks: %s\n", missed.empty() ? "all met" : "MISSED");
    for (const std::string& line : missed) {
        std::fprintf(out, "  %s\n", line.c_str());
    }
}
