/*
 * Measures how levels pace out and prints the tables. measureLevel flies one level once per seed
 * through flyLevel and keeps one BuildPacing per build. The helpers turn those builds into one
 * value per build (collect), sum them up as a mean, a maximum or a nearest-rank value, and test
 * them against PacingMarks, giving one line per missed mark. reckonBossFire builds a level once,
 * adds up the life in its last wave, and sets that against Blaster damage measured by firing a
 * real GunSparkle for ten seconds. The print functions then write fixed-width rows with these
 * figures.
 */
#include "tools/pacing/PacingReport.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"
#include "core/SpawnGroup.h"
#include "levels/Level.h"
#include "weapons/player/GunSparkle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Bosses are not scaled by the difficulty: one build at the game's default shows them all.
const int BOSS_BUILD_DIFFICULTY = 2;
// Ten seconds of ticks, so the damage is averaged over many reload cycles and not just one shot.
const int BLASTER_TICKS = 10 * PACING_TICKS_PER_SECOND;

// For example, 50 ticks at 25 per second is 2.0 seconds.
double seconds(double ticks)
{
    return ticks / PACING_TICKS_PER_SECOND;
}

// The value below which the share of the sorted values lies (nearest rank).
double rankValue(std::vector<double> values, double share)
{
    // Takes its values by copy, so sorting here leaves the caller's vector in build order.
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // Nearest rank: with 20 values and share 0.95 the rank is 19, which is index 18. A share of 0
    // gives rank 0, raised to 1, which picks the minimum. A share above 1 is clamped to the last
    // value.
    const double rank = std::ceil(share * values.size());
    const std::size_t index = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Returns one value per build, in build order, ready for mean, maxOf or rankValue.
std::vector<double> collect(const LevelPacing& pacing,
                            const std::function<double(const BuildPacing&)>& value)
{
    std::vector<double> values;
    for (const BuildPacing& build : pacing.builds) {
        values.push_back(value(build));
    }
    return values;
}

double mean(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double value : values) {
        sum += value;
    }
    // With no builds this gives 0 instead of dividing by zero.
    return values.empty() ? 0.0 : sum / values.size();
}

double maxOf(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The first enemy counts as never seen when it never showed.
double firstEnemySeconds(const BuildPacing& build)
{
    // The value 1e9 makes a build with no enemy fail any first-enemy mark. It also dominates the
    // printed maximum.
    return build.firstEnemy < 0 ? 1e9 : seconds(build.firstEnemy);
}

// The text is cut off at 159 characters by snprintf. Every pattern takes doubles only, which is
// why callers cast their counts. b is ignored when the pattern has one conversion.
std::string format(const char* pattern, double a, double b = 0.0)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// For example, {"no boss"} becomes "MISSED: no boss", and an empty list gives "ok".
std::string verdict(const std::vector<std::string>& missed)
{
    std::string text = missed.empty() ? "ok" : "MISSED";
    for (const std::string& line : missed) {
        text += ": " + line;
    }
    return text;
}

} // namespace

LevelPacing measureLevel(const std::string& levelFile, int difficulty, int builds,
                         unsigned firstSeed, SpiderBaseTable* spiderBases)
{
    LevelPacing pacing;
    pacing.level = levelFile;
    pacing.difficulty = difficulty;
    // Each build gets the next seed, firstSeed, firstSeed+1 and so on, so a rerun with the same
    // first seed repeats the same builds.
    for (int i = 0; i < builds; ++i) {
        pacing.builds.push_back(
            flyLevel(levelFile, difficulty, firstSeed + static_cast<unsigned>(i), spiderBases));
    }
    return pacing;
}

float blasterDamagePerSecond(int power)
{
    // A real Blaster, so graphicsDatafile must already be loaded for its sparkle frames.
    GunSparkle blaster(power, -1, nullptr, SIDE_PLAYER,
                       nestedDatafile(graphicsDatafile, SPARKLE_SMALL_FRAMES_ENTRY),
                       nestedDatafile(graphicsDatafile, SPARKLE_BIG_FRAMES_ENTRY));
    ObjectList shots;
    // There are no targets. Every shot the gun creates is counted as a hit, which is the "every
    // shot on a boss" case.
    const ObjectList targets;
    float damage = 0.0f;
    for (int tick = 0; tick < BLASTER_TICKS; ++tick) {
        // The gun fires whenever its reload counter is below 1 and idles otherwise, so the counter
        // can count down. The shots made each tick are summed and deleted at once, and none of
        // them ever flies.
        if (blaster.getReloadCounter() < 1) {
            blaster.fire(0, 0, shots, targets);
        } else {
            blaster.idle(0, 0, shots, targets);
        }
        for (SpaceObject* shot : shots) {
            damage += shot->getDamage();
            delete shot;
        }
        shots.clear();
    }
    // For example, 500 damage over the 250 ticks gives 500 × 25 / 250 = 50 per second.
    return damage * PACING_TICKS_PER_SECOND / BLASTER_TICKS;
}

