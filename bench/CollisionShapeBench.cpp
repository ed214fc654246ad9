/*
 * Times two things: building a CollisionShape from a masked 64x64 16-bit sprite at cell sizes 1
 * and 3, and ten thousand collides() checks between a coarse and a fine shape of that sprite. Each
 * benchmark creates the sprite before its timed loop and destroys it after.
 */
#include "core/CollisionShape.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A ship-like 64x64 sprite: a round hull with wings and a notch.
BITMAP* makeHullSprite()
{
    BITMAP* sprite = create_bitmap_ex(16, 64, 64);
    clear_to_color(sprite, MASK_COLOR_16);
    const int hull = makecol(120, 140, 160);
    circlefill(sprite, 32, 30, 20, hull);
    triangle(sprite, 0, 50, 32, 20, 63, 50, hull);
    rectfill(sprite, 28, 0, 36, 63, hull);
    // Painted last in the mask colour, so this block cuts a hole back out of the hull and the
    // stem.
    rectfill(sprite, 24, 40, 40, 52, MASK_COLOR_16);
    return sprite;
}

void buildShape(benchmark::State& state)
{
    BITMAP* sprite = makeHullSprite();
    const int cellSize = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Built anew each iteration so the construction is what is timed; its box count goes to
        // DoNotOptimize so the build is kept.
        CollisionShape shape(sprite, cellSize, MASK_COLOR_16, 50);
        benchmark::DoNotOptimize(shape.getBoxCount());
    }
    destroy_bitmap(sprite);
}
BENCHMARK(buildShape)->Arg(1)->Arg(3);

void shapeAgainstShape(benchmark::State& state)
{
    BITMAP* sprite = makeHullSprite();
    CollisionShape a(sprite, 3, MASK_COLOR_16, 50);
    CollisionShape b(sprite, 1, MASK_COLOR_16, 50);
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 10000; i++) {
            // Offsets from full overlap to just apart.
            const int dx = (i * 7) % 80 - 40;
            const int dy = (i * 13) % 80 - 40;
            // For i = 1 the offsets are -33 and -27. Every result is summed into hits, which goes
            // to DoNotOptimize so no check is dropped.
            hits += a.collides(&b, 200, 200, 200 + dx, 200 + dy) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    destroy_bitmap(sprite);
}
BENCHMARK(shapeAgainstShape)->Unit(benchmark::kMicrosecond);

} // namespace
