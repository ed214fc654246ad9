// libFuzzer target over the level-file reader. The first byte of an input picks where the
// rest is split: the head becomes data/levels/main.lev, the tail the file that the head can
// include. The name it is included by decides how it is served: "inc.lev" as it is, "big.lev"
// padded past the reader's 1 MiB cap, "bad.lev" with a read error after its last byte (any of
// them unquoted in capitals too); any other name is not there. An input past the cap takes
// thirty times as long as most, so the dictionary leaves "big.lev" out and a seed reaches it.
// The files are served from memory: writing them to disk for every input cost more than
// reading them.

#include "levels/LevelFile.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const uint8_t* headData = nullptr;
size_t headSize = 0;
const uint8_t* tailData = nullptr;
size_t tailSize = 0;

std::FILE* openFromMemory(const uint8_t* data, size_t size)
{
    // fmemopen refuses an empty buffer; /dev/null reads as an empty file.
    if (size == 0) {
        return std::fopen("/dev/null", "rb");
    }
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

// Serves `data`, then (up to `total` bytes) a line end and NUL bytes, then fails the next read
// when `fail` is set or ends the file when not. The reader keeps no text after a NUL, so the
// padding past the cap costs it little, where repeated records would make thousands of
// duplicates on every run.
struct ServedFile {
    const uint8_t* data;
    size_t size;
    size_t total;
    bool fail;
    size_t offset = 0;
};

ssize_t readServed(void* cookie, char* buffer, size_t wanted)
{
    ServedFile& file = *static_cast<ServedFile*>(cookie);
    if (file.offset >= file.total) {
        if (file.fail) {
            errno = EIO;
            return -1;
        }
        return 0;
    }
    size_t done = 0;
    if (file.offset < file.size) {
        done = std::min(wanted, file.size - file.offset);
        std::memcpy(buffer, file.data + file.offset, done);
        file.offset += done;
    }
    for (; done < wanted && file.offset < file.total; ++done, ++file.offset) {
        buffer[done] = file.offset == file.size ? '\n' : '\0';
    }
    return static_cast<ssize_t>(done);
}

int closeServed(void* cookie)
{
    delete static_cast<ServedFile*>(cookie);
    return 0;
}

std::FILE* serve(const uint8_t* data, size_t size, size_t total, bool fail)
{
    cookie_io_functions_t calls{};
    calls.read = readServed;
    calls.close = closeServed;
    auto* file = new ServedFile{ data, size, total, fail };
    std::FILE* stream = fopencookie(file, "rb", calls);
    if (stream == nullptr) {
        delete file;
    }
    return stream;
}

std::FILE* openInput(const std::string& fileName)
{
    if (fileName == "data/levels/main.lev") {
        return openFromMemory(headData, headSize);
    }
    if (fileName == "inc.lev" || fileName == "INC.LEV") {
        return openFromMemory(tailData, tailSize);
    }
    if (fileName == "big.lev" || fileName == "BIG.LEV") {
        return serve(tailData, tailSize, std::max(tailSize, LevelFile::MAX_READ_BYTES + 1024),
                     false);
    }
    if (fileName == "bad.lev" || fileName == "BAD.LEV") {
        return serve(tailData, tailSize, tailSize, true);
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setLevelFileOpener(openInput);
    // The reader reports on standard output; thousands of runs would flood the log.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const size_t rest = size - 1;
    const size_t split = rest * data[0] / 255;
    headData = data + 1;
    headSize = split;
    tailData = data + 1 + split;
    tailSize = rest - split;

    LevelFile file("main.lev");
    size_t records = file.hulls().size() + file.guns().size() + file.levels().size()
                     + file.enemies().size() + file.bosses().size() + file.spiders().size()
                     + file.meteors().size() + file.triggers().size();
    (void)records;
    return 0;
}
