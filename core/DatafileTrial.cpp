/*
 * Checks a datafile in a child process in three steps: it walks the object headers with the
 * library's packfile reader, then loads the file, then checks its entries. The header walk comes
 * first so that oversized pictures and loads over the memory bound are refused before anything is
 * allocated. The entry check uses the file's rules, looked up by base name. HeaderWalk keeps a
 * running memory total and the first reason for refusal through the recursive walkObjects,
 * walkObject, walkPicture and walkSample calls; a refusal returns false, and each caller passes
 * that up at once. tryDatafile maps the outcome to a TRIAL_ status, and datafilePassesTrial
 * accepts only a clean exit with loaded or refused.
 */
#include "core/DatafileTrial.h"

#include "core/CollisionShape.h"
#include "core/ConfigFile.h"
#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

const ChildWork DATAFILE_TRIAL = { "--datafile-trial", tryDatafile };

namespace {

// The game's datafiles nest one level; the library's loader recurses for every level.
constexpr int NESTING_LIMIT = 8;
// The library's buffers and a sanitizer's books come on top of what the headers count.
constexpr std::size_t TRIAL_MEMORY = 2 * DATAFILE_MEMORY_LIMIT;

// What the walk over a file's headers found so far.
struct HeaderWalk {
    // Bytes taken so far; take checks before it adds, so this never exceeds DATAFILE_MEMORY_LIMIT.
    std::size_t memory = 0;
    std::string fault;

    bool refuse(const std::string& why)
    {
        fault = why;
        return false;
    }

