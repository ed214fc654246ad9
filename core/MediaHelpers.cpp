/*
 * Wraps Allegro colours, bitmaps, key input, datafiles and sample playback in small helpers that
 * check their input first. Datafile lookups share one path: datafileEntry bounds the index and
 * checks the type, and the picture, sample and nested-file helpers cast its payload. Every sound
 * goes through playSoundSample, which scales the volume and tells the registered listener.
 */
#include "core/MediaHelpers.h"

#include "core/DataEntries.h"
#include "core/Globals.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

void makeGradient(int* out, int n, int colorA, int colorB)
{
    if (out == nullptr || n <= 0) {
        return;
    }
    const int ra = getr(colorA);
    const int ga = getg(colorA);
    const int ba = getb(colorA);
    const int rb = getr(colorB);
    const int gb = getg(colorB);
    const int bb = getb(colorB);
    for (int i = 0; i < n; i++) {
        // x runs 0, 1/n .. (n-1)/n, so b itself is never reached; adding 0.5 before truncating
        // rounds. For n = 4 from channel 0 to 255: 0, 64, 128, 191.
        const double x = static_cast<double>(i) / n;
        const int r = static_cast<int>(ra + 0.5 + (rb - ra) * x);
        const int g = static_cast<int>(ga + 0.5 + (gb - ga) * x);
        const int b = static_cast<int>(ba + 0.5 + (bb - ba) * x);
        out[i] = makecol(r, g, b);
    }
}

std::vector<int> makeGradient(int n, int colorA, int colorB)
{
    // A negative n gives an empty vector; the array version then returns at once.
    std::vector<int> out(static_cast<size_t>(std::max(n, 0)));
    makeGradient(out.data(), n, colorA, colorB);
    return out;
}

void initFirePalette()
{
    const int black = makecol(0, 0, 0);
    const int orange = makecol(240, 100, 0);
    const int yellow = makecol(240, 220, 0);
    const int white = makecol(254, 254, 254);
    // The three runs fill all 100 entries of firePalette, 60 + 20 + 20.
    makeGradient(firePalette, 60, black, orange);
    makeGradient(firePalette + 60, 20, orange, yellow);
    makeGradient(firePalette + 80, 20, yellow, white);
}

int spriteMaskColor()
{
    return makecol(255, 0, 255);
}

int spritePixel16(const BITMAP* sprite, int x, int y)
{
    // Allegro's calls take non-const bitmaps, hence the casts; x and y must lie inside the sprite,
    // as nothing here checks them.
    if (is_memory_bitmap(const_cast<BITMAP*>(sprite))
        && bitmap_color_depth(const_cast<BITMAP*>(sprite)) == 16) {
        // A 16-bit memory bitmap keeps each row as 16-bit pixels, so line[y][x] is the pixel
        // itself.
        return reinterpret_cast<const uint16_t*>(sprite->line[y])[x];
    }
    return getpixel(const_cast<BITMAP*>(sprite), x, y);
}

// A level file's tint may be any int: the sum is taken wide enough that it cannot wrap.
static int addToChannel(int channel, int tint)
{
    const long long sum = static_cast<long long>(channel) + tint;
    // Clamped into 0..255: channel 200 with tint 100 gives 255, with tint -300 gives 0.
    return static_cast<int>(std::min(255LL, std::max(0LL, sum)));
}

BITMAP* tintSprite(const BITMAP* sprite, int dr, int dg, int db)
{
    if (sprite == nullptr) {
        return nullptr;
    }
    // The copy is 16-bit whatever the source depth; the caller destroys it.
    BITMAP* out = create_bitmap_ex(16, sprite->w, sprite->h);
    if (out == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < sprite->h; y++) {
        for (int x = 0; x < sprite->w; x++) {
            const int pixel = spritePixel16(sprite, x, y);
            // Masked pixels are copied unchanged so the tinted sprite keeps its transparent areas.
            if (pixel == MASK_COLOR_16) {
                _putpixel16(out, x, y, pixel);
                continue;
            }
            // getr16 and its siblings scale the 5- or 6-bit fields up to 0..255 before the tint is
            // added; makecol16 drops the low bits again.
            const int r = addToChannel(getr16(pixel), dr);
            const int g = addToChannel(getg16(pixel), dg);
            const int b = addToChannel(getb16(pixel), db);
            _putpixel16(out, x, y, makecol16(r, g, b));
        }
    }
    return out;
}

