#include "tools/pacing/PacingReport.h"

#include "core/app/LevelPak.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using levelTest::ScopedDirectory;
using levelTest::TempLevelDir;

// Enough builds for the marks to show; the full report runs 300 (tools/pacing).
const int BUILDS = 30;

class PacingReportTest : public levelTest::SpiderBaseTest {
protected:
    PacingReportTest() : SpiderBaseTest(1) {}

    static std::vector<std::string> gamePak()
    {
        std::vector<std::string> names;
        std::FILE* sink = std::tmpfile();
        readLevelPak("pak1.lev", names, sink != nullptr ? sink : stderr);
        if (sink != nullptr) {
            std::fclose(sink);
        }
        return names;
    }

    // One level of its own: a boss of the given life and what the extra text adds.
    void writeLevel(const std::string& extra, int bossLife)
    {
        dir.write("data/levels/test.lev",
                  "level {\nname = Test\nlength = 8000\nmeteor_on = -1\n}\n"
                  "hull {\nname = DART\npics = SHIP_DART\nexplode = NONE\n}\n"
                  "hull {\nname = BIG\npics = BOSS_CARRIER\nexplode = NONE\nlife = "
                      + std::to_string(bossLife)
                      + "\n}\n"
                        "boss {\nname = BOSS\nhull = BIG\nvalue = 1\n}\n"
                      + extra);
    }

    testobjects::TempConfig config;
    TempLevelDir dir;
};

// One level of the game's pak at every difficulty: the marks, and its bosses against the
// Blaster. One test per level, so the three run side by side.
class GamePakPacingTest : public PacingReportTest, public testing::WithParamInterface<int> {};

TEST_P(GamePakPacingTest, LongPlayMeetsTheMarksAtEveryDifficulty)
{
    const std::vector<std::string> levels = gamePak();
    ASSERT_EQ(3u, levels.size());
    const int index = GetParam();
    const std::string& level = levels[static_cast<std::size_t>(index)];
    const PacingMarks marks;
    for (int difficulty = 1; difficulty <= 5; ++difficulty) {
        SCOPED_TRACE(testing::Message() << level << " at difficulty " << difficulty);
        const LevelPacing pacing = measureLevel(level, difficulty, BUILDS, 1, spiderBases);
        for (const std::string& missed : missedMarks(pacing, marks)) {
            ADD_FAILURE() << missed;
        }
        // The last level's storms are over before its flagship comes.
        if (index == 2) {
            EXPECT_EQ(0.0, rocksAtBossShare(pacing));
        }
    }
    for (const std::string& missed :
         missedMarks(reckonBossFire(level, index, spiderBases), marks)) {
        ADD_FAILURE() << level << ": " << missed;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GamePakPacingTest, testing::Values(0, 1, 2));

TEST_F(PacingReportTest, LongPlayTheGamePakRisesFromLevelToLevel)
{
    const std::vector<std::string> levels = gamePak();
    ASSERT_EQ(3u, levels.size());
    for (int difficulty = 1; difficulty <= 5; ++difficulty) {
        double previousLife = 0.0;
        for (const std::string& level : levels) {
            SCOPED_TRACE(testing::Message() << level << " at difficulty " << difficulty);
            const double life =
                meanOver(measureLevel(level, difficulty, 8, 1, spiderBases), enemyLifePerMinute);
            EXPECT_GT(life, previousLife);
            previousLife = life;
        }
    }
    float previousBossLife = 0.0f;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const BossFire fire = reckonBossFire(levels[i], static_cast<int>(i), spiderBases);
        EXPECT_GT(fire.life, previousBossLife) << levels[i];
        previousBossLife = fire.life;
    }
}

TEST(PacingScreenTest, TheScreenShowsTheColumnsOfTheCameraAtTheStart)
{
    // The wide playfield hides a third of itself; the narrow one is all on screen.
    EXPECT_EQ(240, firstScreenColumn(960));
    EXPECT_EQ(110, firstScreenColumn(640));
}

