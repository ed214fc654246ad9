#ifndef ZARN_CORE_ROWCANDIDATES_H
#define ZARN_CORE_ROWCANDIDATES_H

#include "core/ObjectList.h"
#include "core/ReachBox.h"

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
    // The entries of the object take its box again (after a hit moved it or cost it a part).
    void refresh(const SpaceObject* object);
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

#endif
