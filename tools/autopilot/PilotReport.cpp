/*
 * Plays whole campaigns with the pilot and judges them against PilotMarks. playCampaigns cuts each
 * difficulty's seeds into chunks and plays each chunk in a forked process, which writes its
 * campaigns as raw bytes to a temporary file that the parent reads back once waitpid sees the
 * child exit; with one job, or when a fork fails, a chunk plays in this process. A campaign flies
 * the levels in order with one player, retrying a lost level and buying shields after a win.
 * levelRuns regroups the campaigns by level and difficulty, summarize reduces each group, and
 * missedMarks and printPilotReport read those summaries.
 */
#include "tools/autopilot/PilotReport.h"

#include "core/ConfigFile.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "frontend/BuyMenu.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Ticks to seconds at 25 a second: 50 ticks are 2.0 s.
double seconds(double ticks)
{
    return ticks / PILOT_TICKS_PER_SECOND;
}

// Sorts a copy and takes the upper middle: {1, 2, 3, 4} gives 3; an empty list gives T(), 0 for
// numbers.
template <typename T>
T median(std::vector<T> values)
{
    if (values.empty()) {
        return T();
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A share as a whole percent: 0.256 prints as 26%.
std::string percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100.0 * share);
    return text;
}

// The campaigns of one difficulty from one seed on, played in a process of their own.
struct Chunk {
    int difficulty = 0;
    unsigned firstSeed = 0;
    int runs = 0;
    // -1 until forked, the child's id while it runs, and -1 again when the chunk is played here
    // instead.
    pid_t pid = -1;
    int status = 0;
    std::FILE* results = nullptr;
};

// Plays seeds firstSeed to firstSeed + runs - 1 in order, calling the beforeCampaign hook, when
// set, with the difficulty and seed before each.
std::vector<Campaign> playChunk(const Chunk& chunk, const PilotOptions& options,
                                SpiderBaseTable* spiderBases)
{
    std::vector<Campaign> campaigns;
    for (int i = 0; i < chunk.runs; ++i) {
        const unsigned seed = chunk.firstSeed + static_cast<unsigned>(i);
        if (options.beforeCampaign != nullptr) {
            options.beforeCampaign(chunk.difficulty, seed);
        }
        campaigns.push_back(
            playCampaign(options.levels, chunk.difficulty, seed, spiderBases, options.limits));
    }
    return campaigns;
}

// Writes the value's bytes as they lie in memory; get reads them back in the parent of the same
// program.
template <typename T>
bool put(std::FILE* file, const T& value)
{
    return std::fwrite(&value, sizeof value, 1, file) == 1;
}

template <typename T>
bool get(std::FILE* file, T& value)
{
    return std::fread(&value, sizeof value, 1, file) == 1;
}

// The chunk's campaigns, each level with its start and tries; all or nothing is read back.
bool writeCampaigns(std::FILE* file, const std::vector<Campaign>& campaigns)
{
    // The layout is a campaign count, then for each campaign a level count, and for each level its
    // index, start, try count and flights; once a put fails, && skips every later one.
    bool ok = put(file, static_cast<std::uint32_t>(campaigns.size()));
    for (const Campaign& campaign : campaigns) {
        ok = ok && put(file, static_cast<std::uint32_t>(campaign.levels.size()));
        for (const CampaignLevel& level : campaign.levels) {
            ok = ok && put(file, level.levelIndex) && put(file, level.start)
                 && put(file, static_cast<std::uint32_t>(level.tries.size()));
            for (const PilotFlight& flight : level.tries) {
                ok = ok && put(file, flight);
            }
        }
    }
    // The child leaves by _exit, which flushes no stdio buffers, so without this flush the last
    // bytes would never reach the file.
    return ok && std::fflush(file) == 0;
}

