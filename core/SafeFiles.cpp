#include "core/SafeFiles.h"

#include "core/ConfigFile.h"
#include "core/Globals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <strings.h>

const char* const DATAFILE_MANIFEST = "datafiles.sum";

namespace {

// Bigger than any manifest the maker writes, small enough to read at every start.
constexpr std::size_t MANIFEST_LIMIT = 64 * 1024;
// The game's datafiles load in well under a second; a trial past this has hung.
constexpr unsigned DATAFILE_TRIAL_SECONDS = 120;
// What a trial that lived exits with: a sanitizer that caught a crash exits with 1.
constexpr int TRIAL_LOADED = 0;
constexpr int TRIAL_REFUSED = 3;

int littleWord(const unsigned char* at)
{
    return at[0] | (at[1] << 8);
}

long littleLong(const unsigned char* at)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | at[i];
    }
    return static_cast<long>(static_cast<std::int32_t>(bits));
}

bool hasExtension(const std::string& path, const char* extension)
{
    const std::size_t length = std::strlen(extension);
    return path.size() >= length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}

bool sideFits(long side)
{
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
    return got == wanted;
}

bool bmpHeaderFits(const std::string& path)
{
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
    const long width = static_cast<long>(littleWord(head + 8)) - littleWord(head + 4) + 1;
    const long height = static_cast<long>(littleWord(head + 10)) - littleWord(head + 6) + 1;
    return sideFits(width) && sideFits(height);
}

} // namespace

std::FILE* openRegularFile(const std::string& path, const char* mode)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file == nullptr) {
        return nullptr;
    }
    // The name may have changed hands between the two looks.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool isRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool readRegularFile(const std::string& path, std::vector<unsigned char>& bytes, std::size_t limit)
{
    bytes.clear();
    std::FILE* file = openRegularFile(path, "rb");
    if (file == nullptr) {
        return false;
    }
    unsigned char chunk[65536];
    bool fits = true;
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got == 0) {
            break;
        }
        if (bytes.size() + got > limit) {
            fits = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return fits && !failed;
}

bool replaceFile(const std::string& path, const unsigned char* data, std::size_t size, int mode)
{
    const std::string temporary = path + ".tmp";
    // A stale temporary file may be a link planted anywhere: it goes, and the new one is made
    // where it stood, or not at all.
    if (unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return false;
    }
    bool written = mode < 0 || fchmod(fd, static_cast<mode_t>(mode)) == 0;
    std::size_t done = 0;
    while (written && done < size) {
        const ssize_t step = write(fd, data + done, size - done);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        written = step > 0;
        if (written) {
            done += static_cast<std::size_t>(step);
        }
    }
    // A file system that cannot sync (EINVAL) has nothing more to write out.
    written = (fsync(fd) == 0 || errno == EINVAL) && written;
    written = close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool pictureHeaderFits(const std::string& path)
{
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
    packfile_password(datafilePassword.c_str());
    return picture;
}

std::uint32_t crc32Of(const unsigned char* data, std::size_t size, std::uint32_t crc)
{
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
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

std::string manifestLine(const std::string& name, const std::vector<unsigned char>& bytes)
{
    char line[64];
    std::snprintf(line, sizeof line, " %zu %08x", bytes.size(),
                  static_cast<unsigned>(crc32Of(bytes.data(), bytes.size())));
    return name + line;
}

bool datafileMatchesManifest(const std::string& folder, const std::string& name)
{
    std::vector<unsigned char> manifest;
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
    if (std::sscanf(wanted.c_str() + name.size(), " %zu", &size) != 1) {
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!readRegularFile(folder + "/" + name, bytes, size)) {
        return false;
    }
    return manifestLine(name, bytes) == wanted;
}

bool datafileLoadSurvives(const std::string& path)
{
    // Only a plain file is tried: the library's open of a FIFO would wait for a writer. The
    // manifest refuses everything else.
    struct stat file {};
    if (stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) {
        return true;
    }
    // What the child inherits unwritten would be written twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        // No trial to be had: the manifest alone vouches for the file, as it did before.
        return true;
    }
    if (child == 0) {
        // The library's own handlers would shut down the window the parent shares with it.
        for (const int signal :
             { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGINT, SIGTERM, SIGQUIT }) {
            std::signal(signal, SIG_DFL);
        }
        alarm(DATAFILE_TRIAL_SECONDS);
        if (system_driver == nullptr) {
            useAsciiText();
            if (install_allegro(SYSTEM_NONE, &errno, nullptr) != 0) {
                _exit(TRIAL_REFUSED);
            }
            set_color_depth(GAME_COLOR_DEPTH);
            packfile_password(datafilePassword.c_str());
        }
        DATAFILE* data = load_datafile(path.c_str());
        // No exit handlers: they belong to the parent's library and window.
        _exit(data != nullptr ? TRIAL_LOADED : TRIAL_REFUSED);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return true;
        }
    }
    return WIFEXITED(status)
           && (WEXITSTATUS(status) == TRIAL_LOADED || WEXITSTATUS(status) == TRIAL_REFUSED);
}
