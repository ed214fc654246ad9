// The hostile levels' heavy passes: the build of a schedule that asks for two million ships
// (cut down at the level's limits), the passes of a world flooded with shots (cut down at the
// world's cap), and a schedule of ships of 20 guns of 999 fire points each (cut down at the
// schedule's budget), built and played. tests/levels/HostileLevel*Test.cpp check what they
// build; this times them, and measures the heap the dense ships take against the budget's
// estimate. Each should stay well under a second; without the limits they take minutes. The
// scenes play a level as the game does, the pilot's dearest guns held, and give the processor
// time of a pass once what the level released is on the playfield: the units of the level's
// work budget (levels/LevelWork.h), and the three levels that cost a whole tick without it.

#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpawnGroup.h"
#include "levels/Level.h"
#include "levels/LevelBudget.h"
#include "tests/support/DrawingHost.h"
#include "tests/support/HardestLevel.h"
#include "tests/support/ThreadClock.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

const int FLOOD_PASSES = 150;

std::string enemyTypes(int types, int number)
{
    std::string text;
    for (int i = 0; i < types; ++i) {
        text += "enemy {\nname = T" + std::to_string(i) + "\nhull = SHIP\nvalue = 1\nnumber = "
                + std::to_string(number) + "\nmove = 0\nformation = 3\n}\n";
    }
    return text;
}

// Two thousand types of a thousand waves each.
std::string hugeSchedule()
{
    return "level {\nname = Huge\nlength = 20000\n}\n"
           "hull {\nname = SHIP\npics = SHIP_DART\nexplode = NONE\n}\n"
           + enemyTypes(2000, 1000);
}

// Twenty waves of five ships, each with a gun of a thousand fire points firing every tick.
std::string shotFlood()
{
    std::string text = "level {\nname = Fan\nlength = 1000\n}\n"
                       "hull {\nname = PELLET\npics = SHOT_PELLET\nexplode = NONE\n}\n"
                       "hull {\nname = SHIP\npics = SHIP_DART\nexplode = NONE\nlife = 1000\n"
                       "guns = FAN\n}\nenemy {\nname = FANNER\nhull = SHIP\nvalue = 1\n"
                       "number = 20\nmove = 0\nformation = 3\n}\n"
                       "gun {\nname = FAN\nshot_counter = 1\nhull = PELLET\n";
    for (int l = 0; l < 5; ++l) {
        text += "location {\nloc = 0, 0\nspeed = 2\nangle = ";
        for (int a = 0; a < 200; ++a) {
            text += (a == 0 ? "" : ",") + std::to_string(a % 360);
        }
        text += "\n}\n";
    }
    return text + "}\n";
}

// 400 one-ship waves of a hull of 20 guns of 999 fire points each, firing every tick: about
// 1 MB a ship.
std::string denseGuns()
{
    std::string text = "level {\nname = Dense\nlength = 20000\n}\n"
                       "hull {\nname = PELLET\npics = SHOT_PELLET\nexplode = NONE\n}\n"
                       "enemy {\nname = ONE\nhull = DENSE\nvalue = 1\nnumber = 400\n"
                       "move = 0\nformation = 12\n}\n"
                       "hull {\nname = DENSE\npics = SHIP_DART\nexplode = NONE\nlife = 1000\n"
                       "guns = ";
    std::string guns;
    for (int g = 0; g < 20; ++g) {
        text += (g == 0 ? "G" : ", G") + std::to_string(g);
        guns += "gun {\nname = G" + std::to_string(g)
                + "\nshot_counter = 1\nhull = PELLET\nlocation {\nloc = 0, 0\nspeed = 2";
        for (int a = 0; a < 999; ++a) {
            guns += (a % 100 == 0 ? "\nangle = " : ",") + std::to_string(a % 360);
        }
        guns += "\n}\n}\n";
    }
    return text + "\n}\n" + guns;
}

// Bosses of one type, all released at once as the level starts: `number` of them, each with
// the hull's text given.
std::string bossScene(const std::string& hull, int number, const std::string& more = "")
{
    return "level {\nname = Scene\nlength = -1000000\n}\n" + hull
           + "boss {\nname = B\nhull = BODY\nvalue = 1\nnumber = " + std::to_string(number)
           + "\n}\n" + more;
}

