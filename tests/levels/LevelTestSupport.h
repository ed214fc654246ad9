#ifndef ZARN_TESTS_LEVELS_LEVELTESTSUPPORT_H
#define ZARN_TESTS_LEVELS_LEVELTESTSUPPORT_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/Helpers.h"
#include "levels/Level.h"
#include "levels/SpiderBaseTable.h"
#include "levels/TextHelpers.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace levelTest {

// Everything the action writes to standard output, through the file descriptor, so printf,
// puts and fputs are all caught.
template <typename Action>
std::string captureStdout(Action action)
{
    std::fflush(stdout);
    char name[] = "/tmp/zarn_level_outXXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        return "<mkstemp failed>";
    }
    const int saved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    action();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(fd);
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(name);
    return text.str();
}

// Runs in another working directory for as long as it lives.
// The hand-written level files of the level tests, from the project root.
const char* const FIXTURE_DIR = "tests/levels/fixtures";

class ScopedDirectory {
public:
    explicit ScopedDirectory(const std::string& dir)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer) != nullptr) {
            previous = buffer;
        }
        ok = chdir(dir.c_str()) == 0;
    }
    ~ScopedDirectory()
    {
        if (!previous.empty()) {
            (void)chdir(previous.c_str());
        }
    }
    bool entered() const { return ok; }

private:
    std::string previous;
    bool ok = false;
};

// A fresh directory under /tmp with data/levels inside, removed with everything in it.
class TempLevelDir {
public:
    TempLevelDir()
    {
        char name[] = "/tmp/zarn_levelsXXXXXX";
        if (mkdtemp(name) != nullptr) {
            root = name;
            std::system(("mkdir -p '" + root + "/data/levels'").c_str());
        }
    }
    ~TempLevelDir()
    {
        if (!root.empty()) {
            std::system(("rm -rf '" + root + "'").c_str());
        }
    }
    const std::string& path() const { return root; }
    void write(const std::string& relative, const std::string& text) const
    {
        std::ofstream out(root + "/" + relative, std::ios::binary);
        out << text;
    }

private:
    std::string root;
};

// The level of that text, built as data/levels/case.lev of a folder of its own for the player
// and the spider bases given (either may be null); what the build printed goes to `said`. The
// level needs nothing of the folder once it is built.
inline std::unique_ptr<Level> buildLevelText(const std::string& text, std::string& said,
                                             PlayerObject* player = nullptr,
                                             SpiderBaseTable* bases = nullptr)
{
    TempLevelDir dir;
    EXPECT_FALSE(dir.path().empty());
    dir.write("data/levels/case.lev", text);
    ScopedDirectory inside(dir.path());
    std::unique_ptr<Level> level;
    said = captureStdout([&]() { level.reset(new Level("case.lev", player, bases)); });
    return level;
}

// Lines normalised as the reader keeps them, and a block that points at them.
class BlockText {
public:
    explicit BlockText(const std::vector<std::string>& rawLines)
    {
        for (const std::string& raw : rawLines) {
            texts.push_back(raw);
            normaliseLine(texts.back());
        }
        for (const std::string& text : texts) {
            lines.push_back(&text);
        }
    }
    BlockText(const BlockText&) = delete;
    BlockText& operator=(const BlockText&) = delete;
    const LineList& block() const { return lines; }
    LineList& block() { return lines; }

private:
    std::vector<std::string> texts;
    LineList lines;
};

// Levels built from the graphics datafile the asset maker writes, loaded once per suite, on a
// 960x480 playfield with the random numbers seeded anew for every test.
class DatafileTest : public ::testing::Test {
protected:
    explicit DatafileTest(unsigned int seed) : seed(seed) {}

    static void SetUpTestSuite()
    {
        initAngleTables();
        packfile_password(datafilePassword.c_str());
        graphicsDatafile = load_datafile("data/velnor.dat");
        packfile_password(nullptr);
    }
    static void TearDownTestSuite()
    {
        if (graphicsDatafile != nullptr) {
            unload_datafile(graphicsDatafile);
            graphicsDatafile = nullptr;
        }
    }
    void SetUp() override
    {
        ASSERT_NE(graphicsDatafile, nullptr) << "run the asset maker first";
        playfieldWidth = 960;
        playfieldHeight = 480;
        std::srand(seed);
    }

private:
    unsigned int seed;
};

// The same, with the game's spider-base table built once from that datafile.
class SpiderBaseTest : public DatafileTest {
protected:
    explicit SpiderBaseTest(unsigned int seed) : DatafileTest(seed) {}

    static void SetUpTestSuite()
    {
        DatafileTest::SetUpTestSuite();
        if (graphicsDatafile != nullptr) {
            spiderBases = new SpiderBaseTable(graphicsDatafile);
        }
    }
    static void TearDownTestSuite()
    {
        delete spiderBases;
        spiderBases = nullptr;
        DatafileTest::TearDownTestSuite();
    }

    static inline SpiderBaseTable* spiderBases = nullptr;
};

// How often line (any text) occurs in text, without overlaps.
inline std::size_t countOf(const std::string& text, const std::string& line)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos;
         at = text.find(line, at + line.size())) {
        ++count;
    }
    return count;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace levelTest

#endif
