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
#include "tests/support/TestSystem.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace levelTest {

// Everything the action writes to standard output, through the file descriptor, so printf,
// puts and fputs are all caught.
template <typename Action>
std::string captureStdout(Action action)
{
    std::fflush(stdout);
    std::FILE* sink = std::tmpfile();
    if (sink == nullptr) {
        return "<tmpfile failed>";
    }
    const int out = fileno(stdout);
    const int saved = dup(out);
    dup2(fileno(sink), out);
    action();
    std::fflush(stdout);
    dup2(saved, out);
    close(saved);
    std::rewind(sink);
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, sink)) > 0;) {
        text.append(chunk, got);
    }
    std::fclose(sink);
#ifdef _WIN32
    // A child started again writes its lines as Windows text, ending in CR LF: read as lines.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
#endif
    return text;
}

// Runs in another working directory for as long as it lives.
// The hand-written level files of the level tests, from the project root.
const char* const FIXTURE_DIR = "tests/levels/fixtures";

class ScopedDirectory {
public:
    explicit ScopedDirectory(const std::string& dir)
    {
        previous = testSystem::workingFolder();
        ok = testSystem::enterFolder(dir);
    }
    ~ScopedDirectory()
    {
        if (!previous.empty()) {
            testSystem::enterFolder(previous);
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
        root = testSystem::makeScratchFolder("zarn_levels");
        if (!root.empty()) {
            testSystem::makeFolder(root + "/data");
            testSystem::makeFolder(root + "/data/levels");
        }
    }
    ~TempLevelDir()
    {
        if (!root.empty()) {
            testSystem::removeTree(root);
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
