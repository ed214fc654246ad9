/*
 * Checks the limits the level reader keeps while loading: a byte cap counted across includes, a
 * cap on include nesting, refusal of anything but regular files, cut paths, dropped long lines, a
 * bounded duplicate-name report and a warning for lone carriage returns. Each test writes files
 * into a TempLevelDir, enters it, builds a LevelFile inside captureStdout and compares the printed
 * load report, and sometimes the count of records kept.
 */
#include <gtest/gtest.h>

#include "levels/LevelFile.h"
#include "levels/LevelRecords.h"
#include "tests/levels/LevelTestSupport.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>

using levelTest::captureStdout;
using levelTest::ScopedDirectory;
using levelTest::TempLevelDir;

namespace {

// An enemy block naming hull h; tests either leave that hull undefined, so the enemy is reported
// and dropped, or define it. Names are upper-cased in reports, so e and h print as E and H.
const char* const ENEMY_BLOCK = "enemy {\nname = e\nhull = h\nvalue = 1\n}\n";

// Enters dir only for this call, loads name, stores how many enemies were kept and returns
// everything the load printed.
std::string readIn(const TempLevelDir& dir, const std::string& name, std::size_t* enemies)
{
    ScopedDirectory inside(dir.path());
    LevelFile* file = nullptr;
    // The file is built on the heap inside the capture so every load message is caught, yet it
    // outlives the lambda for the count.
    const std::string output = captureStdout([&]() { file = new LevelFile(name); });
    *enemies = file->enemies().size();
    delete file;
    return output;
}

TEST(LevelFileLimits, ReadingStopsAtTheCapIncludesCounted)
{
    TempLevelDir dir;
    ASSERT_FALSE(dir.path().empty());
    // Two names for one file of 60% of the cap: the second read runs into it, and nothing
    // after it is read, the including file's own enemy block included.
    std::string filler;
    // Each filler line is 6 bytes, so filler is the first multiple of 6 at or past 60% of the cap;
    // two reads of it come to at least 120% and must cross the cap.
    while (filler.size() < LevelFile::MAX_READ_BYTES * 6 / 10) {
        filler += "x = 1\n";
    }
    dir.write("part.lev", filler + ENEMY_BLOCK);
    // The second include is another spelling of the same file, and the report shows it read again,
    // which is what pushes the total over the cap.
    dir.write("data/levels/big.lev",
              "#INCLUDE \"part.lev\"\n#INCLUDE \"./part.lev\"\n" + std::string(ENEMY_BLOCK));

    std::size_t enemies = 0;
    const std::string output = readIn(dir, "big.lev", &enemies);
    // Only the first read of part.lev got as far as its enemy block, hence a single missing-hull
    // error; nothing after the cap, including big.lev's own block, is read.
    EXPECT_EQ("Loading data/levels/big.lev\n"
              "Including file part.lev\n"
              "Including file ./part.lev\n"
              "*ERROR* Too much to read, stopped in ./part.lev\n"
              "*ERROR* Could not find hull H for E\n"
              "*WARNING* No bosses given for data/levels/big.lev\n"
              "*WARNING* No enemies given for data/levels/big.lev\n"
              "Done loading data/levels/big.lev\n",
              output);
    // The one enemy block read names a hull no file defines, so it is dropped too.
    EXPECT_EQ(0u, enemies);
}

TEST(LevelFileLimits, IncludeNestingIsCapped)
{
    TempLevelDir chain;
    ASSERT_FALSE(chain.path().empty());
    std::string expected = "Loading data/levels/chain.lev\n";
    chain.write("data/levels/chain.lev", "#INCLUDE \"f1.lev\"\n");
    // Files are written three levels past the cap so the chain would go on if the cap did not stop
    // it; only depths up to the cap are reported as included.
    for (int depth = 1; depth <= LevelFile::MAX_INCLUDE_DEPTH + 3; depth++) {
        const std::string self = "f" + std::to_string(depth) + ".lev";
        chain.write(self, "#INCLUDE \"f" + std::to_string(depth + 1) + ".lev\"\n");
        if (depth <= LevelFile::MAX_INCLUDE_DEPTH) {
            expected += "Including file " + self + "\n";
        }
    }
    // The error names the first file one level too deep, e.g. f9 if the cap were 8, and no file
    // after it is read.
    expected += "*ERROR* Includes nested too deeply to read f"
                + std::to_string(LevelFile::MAX_INCLUDE_DEPTH + 1)
                + ".lev\n"
                  "*WARNING* No bosses given for data/levels/chain.lev\n"
                  "*WARNING* No enemies given for data/levels/chain.lev\n"
                  "Done loading data/levels/chain.lev\n";
    std::size_t enemies = 0;
    EXPECT_EQ(expected, readIn(chain, "chain.lev", &enemies));
}

// Linux only: a pipe and a device in the file system, which Windows has neither of.
#ifndef _WIN32
TEST(LevelFileLimits, OnlyRegularFilesAreOpened)
{
    TempLevelDir dir;
    ASSERT_FALSE(dir.path().empty());
    // A named pipe; "data" is a directory made by writing data/levels/odd.lev, and /dev/zero is a
    // device. Each is reported as not opened and the load goes on.
    ASSERT_EQ(0, mkfifo((dir.path() + "/pipe").c_str(), 0600));
    dir.write("data/levels/odd.lev",
              "#INCLUDE \"pipe\"\n#INCLUDE \"data\"\n#INCLUDE \"/dev/zero\"\n"
                  + std::string(ENEMY_BLOCK)
                  + "hull {\nname = h\n"
                    "pics = SHIP_DART\nexplode = NONE\n}\n");
    std::size_t enemies = 0;
    EXPECT_EQ("Loading data/levels/odd.lev\n"
              "Including file pipe\nCould not open pipe\n"
              "Including file data\nCould not open data\n"
              "Including file /dev/zero\nCould not open /dev/zero\n"
              "*WARNING* No bosses given for data/levels/odd.lev\n"
              "Done loading data/levels/odd.lev\n",
              readIn(dir, "odd.lev", &enemies));
    // The enemy finds hull h although it is defined after the enemy block in the same file.
    EXPECT_EQ(1u, enemies);
    // A name of "." makes the top path a directory: the report has no Done loading line, only the
    // two failure lines.
    EXPECT_EQ("Loading data/levels/.\nCould not open data/levels/.\n"
              "Error reading data/levels/.\n",
              readIn(dir, ".", &enemies));
}
#endif

TEST(LevelFileLimits, LongPathsAreCutAndLongLinesDroppedWhole)
{
    TempLevelDir dir;
    ASSERT_FALSE(dir.path().empty());
    // The tail of a long line would read as a header and a key if it were split.
    const std::string tail = "enemy{";
    // 4 + 1094 = 1098 characters, past the 1023 limit.
    const std::string longLine = "x = " + std::string(1100 - tail.size(), 'y');
    // The second long line ends in a brace that is dropped with it, so the next lone brace closes
    // the enemy block; the third long line opens a comment with no warning, so the enemy header
    // after it is never read.
    dir.write("data/levels/long.lev", longLine + "\n" + tail + "\n" + "name=a\nhull=h\nvalue=1\n"
                                          + longLine + "}\n}\n" + "/* " + longLine + "\n"
                                          + "enemy{\n" + "*/\n");
    std::size_t enemies = 0;
    EXPECT_EQ("Loading data/levels/long.lev\n"
              "*WARNING* Line longer than 1023 characters dropped in data/levels/long.lev\n"
              "*WARNING* Line longer than 1023 characters dropped in data/levels/long.lev\n"
              "*ERROR* Could not find hull H for A\n"
              "*WARNING* No bosses given for data/levels/long.lev\n"
              "*WARNING* No enemies given for data/levels/long.lev\n"
              "Done loading data/levels/long.lev\n",
              readIn(dir, "long.lev", &enemies));

    const std::string longName(400, 'n');
    // A 400-character name gives a path cut to its first 255 characters, the form every message
    // uses.
    const std::string cut = ("data/levels/" + longName).substr(0, 255);
    EXPECT_EQ("Loading " + cut + "\nCould not open " + cut + "\nError reading " + cut + "\n",
              readIn(dir, longName, &enemies));
}

// Each record of a name lists every other one; past ten records one closing line stands for
// the rest, so a file of thousands of one name prints no more than ten would.
TEST(LevelFileLimits, DuplicatesPastTenRecordsCloseWithOneLine)
{
    const std::string line = "*ERROR* Duplicate gun G\n";
    const struct {
        int records;
        int listed; // duplicate lines before the closing one
        bool closing;
    } cases[] = { { 2, 2, false }, { 10, 90, false }, { 11, 90, true }, { 5000, 90, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        TempLevelDir dir;
        ASSERT_FALSE(dir.path().empty());
        // A gun of another name, kept to show only the duplicated name is dropped.
        std::string text = "gun {\nname = solo\ntype = beam\n}\n";
        for (int i = 0; i < c.records; ++i) {
            text += "gun {\nname = g\ntype = beam\n}\n";
        }
        dir.write("data/levels/many.lev", text);
        ScopedDirectory inside(dir.path());
        std::size_t guns = 0;
        const std::string output = captureStdout([&]() {
            const LevelFile file("many.lev");
            guns = file.guns().size();
        });
        std::string expected = "Loading data/levels/many.lev\n";
        for (int i = 0; i < c.listed; ++i) {
            expected += line;
        }
        if (c.closing) {
            expected += "*ERROR* Duplicate gun G (" + std::to_string(c.records)
                        + " records of this name)\n";
        }
        expected += "*WARNING* No bosses given for data/levels/many.lev\n"
                    "*WARNING* No enemies given for data/levels/many.lev\n"
                    "Done loading data/levels/many.lev\n";
        EXPECT_EQ(expected, output);
        EXPECT_EQ(1u, guns); // every G is dropped, the one of its own name stays
    }
}

} // namespace

// Lines ended by a carriage return alone read as one line that never ends, as the reader's
// rule has it, and the file is named once, in an include too; a CR before a line feed is part
// of the line end and says nothing.
TEST(LevelFileLimits, CarriageReturnsAloneAreNamedOnce)
{
    const std::string level =
        std::string(ENEMY_BLOCK) + "hull {\nname = h\npics = SHIP_DART\nexplode = NONE\n}\n";
    // Rewrites level with each line feed replaced by end.
    auto endedBy = [&](const std::string& end) {
        std::string text;
        for (char c : level) {
            text += c == '\n' ? end : std::string(1, c);
        }
        return text;
    };
    const struct {
        const char* name;
        std::string text;
        bool named;
        std::size_t enemies;
    } cases[] = {
        { "CR alone", endedBy("\r"), true, 0 },
        { "CR LF", endedBy("\r\n"), false, 1 },
        { "LF", level, false, 1 },
        { "one stray CR", level + "x = 1\ry = 2\n", true, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempLevelDir dir;
        ASSERT_FALSE(dir.path().empty());
        dir.write("part.lev", c.text);
        dir.write("data/levels/top.lev", c.text);
        // inc.lev only includes part.lev, so any warning must name part.lev and not inc.lev.
        dir.write("data/levels/inc.lev", "#INCLUDE \"part.lev\"\n");
        std::size_t enemies = 0;
        const std::string top = readIn(dir, "top.lev", &enemies);
        EXPECT_EQ(c.named ? 1u : 0u,
                  levelTest::countOf(top,
                                     "*WARNING* Carriage returns without line feeds end no line in "
                                     "data/levels/top.lev\n"))
            << top;
        EXPECT_EQ(c.enemies, enemies);
        const std::string included = readIn(dir, "inc.lev", &enemies);
        EXPECT_EQ(c.named ? 1u : 0u,
                  levelTest::countOf(included,
                                     "*WARNING* Carriage returns without line feeds end no line "
                                     "in part.lev\n"))
            << included;
        // The phrase appears exactly once, so the warning is not given a second time under the
        // including file's name.
        EXPECT_EQ(c.named ? 1u : 0u, levelTest::countOf(included, "Carriage returns"));
    }
}