// Reads the layout writeCampaigns writes and insists on exactly chunk.runs campaigns; difficulty
// and seed come from the chunk, not the file. The caps on the level and try counts keep a garbled
// count from sizing a huge vector; any short read gives false.
bool readCampaigns(std::FILE* file, const Chunk& chunk, std::vector<Campaign>& campaigns)
{
    std::uint32_t count = 0;
    if (!get(file, count) || count != static_cast<std::uint32_t>(chunk.runs)) {
        return false;
    }
    for (std::uint32_t c = 0; c < count; ++c) {
        Campaign campaign;
        campaign.difficulty = chunk.difficulty;
        campaign.seed = chunk.firstSeed + c;
        std::uint32_t levels = 0;
        if (!get(file, levels) || levels > 1000) {
            return false;
        }
        for (std::uint32_t l = 0; l < levels; ++l) {
            CampaignLevel level;
            std::uint32_t tries = 0;
            if (!get(file, level.levelIndex) || !get(file, level.start) || !get(file, tries)
                || tries > PILOT_RETRIES + 1) {
                return false;
            }
            level.tries.resize(tries);
            for (PilotFlight& flight : level.tries) {
                if (!get(file, flight)) {
                    return false;
                }
            }
            campaign.levels.push_back(level);
        }
        campaigns.push_back(campaign);
    }
    return true;
}

// Opens the temporary file before forking so the child inherits it. In the parent it returns
// whether the fork worked, leaving the file open either way; the child plays the chunk and never
// returns.
bool startChunk(Chunk& chunk, const PilotOptions& options, SpiderBaseTable* spiderBases)
{
    chunk.results = std::tmpfile();
    if (chunk.results == nullptr) {
        return false;
    }
    // Flushing every stream first keeps output still in a buffer from being written twice, once by
    // each process.
    std::fflush(nullptr);
    chunk.pid = fork();
    if (chunk.pid != 0) {
        return chunk.pid > 0;
    }
    // The settings file is the parent's: chunks side by side would write it over each other.
    openConfig("");
    // Exit status 0 only when every campaign was written whole; _exit skips the atexit handlers
    // and stream flushing that exit would run in this copy of the parent.
    _exit(writeCampaigns(chunk.results, playChunk(chunk, options, spiderBases)) ? 0 : 1);
}

// The chunk's campaigns; when its process failed, each of them marked failed.
std::vector<Campaign> finishChunk(Chunk& chunk)
{
    std::vector<Campaign> campaigns;
    // Blocks until this chunk's child ends; its results count only when it exited normally with
    // status 0 and the file reads back whole.
    bool ok = chunk.pid > 0 && waitpid(chunk.pid, &chunk.status, 0) == chunk.pid
              && WIFEXITED(chunk.status) && WEXITSTATUS(chunk.status) == 0;
    if (ok) {
        std::rewind(chunk.results);
        ok = readCampaigns(chunk.results, chunk, campaigns);
    }
    std::fclose(chunk.results);
    chunk.results = nullptr;
    // Failure yields one placeholder for each seed, marked failed, so campaignCount can name it
    // and levelRuns skips it; campaigns read before the failure are dropped.
    if (!ok) {
        campaigns.clear();
        for (int i = 0; i < chunk.runs; ++i) {
            Campaign campaign;
            campaign.difficulty = chunk.difficulty;
            campaign.seed = chunk.firstSeed + static_cast<unsigned>(i);
            campaign.failed = true;
            campaigns.push_back(campaign);
        }
    }
    return campaigns;
}

