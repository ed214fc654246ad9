/*
 * Checks RowCandidates against a brute-force reference. scan asks every ReachBox in turn whether
 * it meets a probe. walk calls candidates.next again and again from a start index until it gets an
 * index at or past count. The test builds rows of random objects, fills the candidates from each
 * row and compares both lists for many probes. It then checks refresh after a move, and that fill
 * with false turns off rejection.
 */
#include "core/RowCandidates.h"

#include "core/SpaceObject.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

using namespace testobjects;

namespace {

// Every entry from `from` on whose box meets the probe, found by asking each in turn.
std::vector<std::size_t> scan(const std::vector<ReachBox>& boxes, const ReachBox& probe,
                              std::size_t from, std::size_t count)
{
    std::vector<std::size_t> met;
    for (std::size_t j = from; j < count; ++j) {
        if (probe.meets(boxes[j])) {
            met.push_back(j);
        }
    }
    return met;
}

std::vector<std::size_t> walk(const RowCandidates& candidates, const ReachBox& probe,
                              std::size_t from, std::size_t count)
{
    std::vector<std::size_t> met;
    // Restarting next at j + 1 reports each index once and in ascending order, which is what
    // scan's order is compared against.
    for (std::size_t j = candidates.next(probe, from, count); j < count;
         j = candidates.next(probe, j + 1, count)) {
        met.push_back(j);
    }
    return met;
}

} // namespace

// Rows of up to 200 objects, some far outside the playfield, some without a shape, some
// entered twice: the candidates are exactly those a scan of every box finds, in row order.
TEST(RowCandidates, FindWhatAScanOfEveryBoxFindsInRowOrder)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> xs(-300, 1300);
    std::uniform_int_distribution<int> sizes(1, 90);
    std::vector<std::unique_ptr<CollisionShape>> shapes;
    for (int i = 0; i < 8; ++i) {
        const int w = sizes(random);
        const int h = sizes(random);
        shapes.push_back(boxShape(w, h, w / 2, h / 2));
    }
    // Sizes 63, 64, 65 and 130 sit on either side of multiples of 64, and 1 and 200 give the
    // smallest and largest rows.
    for (std::size_t rowSize : { 1u, 5u, 63u, 64u, 65u, 130u, 200u }) {
        std::vector<std::unique_ptr<SpaceObject>> objects;
        ObjectList row;
        for (std::size_t j = 0; j < rowSize; ++j) {
            // Every ninth object (kind 8) has a null shape, so shapeless objects sit among the
            // eight random box shapes.
            const int kind = static_cast<int>(j % 9);
            const CollisionShape* shape =
                kind < 8 ? shapes[static_cast<std::size_t>(kind)].get() : nullptr;
            objects.push_back(std::make_unique<SpaceObject>(
                xs(random), 100, 0.0f, 0.0f, plainHull(1.0f, 1.0f, shape), nullptr, 1, 1));
            row.push_back(objects.back().get());
            // Objects 3, 20, 37 and so on are entered twice, so row.size() exceeds rowSize;
            // rowSize 64 gives 68 entries (j = 3, 20, 37, 54).
            if (j % 17 == 3) {
                row.push_back(objects.back().get());
            }
        }
        // Boxes are taken per row entry, so duplicates get their own box and the indices line up
        // with the row.
        std::vector<ReachBox> boxes;
        for (const SpaceObject* object : row) {
            boxes.push_back(object->touchBox());
        }
        RowCandidates candidates;
        candidates.fill(row, true);
        for (int probeIndex = 0; probeIndex < 300; ++probeIndex) {
            const int left = xs(random);
            // Each draw is fresh: the probe reaches 0 to 30 right of left, its top lies in 55..100
            // and its bottom in 60..105, so it sits near the objects' y of 100.
            const ReachBox probe{ left, 100 - sizes(random) / 2, left + sizes(random) / 3,
                                  100 + sizes(random) / 2 - 40 };
            // from cycles through the row's indices, so walks also start mid-row and not only at
            // 0.
            const std::size_t from = static_cast<std::size_t>(probeIndex) % row.size();
            EXPECT_EQ(scan(boxes, probe, from, row.size()),
                      walk(candidates, probe, from, row.size()))
                << "row of " << row.size() << ", probe " << probeIndex;
        }
        // everywhere is compared over the first entry only, while nowhere must meet nothing
        // anywhere in the row.
        EXPECT_EQ(scan(boxes, ReachBox::everywhere(), 0, 1),
                  walk(candidates, ReachBox::everywhere(), 0, 1));
        EXPECT_TRUE(walk(candidates, ReachBox::nowhere(), 0, row.size()).empty());

        // Moved, an object is found where it now stands.
        SpaceObject* moved = row.back();
        moved->setPosition(moved->getX() + 500, 100);
        // The last entry is the highest index and its new box is the probe, so the walk must end
        // on it.
        EXPECT_TRUE(candidates.refresh(row.size() - 1));
        const ReachBox there = moved->touchBox();
        const std::vector<std::size_t> found = walk(candidates, there, 0, row.size());
        EXPECT_FALSE(found.empty());
        EXPECT_EQ(row.size() - 1, found.back());

        // Without the quick rejection every probe meets every entry.
        candidates.fill(row, false);
        const ReachBox farAway = ReachBox::point(-5000, -5000);
        // The far point meets no box, yet all row.size() entries, duplicates included, come back.
        EXPECT_EQ(row.size(), walk(candidates, farAway, 0, row.size()).size());
    }
}