BossFire reckonBossFire(const std::string& levelFile, int levelIndex, SpiderBaseTable* spiderBases)
{
    BossFire fire;
    fire.level = levelFile;
    // For example, level index 3 gives power 3, unless MAX_POWER is lower.
    fire.power = std::min(levelIndex, GunSparkle::MAX_POWER);
    // A throwaway player at the origin, at the default difficulty. Seed 1 is fixed because only
    // the boss wave is read.
    PlayerObject player(0, 0, BOSS_BUILD_DIFFICULTY, new PlayerHull(nullptr, 0, 100, 100, nullptr));
    const std::unique_ptr<Level> level = buildLevel(levelFile, player, 1, spiderBases);
    // The last wave is taken as the boss group. A level with no waves, or a null last wave, counts
    // no bosses.
    if (!level->getWaves().empty() && level->getWaves().back() != nullptr) {
        for (const SpaceObject* boss : level->getWaves().back()->members()) {
            fire.bosses++;
            fire.life += boss->getLife();
        }
    }
    fire.damagePerSecond = blasterDamagePerSecond(fire.power);
    // With no damage the time is 1e9, so the mark is missed instead of dividing by zero. For
    // example, 3000 life at 50 per second is 60 seconds.
    fire.seconds = fire.damagePerSecond > 0.0f ? fire.life / fire.damagePerSecond : 1e9f;
    return fire;
}

double shipsPerMinute(const BuildPacing& build)
{
    // For example, 30 ships and spiders over 1500 ticks (60 seconds) is 30 per minute. A build
    // with no ticks gives 0.
    return build.ticks > 0 ? (build.ships + build.spiders) * 60.0 / seconds(build.ticks) : 0.0;
}

double enemyLifePerMinute(const BuildPacing& build)
{
    return build.ticks > 0 ? build.enemyLife * 60.0 / seconds(build.ticks) : 0.0;
}

double emptyShare(const BuildPacing& build)
{
    // A build with no ticks counts as entirely empty.
    return build.ticks > 0 ? static_cast<double>(build.emptyTicks) / build.ticks : 1.0;
}

double meanOver(const LevelPacing& pacing, double (*value)(const BuildPacing&))
{
    return mean(collect(pacing, value));
}

std::vector<std::string> missedMarks(const LevelPacing& pacing, const PacingMarks& marks)
{
    std::vector<std::string> missed;
    // This mark must hold in every build. A build where no enemy showed carries 1e9, so it always
    // counts as late.
    const std::vector<double> first = collect(pacing, firstEnemySeconds);
    const long late = std::count_if(first.begin(), first.end(),
                                    [&](double s) { return s > marks.firstEnemySeconds; });
    if (late > 0) {
        missed.push_back(format("first enemy after %.0f s in %.0f builds", marks.firstEnemySeconds,
                                static_cast<double>(late)));
    }
    const std::vector<double> longest =
        collect(pacing, [](const BuildPacing& build) { return seconds(build.longestGap()); });
    const long within = std::count_if(longest.begin(), longest.end(),
                                      [&](double s) { return s <= marks.longestGapSeconds; });
    // For example, 19 of 20 builds within the gap is 0.95, which meets a gapShare of 0.95, while
    // 18 of 20 misses it. With no builds the share is 0 and the mark is missed.
    const double share =
        pacing.builds.empty() ? 0.0 : static_cast<double>(within) / pacing.builds.size();
    if (share < marks.gapShare) {
        missed.push_back(format("no empty stretch over %.0f s in only %.1f%% of builds",
                                marks.longestGapSeconds, 100.0 * share));
    }
    const double shown = 1.0 - mean(collect(pacing, emptyShare));
    // Skipped when there are no builds, since the mean of nothing is 0 and would look like a full
    // screen.
    if (!pacing.builds.empty() && shown < marks.shownShare) {
        missed.push_back(format("an enemy on the screen for only %.0f%% of the flight, not %.0f%%",
                                100.0 * shown, 100.0 * marks.shownShare));
    }
    // Counts builds in which the boss never arrived before the tick limit.
    const long bossless =
        std::count_if(pacing.builds.begin(), pacing.builds.end(),
                      [](const BuildPacing& build) { return build.bossArrival < 0; });
    if (bossless > 0) {
        missed.push_back(format("no boss in %.0f builds", static_cast<double>(bossless)));
    }
    return missed;
}

std::vector<std::string> missedMarks(const BossFire& fire, const PacingMarks& marks)
{
    std::vector<std::string> missed;
    if (fire.bosses == 0) {
        missed.push_back("no boss");
    }
    // Uses >=, so exactly 60 seconds against a 60-second mark still misses.
    if (fire.seconds >= marks.bossFireSeconds) {
        missed.push_back(format("the bosses take %.0f s of fire, not under %.0f", fire.seconds,
                                marks.bossFireSeconds));
    }
    return missed;
}

