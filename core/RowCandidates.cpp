#include "core/RowCandidates.h"

#include "core/SpaceObject.h"

#include <algorithm>

namespace {

const std::size_t WORD_BITS = 64;

} // namespace

int RowCandidates::columnOf(int x)
{
    // Everything left of the first column or right of the last one falls into it.
    if (x < 0) {
        return 0;
    }
    return std::min(x / COLUMN_WIDTH, COLUMNS - 1);
}

void RowCandidates::fill(const ObjectList& entries, bool quickReject)
{
    row = &entries;
    quick = quickReject;
    boxes.clear();
    words = (entries.size() + WORD_BITS - 1) / WORD_BITS;
    columns.assign(static_cast<std::size_t>(COLUMNS) * words, 0);
    for (std::size_t j = 0; j < entries.size(); ++j) {
        boxes.push_back(quick ? entries[j]->touchBox() : ReachBox::everywhere());
        enter(j);
    }
}

void RowCandidates::enter(std::size_t entry)
{
    const ReachBox& box = boxes[entry];
    const std::uint64_t bit = std::uint64_t{1} << (entry % WORD_BITS);
    for (int column = columnOf(box.left); column <= columnOf(box.right); ++column) {
        columns[static_cast<std::size_t>(column) * words + entry / WORD_BITS] |= bit;
    }
}

void RowCandidates::leave(std::size_t entry)
{
    const ReachBox& box = boxes[entry];
    const std::uint64_t bit = std::uint64_t{1} << (entry % WORD_BITS);
    for (int column = columnOf(box.left); column <= columnOf(box.right); ++column) {
        columns[static_cast<std::size_t>(column) * words + entry / WORD_BITS] &= ~bit;
    }
}

void RowCandidates::refresh(const SpaceObject* object)
{
    if (!quick) {
        return;
    }
    for (std::size_t j = 0; j < boxes.size(); ++j) {
        if ((*row)[j] == object) {
            leave(j);
            boxes[j] = object->touchBox();
            enter(j);
        }
    }
}

std::size_t RowCandidates::next(const ReachBox& probe, std::size_t from, std::size_t count) const
{
    const int first = columnOf(probe.left);
    const int last = columnOf(probe.right);
    for (std::size_t word = from / WORD_BITS; word < words && word * WORD_BITS < count;
         ++word) {
        std::uint64_t candidates = 0;
        for (int column = first; column <= last; ++column) {
            candidates |= columns[static_cast<std::size_t>(column) * words + word];
        }
        if (word == from / WORD_BITS) {
            candidates &= ~std::uint64_t{0} << (from % WORD_BITS);
        }
        while (candidates != 0) {
            const std::size_t entry = word * WORD_BITS
                + static_cast<std::size_t>(__builtin_ctzll(candidates));
            if (entry >= count) {
                return count;
            }
            if (probe.meets(boxes[entry])) {
                return entry;
            }
            candidates &= candidates - 1;
        }
    }
    return count;
}