TEST_F(PacingReportTest, ASparseLevelMissesTheMarks)
{
    // Three single darts in 8500 units: the first comes late and the playfield stays empty
    // for most of the run.
    writeLevel("enemy {\nname = LINE\nhull = DART\nvalue = 1\nnumber = 4\nmove = 14\n"
               "formation = 12\n}\n",
               100);
    ScopedDirectory inside(dir.path());
    ASSERT_TRUE(inside.entered());
    const LevelPacing pacing = measureLevel("test.lev", 2, 5, 1, spiderBases);
    ASSERT_EQ(5u, pacing.builds.size());
    for (const BuildPacing& build : pacing.builds) {
        EXPECT_GT(build.firstEnemy, 10 * PACING_TICKS_PER_SECOND);
        EXPECT_GT(build.longestGap(), 20 * PACING_TICKS_PER_SECOND);
        EXPECT_GT(build.bossArrival, build.firstEnemy);
        EXPECT_EQ(3, build.waves);
        EXPECT_EQ(3, build.ships);
        EXPECT_GT(build.emptyTicks, build.ticks / 2);
    }
    const std::vector<std::string> missed = missedMarks(pacing, PacingMarks());
    EXPECT_EQ(3u, missed.size()) << testing::PrintToString(missed);
    // Nothing to shoot for most of the run.
    EXPECT_EQ(1, std::count_if(missed.begin(), missed.end(), [](const std::string& line) {
                  return line.rfind("an enemy on the screen for only ", 0) == 0;
              }));
}

TEST_F(PacingReportTest, ADenseLevelMeetsTheMarksAndALevelWithoutBossDoesNot)
{
    // Single darts straight down, one wave every 100 units: never an empty stretch on a
    // playfield the screen shows whole.
    const std::string swarm =
        "enemy {\nname = SWARM\nhull = DART\nvalue = 1\nnumber = 200\nmove = 14\n"
        "formation = 12\n}\n";
    writeLevel(swarm, 100);
    {
        ScopedDirectory inside(dir.path());
        ASSERT_TRUE(inside.entered());
        const LevelPacing pacing = measureLevel("test.lev", 1, 5, 1, spiderBases);
        EXPECT_TRUE(missedMarks(pacing, PacingMarks()).empty());
        for (const BuildPacing& build : pacing.builds) {
            EXPECT_LT(build.longestGap(), 10 * PACING_TICKS_PER_SECOND);
            EXPECT_GE(build.bossArrival, 0);
        }
    }
    dir.write("data/levels/test.lev", "level {\nname = Test\nlength = 3000\nmeteor_on = -1\n}\n"
                                      "hull {\nname = DART\npics = SHIP_DART\nexplode = NONE\n}\n"
                                          + swarm);
    ScopedDirectory inside(dir.path());
    ASSERT_TRUE(inside.entered());
    const LevelPacing pacing = measureLevel("test.lev", 3, 2, 1, spiderBases);
    const std::vector<std::string> missed = missedMarks(pacing, PacingMarks());
    EXPECT_EQ(1, std::count(missed.begin(), missed.end(), "no boss in 2 builds"));
}

TEST_F(PacingReportTest, TheBossFightCountsTheBlastersShotsAgainstTheBossLife)
{
    // Five volleys a second; a small shot hits power / 11 + 2.8, a big one half as hard again.
    const struct {
        int power;
        float perSecond;
    } cases[] = {
        { 0, 5 * 2.8f },
        { 6, 5 * 2 * (6 / 11.0f + 2.8f) },
        { 20, 5 * (2 + 1.5f) * (20 / 11.0f + 2.8f) },
        { 40, 5 * (2 + 3 * 1.5f) * (40 / 11.0f + 2.8f) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        EXPECT_NEAR(c.perSecond, blasterDamagePerSecond(c.power), 0.01f);
    }

    writeLevel("", 1000);
    ScopedDirectory inside(dir.path());
    ASSERT_TRUE(inside.entered());
    const BossFire fire = reckonBossFire("test.lev", 0, spiderBases);
    EXPECT_EQ(1, fire.bosses);
    EXPECT_FLOAT_EQ(1000.0f, fire.life);
    EXPECT_NEAR(1000.0f / 14.0f, fire.seconds, 0.01f);
    EXPECT_EQ(1u, missedMarks(fire, PacingMarks()).size());
    // Two levels won: the Blaster has two upgrades.
    EXPECT_EQ(2, reckonBossFire("test.lev", 2, spiderBases).power);
}

} // namespace
