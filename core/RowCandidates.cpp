/*
 * Speeds up the search for a probe's partners within one grid row. Each entry's touch box is
 * sorted into fixed-width columns of the playfield. fill stores one box per entry and builds a bit
 * set per column. enter and leave set or clear an entry's bit in every column its box spans. next
 * ORs the probe's columns together one 64-entry word at a time and tests only the set bits, from
 * the lowest up. GridCandidates keeps one RowCandidates per grid row and refills it when the row's
 * version or the quick flag no longer matches. After a hit, refresh copies the object's new box
 * into the other filled rows that hold it.
 */
#include "core/RowCandidates.h"

#include "core/SpaceObject.h"

#include <algorithm>

namespace {

// Entry j has its bit in word j / 64, at bit j % 64, of each column it reaches.
const std::size_t WORD_BITS = 64;

} // namespace

int RowCandidates::columnOf(int x)
{
    // Everything left of the first column or right of the last one falls into it.
    if (x < 0) {
        return 0;
    }
    // With 32 columns of 32 pixels, x = 100 gives column 3, and x = 5000 gives 156, which is
    // clamped to 31.
    return std::min(x / COLUMN_WIDTH, COLUMNS - 1);
}

void RowCandidates::fill(const ObjectList& entries, bool quickReject)
{
    // Only a pointer to the grid's list is kept, so the list must stay unchanged until the next
    // fill; GridCandidates checks this through the row version.
    row = &entries;
    quick = quickReject;
    boxes.clear();
    // Rounded up: 65 entries take 2 words, and 0 entries take 0 words, so next finds nothing and
    // answers count.
    words = (entries.size() + WORD_BITS - 1) / WORD_BITS;
    // Every word is zeroed, so no bit from an earlier fill survives.
    columns.assign(static_cast<std::size_t>(COLUMNS) * words, 0);
    for (std::size_t j = 0; j < entries.size(); ++j) {
        boxes.push_back(quick ? entries[j]->touchBox() : ReachBox::everywhere());
        enter(j);
    }
}

// The box must be the one stored in boxes at this moment, because leave later clears exactly the
// columns that box spans.
void RowCandidates::enter(std::size_t entry)
{
    const ReachBox& box = boxes[entry];
    const std::uint64_t bit = std::uint64_t{ 1 } << (entry % WORD_BITS);
    for (int column = columnOf(box.left); column <= columnOf(box.right); ++column) {
        columns[static_cast<std::size_t>(column) * words + entry / WORD_BITS] |= bit;
    }
}

void RowCandidates::leave(std::size_t entry)
{
    // Must see the box that was entered, which is why replace calls leave before it overwrites
    // boxes[j].
    const ReachBox& box = boxes[entry];
    const std::uint64_t bit = std::uint64_t{ 1 } << (entry % WORD_BITS);
    for (int column = columnOf(box.left); column <= columnOf(box.right); ++column) {
        columns[static_cast<std::size_t>(column) * words + entry / WORD_BITS] &= ~bit;
    }
}

bool RowCandidates::refresh(std::size_t entry)
{
    // With quick off, the stored boxes never follow the object, so nothing can change.
    if (!quick) {
        return false;
    }
    const SpaceObject* object = (*row)[entry];
    const ReachBox box = object->touchBox();
    // When the box is unchanged, the column bits are still correct and nothing is rewritten.
    if (box == boxes[entry]) {
        return false;
    }
    replace(object, box);
    return true;
}

void RowCandidates::replace(const SpaceObject* object, const ReachBox& box)
{
    if (!quick) {
        return;
    }
    // Every entry with the same pointer is moved, so an object listed twice in the row stays
    // consistent.
    for (std::size_t j = 0; j < boxes.size(); ++j) {
        if ((*row)[j] == object) {
            leave(j);
            boxes[j] = box;
            enter(j);
        }
    }
}

std::size_t RowCandidates::next(const ReachBox& probe, std::size_t from, std::size_t count) const
{
    const int first = columnOf(probe.left);
    const int last = columnOf(probe.right);
    // For example, from = 70 and count = 100 start at word 1 and stop before word 2, because 2 *
    // 64 >= 100.
    for (std::size_t word = from / WORD_BITS; word < words && word * WORD_BITS < count; ++word) {
        std::uint64_t candidates = 0;
        for (int column = first; column <= last; ++column) {
            candidates |= columns[static_cast<std::size_t>(column) * words + word];
        }
        if (word == from / WORD_BITS) {
            // In the first word, bits below from % 64 are masked out: with from = 70, entries 64
            // to 69 are skipped.
            candidates &= ~std::uint64_t{ 0 } << (from % WORD_BITS);
        }
        while (candidates != 0) {
            const std::size_t entry =
                word * WORD_BITS + static_cast<std::size_t>(__builtin_ctzll(candidates));
            if (entry >= count) {
                // Later bits only give larger entries, so none of them can be below count either.
                return count;
            }
            if (probe.meets(boxes[entry])) {
                return entry;
            }
            // Sharing a column is not enough: this clears the bit of a candidate whose box misses
            // the probe and moves on to the next one.
            candidates &= candidates - 1;
        }
    }
    return count;
}

RowCandidates& GridCandidates::row(int index, bool quick)
{
    RowCandidates& candidates = rows[static_cast<std::size_t>(index)];
    std::uint64_t& version = versions[static_cast<std::size_t>(index)];
    // The stored version starts at 0, while grid versions start at 1, so the first call always
    // fills the row.
    if (version != grid.rowVersion(index) || candidates.isQuick() != quick) {
        candidates.fill(grid.row(index), quick);
        version = grid.rowVersion(index);
    }
    return candidates;
}

void GridCandidates::refresh(int index, std::size_t entry)
{
    RowCandidates& hit = rows[static_cast<std::size_t>(index)];
    if (!hit.refresh(entry)) {
        return;
    }
    const SpaceObject* object = grid.row(index)[entry];
    const ReachBox& box = hit.boxOf(entry);
    // Without a record of its rows, every row may hold it.
    const std::uint64_t holding = grid.rowsHolding(object);
    const std::uint64_t look = holding != 0 ? holding : ~std::uint64_t{ 0 };
    for (int other = 0; other < RowGrid::ROW_COUNT; ++other) {
        // Rows that are stale are skipped, because their next row() call refills them from fresh
        // touch boxes anyway.
        const bool filled = versions[static_cast<std::size_t>(other)] == grid.rowVersion(other);
        // ROW_COUNT is 40, so every row has its own bit in the 64-bit mask.
        if (other != index && filled && (look & (std::uint64_t{ 1 } << other)) != 0) {
            rows[static_cast<std::size_t>(other)].replace(object, box);
        }
    }
}
