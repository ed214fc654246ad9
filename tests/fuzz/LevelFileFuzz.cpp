// libFuzzer target over the level-file reader. The first byte of an input picks where the
// rest is split: the head becomes data/levels/main.lev, the tail the file that the head can
// include as "inc.lev" (or INC.LEV unquoted). The files are served from memory: writing them
// to disk for every input cost more than reading them.

#include "levels/LevelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

std::FILE* openInput(const std::string& fileName)
{
    if (fileName == "data/levels/main.lev") {
        return openFromMemory(headData, headSize);
    }
    if (fileName == "inc.lev" || fileName == "INC.LEV") {
        return openFromMemory(tailData, tailSize);
    }
    return nullptr;
}

}  // namespace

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
    size_t records = file.hulls().size() + file.guns().size() + file.levels().size() +
                     file.enemies().size() + file.bosses().size() + file.spiders().size() +
                     file.meteors().size() + file.triggers().size();
    (void)records;
    return 0;
}