// Takes every difficulty from 1 to PILOT_DIFFICULTIES, or only options.onlyDifficulty when it is
// set, and cuts each one's runs into chunks of consecutive seeds.
std::vector<Chunk> chunksOf(const PilotOptions& options)
{
    std::vector<int> difficulties;
    for (int d = 1; d <= PILOT_DIFFICULTIES; ++d) {
        if (options.onlyDifficulty == 0 || d == options.onlyDifficulty) {
            difficulties.push_back(d);
        }
    }
    // Two chunks for every process keeps them all busy to the end.
    const int count = static_cast<int>(difficulties.size());
    // With 4 jobs and 3 difficulties, (8 + 2) / 3 = 3 chunks a difficulty, never more than the
    // runs; with one job each difficulty is a single chunk.
    const int perDifficulty =
        options.jobs <= 1
            ? 1
            : std::max(1, std::min(options.runs, (2 * options.jobs + count - 1) / count));
    std::vector<Chunk> chunks;
    for (int d : difficulties) {
        for (int c = 0; c < perDifficulty; ++c) {
            Chunk chunk;
            chunk.difficulty = d;
            // Integer shares split the seeds: 10 runs in 3 chunks give seeds 0-2, 3-5 and 6-9 past
            // firstSeed; a chunk left with no runs, as when runs is 0, is dropped.
            const int from = options.runs * c / perDifficulty;
            const int to = options.runs * (c + 1) / perDifficulty;
            chunk.firstSeed = options.firstSeed + static_cast<unsigned>(from);
            chunk.runs = to - from;
            if (chunk.runs > 0) {
                chunks.push_back(chunk);
            }
        }
    }
    return chunks;
}

// summaries runs parallel to levels, so the summary at the matching entry's index is returned;
// nullptr when no entry matches.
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
    if (easier.tries == 0 || harder.tries == 0) {
        return false;
    }
    // Survival 0.5 over 40 tries against 0.7 over 40 gives 0.00625 + 0.00525 = 0.0115, twice its
    // root about 0.214, so a rise of 0.2 is still noise; no tries on either side is never a rise.
    const double spread = easier.survived * (1.0 - easier.survived) / easier.tries
                          + harder.survived * (1.0 - harder.survived) / harder.tries;
    return harder.survived - easier.survived > 2.0 * std::sqrt(spread);
}

// A field of the start, its median over the campaigns.
int medianOf(const LevelRuns& runs, int PilotStart::*field)
{
    std::vector<int> values;
    for (const CampaignLevel& level : runs.played) {
        // One value per campaign that reached the level, taken before its first try, not one per
        // try.
        values.push_back(level.start.*field);
    }
    return median(values);
}

} // namespace

// Each level and attempt gets its own multiple of 1000003 past the campaign's seed: level 0
// attempt 1 adds 1000003, level 1 attempt 0 adds 1000003 × (PILOT_RETRIES + 1); unsigned
// arithmetic wraps on overflow.
unsigned trySeed(unsigned campaignSeed, int levelIndex, int attempt)
{
    return campaignSeed
           + 1000003u * static_cast<unsigned>(levelIndex * (PILOT_RETRIES + 1) + attempt);
}

// Keeps buying shield upgrades while each one raises the hull's recharge level; starting from -1
// means the first purchase is always tried. A player without a hull buys nothing.
void visitShop(PlayerObject& player)
{
    const PlayerHull* hull = player.playerHull();
    if (hull == nullptr) {
        return;
    }
    BuyMenu shop;
    // Bought while the shop sells it: it refuses once the money or the shield runs out.
    for (int level = -1; level != hull->getRechargeLevel();) {
        level = hull->getRechargeLevel();
        shop.upgradeShields(&player);
    }
}

// One player flies the whole campaign, so money, power and shields carry from level to level. The
// level's start is taken before its first try, and tries stop at the first win or after
// PILOT_RETRIES + 1.
Campaign playCampaign(const std::vector<std::string>& levels, int difficulty, unsigned seed,
                      SpiderBaseTable* spiderBases, const PilotLimits& limits)
{
    Campaign campaign;
    campaign.difficulty = difficulty;
    campaign.seed = seed;
    const std::unique_ptr<PlayerObject> player = newGamePlayer(difficulty);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        CampaignLevel level;
        level.levelIndex = static_cast<int>(i);
        player->levelIndex = level.levelIndex;
        level.start = startOf(*player);
        for (int attempt = 0; attempt <= PILOT_RETRIES && !level.won(); ++attempt) {
            // A death gives the level's start back: the same player tries again.
            level.tries.push_back(flyWithPilot(levels[i], *player, difficulty,
                                               trySeed(seed, level.levelIndex, attempt),
                                               spiderBases, limits));
        }
        campaign.levels.push_back(level);
        // The campaign ends at a level it could not win, so later levels are absent from
        // campaign.levels, which levelRuns reads as not reached.
        if (!level.won()) {
            break;
        }
        // Shopping only after a win means the next level's start includes what was bought.
        visitShop(*player);
    }
    return campaign;
}

