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

// 64 bits: a row version never comes round again.
std::uint64_t nextVersion = 0;

void removeAll(ObjectList& row, const SpaceObject* object)
{
    row.erase(std::remove(row.begin(), row.end(), object), row.end());
}

} // namespace

RowGrid::RowGrid() : rows(ROW_COUNT), versions(ROW_COUNT), generation(freshGeneration())
{
    for (int row = 0; row < ROW_COUNT; ++row) {
        touch(row);
    }
}

void RowGrid::touch(int index)
{
    versions[static_cast<std::size_t>(index)] = ++nextVersion;
}

std::uint64_t RowGrid::rowsHolding(const SpaceObject* object) const
{
    if (object == nullptr || object->gridMark.grid != this
        || object->gridMark.generation != generation) {
        return 0;
    }
    return object->gridMark.rows;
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
    touch(row);
    SpaceObject::GridMark& mark = object->gridMark;
    if (mark.grid != this || mark.generation != generation) {
        mark.grid = this;
        mark.generation = generation;
        mark.rows = 0;
    }
    mark.rows |= std::uint64_t{ 1 } << row;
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
                if ((mark.rows & (std::uint64_t{ 1 } << row)) != 0) {
                    removeAll(rows[static_cast<size_t>(row)], object);
                    touch(row);
                }
            }
        }
        // Entries of an older generation were cleared with it.
        mark.rows = 0;
        return;
    }
    // Entered here before it was entered into another grid: look everywhere.
    for (int row = 0; row < ROW_COUNT; ++row) {
        removeAll(rows[static_cast<size_t>(row)], object);
        touch(row);
    }
}

void RowGrid::clear()
{
    for (int row = 0; row < ROW_COUNT; ++row) {
        rows[static_cast<size_t>(row)].clear();
        touch(row);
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
