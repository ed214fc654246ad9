#include "tools/assets/AssetTool.h"
#include "tools/assets/ModWriter.h"
#include "tools/assets/Synth.h"

#include <cstdio>
#include <cstring>
#include <sstream>

// The songs: one menu song in data/ and the level songs in data/songs/. Each is four
// channels (lead, bass, drums, arpeggio) over a chord progression, 16 rows to a bar.

namespace {

// Rate at which a sample plays at note C-2 (period 428).
const int MOD_BASE_RATE = 8287;
const int ROWS_PER_BAR = 16;
const int BARS_PER_PATTERN = 4;

const int CHANNEL_LEAD = 0;
const int CHANNEL_BASS = 1;
const int CHANNEL_DRUMS = 2;
const int CHANNEL_ARP = 3;

struct SongSection {
    const char* chords;  // four chord names, e.g. "Am F C G"
    const char* melody;  // 32 eighth-note tokens: a note ("C#3", "Bb2"), "." hold, "-" rest
};

enum class BassStyle { HALF, PUMP, DRIVE };

struct SongPlan {
    const char* file;     // below data/
    const char* title;
    int speed;
    int tempo;
    Waveform leadWave;
    float leadDuty;
    BassStyle bass;
    bool drivingDrums;
    SongSection sections[3];
    const char* order;    // 'I' intro (section 0 without lead), 'A', 'B', 'C'
};

const SongPlan SONG_PLANS[] = {
    {"menu.mod", "zarn - the rim", 6, 118, Waveform::TRIANGLE, 0.5f, BassStyle::HALF, false,
     {{"Am F C G", "E3 . . D3 C3 . B2 C3 A2 . . . C3 . F3 . G3 . . E3 . D3 C3 . D3 . . . B2 . G2 -"},
      {"Dm Am F E", "F3 . E3 D3 A3 . . . C3 . . E3 A3 . G3 . F3 . E3 . C3 . A2 . B2 . . . G#2 . E3 ."},
      {"F G Em Am", "C3 . A2 C3 F3 . E3 . D3 . B2 D3 G3 . F3 . E3 . G3 . B3 . . A3 A3 . . . . . - -"}},
     "IABACBA"},
    {"songs/outer_patrol.mod", "outer patrol", 5, 125, Waveform::SQUARE, 0.25f, BassStyle::PUMP, true,
     {{"Em C G D", "B2 . E3 . G3 . F#3 E3 G3 . . E3 C3 . E3 . D3 . B2 . D3 . G3 . F#3 . . . A3 . F#3 D3"},
      {"Am Em C B", "A3 . G3 . E3 . C3 . B2 . . E3 G3 . B3 . G3 . E3 . C3 . E3 . D#3 . F#3 . B2 . . -"},
      {"C D Em Em", "E3 E3 G3 E3 C3 . . . F#3 F#3 A3 F#3 D3 . . . G3 . F#3 . E3 . D3 . E3 . . . . . - -"}},
     "IABACBAC"},
    {"songs/iron_nebula.mod", "iron nebula", 6, 135, Waveform::SAW, 0.5f, BassStyle::DRIVE, true,
     {{"Dm Bb F C", "D3 . A2 . D3 . F3 E3 D3 . . . F3 . D3 . C3 . A2 . C3 . F3 . E3 . . G3 . E3 C3 ."},
      {"Gm Dm Bb A", "G3 . A#3 . A3 G3 D3 . F3 . . E3 D3 . A2 . D3 . F3 . A#3 . A3 G3 A3 . . . C#3 . E3 ."},
      {"Bb C Dm Dm", "F3 . D3 . F3 . G3 . G3 . E3 . G3 . A3 . A3 . . . F3 . D3 . D3 . . . . . - -"}},
     "IABACBA"},
    {"songs/rim_defence.mod", "defend the rim", 6, 140, Waveform::SQUARE, 0.5f, BassStyle::PUMP, true,
     {{"G Em C D", "D3 . G3 . B3 . A3 G3 E3 . . G3 B3 . . . A3 . G3 . E3 . C3 . D3 . F#3 . A3 . . ."},
      {"Em C G D", "G3 . F#3 . E3 . B2 . C3 . E3 . G3 . E3 . D3 . . B2 D3 . G3 . F#3 . . . E3 . D3 ."},
      {"C D Bm Em", "E3 . G3 . C3 . E3 G3 F#3 . A3 . D3 . F#3 A3 B3 . . . F#3 . D3 . E3 . . . . . - -"}},
     "IABCABCA"},
};

int semitoneOf(char letter)
{
    const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return (letter >= 'A' && letter <= 'G') ? semitones[letter - 'A'] : 0;
}

struct Chord {
    int root = 0;  // 0-11 above C
    bool minor = false;
};

std::vector<Chord> parseChords(const char* text)
{
    std::vector<Chord> chords;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        Chord chord;
        chord.root = semitoneOf(word[0]);
        size_t at = 1;
        if (at < word.size() && (word[at] == '#' || word[at] == 'b')) {
            chord.root = (chord.root + (word[at] == '#' ? 1 : 11)) % 12;
            ++at;
        }
        chord.minor = at < word.size() && word[at] == 'm';
        chords.push_back(chord);
    }
    return chords;
}

