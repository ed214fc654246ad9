/*
 * Tests RowGrid, which files SpaceObject pointers into ROW_COUNT rows by y, hands rows out in turn
 * through a cursor and removes an object from every row it was added to. countIn counts an
 * object's entries over all rows, so duplicates and removals are seen in every row at once.
 */
#include "core/RowGrid.h"

#include "core/SpaceObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

int countIn(const RowGrid& grid, const SpaceObject* object)
{
    int count = 0;
    for (int row = 0; row < RowGrid::ROW_COUNT; ++row) {
        const ObjectList& list = grid.row(row);
        count += static_cast<int>(std::count(list.begin(), list.end(), object));
    }
    return count;
}

} // namespace

TEST(RowGrid, RowsByY)
{
    struct Case {
        int y;
        int row;
    };
    // Rows are 25 high: -76 is row 0 and -75 row 1, 0 is row 4, and 874 and 899 are rows 38 and
    // 39. Row 0 also takes -124. -125, 900, INT_MIN and INT_MAX give -1, so the mapping must hold
    // at both ends of int.
    const Case cases[] = { { -100, 0 }, { -124, 0 }, { -125, -1 },    { -76, 0 },
                           { -75, 1 },  { 0, 4 },    { 899, 39 },     { 900, -1 },
                           { 875, 39 }, { 874, 38 }, { INT_MIN, -1 }, { INT_MAX, -1 } };
    for (const Case& c : cases) {
        EXPECT_EQ(RowGrid::rowOf(c.y), c.row) << "y " << c.y;
        RowGrid grid;
        SpaceObject object(0, c.y, 0, 0, nullptr, nullptr, 1, 1);
        grid.add(&object, 0, c.y);
        // A y outside the rows adds nothing; it is not clamped into an edge row.
        EXPECT_EQ(countIn(grid, &object), c.row < 0 ? 0 : 1) << "y " << c.y;
        if (c.row >= 0) {
            EXPECT_EQ(grid.row(c.row).size(), 1u);
        }
    }
}

TEST(RowGrid, CursorWalksFortyRowsThenStopsUntilReset)
{
    RowGrid grid;
    EXPECT_EQ(grid.rowHeight(), 25);
    for (int i = 0; i < RowGrid::ROW_COUNT; ++i) {
        EXPECT_NE(grid.nextRow(), nullptr) << i;
    }
    // After the forty rows nextRow stays null; both resetCursor and clear send it back to row 0.
    EXPECT_EQ(grid.nextRow(), nullptr);
    EXPECT_EQ(grid.nextRow(), nullptr);
    grid.resetCursor();
    EXPECT_EQ(grid.nextRow(), &grid.row(0));
    grid.clear();
    EXPECT_EQ(grid.nextRow(), &grid.row(0));
}

TEST(RowGrid, RemoveTakesEveryEntryAndLeavesOthers)
{
    RowGrid grid;
    SpaceObject tall(0, 0, 0, 0, nullptr, nullptr, 1, 1);
    SpaceObject neighbour(0, 0, 0, 0, nullptr, nullptr, 1, 1);
    // tall gets four entries: rows 4 and 5 once, and row 6 twice; removeFromGrid must take all
    // four.
    for (int y : { 0, 25, 50, 50 }) {
        grid.add(&tall, 0, y);
    }
    grid.add(&neighbour, 0, 50);
    EXPECT_EQ(countIn(grid, &tall), 4);
    tall.removeFromGrid(&grid);
    EXPECT_EQ(countIn(grid, &tall), 0);
    EXPECT_EQ(countIn(grid, &neighbour), 1);
    // neighbour must now be first in row 6, so both of tall's entries ahead of it are gone.
    EXPECT_EQ(grid.row(RowGrid::rowOf(50)).front(), &neighbour);
}

// Row records are per grid and per clear: a stale record never hides an entry.
TEST(RowGrid, RemoveAfterClearsAndAcrossGrids)
{
    RowGrid first;
    RowGrid second;
    SpaceObject object(0, 0, 0, 0, nullptr, nullptr, 1, 1);
    first.add(&object, 0, 0);
    first.clear();
    first.add(&object, 0, 300);
    second.add(&object, 0, 100);
    // This remove must find the entry added after the clear at y 300 and leave second's entry
    // alone.
    first.remove(&object);
    EXPECT_EQ(countIn(first, &object), 0);
    EXPECT_EQ(countIn(second, &object), 1);
    second.remove(&object);
    EXPECT_EQ(countIn(second, &object), 0);
    // A repeated remove of an object with no entries left is expected to return without failing.
    second.remove(&object);
}