namespace {

struct KeyNameTable {
    const char* names[KEY_MAX];

    // Every scancode starts as an empty name, so any key left unnamed below shows as empty.
    KeyNameTable()
    {
        for (const char*& name : names) {
            name = "";
        }
        static const char* const letters[26] = { "A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                 "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                 "S", "T", "U", "V", "W", "X", "Y", "Z" };
        static const char* const digits[10] = { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" };
        static const char* const pads[10] = { "0 PAD", "1 PAD", "2 PAD", "3 PAD", "4 PAD",
                                              "5 PAD", "6 PAD", "7 PAD", "8 PAD", "9 PAD" };
        for (int i = 0; i < 26; i++) {
            names[KEY_A + i] = letters[i];
        }
        for (int i = 0; i < 10; i++) {
            names[KEY_0 + i] = digits[i];
            names[KEY_0_PAD + i] = pads[i];
        }
        names[KEY_TILDE] = "Tilde";
        names[KEY_MINUS] = "Minus";
        names[KEY_EQUALS] = "Equals";
        names[KEY_BACKSPACE] = "BackSpace";
        names[KEY_TAB] = "Tab";
        names[KEY_OPENBRACE] = "OpenBrace";
        names[KEY_CLOSEBRACE] = "CloseBrace";
        names[KEY_ENTER] = "Enter";
        names[KEY_COLON] = "Semicolon";
        names[KEY_QUOTE] = "\"";
        names[KEY_BACKSLASH2] = "2nd BackSlash";
        names[KEY_STOP] = "Period";
        names[KEY_SLASH] = "Forward Slash";
        names[KEY_SPACE] = "SpaceBar";
        names[KEY_INSERT] = "Insert";
        names[KEY_DEL] = "Delete";
        names[KEY_HOME] = "Home";
        names[KEY_END] = "End";
        names[KEY_PGUP] = "Page Up";
        names[KEY_PGDN] = "Page Down";
        names[KEY_LEFT] = "Left";
        names[KEY_RIGHT] = "Right";
        names[KEY_UP] = "Up";
        names[KEY_DOWN] = "Down";
        names[KEY_SLASH_PAD] = "Slash Pad";
        names[KEY_ASTERISK] = "Asterisk";
        names[KEY_MINUS_PAD] = "Minus Pad";
        names[KEY_PLUS_PAD] = "Plus Pad";
        names[KEY_DEL_PAD] = "Del Pad";
        names[KEY_ENTER_PAD] = "Enter Pad";
        names[KEY_PRTSCR] = "PrintScreen";
        names[KEY_PAUSE] = "Pause";
        names[KEY_ABNT_C1] = "ABNT_C1";
        names[KEY_YEN] = "Yen Key";
        names[KEY_KANA] = "Kana Key";
        names[KEY_CONVERT] = "Convert Key";
        names[KEY_NOCONVERT] = "No convert Key";
        names[KEY_AT] = "AT";
        names[KEY_CIRCUMFLEX] = "Circumflex";
        names[KEY_COLON2] = "Colon 2";
        names[KEY_KANJI] = "Kanji Key";
        names[KEY_LSHIFT] = "Left Shift";
        names[KEY_RSHIFT] = "Right Shift";
        names[KEY_LCONTROL] = "Left Control";
        names[KEY_RCONTROL] = "Right Control";
        names[KEY_ALT] = "Left Alt";
        names[KEY_ALTGR] = "Right Alt";
        names[KEY_LWIN] = "Left windows key";
        names[KEY_RWIN] = "Right windows key";
        names[KEY_MENU] = "Menu Key";
        names[KEY_SCRLOCK] = "Scroll Lock";
        names[KEY_NUMLOCK] = "Num Lock";
        names[KEY_CAPSLOCK] = "Caps Lock";
    }
};

} // namespace

const char* keyName(int scancode)
{
    // Built once, on the first call; later calls only index it.
    static const KeyNameTable table;
    // Out-of-range codes return an empty name rather than reading past the table.
    if (scancode < 0 || scancode >= KEY_MAX) {
        return "";
    }
    return table.names[scancode];
}

int readScancode()
{
    if (!keypressed()) {
        return 0;
    }
    // readkey packs the scancode into the high byte and the character into the low byte, so the
    // shift keeps the scancode.
    return readkey() >> 8;
}

int countDatafileEntries(const DATAFILE* datafile)
{
    if (datafile == nullptr) {
        return 0;
    }
    int count = 0;
    // Relies on the DAT_END entry Allegro places after the last object; each call walks the whole
    // list.
    while (datafile[count].type != DAT_END) {
        count++;
    }
    return count;
}

const DATAFILE* datafileEntry(const DATAFILE* datafile, int index, int type)
{
    // The bounds test runs before the type test, so the type of an entry past the end is never
    // read; each lookup recounts the entries.
    if (index < 0 || index >= countDatafileEntries(datafile) || datafile[index].type != type) {
        return nullptr;
    }
    return &datafile[index];
}

const DATAFILE* nestedDatafile(const DATAFILE* datafile, int index)
{
    const DATAFILE* entry = datafileEntry(datafile, index, DAT_FILE);
    return entry != nullptr ? static_cast<const DATAFILE*>(entry->dat) : nullptr;
}

BITMAP* datafilePicture(const DATAFILE* datafile, int index)
{
    const DATAFILE* entry = datafileEntry(datafile, index, DAT_BITMAP);
    return entry != nullptr ? static_cast<BITMAP*>(entry->dat) : nullptr;
}

SAMPLE* datafileSample(const DATAFILE* datafile, int index)
{
    const DATAFILE* entry = datafileEntry(datafile, index, DAT_SAMPLE);
    return entry != nullptr ? static_cast<SAMPLE*>(entry->dat) : nullptr;
}

DATAFILE* namedDatafile(const DATAFILE* datafile, const std::string& name)
{
    // The lookup copies the name into a buffer of 512 bytes without a bound.
    const std::size_t nameLimit = 500;
    // Too long a name, or no datafile, finds nothing without calling into the library.
    if (datafile == nullptr || name.size() >= nameLimit) {
        return nullptr;
    }
    const DATAFILE* object = find_datafile_object(datafile, name.c_str());
    // A found object that is not itself a datafile is answered as not found.
    if (object == nullptr || object->type != DAT_FILE) {
        return nullptr;
    }
    return static_cast<DATAFILE*>(object->dat);
}

std::vector<BITMAP*> datafilePictures(const DATAFILE* datafile, int count)
{
    // Any negative count means every entry up to DAT_END; a positive count needs a non-null
    // datafile with at least that many entries.
    if (count < 0) {
        count = countDatafileEntries(datafile);
    }
    std::vector<BITMAP*> pictures;
    for (int i = 0; i < count; ++i) {
        // Bitmap entries without data are skipped, so the result may be shorter than count.
        if (datafile[i].type == DAT_BITMAP && datafile[i].dat != nullptr) {
            pictures.push_back(static_cast<BITMAP*>(datafile[i].dat));
        }
    }
    return pictures;
}

BITMAP* findTeaserOverlay(const DATAFILE* graphics)
{
    return datafilePicture(nestedDatafile(graphics, OVERLAY_ENTRY), 0);
}

FONT* gameFont()
{
    const DATAFILE* entry = datafileEntry(graphicsDatafile, GAME_FONT_ENTRY, DAT_FONT);
    return entry != nullptr ? static_cast<FONT*>(entry->dat) : font;
}

void playSound(const DATAFILE* sounds, int index, float volume)
{
    const DATAFILE* source = sounds != nullptr ? sounds : soundDatafile;
    // A missing or non-sample entry becomes null, which playSoundSample ignores.
    playSoundSample(datafileSample(source, index), volume);
}

namespace {

// The single registered listener; not owned, replaced by setSoundListener.
SoundListener* soundListener = nullptr;

} // namespace

SoundListener* setSoundListener(SoundListener* listener)
{
    SoundListener* previous = soundListener;
    soundListener = listener;
    return previous;
}

void playSoundSample(const SAMPLE* sample, float volume)
{
    if (sample == nullptr) {
        return;
    }
    // Volume 0.5 at sfxVolume 200 gives 100; volume 2 gives 400, clamped to 255.
    const int level = std::min(255, std::max(0, static_cast<int>(volume * sfxVolume)));
    if (soundListener != nullptr) {
        soundListener->samplePlayed(sample, level);
    }
    // Pan 128 centres the sound, frequency 1000 plays it at its own pitch, loop 0 plays it once.
    play_sample(sample, level, 128, 1000, 0);
}