// A hull of `parts` nested parts of the smallest picture.
std::string nestedHull(const std::string& name, int parts)
{
    std::string text = "hull {\nname = " + name + "\npics = SHOT_PELLET\nexplode = NONE\n";
    for (int i = 0; i < parts; ++i) {
        text += "hull {\npics = SHOT_PELLET\nexplode = NONE\nx = " + std::to_string(i % 60 - 30)
                + "\ny = " + std::to_string(i / 60 - 30) + "\n}\n";
    }
    return text + "}\n";
}

std::string pictureHull(const std::string& name, const std::string& pics,
                        const std::string& guns = "")
{
    return "hull {\nname = " + name + "\npics = " + pics + "\nexplode = NONE\nlife = 1000000\n"
           + (guns.empty() ? "" : "guns = " + guns + "\n") + "}\n";
}

// A gun firing every tick at `angles` angles, its shots of hull SHOT.
std::string fanGun(int angles)
{
    std::string text = "gun {\nname = FAN\nhull = SHOT\nshot_counter = 0\nlocation {\nloc = 0, 0\n"
                       "speed = 2";
    for (int a = 0; a < angles; ++a) {
        text += (a % 100 == 0 ? "\nangle = " : ",") + std::to_string(a * 360 / angles);
    }
    return text + "\n}\n}\n";
}

// A scratch folder holding data/levels/case.lev, entered for as long as this lives, with
// standard output (the level's warnings) thrown away.
class ScratchLevel {
public:
    explicit ScratchLevel(const std::string& text)
    {
        char name[] = "/tmp/zarn_bench_hostileXXXXXX";
        if (mkdtemp(name) == nullptr || getcwd(previous, sizeof previous) == nullptr) {
            return;
        }
        root = name;
        std::system(("mkdir -p '" + root + "/data/levels'").c_str());
        std::ofstream(root + "/data/levels/case.lev", std::ios::binary) << text;
        std::ofstream(root + "/data/levels/case.pak", std::ios::binary) << "case.lev\n";
        entered = chdir(root.c_str()) == 0;
        std::fflush(stdout);
        savedOut = dup(STDOUT_FILENO);
        nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
    }
    ~ScratchLevel()
    {
        if (root.empty()) {
            return;
        }
        std::fflush(stdout);
        dup2(savedOut, STDOUT_FILENO);
        close(savedOut);
        close(nowhere);
        (void)chdir(previous);
        std::system(("rm -rf '" + root + "'").c_str());
    }
    ScratchLevel(const ScratchLevel&) = delete;
    ScratchLevel& operator=(const ScratchLevel&) = delete;
    bool isReady() const { return entered; }

private:
    std::string root;
    char previous[4096] = {};
    bool entered = false;
    int savedOut = -1;
    int nowhere = -1;
};

void buildSchedule(benchmark::State& state)
{
    std::size_t waves = 0;
    for (auto _ : state) {
        const Level level("case.lev", nullptr, nullptr);
        waves = level.getWaves().size();
    }
    state.counters["waves"] = static_cast<double>(waves);
}

void floodPasses(benchmark::State& state)
{
    double slowestMs = 0.0;
    std::size_t mostShots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerObject player(480, 440, 3, new PlayerHull(nullptr, 0, 100, 100, nullptr));
        player.playerHull()->setInvincible(true);
        Level level("case.lev", &player, nullptr);
        GameWorld world(false, nullptr, &player, level, 1);
        DrawingHost host(world);
        world.beginLevel(&player);
        tickCounter.store(1);
        state.ResumeTiming();
        for (int pass = 0; pass < FLOOD_PASSES; ++pass) {
            const auto start = std::chrono::steady_clock::now();
            world.pass(host);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            slowestMs = std::max(slowestMs, took.count());
            mostShots = std::max(mostShots, world.enemyShotList().size());
        }
        state.PauseTiming();
        world.endLevel(host);
        state.ResumeTiming();
    }
    state.counters["slowest_pass_ms"] = slowestMs;
    state.counters["most_shots"] = static_cast<double>(mostShots);
}

// The heap the schedule's ships take, measured (glibc's count of bytes in use) and as the
// schedule's budget estimates them.
void denseBuild(benchmark::State& state)
{
    double heapMb = 0.0;
    double estimatedMb = 0.0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        const Level level("case.lev", nullptr, nullptr);
        heapMb = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        long long estimate = 0;
        for (const SpawnGroup* wave : level.getWaves()) {
            for (const SpaceObject* ship : wave->members()) {
                estimate += LevelBudget::shipCost(ship->getHull(), nullptr);
            }
        }
        estimatedMb = static_cast<double>(estimate) / (1024.0 * 1024.0);
    }
    state.counters["heap_mb"] = heapMb;
    state.counters["estimated_mb"] = estimatedMb;
}

