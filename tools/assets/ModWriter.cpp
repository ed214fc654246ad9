/*
 * Turns the collected samples, patterns and order list into one byte buffer in the 4-channel
 * "M.K." layout, then writes it to disk in a single call. addSample, addPattern and appendOrder
 * only store data, and write does all the work. write checks the limits first, then emits the
 * title, 31 fixed sample slots, the 128-entry order table, every pattern's cells, and finally the
 * raw sample bytes in slot order. Multi-byte fields are big-endian, and sample lengths and loop
 * points are stored in 2-byte words.
 */
#include "tools/assets/ModWriter.h"

#include <algorithm>
#include <cstdio>

namespace {

// One period per note 0-35, indexed by note number; periodOf clamps every lookup into this range.
const int PERIODS[36] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
    302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};

// Always writes exactly width bytes: longer text is cut off and shorter text is padded with zeros,
// so "kick" in 22 bytes gives 4 letters followed by 18 zero bytes.
void putText(std::vector<uint8_t>& out, const std::string& text, size_t width)
{
    for (size_t i = 0; i < width; ++i) {
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    }
}

// High byte first; only the low 16 bits of value survive the masks.
void putBe16(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

} // namespace

// Slots count from 1 because sample 0 in a cell means no sample; a 32nd sample still gets 32 here,
// but write then refuses the whole song.
int ModWriter::addSample(const ModSample& sample)
{
    samples.push_back(sample);
    return static_cast<int>(samples.size());
}

// Numbers count from 0, the same indices that appendOrder takes.
int ModWriter::addPattern(const ModPattern& pattern)
{
    patterns.push_back(pattern);
    return static_cast<int>(patterns.size()) - 1;
}

int ModWriter::periodOf(int note)
{
    return PERIODS[std::max(0, std::min(35, note))];
}

bool ModWriter::write(const std::string& path) const
{
    // The fixed layout cannot hold more than 31 samples or 128 orders, and an empty order list or
    // pattern list is also rejected; nothing is written to disk in these cases.
    if (samples.size() > 31 || orders.empty() || orders.size() > 128 || patterns.empty()) {
        return false;
    }
    std::vector<uint8_t> out;
    putText(out, title, 20);
    // All 31 slots are always written; an unused slot gets zero length and volume and the loop
    // words 0 and 1, the same values a used sample without a loop gets.
    for (size_t slot = 0; slot < 31; ++slot) {
        if (slot >= samples.size()) {
            putText(out, "", 22);
            putBe16(out, 0);
            out.push_back(0);
            out.push_back(0);
            putBe16(out, 0);
            putBe16(out, 1);
            continue;
        }
        const ModSample& sample = samples[slot];
        putText(out, sample.name, 22);
        putBe16(out, static_cast<int>(sample.data.size() / 2));
        out.push_back(0); // finetune
        out.push_back(static_cast<uint8_t>(std::max(0, std::min(64, sample.volume))));
        // A loop of 2 bytes or fewer counts as no loop.
        if (sample.loopLength > 2) {
            putBe16(out, sample.loopStart / 2);
            putBe16(out, sample.loopLength / 2);
        } else {
            putBe16(out, 0);
            putBe16(out, 1);
        }
    }
    // Song length byte; the check above keeps it at 128 or less.
    out.push_back(static_cast<uint8_t>(orders.size()));
    out.push_back(127);
    for (size_t i = 0; i < 128; ++i) {
        out.push_back(i < orders.size() ? static_cast<uint8_t>(orders[i]) : 0);
    }
    putText(out, "M.K.", 4);
    for (const ModPattern& pattern : patterns) {
        for (int row = 0; row < ModPattern::ROWS; ++row) {
            for (int channel = 0; channel < ModPattern::CHANNELS; ++channel) {
                const ModCell& cell = pattern.at(row, channel);
                // A note of -1 becomes period 0. For example, note 0 has period 856 (0x358), so
                // with sample 12 (0x0C) the cell's bytes are 0x03, 0x58, 0xC0|effect, param.
                const int period = cell.note >= 0 ? periodOf(cell.note) : 0;
                out.push_back(static_cast<uint8_t>((cell.sample & 0xF0) | ((period >> 8) & 0x0F)));
                out.push_back(static_cast<uint8_t>(period & 0xFF));
                out.push_back(
                    static_cast<uint8_t>(((cell.sample & 0x0F) << 4) | (cell.effect & 0x0F)));
                out.push_back(static_cast<uint8_t>(cell.param & 0xFF));
            }
        }
    }
    // The sample data follows the patterns in the same order as the header slots, so the lengths
    // in the header locate each sample.
    for (const ModSample& sample : samples) {
        for (int8_t value : sample.data) {
            out.push_back(static_cast<uint8_t>(value));
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // Both the write and the close must succeed; fclose flushes buffered data, so its failure also
    // makes write return false.
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}