// -1 hold, -2 rest, else the note index (0 = C-1).
std::vector<int> parseMelody(const char* text)
{
    std::vector<int> notes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == ".") {
            notes.push_back(-1);
            continue;
        }
        if (word == "-") {
            notes.push_back(-2);
            continue;
        }
        int semitone = semitoneOf(word[0]);
        size_t at = 1;
        if (word[at] == '#' || word[at] == 'b') {
            semitone += word[at] == '#' ? 1 : -1;
            ++at;
        }
        const int octave = word[at] - '0';
        notes.push_back((octave - 1) * 12 + semitone);
    }
    return notes;
}

// A looping single-voice instrument: cycles of cycleLength bytes, gently varying across the loop.
ModSample loopedInstrument(const char* name, Waveform wave, float duty, int cycleLength, int cycles,
                           int volume, float lowpass)
{
    SoundBuffer buffer(MOD_BASE_RATE, static_cast<float>(cycleLength * cycles) / MOD_BASE_RATE);
    std::vector<float>& data = buffer.getSamples();
    data.assign(static_cast<size_t>(cycleLength * cycles), 0.0f);
    float filtered = 0.0f;
    // Two passes so the filter state is settled when the loop starts over.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < cycleLength * cycles; ++i) {
            const float cyclePos = static_cast<float>(i % cycleLength) / cycleLength;
            const float loopPos = static_cast<float>(i) / (cycleLength * cycles);
            // The pulse width wanders and comes back, so the loop joins seamlessly.
            const float swing = loopPos < 0.5f ? loopPos * 2.0f : 2.0f - loopPos * 2.0f;
            float value = waveValue(wave, cyclePos, duty + (wave == Waveform::SQUARE ? 0.2f * swing : 0.0f));
            value = 0.8f * value + 0.2f * waveValue(Waveform::SINE, cyclePos, 0.5f);
            filtered += lowpass * (value - filtered);
            data[i] = filtered;
        }
    }
    buffer.normalise(0.9f);
    ModSample sample;
    sample.name = name;
    sample.data = buffer.toSigned8();
    sample.volume = volume;
    sample.loopStart = 0;
    sample.loopLength = static_cast<int>(sample.data.size());
    return sample;
}

ModSample oneShot(const char* name, SoundBuffer& buffer, int volume)
{
    buffer.normalise(0.95f);
    ModSample sample;
    sample.name = name;
    sample.data = buffer.toSigned8();
    if (sample.data.size() % 2 != 0) {
        sample.data.push_back(0);
    }
    sample.volume = volume;
    return sample;
}

ModSample pluck(int cycleLength)
{
    SoundBuffer buffer(MOD_BASE_RATE, 0.45f);
    ToneSpec tone;
    tone.wave = Waveform::SQUARE;
    tone.duty = 0.5f;
    tone.freqFrom = tone.freqTo = static_cast<float>(MOD_BASE_RATE) / cycleLength;
    tone.length = 0.45f;
    tone.volume = 0.8f;
    tone.decay = 7.0f;
    tone.lowpass = 0.5f;
    buffer.addTone(tone);
    return oneShot("arp", buffer, 26);
}

ModSample kick()
{
    SoundBuffer buffer(MOD_BASE_RATE, 0.28f);
    ToneSpec tone;
    tone.length = 0.28f;
    tone.freqFrom = 170.0f;
    tone.freqTo = 42.0f;
    tone.volume = 1.0f;
    tone.decay = 9.0f;
    tone.attack = 0.001f;
    buffer.addTone(tone);
    return oneShot("kick", buffer, 56);
}

ModSample snare()
{
    SoundBuffer buffer(MOD_BASE_RATE, 0.22f);
    ToneSpec body;
    body.length = 0.12f;
    body.freqFrom = 220.0f;
    body.freqTo = 160.0f;
    body.volume = 0.5f;
    body.decay = 25.0f;
    buffer.addTone(body);
    ToneSpec rattle;
    rattle.wave = Waveform::NOISE;
    rattle.length = 0.22f;
    rattle.freqFrom = rattle.freqTo = static_cast<float>(MOD_BASE_RATE);
    rattle.volume = 0.8f;
    rattle.decay = 14.0f;
    rattle.seed = 21;
    buffer.addTone(rattle);
    return oneShot("snare", buffer, 44);
}