PilotResults playCampaigns(const PilotOptions& options, SpiderBaseTable* spiderBases)
{
    PilotResults results;
    results.levels = options.levels;
    std::vector<Chunk> chunks = chunksOf(options);
    if (options.jobs <= 1) {
        for (const Chunk& chunk : chunks) {
            for (Campaign& campaign : playChunk(chunk, options, spiderBases)) {
                results.campaigns.push_back(campaign);
            }
        }
        return results;
    }
    // Keeps up to options.jobs children running and collects them in the order they started, even
    // when a later one ends sooner. running points into chunks, which is not resized after
    // chunksOf, so the pointers stay valid.
    std::size_t next = 0;
    std::vector<Chunk*> running;
    while (next < chunks.size() || !running.empty()) {
        while (next < chunks.size() && static_cast<int>(running.size()) < options.jobs) {
            Chunk& chunk = chunks[next++];
            if (startChunk(chunk, options, spiderBases)) {
                running.push_back(&chunk);
            } else {
                // No process to spare: play it here.
                if (chunk.results != nullptr) {
                    std::fclose(chunk.results);
                    chunk.results = nullptr;
                }
                chunk.pid = -1;
                for (Campaign& campaign : playChunk(chunk, options, spiderBases)) {
                    results.campaigns.push_back(campaign);
                }
            }
        }
        // Nothing running means each chunk just taken was played here; the loop goes on to the
        // next ones.
        if (running.empty()) {
            continue;
        }
        Chunk* chunk = running.front();
        running.erase(running.begin());
        for (Campaign& campaign : finishChunk(*chunk)) {
            results.campaigns.push_back(campaign);
        }
    }
    // Chunks finish in any order, with in-process ones mixed among them; sorting by difficulty
    // then seed makes the report independent of scheduling and puts the failed seeds of one
    // difficulty side by side for campaignCount.
    std::stable_sort(results.campaigns.begin(), results.campaigns.end(),
                     [](const Campaign& a, const Campaign& b) {
                         return a.difficulty != b.difficulty ? a.difficulty < b.difficulty
                                                             : a.seed < b.seed;
                     });
    return results;
}

// One entry for each level and difficulty, level by level, when any campaign of that difficulty
// played without failing; played holds that level from each such campaign that got that far, and
// may be empty.
std::vector<LevelRuns> levelRuns(const PilotResults& results)
{
    std::vector<LevelRuns> all;
    for (std::size_t i = 0; i < results.levels.size(); ++i) {
        for (int d = 1; d <= PILOT_DIFFICULTIES; ++d) {
            LevelRuns runs;
            runs.level = results.levels[i];
            runs.levelIndex = static_cast<int>(i);
            runs.difficulty = d;
            bool played = false;
            for (const Campaign& campaign : results.campaigns) {
                if (campaign.difficulty != d || campaign.failed) {
                    continue;
                }
                played = true;
                if (i < campaign.levels.size()) {
                    runs.played.push_back(campaign.levels[i]);
                }
            }
            if (played) {
                all.push_back(runs);
            }
        }
    }
    return all;
}

