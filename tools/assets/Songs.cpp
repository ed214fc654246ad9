/*
 * Builds each song as a four-channel module from its plan, checks how loud it plays, and moves it
 * into the data folder. makeSongs walks SONG_PLANS. writeUnclippedSong calls writeSong with a
 * shrinking volume scale and measures each result with renderedPeak. writeSong makes the six
 * samples first, then follows the plan's order string and asks buildPattern for each distinct
 * pattern. buildPattern parses a section's chord and melody text and has writeBass, writeArp,
 * writeDrums and writeLead fill the channels. Note numbers count semitones from 0 at C-1, so a
 * well-formed melody reaches at most B3, (3 − 1) · 12 + 11 = 35.
 */
#include "tools/assets/AssetTool.h"
#include "tools/assets/ModWriter.h"
#include "tools/assets/SongInstruments.h"

#include <dumb.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

// The songs: one menu song in data/ and the level songs in data/songs/. Each is four
// channels (lead, bass, drums, arpeggio) over a chord progression, 16 rows to a bar, with
// instruments of its own and five sections, long enough that the longest level hears it
// about three times.

namespace {

// A pattern holds BARS_PER_PATTERN bars of ROWS_PER_BAR rows, and each melody eighth takes two of
// those rows.
const int ROWS_PER_BAR = 16;
const int BARS_PER_PATTERN = 4;

// The channel numbers index the pattern's columns and also the pan table in buildPattern, whose
// entries follow this order.
const int CHANNEL_LEAD = 0;
const int CHANNEL_BASS = 1;
const int CHANNEL_DRUMS = 2;
const int CHANNEL_ARP = 3;

struct SongSection {
    const char* chords; // four chord names, e.g. "Am F C G"
    const char* melody; // 32 eighth-note tokens: a note ("C#3", "Bb2"), "." hold, "-" rest
};

// HALF plays the root on eighths 0 and 4 with the fifth on the last eighth. PUMP alternates the
// root and its octave on every eighth. DRIVE repeats the root, with the fifth on eighth 6.
enum class BassStyle { HALF, PUMP, DRIVE };

// speed and tempo go into every pattern as effect F. drivingDrums picks the busier beat, and
// lower-case sections swap it for the other one.
struct SongPlan {
    const char* file; // below data/
    const char* title;
    int speed;
    int tempo;
    BassStyle bass;
    bool drivingDrums;
    InstrumentRecipe instruments;
    SongSection sections[5];
    // 'I' intro (section A without lead); 'A' to 'E' the sections; a lower-case letter plays
    // its section with the lead an octave away and the other drum pattern.
    const char* order;
};

const SongPlan SONG_PLANS[] = {
    { "menu.mod",
      "zarn - the rim",
      6,
      118,
      BassStyle::HALF,
      false,
      { { Waveform::TRIANGLE, 0.5f, 0.0f, 0.3f, 0.0f, 0.5f, 64, 8, 40 },
        { Waveform::TRIANGLE, 0.5f, 0.0f, 0.2f, 0.1f, 0.3f, 128, 4, 42 },
        { Waveform::SINE, 5.0f, 0.7f, 0.4f, 24 },
        { 150.0f, 45.0f, 10.0f, 200.0f, 0.3f, 18.0f, 50.0f, 0.6f, 31, 46, 30, 18 } },
      { { "Am F C G",
          "E3 . . D3 C3 . B2 C3 A2 . . . C3 . F3 . G3 . . E3 . D3 C3 . D3 . . . B2 . G2 -" },
        { "Dm Am F E",
          "F3 . E3 D3 A3 . . . C3 . . E3 A3 . G3 . F3 . E3 . C3 . A2 . B2 . . . G#2 . E3 ." },
        { "F G Em Am",
          "C3 . A2 C3 F3 . E3 . D3 . B2 D3 G3 . F3 . E3 . G3 . B3 . . A3 A3 . . . . . - -" },
        { "C G Am Em",
          "G3 . E3 . C3 . E3 G3 D3 . . B2 G2 . B2 D3 C3 . A2 . E3 . C3 A2 B2 . . . G2 . - -" },
        { "Dm G C E",
          "F3 . E3 D3 A2 . D3 . B2 . D3 . G3 . F3 . E3 . . C3 G2 . C3 E3 G#2 . B2 . E3 . . -" } },
      "IABACDbEaCDEA" },
    { "songs/outer_patrol.mod",
      "outer patrol",
      5,
      125,
      BassStyle::PUMP,
      true,
      { { Waveform::SQUARE, 0.25f, 0.2f, 0.2f, 0.0f, 0.45f, 64, 8, 34 },
        { Waveform::SAW, 0.5f, 0.0f, 0.2f, 0.0f, 0.25f, 128, 4, 36 },
        { Waveform::SQUARE, 7.0f, 0.5f, 0.0f, 22 },
        { 170.0f, 42.0f, 9.0f, 220.0f, 1.0f, 14.0f, 60.0f, 1.0f, 21, 50, 38, 18 } },
      { { "Em C G D",
          "B2 . E3 . G3 . F#3 E3 G3 . . E3 C3 . E3 . D3 . B2 . D3 . G3 . F#3 . . . A3 . F#3 D3" },
        { "Am Em C B",
          "A3 . G3 . E3 . C3 . B2 . . E3 G3 . B3 . G3 . E3 . C3 . E3 . D#3 . F#3 . B2 . . -" },
        { "C D Em Em",
          "E3 E3 G3 E3 C3 . . . F#3 F#3 A3 F#3 D3 . . . G3 . F#3 . E3 . D3 . E3 . . . . . - -" },
        { "G D Em C",
          "D3 . B2 . G2 . B2 D3 F#3 . E3 D3 A2 . D3 . G3 . F#3 E3 B2 . E3 G3 E3 . . . C3 . - -" },
        { "Am B Em Em", "A2 . C3 . E3 . A3 . F#3 . D#3 . B2 . A2 B2 G2 . B2 . E3 . G3 . F#3 E3 D#3 "
                        "E3 . . - -" } },
      "IABACDEbaCdEBcDeAC" },
    { "songs/iron_nebula.mod",
      "iron nebula",
      6,
      135,
      BassStyle::DRIVE,
      true,
      { { Waveform::SAW, 0.5f, 0.0f, 0.15f, 0.15f, 0.35f, 64, 8, 34 },
        { Waveform::SQUARE, 0.5f, 0.1f, 0.1f, 0.0f, 0.2f, 128, 4, 38 },
        { Waveform::SAW, 9.0f, 0.4f, 0.2f, 22 },
        { 120.0f, 35.0f, 7.0f, 330.0f, 0.9f, 18.0f, 80.0f, 0.8f, 41, 52, 34, 16 } },
      { { "Dm Bb F C",
          "D3 . A2 . D3 . F3 E3 D3 . . . F3 . D3 . C3 . A2 . C3 . F3 . E3 . . G3 . E3 C3 ." },
        { "Gm Dm Bb A",
          "G3 . A#3 . A3 G3 D3 . F3 . . E3 D3 . A2 . D3 . F3 . A#3 . A3 G3 A3 . . . C#3 . E3 ." },
        { "Bb C Dm Dm",
          "F3 . D3 . F3 . G3 . G3 . E3 . G3 . A3 . A3 . . . F3 . D3 . D3 . . . . . - -" },
        { "F C Dm Am",
          "A2 . C3 . F3 . E3 F3 G3 . . E3 C3 . G2 . A2 . D3 . F3 . A3 . G3 F3 E3 . C3 . - -" },
        { "Gm A Dm Dm",
          "G2 . A#2 . D3 . G3 . E3 . C#3 . A2 . C#3 E3 F3 . E3 . D3 . A2 . D3 . . . . . - -" } },
      "IABACDEbCaDeBcEA" },
    { "songs/rim_defence.mod",
      "defend the rim",
      6,
      140,
      BassStyle::PUMP,
      true,
      { { Waveform::SQUARE, 0.5f, 0.0f, 0.1f, 0.3f, 0.55f, 64, 8, 32 },
        { Waveform::TRIANGLE, 0.5f, 0.0f, 0.0f, 0.25f, 0.4f, 128, 4, 40 },
        { Waveform::TRIANGLE, 6.0f, 0.6f, 0.3f, 24 },
        { 200.0f, 50.0f, 12.0f, 260.0f, 0.6f, 22.0f, 40.0f, 0.9f, 51, 48, 40, 20 } },
      { { "G Em C D",
          "D3 . G3 . B3 . A3 G3 E3 . . G3 B3 . . . A3 . G3 . E3 . C3 . D3 . F#3 . A3 . . ." },
        { "Em C G D",
          "G3 . F#3 . E3 . B2 . C3 . E3 . G3 . E3 . D3 . . B2 D3 . G3 . F#3 . . . E3 . D3 ." },
        { "C D Bm Em",
          "E3 . G3 . C3 . E3 G3 F#3 . A3 . D3 . F#3 A3 B3 . . . F#3 . D3 . E3 . . . . . - -" },
        { "Am D G Em",
          "E3 . A3 . G3 . E3 C3 D3 . F#3 . A3 . F#3 D3 B2 . D3 . G3 . B3 . A3 G3 F#3 . E3 . - -" },
        { "C Bm Am D", "G3 . E3 . C3 . E3 G3 F#3 . D3 . B2 . D3 F#3 E3 . C3 . A2 . C3 E3 F#3 . A3 "
                       ". D3 . . -" } },
      "IABCDAEbcDaECdBEA" },
};

// Maps a note letter to its semitones above C, so 'E' gives 4. Any character outside A to G counts
// as C.
int semitoneOf(char letter)
{
    const int semitones[] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G
    return (letter >= 'A' && letter <= 'G') ? semitones[letter - 'A'] : 0;
}

struct Chord {
    int root = 0; // 0-11 above C
    bool minor = false;
};

// Reads space-separated chord names: a letter, an optional '#' or 'b', then 'm' for minor;
// anything after that is ignored. A flat adds 11 and wraps, so "Bb" gives (11 + 11) % 12 = 10.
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
        // A flat subtracts 1 here without wrapping, and the octave digit follows any accidental.
        // So "F#3" gives (3 − 1) · 12 + 6 = 30, and "E3" gives 28.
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

// Sample numbers returned by ModWriter::addSample. They are filled once in writeSong and passed to
// every pattern writer.
struct Slots {
    int lead;
    int bass;
    int arp;
    int kick;
    int snare;
    int hat;
};

// Replaces all four fields of one cell, so a later write to the same row and channel wins over an
// earlier one.
void setCell(ModPattern& pattern, int row, int channel, int note, int sample, int effect, int param)
{
    ModCell& cell = pattern.at(row, channel);
    cell.note = note;
    cell.sample = sample;
    cell.effect = effect;
    cell.param = param;
}

// Melody token k goes on row 2k. A new note gets effect E with B1, a fine volume slide down by 1,
// on the odd row after it. A rest sets volume 0 with effect C. The first hold of a note adds a
// fine slide down by 2. From the second hold on, both rows of the eighth get vibrato, effect 4
// with speed 2 and depth 4. Holds after a rest do nothing, because sounding is false.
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
            // The hold branches set their odd row themselves or leave it empty, so the B1 slide
            // below is written only after new notes and rests, and a rest has already cleared
            // sounding.
            continue;
        }
        if (sounding) {
            setCell(pattern, row + 1, CHANNEL_LEAD, -1, 0, 0xE, 0xB1);
        }
    }
}

