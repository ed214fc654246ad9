/*
 * Guards what the game reads and writes on disk. Reads go through openRegularFile, which checks
 * that the path is a plain file both before and after fopen. Whole-file reads, picture loading and
 * the manifest check are built on it. replaceFile writes to a temporary file that is created
 * exclusively, flushes it and moves it over the target. rewriteFile overwrites the target in place
 * and cuts it to the new length. Pictures have their BMP or PCX header sizes checked before the
 * library decodes them. A datafile is accepted when the line rebuilt from its bytes equals its
 * line in the manifest.
 */
#include "core/SafeFiles.h"

#include "core/Globals.h"
#include "core/Platform.h"

#include <cctype>
#include <cstdio>
#include <cstring>

const char* const DATAFILE_MANIFEST = "datafiles.sum";

namespace {

// Bigger than any manifest the maker writes, small enough to read at every start.
constexpr std::size_t MANIFEST_LIMIT = 64 * 1024;
// Names a writer tries for its temporary file before it gives up: each taken one was left by
// a process of the same number that was killed while it wrote.
constexpr int TEMPORARY_NAME_TRIES = 100;

// Little-endian 16 bits, 0 to 65535: the bytes 0x20 0x03 give 800.
int littleWord(const unsigned char* at)
{
    return at[0] | (at[1] << 8);
}

// Built from the highest byte down, so at[0] ends up lowest. Going through int32_t makes
// 0xFFFFFFFF come out as -1, which the signed BMP height needs.
long littleLong(const unsigned char* at)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | at[i];
    }
    return static_cast<long>(static_cast<std::int32_t>(bits));
}

// Case is ignored, so "TITLE.BMP" matches ".bmp". A path shorter than the extension never matches.
bool hasExtension(const std::string& path, const char* extension)
{
    const std::size_t length = std::strlen(extension);
    if (path.size() < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char letter = static_cast<unsigned char>(path[path.size() - length + i]);
        if (std::tolower(letter) != std::tolower(static_cast<unsigned char>(extension[i]))) {
            return false;
        }
    }
    return true;
}

// This process's next name for a temporary file beside path.
std::string temporaryName(const std::string& path)
{
    // The static counter rises with every call, so each retry in replaceFile gets a name this
    // process has not tried before.
    static unsigned long written = 0;
    return path + "." + std::to_string(processNumber()) + "-" + std::to_string(++written) + ".tmp";
}

bool sideFits(long side)
{
    // Zero, negative and oversized sides are all rejected.
    return side >= 1 && side <= PICTURE_SIDE_LIMIT;
}

// Reads the first bytes of a plain file; false when there are fewer than wanted.
bool readHead(const std::string& path, unsigned char* head, std::size_t wanted)
{
    std::FILE* file = openRegularFile(path, "rb");
    if (file == nullptr) {
        return false;
    }
    const std::size_t got = std::fread(head, 1, wanted, file);
    std::fclose(file);
    // A file shorter than the header gives a short fread, so a cut header is never parsed.
    return got == wanted;
}

bool bmpHeaderFits(const std::string& path)
{
    // 30 bytes reach the 32-bit sides at offsets 18 to 25 and the header size at offset 14.
    unsigned char head[30];
    if (!readHead(path, head, sizeof head) || head[0] != 'B' || head[1] != 'M') {
        return false;
    }
    long width;
    long height;
    // The old OS/2 header keeps 16-bit sides; every later one 32-bit, the height signed.
    if (littleLong(head + 14) == 12) {
        width = littleWord(head + 18);
        height = littleWord(head + 20);
    } else {
        width = littleLong(head + 18);
        height = littleLong(head + 22);
        // A negative height marks rows stored top-down; its magnitude is the size.
        if (height < 0) {
            height = -height;
        }
    }
    return sideFits(width) && sideFits(height);
}

bool pcxHeaderFits(const std::string& path)
{
    unsigned char head[128];
    if (!readHead(path, head, sizeof head) || head[0] != 10) {
        return false;
    }
    // The header stores inclusive bounds: a minimum of 0 and a maximum of 639 give a width of 640.
    // A maximum below the minimum gives a side of 0 or less, which sideFits rejects.
    const long width = static_cast<long>(littleWord(head + 8)) - littleWord(head + 4) + 1;
    const long height = static_cast<long>(littleWord(head + 10)) - littleWord(head + 6) + 1;
    return sideFits(width) && sideFits(height);
}

} // namespace