    bool take(std::size_t bytes)
    {
        // Comparing against the remainder rather than adding to memory cannot overflow, because
        // memory never exceeds the limit. Example: with 250 MB taken, a 10 MB request is more than
        // the 6 MB left, so it is refused.
        if (bytes > DATAFILE_MEMORY_LIMIT - memory) {
            return refuse("its load would take more than "
                          + std::to_string(DATAFILE_MEMORY_LIMIT / (1024 * 1024)) + " MB");
        }
        memory += bytes;
        return true;
    }
    // As many things as the count of the size each, refused before the product could wrap
    // (a 32-bit size wraps at 4 GB, as the library's own products do).
    bool take(std::size_t count, std::size_t each)
    {
        // Division replaces multiplication so that a huge count is refused without forming the
        // product. Example: 2^30 objects of 16 bytes against 256 MB left gives 2^30 > 16M, which
        // is refused. Passing the remainder plus one reuses take's refusal message; an `each` of
        // zero takes nothing.
        if (each != 0 && count > (DATAFILE_MEMORY_LIMIT - memory) / each) {
            return take(DATAFILE_MEMORY_LIMIT - memory + 1);
        }
        return take(count * each);
    }
};

std::string entryName(const std::string& where, long index)
{
    // "entry 3" at the top level, then "entry 3/5" for index 5 nested in it.
    return where + (where.empty() ? "entry " : "/") + std::to_string(index);
}

// The next bytes of the file; false when it has fewer.
bool readBytes(PACKFILE* file, unsigned char* out, long count)
{
    return pack_fread(out, count, file) == count;
}

// Big-endian, as the library writes a datafile's words.
long bigWord(const unsigned char* at)
{
    return (static_cast<long>(at[0]) << 8) | at[1];
}

long bigLong(const unsigned char* at)
{
    const std::uint32_t bits = (static_cast<std::uint32_t>(at[0]) << 24)
                               | (static_cast<std::uint32_t>(at[1]) << 16)
                               | (static_cast<std::uint32_t>(at[2]) << 8) | at[3];
    // Read as signed 32 bits, so a length whose top bit is set comes out negative and is refused
    // by the callers' `< 0` checks.
    return static_cast<std::int32_t>(bits);
}

bool readLong(PACKFILE* file, long& value)
{
    unsigned char bytes[4];
    if (!readBytes(file, bytes, 4)) {
        return false;
    }
    value = bigLong(bytes);
    return true;
}

bool skipBytes(PACKFILE* file, long size)
{
    char scratch[4096];
    while (size > 0) {
        const long step = size < static_cast<long>(sizeof scratch) ? size : sizeof scratch;
        // A short read means the file ended early; the caller reports it as cut.
        if (pack_fread(scratch, step, file) != step) {
            return false;
        }
        size -= step;
    }
    return true;
}

// Reads what is left of a chunk in bulk: the library would skip it a byte at a time.
void drainChunk(PACKFILE* chunk)
{
    char scratch[4096];
    // Stops at the first short read, which consumes the rest of the chunk; the count is not
    // checked, because running out is the aim.
    while (pack_fread(scratch, sizeof scratch, chunk) == static_cast<long>(sizeof scratch)) {
    }
}

// The stored depth's bytes a pixel; 0 for a depth no picture has.
int bytesPerPixel(int bits)
{
    // The sign is ignored, and 15- and 16-bit depths both store two bytes.
    switch (bits < 0 ? -bits : bits) {
    case 8:
        return 1;
    case 15:
    case 16:
        return 2;
    case 24:
        return 3;
    case 32:
        return 4;
    default:
        return 0;
    }
}

// A picture's header: depth, width, height. Stored at another depth it is converted, and
// both are held for a moment.
bool walkPicture(PACKFILE* chunk, HeaderWalk& walk, const std::string& where, bool runLength)
{
    unsigned char head[10];
    // A plain picture's header has 6 bytes; a run-length picture adds a 4-byte length for its
    // packed data.
    if (!readBytes(chunk, head, runLength ? 10 : 6)) {
        return walk.refuse(where + " is a damaged picture");
    }
    const int bits = static_cast<short>(bigWord(head));
    const long width = bigWord(head + 2);
    const long height = bigWord(head + 4);
    const long runBytes = runLength ? bigLong(head + 6) : 0;
    if (bytesPerPixel(bits) == 0 || runBytes < 0) {
        return walk.refuse(where + " is a damaged picture");
    }
    if (width < 1 || height < 1) {
        return walk.refuse(where + " is an empty picture");
    }
    if (width > DATAFILE_PICTURE_WIDTH_LIMIT || height > DATAFILE_PICTURE_HEIGHT_LIMIT) {
        return walk.refuse(where + " is a picture of " + std::to_string(width) + " x "
                           + std::to_string(height) + ", larger than the game shows ("
                           + std::to_string(DATAFILE_PICTURE_WIDTH_LIMIT) + " x "
                           + std::to_string(DATAFILE_PICTURE_HEIGHT_LIMIT) + ")");
    }
    // The estimate is the stored bytes, plus a copy at the game's depth, plus one row pointer per
    // row. Example: a 640 x 480 8-bit bitmap stores 307200 bytes, its copy takes 307200 ×
    // GAME_COLOR_DEPTH/8, and its row pointers take 480 × sizeof(void*). The size limits checked
    // above keep all of this small.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t stored = runLength ? static_cast<std::size_t>(runBytes)
                                         : pixels * static_cast<std::size_t>(bytesPerPixel(bits));
    const std::size_t rows = static_cast<std::size_t>(height) * sizeof(void*);
    return walk.take(stored + pixels * (GAME_COLOR_DEPTH / 8) + rows);
}

bool walkSample(PACKFILE* chunk, HeaderWalk& walk, const std::string& where)
{
    // Depth (negative for stereo), frequency, length.
    unsigned char head[8];
    const bool read = readBytes(chunk, head, 8);
    const int bits = static_cast<short>(bigWord(head));
    const long length = bigLong(head + 4);
    const int depth = bits < 0 ? -bits : bits;
    // Only 8- or 16-bit samples pass, mono or stereo (a negative depth), and a negative length is
    // refused.
    if (!read || (depth != 8 && depth != 16) || length < 0) {
        return walk.refuse(where + " is a damaged sample");
    }
    const std::size_t channels = bits < 0 ? 2 : 1;
    // Samples × channels × bytes each, through the wrap-guarded take. Example: 44100 samples of
    // 16-bit stereo take 176400 bytes.
    return walk.take(static_cast<std::size_t>(length),
                     channels * static_cast<std::size_t>(depth / 8));
}

bool walkObjects(PACKFILE* file, int depth, HeaderWalk& walk, const std::string& where);

// One object in its chunk. Whatever the loader makes of an object of another kind takes about
// what its chunk holds.
bool walkObject(PACKFILE* chunk, long type, int depth, HeaderWalk& walk, const std::string& where)
{
    switch (type) {
    case DAT_FILE:
        // The top level is depth 0, so a file nested at depth 8 or deeper is refused.
        if (depth >= NESTING_LIMIT) {
            return walk.refuse(where + " nests too deep");
        }
        return walkObjects(chunk, depth + 1, walk, where);
    case DAT_BITMAP:
    case DAT_C_SPRITE:
    case DAT_XC_SPRITE:
        return walkPicture(chunk, walk, where, false);
    case DAT_RLE_SPRITE:
        return walkPicture(chunk, walk, where, true);
    case DAT_SAMPLE:
        return walkSample(chunk, walk, where);
    default:
        // Uses the bytes left in the chunk as the object's cost; a negative count is taken as
        // damage.
        return chunk->normal.todo >= 0 ? walk.take(static_cast<std::size_t>(chunk->normal.todo))
                                       : walk.refuse(where + " is damaged");
    }
}

// The objects of a datafile, each after its properties, as the library's loader reads them.
bool walkObjects(PACKFILE* file, int depth, HeaderWalk& walk, const std::string& where)
{
    long count = 0;
    if (!readLong(file, count) || count < 0) {
        return walk.refuse((where.empty() ? "the file" : where) + " is cut or damaged");
    }
    // Counts one record beyond the objects, for the array's end marker.
    if (!walk.take(static_cast<std::size_t>(count) + 1, sizeof(DATAFILE))) {
        return false;
    }
    long index = 0;
    while (index < count) {
        long type = 0;
        if (!readLong(file, type)) {
            return walk.refuse(entryName(where, index) + " is cut");
        }
        // A property comes before its object, so it does not advance index. Its text is taken with
        // one byte for a terminator.
        if (type == DAT_PROPERTY) {
            long propertyType = 0;
            long size = 0;
            if (!readLong(file, propertyType) || !readLong(file, size)) {
                return walk.refuse(entryName(where, index) + " is cut");
            }
            if (size < 0 || !walk.take(static_cast<std::size_t>(size) + 1)) {
                // When take refused, the fault is already set and is kept as it is.
                return walk.fault.empty() ? walk.refuse(entryName(where, index) + " is damaged")
                                          : false;
            }
            if (!skipBytes(file, size)) {
                return walk.refuse(entryName(where, index) + " is cut");
            }
            continue;
        }
        PACKFILE* chunk = pack_fopen_chunk(file, FALSE);
        if (chunk == nullptr) {
            return walk.refuse(entryName(where, index) + " is cut");
        }
        const bool fits = walkObject(chunk, type, depth, walk, entryName(where, index));
        // A failed object is not drained, because the walk stops and closing the chunk is enough.
        if (fits) {
            drainChunk(chunk);
        }
        pack_fclose_chunk(chunk);
        if (!fits) {
            return false;
        }
        ++index;
    }
    return true;
}

const DatafileRules* rulesFor(const std::string& name)
{
    for (const DatafileRules& rules : DATAFILE_RULES) {
        // Matches the exact base name, with case counted.
        if (name == rules.name) {
            return &rules;
        }
    }
    return nullptr;
}

// Entry `index`, or null past the end.
const DATAFILE* entryAt(const DATAFILE* datafile, int index)
{
    return index < countDatafileEntries(datafile) ? datafile + index : nullptr;
}

bool holds(const DATAFILE* entry, int type)
{
    return entry != nullptr && entry->type == type && entry->dat != nullptr;
}

bool clickCanFind(BITMAP* face)
{
    // Builds the same collision shape a click is tested against, with magenta as the see-through
    // colour. Each pixel is tested relative to the face's centre: on a 100 x 40 face, pixel (0,0)
    // becomes (-50,-20). Counting stops as soon as BUTTON_SMALLEST_AREA pixels are found.
    const CollisionShape shape(face, BUTTON_SHAPE_CELL_SIZE, makecol(255, 0, 255),
                               BUTTON_SHAPE_THRESHOLD);
    int area = 0;
    for (int y = 0; y < face->h && area < BUTTON_SMALLEST_AREA; ++y) {
        for (int x = 0; x < face->w && area < BUTTON_SMALLEST_AREA; ++x) {
            area += shape.containsPoint(0, 0, x - face->w / 2, y - face->h / 2) ? 1 : 0;
        }
    }
    return area >= BUTTON_SMALLEST_AREA;
}

// Why the entry (null when missing) is not fit for its use; empty when it is.
std::string entryUnfit(const DATAFILE* entry, EntryUse use, int pictures, const std::string& what)
{
    // The first three uses check only the entry's type; FRAMES and BUTTONS go on to check the
    // nested list.
    switch (use) {
    case EntryUse::PICTURE:
        return holds(entry, DAT_BITMAP) ? "" : what + " is no picture";
    case EntryUse::FONT:
        return holds(entry, DAT_FONT) ? "" : what + " is no font";
    case EntryUse::SAMPLE:
        return holds(entry, DAT_SAMPLE) ? "" : what + " is no sample";
    case EntryUse::FRAMES:
    case EntryUse::BUTTONS:
        break;
    }
    if (!holds(entry, DAT_FILE)) {
        return what + " is no list of pictures";
    }
    const DATAFILE* nested = static_cast<const DATAFILE*>(entry->dat);
    // Only the first `pictures` entries are checked, so extra entries are allowed.
    for (int index = 0; index < pictures; ++index) {
        const DATAFILE* picture = entryAt(nested, index);
        const std::string named = what + "/" + std::to_string(index);
        if (!holds(picture, DAT_BITMAP)) {
            return named + " is no picture";
        }
        if (use == EntryUse::BUTTONS && !clickCanFind(static_cast<BITMAP*>(picture->dat))) {
            return named + " is a button face no click can find";
        }
    }
    return "";
}

std::string baseName(const std::string& path)
{
    // Both kinds of separator end a folder, so Windows paths work as well.
    const std::string::size_type slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

DatafileHeaders readDatafileHeaders(const std::string& path)
{
    PACKFILE* file = pack_fopen(path.c_str(), F_READ_PACKED);
    if (file == nullptr) {
        return { "it cannot be opened", 0 };
    }
    HeaderWalk walk;
    long magic = 0;
    if (!readLong(file, magic) || magic != DAT_MAGIC) {
        walk.refuse("it is no datafile");
    } else {
        // The return value is not needed, because walk.fault carries the outcome.
        walkObjects(file, 0, walk, "");
    }
    pack_fclose(file);
    // On a fault, memory covers only the headers read up to that point.
    return { walk.fault, walk.memory };
}

std::string datafileEntriesUnfit(const DATAFILE* datafile, const std::string& name)
{
    const DatafileRules* rules = rulesFor(name);
    if (rules == nullptr) {
        // A file name without rules fits.
        return "";
    }
    for (int r = 0; r < rules->entryCount; ++r) {
        const EntryRule& rule = rules->entries[r];
        // First to last inclusive: the coin rule checks entries 11 and 12. An entry past the end
        // comes back null and gets the "is no ..." reason.
        for (int index = rule.first; index <= rule.last; ++index) {
            const std::string why = entryUnfit(entryAt(datafile, index), rule.use, rule.pictures,
                                               "entry " + std::to_string(index));
            if (!why.empty()) {
                return why;
            }
        }
    }
    for (int r = 0; r < rules->namedCount; ++r) {
        const NamedEntryRule& rule = rules->named[r];
        // Named rules look the entry up by its name property instead of its position.
        const std::string why = entryUnfit(find_datafile_object(datafile, rule.name), rule.use,
                                           rule.pictures, rule.name);
        if (!why.empty()) {
            return why;
        }
    }
    return "";
}

int tryDatafile(const std::string& path)
{
    // Without a system driver the library is not installed yet, which is the case in a freshly
    // started child.
    if (system_driver == nullptr) {
        useAsciiText();
        if (install_allegro(SYSTEM_NONE, &errno, nullptr) != 0) {
            return TRIAL_REFUSED;
        }
        set_color_depth(GAME_COLOR_DEPTH);
        // Set before the headers are read, because a packed file is decoded with this password.
        packfile_password(datafilePassword.c_str());
    }
    // The file is loaded only after its headers fit, so the loader never meets an oversized
    // picture or a load past the bound.
    std::string why = readDatafileHeaders(path).unfit;
    if (why.empty()) {
        // Not unloaded: the process ends with the trial.
        const DATAFILE* data = load_datafile(path.c_str());
        // The game's own load reports a file the loader refuses, so the trial lets it through.
        if (data == nullptr) {
            return TRIAL_REFUSED;
        }
        why = datafileEntriesUnfit(data, baseName(path));
    }
    if (why.empty()) {
        return TRIAL_LOADED;
    }
    std::printf("%s: %s\n", printableText(path).c_str(), why.c_str());
    // Flushed so the line is written before the child ends.
    std::fflush(stdout);
    return TRIAL_UNFIT;
}

bool datafilePassesTrial(const std::string& path)
{
    // The library's open of a FIFO would wait for a writer; the manifest refuses it.
    if (!isPlainFile(path)) {
        return true;
    }
    const ChildOutcome outcome =
        runInChild(DATAFILE_TRIAL, path, { DATAFILE_TRIAL_SECONDS, TRIAL_MEMORY });
    if (outcome.end == ChildEnd::NOT_STARTED) {
        // No trial to be had: the manifest alone vouches for the file, as it did before.
        return true;
    }
    // Any other ending fails the trial, including a signal, a timeout, TRIAL_UNFIT or a
    // sanitizer's 1.
    return outcome.end == ChildEnd::EXITED
           && (outcome.status == TRIAL_LOADED || outcome.status == TRIAL_REFUSED);
}
