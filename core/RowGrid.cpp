#include "core/RowGrid.h"

#include "core/SpaceObject.h"

#include <algorithm>

namespace {

// Shared by every grid so that a grid built where another one stood never takes the old
// grid's row records for its own.
unsigned nextGeneration = 0;

unsigned freshGeneration()
{
    return ++nextGeneration;
}

void removeAll(ObjectList& row, const SpaceObject* object)
{
    row.erase(std::remove(row.begin(), row.end(), object), row.end());
}

} // namespace

RowGrid::RowGrid() : rows(ROW_COUNT), generation(freshGeneration())
{
}

int RowGrid::rowOf(int y)
{
    // Truncating division: y from -124 to -101 lands in row 0 as well.
    const long long row = (static_cast<long long>(y) - TOP_Y) / ROW_HEIGHT;
    if (row < 0 || row >= ROW_COUNT) {
        return -1;
    }
    return static_cast<int>(row);
}

void RowGrid::add(SpaceObject* object, int /*x*/, int y)
{
    const int row = rowOf(y);
    if (row < 0 || object == nullptr) {
        return;
    }
    rows[static_cast<size_t>(row)].push_back(object);
    SpaceObject::GridMark& mark = object->gridMark;
    if (mark.grid != this || mark.generation != generation) {
        mark.grid = this;
        mark.generation = generation;
        mark.rows = 0;
    }
    mark.rows |= std::uint64_t{1} << row;
}

void RowGrid::remove(SpaceObject* object)
{
    if (object == nullptr) {
        return;
    }
    SpaceObject::GridMark& mark = object->gridMark;
    if (mark.grid == this) {
        if (mark.generation == generation) {
            for (int row = 0; row < ROW_COUNT; ++row) {
                if ((mark.rows & (std::uint64_t{1} << row)) != 0) {
                    removeAll(rows[static_cast<size_t>(row)], object);
                }
            }
        }
        // Entries of an older generation were cleared with it.
        mark.rows = 0;
        return;
    }
    // Entered here before it was entered into another grid: look everywhere.
    for (ObjectList& row : rows) {
        removeAll(row, object);
    }
}

void RowGrid::clear()
{
    for (ObjectList& row : rows) {
        row.clear();
    }
    cursor = 0;
    generation = freshGeneration();
}

void RowGrid::resetCursor()
{
    cursor = 0;
}

const ObjectList* RowGrid::nextRow()
{
    if (cursor >= ROW_COUNT) {
        return nullptr;
    }
    return &rows[static_cast<size_t>(cursor++)];
}