std::FILE* openRegularFile(const std::string& path, const char* mode)
{
    // This first look rejects pipes and devices before fopen could block on them.
    if (!isPlainFile(path)) {
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file == nullptr) {
        return nullptr;
    }
    // The name may have changed hands between the two looks.
    if (!isPlainFile(file)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool readRegularFile(const std::string& path, std::vector<unsigned char>& bytes, std::size_t limit)
{
    bytes.clear();
    std::FILE* file = openRegularFile(path, "rb");
    if (file == nullptr) {
        return false;
    }
    // Reads in 64 KiB pieces, so the limit is checked before a whole oversized file is held.
    unsigned char chunk[65536];
    bool fits = true;
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got == 0) {
            break;
        }
        // Checked before appending: a file of exactly limit bytes fits, and one more byte fails.
        // An empty file answers true with no bytes.
        if (bytes.size() + got > limit) {
            fits = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // fread returns 0 both at the end of the file and on an error, so ferror tells the two apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return fits && !failed;
}

bool replaceFile(const std::string& path, const unsigned char* data, std::size_t size, int mode)
{
    std::string temporary;
    int file = NO_FILE;
    for (int tries = 0; file == NO_FILE && tries < TEMPORARY_NAME_TRIES; ++tries) {
        temporary = temporaryName(path);
        bool taken = false;
        file = createNewFile(temporary, mode, taken);
        // Only a name that is already taken leads to another try; any other failure to create ends
        // the call.
        if (file == NO_FILE && !taken) {
            return false;
        }
    }
    if (file == NO_FILE) {
        return false;
    }
    // Flush and close are on the left of &&, so they run even when an earlier step failed, and the
    // file is always closed.
    bool written = writeWhole(file, data, size);
    written = flushToDisk(file) && written;
    written = closeFile(file) && written;
    // The target is only replaced once the temporary file is whole and on disk; otherwise the
    // temporary file goes and the target stays as it was.
    if (!written || !moveOver(temporary, path)) {
        removeFile(temporary);
        return false;
    }
    return true;
}

bool rewriteFile(const std::string& path, const unsigned char* data, std::size_t size)
{
    const int file = openForRewrite(path);
    if (file == NO_FILE) {
        return false;
    }
    // cutFile runs only after a full write, so a failed write never shortens the file. The flush
    // and close still run.
    bool written = writeWhole(file, data, size) && cutFile(file, size);
    written = flushToDisk(file) && written;
    return closeFile(file) && written;
}

bool pictureHeaderFits(const std::string& path)
{
    // The extension chooses the parser; any other extension answers false, so only BMP and PCX
    // files get through.
    if (hasExtension(path, ".bmp")) {
        return bmpHeaderFits(path);
    }
    if (hasExtension(path, ".pcx")) {
        return pcxHeaderFits(path);
    }
    return false;
}

BITMAP* loadPictureFile(const std::string& path)
{
    if (!pictureHeaderFits(path)) {
        return nullptr;
    }
    // Plain files are not scrambled: the password is off for the one load only.
    packfile_password(nullptr);
    BITMAP* picture = load_bitmap(path.c_str(), nullptr);
    // Restored on every path, including a failed load, since nothing returns between the two
    // calls.
    packfile_password(datafilePassword.c_str());
    return picture;
}

std::uint32_t crc32Of(const unsigned char* data, std::size_t size, std::uint32_t crc)
{
    // The table is built on the first call and reused after that.
    static std::uint32_t table[256];
    static bool tableMade = false;
    if (!tableMade) {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table[n] = c;
        }
        tableMade = true;
    }
    // Inverting on the way in and out lets crc carry a previous result: crc32Of(b, nb, crc32Of(a,
    // na)) equals the checksum of a followed by b.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

std::string manifestLine(const std::string& name, const std::vector<unsigned char>& bytes)
{
    char line[64];
    // A file a.dat of 5 bytes gives "a.dat 5 " followed by its checksum as eight lowercase
    // hexadecimal digits.
    std::snprintf(line, sizeof line, " %zu %08x", bytes.size(),
                  static_cast<unsigned>(crc32Of(bytes.data(), bytes.size())));
    return name + line;
}

bool datafileMatchesManifest(const std::string& folder, const std::string& name)
{
    std::vector<unsigned char> manifest;
    // A missing manifest, or one larger than MANIFEST_LIMIT, fails the check.
    if (!readRegularFile(folder + "/" + DATAFILE_MANIFEST, manifest, MANIFEST_LIMIT)) {
        return false;
    }
    const std::string text(manifest.begin(), manifest.end());
    std::string wanted;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        // Matching the name with a trailing space keeps "a.dat" from matching a line for "a.dat2".
        if (line.compare(0, name.size() + 1, name + " ") == 0) {
            wanted = line;
            break;
        }
        start = end + 1;
    }
    if (wanted.empty()) {
        return false;
    }
    // The game's datafiles are a few megabytes; the manifest says how many exactly.
    std::size_t size = 0;
    // sscanf skips the space after the name before it reads the size.
    if (std::sscanf(wanted.c_str() + name.size(), " %zu", &size) != 1) {
        return false;
    }
    std::vector<unsigned char> bytes;
    // The manifest's size is also the read limit, so a longer file fails while it is being read. A
    // shorter file is read whole but then differs in the size field.
    if (!readRegularFile(folder + "/" + name, bytes, size)) {
        return false;
    }
    // The line is rebuilt from the real bytes and compared as text, so both the size and the
    // checksum must match, in exactly this format.
    return manifestLine(name, bytes) == wanted;
}
