#ifndef ZARN_TOOLS_ASSETS_MODWRITER_H
#define ZARN_TOOLS_ASSETS_MODWRITER_H

// Writes 4-channel "M.K." module files: 31 sample slots, an order list and 64-row patterns.

#include <cstdint>
#include <string>
#include <vector>

struct ModSample {
    std::string name;
    std::vector<int8_t> data; // even length, at most 131070 bytes
    int volume = 64; // 0-64
    int loopStart = 0; // bytes, even
    int loopLength = 0; // bytes, even; 0 = no loop
};

struct ModCell {
    int note = -1; // semitones above C-1 (0-35), -1 = none
    int sample = 0; // 1-31, 0 = none
    int effect = 0; // 0x0-0xF
    int param = 0; // 0x00-0xFF
};

class ModPattern {
public:
    static const int ROWS = 64;
    static const int CHANNELS = 4;

    ModCell& at(int row, int channel) { return cells[row * CHANNELS + channel]; }
    const ModCell& at(int row, int channel) const { return cells[row * CHANNELS + channel]; }

private:
    ModCell cells[ROWS * CHANNELS];
};

class ModWriter {
public:
    explicit ModWriter(const std::string& title) : title(title) {}

    // Returns the slot number (1-31).
    int addSample(const ModSample& sample);
    // Returns the pattern number.
    int addPattern(const ModPattern& pattern);
    void appendOrder(int pattern) { orders.push_back(pattern); }

    // Amiga period of a note (semitones above C-1), clamped to the three octaves.
    static int periodOf(int note);

    bool write(const std::string& path) const;

private:
    std::string title;
    std::vector<ModSample> samples;
    std::vector<ModPattern> patterns;
    std::vector<int> orders;
};

#endif
