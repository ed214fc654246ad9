#include <gtest/gtest.h>

#include "levels/GunDef.h"
#include "levels/HullDef.h"
#include "levels/LevelFile.h"
#include "levels/LevelRecords.h"
#include "tests/levels/LevelTestSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

using levelTest::captureStdout;
using levelTest::ScopedDirectory;
using levelTest::TempLevelDir;

namespace {

// Each fixture file is read with tests/levels/fixtures as the working directory, so its
// includes name files under inc/; the expected output sits in expected/NAME.out.
class LevelFileGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelFileGolden, PrintsExactlyTheExpectedLines)
{
    const std::string name = GetParam();
#ifdef _WIN32
    // Its golden lines include a name that differs from a file's by its letter case alone:
    // Linux's file names tell them apart, Windows' do not.
    if (name == "includes.lev") {
        GTEST_SKIP() << "letter case of file names";
    }
#endif
    ScopedDirectory fixtures(levelTest::FIXTURE_DIR);
    ASSERT_TRUE(fixtures.entered()) << "run from the project root";

    const std::string output = levelTest::captureStdout([&name]() { LevelFile file(name); });
    const std::string expectedName = name.empty() ? "empty-name" : name.substr(0, name.find('.'));
    const std::string expected = levelTest::readFile("expected/" + expectedName + ".out");
    ASSERT_FALSE(expected.empty()) << "no expected/" << expectedName << ".out";
    EXPECT_EQ(expected, output);

    if (std::getenv("ZARN_WRITE_GOLDEN") != nullptr) {
        std::FILE* out = std::fopen(("expected/" + expectedName + ".got").c_str(), "wb");
        if (out != nullptr) {
            std::fputs(output.c_str(), out);
            std::fclose(out);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LevelFixtures, LevelFileGolden,
                         ::testing::Values("reading.lev", "includes.lev", "hulls.lev", "guns.lev",
                                           "ships.lev", "triggers.lev", "crosscheck.lev",
                                           "deep.lev", "absent.lev", ""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string label = info.param;
                             if (label.empty()) {
                                 return std::string("EmptyName");
                             }
                             return label.substr(0, label.find('.'));
                         });

// Every record the reader keeps of a file, as its print functions show it.
std::string printedRecords(const LevelFile& file)
{
    return captureStdout([&file]() {
        for (const HullDef* hull : file.hulls()) {
            hull->print("");
        }
        for (const GunDef* gun : file.guns()) {
            gun->print();
        }
        for (const LevelDef* level : file.levels()) {
            level->print();
        }
        for (const auto* list : { &file.enemies(), &file.bosses(), &file.spiders() }) {
            for (const EnemyDef* enemy : *list) {
                enemy->print();
            }
        }
        for (const MeteorDef* meteor : file.meteors()) {
            meteor->print();
        }
        for (const TriggerDef* trigger : file.triggers()) {
            trigger->print();
        }
    });
}

// The kept lines are all a level is read from: a file of them alone, its includes already in
// it, reads as the same records. Tools write levels of their own from them.
class LevelFileKeptLines : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelFileKeptLines, ReadAsTheSameRecords)
{
    const std::string name = GetParam();
    std::vector<std::string> kept;
    std::string original;
    {
        ScopedDirectory fixtures(levelTest::FIXTURE_DIR);
        ASSERT_TRUE(fixtures.entered()) << "run from the project root";
        captureStdout([&]() { kept = LevelFile::readKeptLines(name); });
        std::string read;
        captureStdout([&]() {
            LevelFile file(name);
            read = printedRecords(file);
        });
        original = read;
    }
    ASSERT_FALSE(kept.empty());
    std::string text;
    for (const std::string& line : kept) {
        text += line + "\n";
    }
    TempLevelDir copy;
    copy.write("data/levels/" + name, text);
    ScopedDirectory into(copy.path());
    ASSERT_TRUE(into.entered());
    std::string reread;
    const std::string said = captureStdout([&]() {
        LevelFile file(name);
        reread = printedRecords(file);
    });
    EXPECT_EQ(said.find("Including"), std::string::npos) << said;
    EXPECT_EQ(reread, original);
}

INSTANTIATE_TEST_SUITE_P(LevelFixtures, LevelFileKeptLines,
                         ::testing::Values("reading.lev", "includes.lev", "hulls.lev", "guns.lev",
                                           "ships.lev", "triggers.lev", "crosscheck.lev",
                                           "deep.lev"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string label = info.param;
                             return label.substr(0, label.find('.'));
                         });

TEST(LevelFileKeptLines, AreNormalisedWithoutCommentsOrCutLines)
{
    ScopedDirectory fixtures(levelTest::FIXTURE_DIR);
    ASSERT_TRUE(fixtures.entered()) << "run from the project root";
    std::vector<std::string> kept;
    captureStdout([&]() { kept = LevelFile::readKeptLines("reading.lev"); });
    // Both kinds of comment go, the line over 1023 characters and the last one, which has no
    // line end; letters are upper-cased and blanks dropped outside quotes.
    const std::vector<std::string> expected = {
        "HULL{",
        "NAME=\"Rock\"",
        "PICS=METEOR_SMALL",
        "EXPLODE=EXPLODE_SMALL",
        "}",
        "ENEMY{",
        "NAME=\"Plain\"",
        "HULL=ROCK",
        "VALUE=5",
        "}",
        "ENEMY{",
        "NAME=LONG",
        "HULL=\"Rock\"",
        "VALUE=1",
        "}",
        "BOSS{",
        "NAME=LAST",
        "HULL=\"Rock\"",
    };
    EXPECT_EQ(kept, expected);
    captureStdout([&]() { kept = LevelFile::readKeptLines("absent.lev"); });
    EXPECT_TRUE(kept.empty());
}

} // namespace