void writeBass(ModPattern& pattern, int bar, const Chord& chord, BassStyle style,
               const Slots& slots)
{
    // The bass sits in octave two. An A-minor chord, with root 9, plays note 21, and its fifth is
    // 28.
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
        // Eighths left at -1 write no cell, so those rows of the bass channel stay as they were.
        if (note >= 0) {
            setCell(pattern, row, CHANNEL_BASS, note, slots.bass, 0, 0);
        }
    }
}

// Fills every row of the bar with effect 0, the MOD arpeggio, whose two param digits are semitone
// offsets: 0x37 adds a minor third and a fifth, 0x47 a major third and a fifth. The effect lasts
// only one row, so it is written on every row. The pluck is struck again on rows 0, 4, 8, 10 and
// 12.
void writeArp(ModPattern& pattern, int bar, const Chord& chord, const Slots& slots)
{
    const int param = chord.minor ? 0x37 : 0x47;
    for (int row = 0; row < ROWS_PER_BAR; ++row) {
        const int at = bar * ROWS_PER_BAR + row;
        const bool strike = row % 4 == 0 || row == 10;
        setCell(pattern, at, CHANNEL_ARP, strike ? 12 + chord.root : -1, strike ? slots.arp : 0,
                0x0, param);
    }
}

// One channel carries all the drums, so each row gets at most one hit, and a kick takes precedence
// over a snare, which takes precedence over a hat. Hats use a note an octave above the kick and
// snare, at volume 64 on even rows and 32 on odd ones. light is set for the intro and drops the
// snares and odd-row hats.
void writeDrums(ModPattern& pattern, bool driving, bool fill, bool light, const Slots& slots)
{
    const int hatNote = 24;
    const int drumNote = 12;
    for (int row = 0; row < ModPattern::ROWS; ++row) {
        const int inBar = row % ROWS_PER_BAR;
        const bool lastBar = row >= ModPattern::ROWS - ROWS_PER_BAR;
        // A fill turns the last four rows of the last bar into snares that grow louder, at volumes
        // 32, 42, 52 and 62 for rows 12 to 15.
        if (fill && lastBar && inBar >= 12) {
            setCell(pattern, row, CHANNEL_DRUMS, drumNote, slots.snare, 0xC,
                    0x20 + (inBar - 12) * 10);
            continue;
        }
        const bool kickHere =
            driving ? (inBar % 4 == 0 || inBar == 10) : (inBar == 0 || inBar == 8 || inBar == 10);
        const bool snareHere = !light && (inBar == 4 || inBar == 12);
        if (kickHere) {
            setCell(pattern, row, CHANNEL_DRUMS, drumNote, slots.kick, 0, 0);
        } else if (snareHere) {
            setCell(pattern, row, CHANNEL_DRUMS, drumNote, slots.snare, 0, 0);
        } else if (inBar % 2 == 0 || (driving && !light)) {
            setCell(pattern, row, CHANNEL_DRUMS, hatNote, slots.hat, 0xC,
                    inBar % 2 == 0 ? 0x40 : 0x20);
        }
    }
}