// reached and won count campaigns while tries and survived count flights: a level won on its third
// try adds one to won and three to tries.
RunSummary summarize(const LevelRuns& runs, const PilotMarks& marks)
{
    RunSummary summary;
    summary.reached = static_cast<int>(runs.played.size());
    if (runs.played.empty()) {
        return summary;
    }
    int survived = 0;
    int released = 0;
    int killed = 0;
    int bossSeen = 0;
    int bossLast = 0;
    int paysForShield = 0;
    std::vector<int> ticks;
    std::vector<int> money;
    std::vector<int> power;
    std::vector<double> winTimes;
    std::vector<double> fights;
    long fightTicks = 0;
    long inViewTicks = 0;
    const int shieldCost = BuyMenu::shieldCost(runs.difficulty);
    for (const CampaignLevel& level : runs.played) {
        summary.won += level.won() ? 1 : 0;
        for (const PilotFlight& flight : level.tries) {
            summary.tries++;
            survived += flight.survived ? 1 : 0;
            released += flight.released;
            killed += flight.killed;
            ticks.push_back(flight.ticks);
            // A boss that arrived counts toward bossLastShare, the share of such flights in which
            // no wave followed it.
            if (flight.bossArrival >= 0) {
                bossSeen++;
                bossLast += flight.waveAfterBoss ? 0 : 1;
            }
            // Only a boss that was also shot down gives a fight length and in-view ticks; one that
            // arrived and lived adds nothing here.
            if (flight.bossArrival >= 0 && flight.bossDown >= 0) {
                fights.push_back(seconds(flight.bossDown - flight.bossArrival));
                fightTicks += flight.bossFightTicks;
                inViewTicks += flight.bossInViewTicks;
            }
            if (!flight.survived) {
                continue;
            }
            summary.wins++;
            money.push_back(flight.money);
            paysForShield += flight.money >= shieldCost ? 1 : 0;
            power.push_back(flight.blasterPower);
            winTimes.push_back(seconds(flight.ticks));
            // Whatever the pilot left alive, the level ends soon after the boss wave is gone.
            const int end = flight.bossDown >= 0 ? flight.bossDown : std::max(flight.lastKill, 0);
            // For instance the boss down at tick 3000 and the tally at 3150 give 6 s, checked
            // against marks.tallySeconds.
            const double tally = seconds(flight.tally - end);
            summary.tallyWorstSeconds = std::max(summary.tallyWorstSeconds, tally);
            summary.tallyInTime += tally <= marks.tallySeconds ? 1 : 0;
        }
    }
    summary.wonShare = static_cast<double>(summary.won) / summary.reached;
    summary.survived = summary.tries > 0 ? static_cast<double>(survived) / summary.tries : 0.0;
    summary.medianSeconds = seconds(median(ticks));
    summary.killShare = released > 0 ? static_cast<double>(killed) / released : 0.0;
    summary.medianStart.blasterPower = medianOf(runs, &PilotStart::blasterPower);
    summary.medianStart.money = medianOf(runs, &PilotStart::money);
    summary.medianStart.rechargeLevel = medianOf(runs, &PilotStart::rechargeLevel);
    summary.medianStart.life = medianOf(runs, &PilotStart::life);
    summary.medianMoney = median(money);
    summary.shieldShare =
        summary.wins > 0 ? static_cast<double>(paysForShield) / summary.wins : 0.0;
    summary.medianPower = median(power);
    summary.winMedianSeconds = median(winTimes);
    summary.winWorstSeconds =
        winTimes.empty() ? 0.0 : *std::max_element(winTimes.begin(), winTimes.end());
    summary.bossFights = static_cast<int>(fights.size());
    summary.bossMedianSeconds = median(fights);
    summary.bossWorstSeconds =
        fights.empty() ? 0.0 : *std::max_element(fights.begin(), fights.end());
    summary.bossInView =
        fightTicks > 0 ? static_cast<double>(inViewTicks) / static_cast<double>(fightTicks) : 0.0;
    // With no boss seen, or no wins, these shares are 1.0, so no mark is missed for want of data.
    summary.bossLastShare = bossSeen > 0 ? static_cast<double>(bossLast) / bossSeen : 1.0;
    summary.tallyShare =
        summary.wins > 0 ? static_cast<double>(summary.tallyInTime) / summary.wins : 1.0;
    return summary;
}