ModSample hat()
{
    // Recorded at twice the base rate and played an octave up (C-3).
    SoundBuffer buffer(MOD_BASE_RATE * 2, 0.06f);
    ToneSpec hiss;
    hiss.wave = Waveform::NOISE;
    hiss.length = 0.06f;
    hiss.freqFrom = hiss.freqTo = static_cast<float>(MOD_BASE_RATE * 2);
    hiss.volume = 0.8f;
    hiss.decay = 60.0f;
    hiss.seed = 5;
    buffer.addTone(hiss);
    return oneShot("hat", buffer, 22);
}

struct Slots {
    int lead;
    int bass;
    int arp;
    int kick;
    int snare;
    int hat;
};

void setCell(ModPattern& pattern, int row, int channel, int note, int sample, int effect, int param)
{
    ModCell& cell = pattern.at(row, channel);
    cell.note = note;
    cell.sample = sample;
    cell.effect = effect;
    cell.param = param;
}

void writeLead(ModPattern& pattern, const std::vector<int>& melody, const Slots& slots)
{
    int held = 0;
    bool sounding = false;
    for (size_t step = 0; step < melody.size() && step * 2 < ModPattern::ROWS; ++step) {
        const int row = static_cast<int>(step) * 2;
        const int token = melody[step];
        if (token >= 0) {
            setCell(pattern, row, CHANNEL_LEAD, token, slots.lead, 0, 0);
            held = 0;
            sounding = true;
        } else if (token == -2) {
            setCell(pattern, row, CHANNEL_LEAD, -1, 0, 0xC, 0);
            sounding = false;
        } else if (sounding) {
            ++held;
            // Long notes sing a little, short ones just fade.
            if (held >= 2) {
                setCell(pattern, row, CHANNEL_LEAD, -1, 0, 0x4, 0x24);
                setCell(pattern, row + 1, CHANNEL_LEAD, -1, 0, 0x4, 0x24);
            } else {
                setCell(pattern, row, CHANNEL_LEAD, -1, 0, 0xE, 0xB2);
            }
            continue;
        }
        if (sounding) {
            setCell(pattern, row + 1, CHANNEL_LEAD, -1, 0, 0xE, 0xB1);
        }
    }
}

void writeBass(ModPattern& pattern, int bar, const Chord& chord, BassStyle style, const Slots& slots)
{
    const int root = 12 + chord.root;
    const int fifth = root + 7 <= 35 ? root + 7 : root - 5;
    for (int eighth = 0; eighth < 8; ++eighth) {
        const int row = bar * ROWS_PER_BAR + eighth * 2;
        int note = -1;
        switch (style) {
        case BassStyle::HALF:
            if (eighth == 0 || eighth == 4) {
                note = root;
            } else if (eighth == 7) {
                note = fifth;
            }
            break;
        case BassStyle::PUMP:
            note = (eighth % 2 == 0) ? root : root + 12;
            break;
        case BassStyle::DRIVE:
            note = (eighth == 6) ? fifth : root;
            break;
        }
        if (note >= 0) {
            setCell(pattern, row, CHANNEL_BASS, note, slots.bass, 0, 0);
        }
    }
}

void writeArp(ModPattern& pattern, int bar, const Chord& chord, const Slots& slots)
{
    const int param = chord.minor ? 0x37 : 0x47;
    for (int row = 0; row < ROWS_PER_BAR; ++row) {
        const int at = bar * ROWS_PER_BAR + row;
        const bool strike = row % 4 == 0 || row == 10;
        setCell(pattern, at, CHANNEL_ARP, strike ? 12 + chord.root : -1, strike ? slots.arp : 0, 0x0,
                param);
    }
}

void writeDrums(ModPattern& pattern, bool driving, bool fill, bool light, const Slots& slots)
{
    const int hatNote = 24;
    const int drumNote = 12;
    for (int row = 0; row < ModPattern::ROWS; ++row) {
        const int inBar = row % ROWS_PER_BAR;
        const bool lastBar = row >= ModPattern::ROWS - ROWS_PER_BAR;
        if (fill && lastBar && inBar >= 12) {
            setCell(pattern, row, CHANNEL_DRUMS, drumNote, slots.snare, 0xC, 0x20 + (inBar - 12) * 10);
            continue;
        }
        const bool kickHere = driving ? (inBar % 4 == 0 || inBar == 10)
                                      : (inBar == 0 || inBar == 8 || inBar == 10);
        const bool snareHere = !light && (inBar == 4 || inBar == 12);
        if (kickHere) {
            setCell(pattern, row, CHANNEL_DRUMS, drumNote, slots.kick, 0, 0);
        } else if (snareHere) {
            setCell(pattern, row, CHANNEL_DRUMS, drumNote, slots.snare, 0, 0);
        } else if (inBar % 2 == 0 || (driving && !light)) {
            setCell(pattern, row, CHANNEL_DRUMS, hatNote, slots.hat, 0xC, inBar % 2 == 0 ? 0x40 : 0x20);
        }
    }
}