// A variation plays the lead an octave lower (where the melody allows) over the other drums.
std::vector<int> variedMelody(const std::vector<int>& melody)
{
    // lowest starts at the highest note a well-formed section allows. A note below 12 would drop
    // below note 0, so then the melody is kept as written. If the lowest note is G2, which is 19,
    // every note falls by 12.
    int lowest = 35;
    for (int note : melody) {
        if (note >= 0) {
            lowest = std::min(lowest, note);
        }
    }
    if (lowest < 12) {
        return melody;
    }
    std::vector<int> lower = melody;
    for (int& note : lower) {
        if (note >= 0) {
            note -= 12;
        }
    }
    return lower;
}

// Chords beyond the fourth are ignored, and a section with fewer than four leaves the later bars
// without bass or arpeggio.
ModPattern buildPattern(const SongPlan& plan, const SongSection& section, bool withLead, bool fill,
                        bool variation, const Slots& slots)
{
    ModPattern pattern;
    const std::vector<Chord> chords = parseChords(section.chords);
    for (int bar = 0; bar < BARS_PER_PATTERN && bar < static_cast<int>(chords.size()); ++bar) {
        writeBass(pattern, bar, chords[bar], plan.bass, slots);
        writeArp(pattern, bar, chords[bar], slots);
    }
    // The inequality flips the plan's drum style for variations, so a lower-case section in a
    // driving song gets the plainer beat. A pattern without lead gets the light drums.
    writeDrums(pattern, plan.drivingDrums != variation, fill, !withLead, slots);
    if (withLead) {
        std::vector<int> melody = parseMelody(section.melody);
        if (variation) {
            melody = variedMelody(melody);
        }
        writeLead(pattern, melody, slots);
    }
    // Amiga channels pan hard left-right-right-left; pull them toward the middle so the
    // bass and drums sit centred and the lead and arpeggio face each other.
    const int pans[ModPattern::CHANNELS][2] = {
        { 0, 0x58 }, { 2, 0x80 }, { 0, 0x80 }, { 0, 0xA8 }
    };
    // Effect 8 sets panning, with 0x80 at the centre. The bass pan goes on row 2 because rows 0
    // and 1 of the bass carry speed and tempo. These writes replace any effect the channel writers
    // left on those cells.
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

// Accepts a section only when it has exactly four chords and ROWS / 2 melody tokens. Every note
// must be at most 35, and holds (-1) and rests (-2) are the only negative tokens allowed.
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

// The result is never below 1, so a heavily lowered mix keeps every instrument audible. For
// example, 42 × 0.86 = 36.12, which truncates to 36.
int scaledVolume(int volume, float scale)
{
    return std::max(1, static_cast<int>(volume * scale));
}

// The song's instruments with every volume scaled (the mix is lowered as a whole).
InstrumentRecipe scaledInstruments(const InstrumentRecipe& recipe, float scale)
{
    InstrumentRecipe scaled = recipe;
    scaled.lead.volume = scaledVolume(recipe.lead.volume, scale);
    scaled.bass.volume = scaledVolume(recipe.bass.volume, scale);
    scaled.arp.volume = scaledVolume(recipe.arp.volume, scale);
    scaled.drums.kickVolume = scaledVolume(recipe.drums.kickVolume, scale);
    scaled.drums.snareVolume = scaledVolume(recipe.drums.snareVolume, scale);
    scaled.drums.hatVolume = scaledVolume(recipe.drums.hatVolume, scale);
    return scaled;
}

// Every section is checked before any sample or pattern is made. The samples are added in the
// order of Slots, and each field keeps the number ModWriter returns for its sample.
bool writeSong(const SongPlan& plan, float volumeScale, const std::string& path)
{
    for (const SongSection& section : plan.sections) {
        if (!sectionIsWellFormed(section)) {
            std::fprintf(stderr, "song %s: a section is not four bars of eighths\n", plan.file);
            return false;
        }
    }
    const InstrumentRecipe instruments = scaledInstruments(plan.instruments, volumeScale);
    ModWriter writer(plan.title);
    Slots slots;
    slots.lead = writer.addSample(makeVoice("lead", instruments.lead));
    slots.bass = writer.addSample(makeVoice("bass", instruments.bass));
    slots.arp = writer.addSample(makePluck(instruments.arp, 64));
    slots.kick = writer.addSample(makeKick(instruments.drums));
    slots.snare = writer.addSample(makeSnare(instruments.drums));
    slots.hat = writer.addSample(makeHat(instruments.drums));

    // One pattern per distinct use: the intro, and each section plain or varied, with or
    // without a drum fill at its end.
    const int sectionCount = static_cast<int>(sizeof(plan.sections) / sizeof(plan.sections[0]));
    int intro = -1;
    std::vector<int> made(static_cast<size_t>(sectionCount * 4), -1);
    const size_t length = std::strlen(plan.order);
    for (size_t i = 0; i < length; ++i) {
        const char part = plan.order[i];
        // A pattern ends with a drum fill when the next entry differs or when it is the last
        // entry. With "AA", only the second A fills, while in the plans' orders no letter repeats
        // next to itself.
        const bool fill = i + 1 == length || plan.order[i + 1] != part;
        if (part == 'I') {
            if (intro < 0) {
                // The intro is section A without lead, always with a fill and with the plan's own
                // drums. It is built once and reused at each I.
                intro = writer.addPattern(
                    buildPattern(plan, plan.sections[0], false, true, false, slots));
            }
            writer.appendOrder(intro);
            continue;
        }
        const bool variation = std::islower(static_cast<unsigned char>(part)) != 0;
        const int index = std::toupper(static_cast<unsigned char>(part)) - 'A';
        // A letter beyond the plan's sections, or any other character, fails the write without a
        // message.
        if (index < 0 || index >= sectionCount) {
            return false;
        }
        // made caches pattern numbers at index · 4 + 2 · fill + variation. A 'b' followed by a
        // different letter uses entry 1 · 4 + 2 + 1 = 7, so each of a section's four forms is
        // built at most once.
        int& slot = made[static_cast<size_t>(index * 4 + (fill ? 2 : 0) + (variation ? 1 : 0))];
        if (slot < 0) {
            slot = writer.addPattern(
                buildPattern(plan, plan.sections[index], true, fill, variation, slots));
        }
        writer.appendOrder(slot);
    }
    return writer.write(path);
}

// The loudest value of the song played from start to end at full volume, as a share of full
// scale; below 0 when the song does not load.
float renderedPeak(const std::string& path)
{
    // DUMB's stdio file support is registered once per run, before the first load.
    static bool registered = false;
    if (!registered) {
        dumb_register_stdfiles();
        registered = true;
    }
    DUH* duh = dumb_load_mod(path.c_str());
    if (duh == nullptr) {
        return -1.0f;
    }
    // Starts a stereo renderer on signal 0 from position 0.
    DUH_SIGRENDERER* renderer = duh_start_sigrenderer(duh, 0, 2, 0);
    // duh_get_length counts 65536ths of a second. A two-minute song, 7,864,320, gives 120 × 44100
    // = 5,292,000 frames.
    const long frames = duh_get_length(duh) * 44100L / 65536L;
    std::vector<short> buffer(static_cast<size_t>(std::max(0L, frames)) * 2, 0);
    // Renders the whole song in one call as signed 16-bit interleaved stereo at volume 1. The
    // delta is the song time per output sample in 65536ths, which gives 44100 Hz. A missing
    // renderer counts as a failed load.
    const long rendered =
        renderer != nullptr
            ? duh_render(renderer, 16, 0, 1.0f, 65536.0f / 44100.0f, frames, buffer.data())
            : -1;
    if (renderer != nullptr) {
        duh_end_sigrenderer(renderer);
    }
    unload_duh(duh);
    if (rendered <= 0) {
        return -1.0f;
    }
    // Takes the peak across both channels of every rendered frame, and dividing by 32768 maps a
    // full -32768 sample to 1.
    int peak = 0;
    for (long i = 0; i < rendered * 2; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(buffer[static_cast<size_t>(i)])));
    }
    return peak / 32768.0f;
}