// The processor time of the passes once what the level released is on the playfield: the
// step and the frame of a tick, as the game spends them, in ms a pass.
const int SCENE_WARM_PASSES = 250;
const int SCENE_PASSES = 150;

void scenePasses(benchmark::State& state)
{
    double msPerPass = 0.0;
    std::size_t enemies = 0;
    std::size_t shots = 0;
    const hardestLevel::GameData data;
    for (auto _ : state) {
        hardestLevel::Run run(data, hardestLevel::Arms::DEAREST, 1, "case.pak");
        if (!run.isReady()) {
            state.SkipWithError("the level was not built");
            return;
        }
        for (int pass = 0; pass < SCENE_WARM_PASSES; ++pass) {
            run.pass();
        }
        const double start = threadMs();
        for (int pass = 0; pass < SCENE_PASSES; ++pass) {
            run.pass();
        }
        msPerPass = (threadMs() - start) / SCENE_PASSES;
        enemies = run.world().enemyList().size();
        shots = run.world().enemyShotList().size();
    }
    state.counters["ms_per_pass"] = msPerPass;
    state.counters["enemies"] = static_cast<double>(enemies);
    state.counters["shots"] = static_cast<double>(shots);
}

void hostileLevelPass(benchmark::State& state, const std::string& text,
                      void (*pass)(benchmark::State&))
{
    const hardestLevel::GameData data;
    if (!data.isLoaded()) {
        state.SkipWithError("no datafiles: build the assets and run from the project root");
        return;
    }
    playfieldWidth = 960;
    playfieldHeight = 480;
    std::srand(21);
    const ScratchLevel scratch(text);
    if (!scratch.isReady()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    pass(state);
}
BENCHMARK_CAPTURE(hostileLevelPass, schedule, hugeSchedule(), buildSchedule)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileLevelPass, flood, shotFlood(), floodPasses)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileLevelPass, denseBuild, denseGuns(), denseBuild)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileLevelPass, densePasses, denseGuns(), floodPasses)
    ->Unit(benchmark::kMillisecond);

// The three costly shapes: one hull of 6,000 nested parts in 40 waves and 5 bosses; 20 boss
// types of 1,000 of the largest picture released at once; bosses of a gun firing every tick at
// 180 angles whose shots are that picture.
std::string nestedWaves()
{
    return "level {\nname = Nested\nlength = 20000\n}\n" + nestedHull("MANY", 6000)
           + "enemy {\nname = E\nhull = MANY\nvalue = 1\nnumber = 27\nmove = 0\nformation = 12\n}\n"
             "boss {\nname = B\nhull = MANY\nvalue = 1\nnumber = 5\n}\n";
}

std::string bossCrowd()
{
    std::string text = bossScene(pictureHull("BODY", "BOSS_CITADEL"), 1000);
    for (int i = 1; i < 20; ++i) {
        text +=
            "boss {\nname = B" + std::to_string(i) + "\nhull = BODY\nvalue = 1\nnumber = 1000\n}\n";
    }
    return text;
}

// A boss of a gun of `angles` angles firing every tick, its shots of the hull given.
std::string fanScene(const std::string& shotHull, int angles)
{
    return bossScene(pictureHull("BODY", "SHIP_DART", "FAN"), 1, shotHull + fanGun(angles));
}

// The scenes levels/LevelWork.h takes its units from: each counts the enemies and shots left
// at the end of its passes.
#define ZARN_SCENE(label, text)                                                                    \
    BENCHMARK_CAPTURE(hostileLevelPass, label, text, scenePasses)                                  \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)
ZARN_SCENE(smallShips, bossScene(pictureHull("BODY", "SHOT_PELLET"), 1600));
ZARN_SCENE(nestedParts, bossScene(nestedHull("BODY", 500), 10));
ZARN_SCENE(shipsOfParts, bossScene(nestedHull("BODY", 100), 100));
ZARN_SCENE(largePictures, bossScene(pictureHull("BODY", "BOSS_CITADEL"), 40));
ZARN_SCENE(smallShots, fanScene(pictureHull("SHOT", "SHOT_PELLET"), 40));
ZARN_SCENE(shotsOfParts, fanScene(nestedHull("SHOT", 16), 10));
ZARN_SCENE(costlyNested, nestedWaves());
ZARN_SCENE(costlyCrowd, bossCrowd());
ZARN_SCENE(costlyShots, fanScene(pictureHull("SHOT", "BOSS_CITADEL"), 180));
#undef ZARN_SCENE

} // namespace
