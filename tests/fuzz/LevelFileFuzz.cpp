// libFuzzer target over the level-file reader. The first byte of an input picks where the
// rest is split: the head becomes data/levels/main.lev, the tail the file that the head can
// include as "inc.lev" (or INC.LEV unquoted), both in a scratch working directory.

#include "levels/LevelFile.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string scratchDir;

void removeScratch()
{
    if (!scratchDir.empty()) {
        std::system(("rm -rf '" + scratchDir + "'").c_str());
    }
}

void writeFile(const char* name, const uint8_t* data, size_t size)
{
    std::FILE* out = std::fopen(name, "wb");
    if (out == nullptr) {
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, out) != size) {
        std::abort();
    }
    std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char name[] = "/tmp/zarn_level_fuzzXXXXXX";
    if (mkdtemp(name) == nullptr) {
        std::abort();
    }
    scratchDir = name;
    std::atexit(removeScratch);
    if (chdir(scratchDir.c_str()) != 0 || std::system("mkdir -p data/levels") != 0) {
        std::abort();
    }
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
    const uint8_t* head = data + 1;
    writeFile("data/levels/main.lev", head, split);
    writeFile("inc.lev", head + split, rest - split);
    writeFile("INC.LEV", head + split, rest - split);

    LevelFile file("main.lev");
    size_t records = file.hulls().size() + file.guns().size() + file.levels().size() +
                     file.enemies().size() + file.bosses().size() + file.spiders().size() +
                     file.meteors().size() + file.triggers().size();
    (void)records;
    return 0;
}
