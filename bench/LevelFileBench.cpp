#include "levels/LevelFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const int SAME_NAMED_GUNS = 5000;
// As many beams as fit under the reader's cap with names of up to three letters.
const int DISTINCT_GUNS = 40000;

// A name of its own for every n: digits and letters, as short as they go.
std::string shortName(int n)
{
    const char* const symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name;
    do {
        name.insert(name.begin(), symbols[n % 36]);
        n /= 36;
    } while (n > 0);
    return name;
}

// A scratch folder with two level files of beams (which need no hull and no locations):
// data/levels/same.lev with 5,000 of one name, data/levels/distinct.lev with 40,000 of names of
// their own. Gone with the object.
class CrowdedLevels {
public:
    CrowdedLevels()
    {
        char name[] = "/tmp/zarn_bench_levelsXXXXXX";
        if (mkdtemp(name) == nullptr) {
            return;
        }
        root = name;
        std::system(("mkdir -p '" + root + "/data/levels'").c_str());
        std::ofstream same(root + "/data/levels/same.lev", std::ios::binary);
        for (int i = 0; i < SAME_NAMED_GUNS; ++i) {
            same << "gun{\nname=g\ntype=beam\n}\n";
        }
        std::ofstream distinct(root + "/data/levels/distinct.lev", std::ios::binary);
        for (int i = 0; i < DISTINCT_GUNS; ++i) {
            distinct << "gun{\nname=" << shortName(i) << "\ntype=beam\n}\n";
        }
    }
    ~CrowdedLevels()
    {
        if (!root.empty()) {
            std::system(("rm -rf '" + root + "'").c_str());
        }
    }
    const std::string& path() const { return root; }

private:
    std::string root;
};

// What "-t" does for one file: read, check and report, the report thrown away.
void readCrowdedLevel(benchmark::State& state, const char* fileName, std::size_t keptGuns)
{
    const CrowdedLevels levels;
    char previous[4096];
    if (levels.path().empty() || getcwd(previous, sizeof previous) == nullptr
        || chdir(levels.path().c_str()) != 0) {
        state.SkipWithError("no scratch folder");
        return;
    }
    std::fflush(stdout);
    const int savedOut = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    std::size_t guns = 0;
    for (auto _ : state) {
        const LevelFile file(fileName);
        guns = file.guns().size();
    }
    std::fflush(stdout);
    dup2(savedOut, STDOUT_FILENO);
    close(savedOut);
    close(nowhere);
    (void)chdir(previous);
    if (guns != keptGuns) {
        state.SkipWithError("the file did not read as meant");
    }
}
BENCHMARK_CAPTURE(readCrowdedLevel, sameNamed, "same.lev", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readCrowdedLevel, distinct, "distinct.lev", DISTINCT_GUNS)
    ->Unit(benchmark::kMillisecond);

} // namespace
