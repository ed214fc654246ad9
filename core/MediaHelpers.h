#ifndef ZARN_CORE_MEDIAHELPERS_H
#define ZARN_CORE_MEDIAHELPERS_H

// Colours, pictures, sound effects, key names and datafile entries, all at 16-bit depth with
// magenta (0xF81F) as the mask colour.

#include <allegro.h>

#include <string>
#include <vector>

const int FIRE_PALETTE_SIZE = 100;

// Fills out[0..n-1] from colour a towards b; the last entry stops one step short of b.
void makeGradient(int* out, int n, int colorA, int colorB);
std::vector<int> makeGradient(int n, int colorA, int colorB);

// Fills firePalette: black to orange (60), orange to yellow (20), yellow to near-white (20).
void initFirePalette();

// A new 16-bit bitmap (owned by the caller) with every non-mask pixel's channels moved by
// dr, dg, db and clamped into 0..255; null for a null sprite.
BITMAP* tintSprite(const BITMAP* sprite, int dr, int dg, int db);

// Magenta, the colour sprites leave out, at the current colour depth.
int spriteMaskColor();

// The 16-bit value of a pixel; reads memory bitmaps directly.
int spritePixel16(const BITMAP* sprite, int x, int y);

// Label of a key for the key configuration; "" for keys without a name.
const char* keyName(int scancode);

// Scancode of the oldest buffered key press (removed from the buffer), or 0 at once.
int readScancode();

// Entries before the DAT_END marker; 0 for null.
int countDatafileEntries(const DATAFILE* datafile);

// Entry `index` when the datafile has it and it is of that type; null otherwise (and for a
// null datafile).
const DATAFILE* datafileEntry(const DATAFILE* datafile, int index, int type);

// The datafile nested in entry `index`, or null when there is none.
const DATAFILE* nestedDatafile(const DATAFILE* datafile, int index);

// The bitmap of entry `index`, or null when that entry is missing or holds no bitmap.
BITMAP* datafilePicture(const DATAFILE* datafile, int index);

// The sample of entry `index`, or null when that entry is missing or holds no sample.
SAMPLE* datafileSample(const DATAFILE* datafile, int index);

// The datafile nested in the object of that name (letter case aside), or null when there is
// none. A name too long for the library's lookup finds nothing.
DATAFILE* namedDatafile(const DATAFILE* datafile, const std::string& name);

// The bitmaps among the first `count` entries (all of them for -1), in order; anything else
// is left out.
std::vector<BITMAP*> datafilePictures(const DATAFILE* datafile, int count = -1);

// The first picture of graphics entry 22, drawn over the teasers and the full screens; null
// when it is missing.
BITMAP* findTeaserOverlay(const DATAFILE* graphics);

// Graphics entry 52 of graphicsDatafile, or the library's font when that is not loaded.
FONT* gameFont();

// Plays sample `index` of `sounds` (of soundDatafile when null) at volume x sfxVolume,
// centred, unlooped. Does nothing when there is no such entry or it is not a sample.
void playSound(const DATAFILE* sounds, int index, float volume);

// The same for a sample given directly; nothing for null.
void playSoundSample(const SAMPLE* sample, float volume);

// Hears every sample the game plays, with the volume handed to play_sample (0..255).
class SoundListener {
public:
    virtual ~SoundListener() = default;
    virtual void samplePlayed(const SAMPLE* sample, int volume) = 0;
};

// One listener at a time, not owned; null stops listening. Answers the one it replaces.
SoundListener* setSoundListener(SoundListener* listener);

#endif
