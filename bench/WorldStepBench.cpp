#include "bench/BenchScene.h"
#include "core/CollisionShape.h"
#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/SpaceObject.h"
#include "weapons/WeaponNode.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

BITMAP* makeSprite(int w, int h, bool round)
{
    BITMAP* sprite = create_bitmap_ex(16, w, h);
    clear_to_color(sprite, MASK_COLOR_16);
    const int colour = makecol(180, 160, 120);
    if (round) {
        circlefill(sprite, w / 2, h / 2, w / 2 - 1, colour);
    } else {
        rectfill(sprite, 0, 0, w - 1, h - 1, colour);
    }
    return sprite;
}

// The pictures and shapes every object of the scene shares.
struct Scene {
    Scene()
        : enemyPicture(makeSprite(32, 32, true)), shotPicture(makeSprite(4, 10, false)),
          playerPicture(makeSprite(24, 24, true)), enemyShape(enemyPicture, 3, MASK_COLOR_16, 35),
          shotShape(shotPicture, 1, MASK_COLOR_16, 35)
    {}
    ~Scene()
    {
        destroy_bitmap(enemyPicture);
        destroy_bitmap(shotPicture);
        destroy_bitmap(playerPicture);
    }

    BITMAP* enemyPicture;
    BITMAP* shotPicture;
    BITMAP* playerPicture;
    CollisionShape enemyShape;
    CollisionShape shotShape;
};

// 300 enemies on a 20 x 15 lattice over the playfield, sinking slowly.
void addEnemies(GameWorld& world, const Scene& scene)
{
    ObjectList& enemies = world.enemyList();
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 20; ++column) {
            HullObject* hull = new HullObject(scene.enemyPicture, 50.0f, 5.0f, 5, false,
                                              &scene.enemyShape, nullptr);
            enemies.push_back(
                new SpaceObject(24 + column * 48, 16 + row * 30, 0.0f, 1.0f, hull, nullptr, 1, 1));
        }
    }
}

// Shots scattered over the playfield, climbing at 8 pixels per shot update.
void addShots(GameWorld& world, const Scene& scene, std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> xs(0, playfieldWidth - 1);
    std::uniform_int_distribution<int> ys(0, playfieldHeight - 1);
    ObjectList& shots = world.playerShotList();
    for (int i = 0; i < count; ++i) {
        HullObject* body =
            new HullObject(scene.shotPicture, 1.0f, 1.0f, 9, false, &scene.shotShape, nullptr);
        shots.push_back(new WeaponNode(xs(random), ys(random), 0.0f, -8.0f, body, SIDE_PLAYER));
    }
}

// One logic step of the busy scene: 300 enemies and `shots` shots.
void stepBusyScene(benchmark::State& state, int shots)
{
    bench::useWidePlayfield();
    Scene scene;
    bench::QuietLevel level;
    const std::unique_ptr<PlayerObject> playerObject = bench::makePlayer(scene.playerPicture);
    PlayerObject& player = *playerObject;
    std::mt19937 random(7);
    double shotsLeft = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<GameWorld>(true, nullptr, &player, level, 1);
        world->beginLevel(&player);
        addEnemies(*world, scene);
        // Ships enter their grids in the ship sub-step: one step first, as in mid-level.
        world->logicStep();
        addShots(*world, scene, random, shots);
        state.ResumeTiming();

        world->logicStep();

        state.PauseTiming();
        shotsLeft += static_cast<double>(world->playerShotList().size());
        world.reset();
        player.getHull()->setLife(100.0f);
        state.ResumeTiming();
    }
    // How many such steps would fit into one 40 ms tick.
    state.counters["steps_per_tick"] =
        benchmark::Counter(0.040, benchmark::Counter::kIsIterationInvariantRate);
    // Shots still flying after the step: the rest hit an enemy or left the top.
    state.counters["shots_left"] =
        benchmark::Counter(shotsLeft, benchmark::Counter::kAvgIterations);
    // Shots stepped per second: level across the counts when the cost grows linearly.
    state.SetItemsProcessed(state.iterations() * shots);
}

// The busy scene of 300 enemies and 1,000 shots.
void worldLogicStep(benchmark::State& state)
{
    stepBusyScene(state, 1000);
}
BENCHMARK(worldLogicStep)->Unit(benchmark::kMillisecond);

// The same scene with 250 to 2,000 shots: how the cost grows with the work.
void worldLogicStepShots(benchmark::State& state)
{
    stepBusyScene(state, static_cast<int>(state.range(0)));
}
BENCHMARK(worldLogicStepShots)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

} // namespace
