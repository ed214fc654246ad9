#include <gtest/gtest.h>

#include "levels/LevelFile.h"
#include "tests/levels/LevelTestSupport.h"

#include <cstdlib>
#include <string>

using levelTest::ScopedDirectory;

namespace {

// Each fixture file is read with tests/levels/fixtures as the working directory, so its
// includes name files under inc/; the expected output sits in expected/NAME.out.
class LevelFileGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelFileGolden, PrintsExactlyTheExpectedLines)
{
    const std::string name = GetParam();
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

} // namespace
