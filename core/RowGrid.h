#ifndef ZARN_CORE_ROWGRID_H
#define ZARN_CORE_ROWGRID_H

#include "core/ObjectList.h"

#include <cstdint>
#include <vector>

// Collision broad phase: 40 bands of 25 pixels from y = -100; only objects that share a band
// are paired.
class RowGrid {
public:
    static constexpr int ROW_COUNT = 40;
    static constexpr int ROW_HEIGHT = 25;
    static constexpr int TOP_Y = -100;

    RowGrid();

    void add(SpaceObject* object, int x, int y);
    void remove(SpaceObject* object);
    void clear();
    void resetCursor();
    // The next row of the lockstep walk, or null after the last.
    const ObjectList* nextRow();
    int rowHeight() const { return ROW_HEIGHT; }

    const ObjectList& row(int index) const { return rows[index]; }
    // Changes whenever the row gains or loses an entry, across every grid: equal versions
    // mean the same entries.
    std::uint64_t rowVersion(int index) const { return versions[static_cast<std::size_t>(index)]; }
    // The rows the object was entered into since the last clear, one bit per row.
    std::uint64_t rowsHolding(const SpaceObject* object) const;
    // The row that y falls into, or -1 outside the grid.
    static int rowOf(int y);

private:
    void touch(int index);

    std::vector<ObjectList> rows;
    std::vector<std::uint64_t> versions;
    int cursor = 0;
    // Changes at every clear: an object's record of its rows is valid only for the
    // generation in which it was written, so clearing never touches the objects.
    unsigned generation = 0;
};

#endif