// Summarizes every entry first, since each one is compared with the next level and the next
// difficulty, and notes the highest level index for the pooled tally check at the end.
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
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelRuns& runs = levels[i];
        const RunSummary& summary = summaries[i];
        const std::string where = "level " + std::to_string(runs.levelIndex + 1) + " at difficulty "
                                  + std::to_string(runs.difficulty);
        // Levels past the marked ones use the last mark; only difficulties 1 and 2 have a win
        // mark, any other gets 0, which no share falls below.
        const int marked = std::min(runs.levelIndex, PILOT_MARKED_LEVELS - 1);
        const double wonMark = runs.difficulty == 1   ? marks.wonEasy[marked]
                               : runs.difficulty == 2 ? marks.wonNormal[marked]
                                                      : 0.0;
        // An unreached level is reported only where a win mark asks for wins.
        if (summary.reached == 0 && wonMark > 0.0) {
            missed.push_back(where + ": no campaign reached it");
        } else if (summary.wonShare < wonMark) {
            std::snprintf(line, sizeof line,
                          "%s: won in %s of the %d campaigns that reached it, not %s",
                          where.c_str(), percent(summary.wonShare).c_str(), summary.reached,
                          percent(wonMark).c_str());
            missed.push_back(line);
        }
        const RunSummary* harderLevel =
            find(levels, summaries, runs.levelIndex + 1, runs.difficulty);
        const RunSummary* harderDifficulty =
            find(levels, summaries, runs.levelIndex, runs.difficulty + 1);
        // A harder case, the next level at this difficulty or this level at the next difficulty,
        // surviving clearly more often is reported against this one.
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
        // The boss marks apply only at marks.bossDifficulty and only to levels some campaign
        // reached.
        if (runs.difficulty == marks.bossDifficulty && summary.reached > 0) {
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
            if (summary.bossFights > 0 && summary.bossInView < marks.bossInView) {
                missed.push_back(where + ": the boss in the window for only "
                                 + percent(summary.bossInView) + " of its fight");
            }
        }
        // With no wins the worst win time is 0, which passes unless the mark is 0 or below.
        if (runs.levelIndex == 0 && runs.difficulty <= marks.bossDifficulty
            && summary.winWorstSeconds >= marks.firstLevelWinSeconds) {
            std::snprintf(line, sizeof line, "%s: a win takes up to %.0f s, not under %.0f",
                          where.c_str(), summary.winWorstSeconds, marks.firstLevelWinSeconds);
            missed.push_back(line);
        }
        // The shield mark applies to the first level only when another level follows, where the
        // upgrade bought after its win is used.
        if (runs.difficulty == marks.shieldDifficulty && runs.levelIndex == 0 && lastLevel > 0
            && summary.shieldShare < marks.shieldShare) {
            std::snprintf(line, sizeof line,
                          "%s: %s of wins pay for the shield upgrade (%d credits), not %s; "
                          "median %d",
                          where.c_str(), percent(summary.shieldShare).c_str(),
                          BuyMenu::shieldCost(runs.difficulty), percent(marks.shieldShare).c_str(),
                          summary.medianMoney);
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
                won += summaries[i].wins;
                inTime += summaries[i].tallyInTime;
            }
        }
        // Pooling counts runs, not shares: 40 wins with 38 in time at one difficulty and 2 wins
        // with none at another give 38 / 42, about 90%, not the 48% an average of shares would; a
        // level with no wins passes.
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

std::vector<std::string> missedMarks(const PilotResults& results, const PilotMarks& marks)
{
    std::vector<std::string> missed = missedMarks(levelRuns(results), marks);
    // One line names the failed campaigns, however many there are.
    for (const Campaign& campaign : results.campaigns) {
        if (campaign.failed) {
            missed.push_back(campaignCount(results));
            break;
        }
    }
    return missed;
}