// Written with its mix lowered until nothing comes near clipping.
bool writeUnclippedSong(const SongPlan& plan, const std::string& path)
{
    // Each attempt rewrites the file at the new scale and renders it again, for at most six
    // attempts.
    const float allowed = 0.89f;
    float scale = 1.0f;
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (!writeSong(plan, scale, path)) {
            return false;
        }
        const float peak = renderedPeak(path);
        if (peak < 0.0f) {
            return false;
        }
        if (peak <= allowed) {
            return true;
        }
        // The scale shrinks by the overshoot and by a further 3%, since scaledVolume truncates
        // volumes to whole numbers. A peak of 1.0 gives 0.89 / 1.0 × 0.97 ≈ 0.863.
        scale *= allowed / peak * 0.97f;
    }
    std::fprintf(stderr, "song %s: still too loud\n", plan.file);
    return false;
}

} // namespace

bool makeSongs(const AssetPaths& paths)
{
    for (const SongPlan& plan : SONG_PLANS) {
        // Every song is built and checked in the same scratch file. Only a song that passes is
        // renamed into data/, so a failure leaves that song's data file untouched.
        const std::string scratch = paths.scratch + "/song.mod";
        if (!writeUnclippedSong(plan, scratch)) {
            return false;
        }
        if (std::rename(scratch.c_str(), paths.data(plan.file).c_str()) != 0) {
            return false;
        }
    }
    return true;
}
