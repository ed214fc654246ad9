/*
 * Times one GameWorld::draw of a crowded frame on the wide playfield. A quiet level, a player,
 * 1,000 player shots, 300 enemies and a full explosion ring are placed at seeded random points and
 * gathered once into one list, and only the draw call is timed. The bitmaps made for them are
 * freed after the world and the player are gone.
 */
#include "bench/BenchScene.h"
#include "core/Explosion.h"
#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/MediaHelpers.h"
#include "core/SpaceObject.h"
#include "weapons/WeaponNode.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

BITMAP* roundSprite(int w, int h, int colour)
{
    BITMAP* sprite = create_bitmap_ex(16, w, h);
    clear_to_color(sprite, MASK_COLOR_16);
    ellipsefill(sprite, w / 2, h / 2, w / 2 - 1, h / 2 - 1, colour);
    return sprite;
}

// A busy frame: 300 enemies, 1,000 player shots and every slot of the explosion ring full,
// all over the playfield, with the player and its HUD.
void worldDrawBusyFrame(benchmark::State& state)
{
    // Set first because the random ranges below read playfieldWidth and playfieldHeight, giving x
    // in 0..959 and y in 0..479.
    bench::useWidePlayfield();
    initAngleTables();
    initFirePalette();
    BITMAP* enemyPicture = roundSprite(32, 32, makecol(180, 160, 120));
    BITMAP* shotPicture = roundSprite(4, 10, makecol(255, 240, 120));
    BITMAP* playerPicture = roundSprite(32, 40, makecol(176, 186, 200));
    bench::QuietLevel level;
    std::unique_ptr<PlayerObject> player = bench::makePlayer(playerPicture);
    auto world = std::make_unique<GameWorld>(true, nullptr, player.get(), level, 1);
    world->beginLevel(player.get());

    // A fixed seed, so each run places the objects at the same points.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> xs(0, playfieldWidth - 1);
    std::uniform_int_distribution<int> ys(0, playfieldHeight - 1);
    ObjectList objects;
    for (int i = 0; i < 1000; ++i) {
        HullObject* body = new HullObject(shotPicture, 1.0f, 1.0f, 9, false, nullptr, nullptr);
        world->playerShotList().push_back(
            new WeaponNode(xs(random), ys(random), 0.0f, -8.0f, body, 2));
    }
    for (int i = 0; i < 300; ++i) {
        HullObject* hull = new HullObject(enemyPicture, 50.0f, 5.0f, 5, false, nullptr, nullptr);
        world->enemyList().push_back(
            new SpaceObject(xs(random), ys(random), 0.0f, 1.0f, hull, nullptr, 1, 1));
    }
    for (int i = 0; i < WORLD_EXPLOSION_SLOTS; ++i) {
        world->getExplosions().addExplosion(new ExplosionClass(
            static_cast<float>(xs(random)), static_cast<float>(ys(random)), 0.0f, 0.0f, 20));
    }
    // The order in which the play loop hands them over.
    appendNonNull(objects, world->playerShotList());
    appendNonNull(objects, world->enemyShotList());
    appendNonNull(objects, world->enemyList());
    appendNonNull(objects, world->playerEntries());
    appendNonNull(objects, world->meteorList());

    // Only the draw is timed, since the list of objects was built once above; the buffer goes to
    // DoNotOptimize so the drawing is kept.
    for (auto _ : state) {
        world->draw(objects, player.get());
        benchmark::DoNotOptimize(world->getBuffer());
    }
    // How many such frames would fit into one 40 ms tick.
    state.counters["frames_per_tick"] =
        benchmark::Counter(0.040, benchmark::Counter::kIsIterationInvariantRate);

    // The world, which was handed the player when it was built, is released first, then the
    // player, then the pictures their objects were built from.
    world.reset();
    player.reset();
    destroy_bitmap(enemyPicture);
    destroy_bitmap(shotPicture);
    destroy_bitmap(playerPicture);
}
BENCHMARK(worldDrawBusyFrame)->Unit(benchmark::kMillisecond);

} // namespace