// Counts the played campaigns and names the failed ones, joining failed campaigns at one
// difficulty with consecutive seeds into one stretch, as "difficulty 2 seeds 10-13"; the sort in
// playCampaigns keeps such stretches adjacent.
std::string campaignCount(const PilotResults& results)
{
    int played = 0;
    std::string failed;
    for (std::size_t i = 0; i < results.campaigns.size(); ++i) {
        const Campaign& campaign = results.campaigns[i];
        if (!campaign.failed) {
            played++;
            continue;
        }
        // A stretch of failed seeds at one difficulty is named by its ends.
        std::size_t last = i;
        while (last + 1 < results.campaigns.size() && results.campaigns[last + 1].failed
               && results.campaigns[last + 1].difficulty == campaign.difficulty
               && results.campaigns[last + 1].seed == results.campaigns[last].seed + 1) {
            ++last;
        }
        failed += (failed.empty() ? "" : ", ") + std::string("difficulty ")
                  + std::to_string(campaign.difficulty) + " seed" + (last > i ? "s " : " ")
                  + std::to_string(campaign.seed)
                  + (last > i ? "-" + std::to_string(results.campaigns[last].seed) : "");
        i = last;
    }
    std::string text = std::to_string(played) + " of " + std::to_string(results.campaigns.size())
                       + " campaigns played";
    if (!failed.empty()) {
        text += "; failed to run: " + failed;
    }
    return text;
}

// A row for each LevelRuns from its summary; with beside set, the expert's won share, boss fight
// and money follow, only on rows where beside has the same level and difficulty.
void printPilotReport(std::FILE* out, const PilotResults& results, const PilotMarks& marks,
                      const PilotResults* beside)
{
    const std::vector<LevelRuns> levels = levelRuns(results);
    const std::vector<LevelRuns> others =
        beside != nullptr ? levelRuns(*beside) : std::vector<LevelRuns>();
    std::fprintf(out, "%-12s %4s | %-9s | %-10s | %-20s | %4s | %-12s | %-9s | %-22s | %-10s", "",
                 "", "campaigns", "   tries", "    median start", "kill", "   wins", "win time s",
                 "   boss fight s", "tally");
    if (beside != nullptr) {
        std::fprintf(out, " | %-24s", "   the expert pilot");
    }
    std::fprintf(
        out,
        "\n%-12s %4s | %4s %4s | %4s %5s | %2s %6s %4s %4s | %4s | %6s %5s | %4s %5s | %4s "
        "%5s %5s %4s | %4s %5s",
        "level", "diff", "came", "won", "n", "surv", "Bl", "money", "shld", "life", "shot", "money",
        "shld", "med", "worst", "down", "med", "worst", "view", "<10s", "worst");
    if (beside != nullptr) {
        std::fprintf(out, " | %4s %5s %5s %6s", "won", "fight", "worst", "money");
    }
    std::fprintf(out, "\n");
    for (const LevelRuns& runs : levels) {
        const RunSummary s = summarize(runs, marks);
        std::fprintf(
            out,
            "%-12s %4d | %4d %4s | %4d %5s | %2d %6d %4d %4d | %4s | %6d %5s | %4.0f %5.0f "
            "| %4d %5.1f %5.1f %4s | %4s %5.1f",
            runs.level.c_str(), runs.difficulty, s.reached, percent(s.wonShare).c_str(), s.tries,
            percent(s.survived).c_str(), s.medianStart.blasterPower, s.medianStart.money,
            s.medianStart.rechargeLevel, s.medianStart.life, percent(s.killShare).c_str(),
            s.medianMoney, percent(s.shieldShare).c_str(), s.winMedianSeconds, s.winWorstSeconds,
            s.bossFights, s.bossMedianSeconds, s.bossWorstSeconds, percent(s.bossInView).c_str(),
            percent(s.tallyShare).c_str(), s.tallyWorstSeconds);
        for (const LevelRuns& other : others) {
            if (other.levelIndex == runs.levelIndex && other.difficulty == runs.difficulty) {
                const RunSummary e = summarize(other, marks);
                std::fprintf(out, " | %4s %5.1f %5.1f %6d", percent(e.wonShare).c_str(),
                             e.bossMedianSeconds, e.bossWorstSeconds, e.medianMoney);
            }
        }
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "\n%s.", campaignCount(results).c_str());
    if (beside != nullptr) {
        std::fprintf(out, " The expert: %s.", campaignCount(*beside).c_str());
    }
    const std::vector<std::string> missed = missedMarks(results, marks);
    std::fprintf(out, "\nMarks: %s\n", missed.empty() ? "all met" : "MISSED");
    for (const std::string& line : missed) {
        std::fprintf(out, "  %s\n", line.c_str());
    }
}