void printPacing(std::FILE* out, const std::vector<LevelPacing>& levels, const PacingMarks& marks)
{
    // Two header lines whose column widths must match the row format below, or the columns drift.
    std::fprintf(out,
                 "%-13s %4s %6s | %-11s | %-17s | %6s %6s | %6s %6s %6s %6s %6s %6s | %-11s | "
                 "%6s |\n",
                 "", "", "", "first enemy", "  longest empty", "median", "empty", "enemy", "",
                 "spider", "", "ships", "life", "  boss at", "first");
    std::fprintf(out,
                 "%-13s %4s %6s | %5s %5s | %5s %5s %5s | %6s %6s | %6s %6s %6s %6s %6s %6s | "
                 "%5s %5s | %6s | %s\n",
                 "level", "diff", "builds", "med", "max", "med", "p95", "max", "empty", "share",
                 "waves", "ships", "waves", "ships", "/min", "/min", "med", "max", "rock", "marks");
    for (const LevelPacing& pacing : levels) {
        const std::vector<double> first = collect(pacing, firstEnemySeconds);
        const std::vector<double> longest =
            collect(pacing, [](const BuildPacing& b) { return seconds(b.longestGap()); });
        const std::vector<double> median =
            collect(pacing, [](const BuildPacing& b) { return seconds(b.medianGap()); });
        const std::vector<double> empty = collect(pacing, emptyShare);
        const std::vector<double> waves =
            collect(pacing, [](const BuildPacing& b) { return b.waves; });
        const std::vector<double> ships =
            collect(pacing, [](const BuildPacing& b) { return b.ships; });
        const std::vector<double> spiderWaves =
            collect(pacing, [](const BuildPacing& b) { return b.spiderWaves; });
        const std::vector<double> spiders =
            collect(pacing, [](const BuildPacing& b) { return b.spiders; });
        const std::vector<double> perMinute = collect(pacing, shipsPerMinute);
        const std::vector<double> lifePerMinute = collect(pacing, enemyLifePerMinute);
        // Boss and rock times that never happened carry 1e9, so a level where one never shows
        // prints a huge median or maximum.
        const std::vector<double> boss = collect(pacing, [](const BuildPacing& b) {
            return b.bossArrival < 0 ? 1e9 : seconds(b.bossArrival);
        });
        const std::vector<double> rock = collect(pacing, [](const BuildPacing& b) {
            return b.firstRock < 0 ? 1e9 : seconds(b.firstRock);
        });
        // The rank for the longest-gap column uses gapShare, so it prints the gap that the gap
        // mark is judged at.
        std::fprintf(out,
                     "%-13s %4d %6zu | %5.1f %5.1f | %5.1f %5.1f %5.1f | %6.1f %5.0f%% | "
                     "%6.1f %6.1f %6.1f %6.1f %6.1f %6.0f | %5.0f %5.0f | %6.0f | %s\n",
                     pacing.level.c_str(), pacing.difficulty, pacing.builds.size(),
                     rankValue(first, 0.5), maxOf(first), rankValue(longest, 0.5),
                     rankValue(longest, marks.gapShare), maxOf(longest), rankValue(median, 0.5),
                     100.0 * mean(empty), mean(waves), mean(ships), mean(spiderWaves),
                     mean(spiders), mean(perMinute), mean(lifePerMinute), rankValue(boss, 0.5),
                     maxOf(boss), rankValue(rock, 0.5),
                     verdict(missedMarks(pacing, marks)).c_str());
    }
}

void printBossFire(std::FILE* out, const std::vector<BossFire>& fights, const PacingMarks& marks)
{
    std::fprintf(out, "%-13s %6s %8s %7s %9s %8s  %s\n", "level", "bosses", "life", "Blaster",
                 "damage/s", "fire s", "marks");
    for (const BossFire& fire : fights) {
        std::fprintf(out, "%-13s %6d %8.0f %7d %9.1f %8.1f  %s\n", fire.level.c_str(), fire.bosses,
                     fire.life, fire.power, fire.damagePerSecond, fire.seconds,
                     verdict(missedMarks(fire, marks)).c_str());
    }
}

double rocksAtBossShare(const LevelPacing& pacing)
{
    const long rocky = std::count_if(pacing.builds.begin(), pacing.builds.end(),
                                     [](const BuildPacing& build) { return build.rocksAtBoss; });
    // With no builds this gives 0 instead of dividing by zero.
    return pacing.builds.empty() ? 0.0 : static_cast<double>(rocky) / pacing.builds.size();
}

void printRocksAtBoss(std::FILE* out, const std::vector<LevelPacing>& levels)
{
    std::fprintf(out, "%-13s %4s %6s\n", "level", "diff", "rocks");
    for (const LevelPacing& pacing : levels) {
        std::fprintf(out, "%-13s %4d %5.1f%%\n", pacing.level.c_str(), pacing.difficulty,
                     100.0 * rocksAtBossShare(pacing));
    }
}
