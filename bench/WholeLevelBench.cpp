/*
 * Plays the pak's last level from start to end through hardestLevel::Run, timing each pass in this
 * thread's processor time and sampling the live shots, enemies and meteors after it. One run is
 * made. The tick times are reduced to their median, 99th percentile and maximum, and the object
 * counts to their peaks, all reported as counters labelled with the level and the player's guns.
 */
#include "core/GameWorld.h"
#include "core/PlayerObject.h"
#include "tests/support/HardestLevel.h"
#include "tests/support/ThreadClock.h"
#include "weapons/WeaponObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const double TICK_MS = 40.0;
// A level that has not ended after an hour of play never will.
const int PASS_LIMIT = 90000;

// Sorts its own copy and picks index floor(share × (n − 1)): with 11 times, 0.5 gives index 5,
// 0.99 gives 9.9, so index 9, and 1.0 gives the largest; empty input gives 0.
double percentile(std::vector<double> values, double share)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const double last = static_cast<double>(values.size() - 1);
    const std::size_t index = static_cast<std::size_t>(share * last);
    return values[index];
}

// Lists can hold null slots, so only the non-null entries count as live.
std::size_t liveCount(const ObjectList& list)
{
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const SpaceObject* o) { return o != nullptr; }));
}

// The pak's last level at difficulty 5, stepped and drawn pass by pass to its end; the
// counters give step + draw per tick (processor time of this thread) and the most objects
// seen at once.
void wholeLevelHardest(benchmark::State& state)
{
    hardestLevel::GameData data;
    if (!data.isLoaded()) {
        state.SkipWithError("no datafiles: build the assets and run from the project root");
        return;
    }
    std::vector<double> tickMs;
    std::size_t mostShots = 0;
    std::size_t mostEnemies = 0;
    std::size_t mostMeteors = 0;
    std::size_t mostObjects = 0;
    bool ended = false;
    int kills = 0;
    std::string label;
    for (auto _ : state) {
        // Seeded at each iteration so every run of the level draws the same random numbers.
        std::srand(1);
        hardestLevel::Run run(data);
        if (!run.isReady()) {
            state.SkipWithError("the pak's last level could not be built");
            return;
        }
        tickMs.clear();
        ended = false;
        label = run.levelName();
        for (const WeaponObject* gun : run.player().getAllGuns()) {
            label += std::string(" ") + gun->getName() + "@" + std::to_string(gun->getPower());
        }
        // Stops when a pass reports the level over or when the pass cap is reached; in the second
        // case ended stays false, and the benchmark is skipped below.
        while (!ended && run.passes() < PASS_LIMIT) {
            const double start = threadMs();
            ended = run.pass();
            tickMs.push_back(threadMs() - start);

            GameWorld& world = run.world();
            const std::size_t shots =
                liveCount(world.playerShotList()) + liveCount(world.enemyShotList());
            const std::size_t enemies = liveCount(world.enemyList());
            const std::size_t meteors = liveCount(world.meteorList());
            mostShots = std::max(mostShots, shots);
            mostEnemies = std::max(mostEnemies, enemies);
            mostMeteors = std::max(mostMeteors, meteors);
            // The peak of the per-pass total, which can be lower than the sum of the three
            // separate peaks.
            mostObjects = std::max(mostObjects, shots + enemies + meteors);
        }
        kills = run.world().getKills();
    }
    if (!ended) {
        state.SkipWithError("the level did not end");
        return;
    }
    state.SetLabel(label);
    const double p99 = percentile(tickMs, 0.99);
    state.counters["kills"] = kills;
    state.counters["ticks"] = static_cast<double>(tickMs.size());
    state.counters["tick_median_ms"] = percentile(tickMs, 0.5);
    state.counters["tick_p99_ms"] = p99;
    state.counters["tick_max_ms"] = percentile(tickMs, 1.0);
    // A p99 of 10 ms gives 0.25 of the 40 ms tick.
    state.counters["p99_share_of_tick"] = p99 / TICK_MS;
    state.counters["most_shots"] = static_cast<double>(mostShots);
    state.counters["most_enemies"] = static_cast<double>(mostEnemies);
    state.counters["most_meteors"] = static_cast<double>(mostMeteors);
    state.counters["most_objects"] = static_cast<double>(mostObjects);
}
BENCHMARK(wholeLevelHardest)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
