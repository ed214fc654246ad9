#ifndef ZARN_TESTS_FUZZ_LEVELVALUEMUTATOR_H
#define ZARN_TESTS_FUZZ_LEVELVALUEMUTATOR_H

// A mutation that keeps a level file readable: it changes the value of one key line in place
// (one piece of a list), or adds a numeric key line to a block, to a number at or past a limit.
// Byte mutations alone almost never turn a readable level's 12 into 2147483647, and a level
// that no longer reads plays nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace levelValueMutator {

// Numbers at the ends of int and past them, first, then the limits a level file may reach,
// as text.
inline const std::vector<std::string>& limitValues()
{
    static const std::vector<std::string> values = {
        "2147483647",
        "-2147483648",
        "99999999999999999999",
        "-98765432109876543210",
        std::string(310, '9'),
        "1e300",
        "2147483648",
        "4294967295",
        "-1",
        "0",
        "1",
        "12345678901234567890",
        "10000",
        "10001",
        "-10001",
        "250000",
        "1000000",
        "1000001",
        "100001",
        "20",
        "-20",
        "0.0001",
        "340282350000000000000000000000000000000",
        "360",
        "-360",
        "999",
        "1000",
        "1001",
        "5000",
    };
    return values;
}
// How many of them lie at or past the ends of int: half the picks come from these.
constexpr std::size_t EXTREME_VALUES = 6;

// The numeric keys of the blocks, one for a line a mutation adds.
inline const std::vector<std::string>& numericKeys()
{
    static const std::vector<std::string> keys = {
        "x",         "y",           "loc",          "life",      "strength",     "plane",  "detail",
        "tint",      "translucent", "shot_counter", "tear",      "tear_counter", "start",  "friend",
        "dx",        "dy",          "speed",        "angle",     "value",        "number", "move",
        "formation", "data",        "length",       "meteor_on", "spider_on",
    };
    return keys;
}

// A piece that reads as a number (blanks around it aside): names are left alone, since a
// number in place of a name only breaks a reference.
inline bool looksNumeric(const std::string& text, std::size_t start, std::size_t end)
{
    bool digit = false;
    for (std::size_t at = start; at < end; ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '-' && c != '.' && c != ' ' && c != '\t') {
            return false;
        }
    }
    return digit;
}

// Mutates text in place; false when it has no line to work on.
template <typename Random>
bool mutateValue(std::string& text, Random& random)
{
    // Where each value piece starts and ends (after the first '=' of a line, between commas),
    // and the innermost block it lies in.
    struct Piece {
        std::size_t start;
        std::size_t end;
        int block;
    };
    std::vector<Piece> pieces;
    std::vector<std::size_t> blockStarts;
    std::vector<int> openBlocks;
    int blocks = 0;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        const std::size_t equals = text.find('=', lineStart);
        if (equals != std::string::npos && equals < lineEnd) {
            std::size_t start = equals + 1;
            for (std::size_t at = start; at <= lineEnd; ++at) {
                if (at == lineEnd || text[at] == ',' || text[at] == '\r') {
                    if (looksNumeric(text, start, at)) {
                        pieces.push_back(
                            { start, at, openBlocks.empty() ? -1 : openBlocks.back() });
                    }
                    start = at + 1;
                    if (at < lineEnd && text[at] == '\r') {
                        break;
                    }
                }
            }
        }
        const std::size_t brace = text.find('{', lineStart);
        if (brace != std::string::npos && brace < lineEnd) {
            blockStarts.push_back(lineEnd);
            openBlocks.push_back(blocks++);
        } else {
            const std::size_t closing = text.find('}', lineStart);
            if (closing != std::string::npos && closing < lineEnd && !openBlocks.empty()) {
                openBlocks.pop_back();
            }
        }
        lineStart = lineEnd + 1;
    }
    const std::vector<std::string>& values = limitValues();
    const std::size_t choices = random() % 2 == 0 ? EXTREME_VALUES : values.size();
    const std::string& value = values[random() % choices];
    // One number in place, a run of them, every number of one block (a hull whose every
    // field is at the limit) or of the file; sometimes a key that the block did not give.
    const unsigned mode = random() % 8;
    if (!pieces.empty() && (blockStarts.empty() || mode < 7)) {
        std::size_t first = random() % pieces.size();
        std::size_t last = first + 1;
        const int block = pieces[first].block;
        if (mode == 3 || mode == 4) {
            last = std::min(pieces.size(), first + 1 + random() % 20);
        } else if (mode >= 5) {
            first = 0;
            last = pieces.size();
        }
        // From the end, so the places before stay where they were.
        for (std::size_t i = last; i-- > first;) {
            if (mode != 6 || pieces[i].block == block) {
                text.replace(pieces[i].start, pieces[i].end - pieces[i].start, " " + value);
            }
        }
        return true;
    }
    if (blockStarts.empty()) {
        return false;
    }
    const std::vector<std::string>& keys = numericKeys();
    const std::size_t at = blockStarts[random() % blockStarts.size()];
    const std::string line = "\n" + keys[random() % keys.size()] + " = " + value;
    text.insert(at < text.size() ? at : text.size(), line);
    return true;
}

} // namespace levelValueMutator

#endif
