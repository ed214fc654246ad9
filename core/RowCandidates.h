#ifndef ZARN_CORE_ROWCANDIDATES_H
#define ZARN_CORE_ROWCANDIDATES_H

#include "core/ObjectList.h"
#include "core/ReachBox.h"
#include "core/RowGrid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The objects of one grid row with their touch boxes, sorted into columns of the playfield,
// so that a probe finds the entries whose boxes it meets without looking at the others, and
// finds them in their order in the row.
class RowCandidates {
public:
    static constexpr int COLUMN_WIDTH = 32;
    static constexpr int COLUMNS = 32;

    // With `quick` off every entry counts as met by every probe.
    void fill(const ObjectList& row, bool quick);
    bool isQuick() const { return quick; }
    // The object of the entry takes its box again (after a hit moved it or cost it a part);
    // true when the box changed, and so in every entry of the object.
    bool refresh(std::size_t entry);
    // Every entry of the object takes the box.
    void replace(const SpaceObject* object, const ReachBox& box);
    const ReachBox& boxOf(std::size_t entry) const { return boxes[entry]; }
    // The first entry from `from` on, and below `count`, whose box meets the probe; `count`
    // when there is none.
    std::size_t next(const ReachBox& probe, std::size_t from, std::size_t count) const;

private:
    static int columnOf(int x);
    void enter(std::size_t entry);
    void leave(std::size_t entry);

    const ObjectList* row = nullptr;
    bool quick = true;
    std::vector<ReachBox> boxes;
    // columns x words bit sets: bit j of a column's words is set when entry j's box reaches
    // into the column.
    std::vector<std::uint64_t> columns;
    std::size_t words = 0;
};

// The candidates of every row of one grid, kept until the row gains or loses an entry. The
// objects of the grid move only in their own updates, which enter them anew.
class GridCandidates {
public:
    explicit GridCandidates(const RowGrid& grid) : grid(grid) {}

    RowCandidates& row(int index, bool quick);
    // After a hit on the object of the entry: its box again, in every row that holds it.
    void refresh(int index, std::size_t entry);

private:
    const RowGrid& grid;
    std::array<RowCandidates, RowGrid::ROW_COUNT> rows;
    // The grid's row version each row was filled at; 0 for never.
    std::array<std::uint64_t, RowGrid::ROW_COUNT> versions{};
};

#endif