ModPattern buildPattern(const SongPlan& plan, const SongSection& section, bool withLead, bool fill,
                        const Slots& slots)
{
    ModPattern pattern;
    const std::vector<Chord> chords = parseChords(section.chords);
    for (int bar = 0; bar < BARS_PER_PATTERN && bar < static_cast<int>(chords.size()); ++bar) {
        writeBass(pattern, bar, chords[bar], plan.bass, slots);
        writeArp(pattern, bar, chords[bar], slots);
    }
    writeDrums(pattern, plan.drivingDrums, fill, !withLead, slots);
    if (withLead) {
        writeLead(pattern, parseMelody(section.melody), slots);
    }
    // Amiga channels pan hard left-right-right-left; pull them toward the middle so the
    // bass and drums sit centred and the lead and arpeggio face each other.
    const int pans[ModPattern::CHANNELS][2] = {{0, 0x58}, {2, 0x80}, {0, 0x80}, {0, 0xA8}};
    for (int channel = 0; channel < ModPattern::CHANNELS; ++channel) {
        ModCell& cell = pattern.at(pans[channel][0], channel);
        cell.effect = 0x8;
        cell.param = pans[channel][1];
    }
    // Every pattern carries the speed and tempo, so a song entered anywhere plays right.
    pattern.at(0, CHANNEL_BASS).effect = 0xF;
    pattern.at(0, CHANNEL_BASS).param = plan.speed;
    pattern.at(1, CHANNEL_BASS).effect = 0xF;
    pattern.at(1, CHANNEL_BASS).param = plan.tempo;
    return pattern;
}

bool sectionIsWellFormed(const SongSection& section)
{
    const std::vector<int> melody = parseMelody(section.melody);
    if (parseChords(section.chords).size() != BARS_PER_PATTERN
        || melody.size() != static_cast<size_t>(ModPattern::ROWS / 2)) {
        return false;
    }
    for (int note : melody) {
        if (note > 35 || note < -2) {
            return false;
        }
    }
    return true;
}

bool writeSong(const SongPlan& plan, const std::string& path)
{
    for (const SongSection& section : plan.sections) {
        if (!sectionIsWellFormed(section)) {
            std::fprintf(stderr, "song %s: a section is not four bars of eighths\n", plan.file);
            return false;
        }
    }
    ModWriter writer(plan.title);
    Slots slots;
    slots.lead = writer.addSample(loopedInstrument("lead", plan.leadWave, plan.leadDuty, 64, 8, 44, 0.45f));
    slots.bass = writer.addSample(loopedInstrument("bass", Waveform::SAW, 0.5f, 128, 4, 40, 0.25f));
    slots.arp = writer.addSample(pluck(64));
    slots.kick = writer.addSample(kick());
    slots.snare = writer.addSample(snare());
    slots.hat = writer.addSample(hat());

    // One pattern per distinct use: the intro, and each section plain and with a drum fill.
    int intro = -1;
    int plain[3] = {-1, -1, -1};
    int filled[3] = {-1, -1, -1};
    const size_t length = std::strlen(plan.order);
    for (size_t i = 0; i < length; ++i) {
        const char part = plan.order[i];
        const bool fill = i + 1 == length || plan.order[i + 1] != part;
        if (part == 'I') {
            if (intro < 0) {
                intro = writer.addPattern(buildPattern(plan, plan.sections[0], false, true, slots));
            }
            writer.appendOrder(intro);
            continue;
        }
        const int index = part - 'A';
        if (index < 0 || index > 2) {
            return false;
        }
        int& slot = fill ? filled[index] : plain[index];
        if (slot < 0) {
            slot = writer.addPattern(buildPattern(plan, plan.sections[index], true, fill, slots));
        }
        writer.appendOrder(slot);
    }
    return writer.write(path);
}

}  // namespace

bool makeSongs(const AssetPaths& paths)
{
    for (const SongPlan& plan : SONG_PLANS) {
        const std::string scratch = paths.scratch + "/song.mod";
        if (!writeSong(plan, scratch)) {
            return false;
        }
        if (std::rename(scratch.c_str(), paths.data(plan.file).c_str()) != 0) {
            return false;
        }
    }
    return true;
}
