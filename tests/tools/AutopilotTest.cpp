#include "tools/autopilot/Pilot.h"
#include "tools/autopilot/PilotReport.h"

#include "core/EnemyGeneric.h"
#include "core/Globals.h"
#include "core/LevelRewards.h"
#include "core/PlayerObject.h"
#include "core/app/LevelPak.h"
#include "frontend/BuyMenu.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/support/HardestLevel.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using levelTest::ScopedDirectory;
using levelTest::TempLevelDir;

Pilot::Body body(float x, float y, float vx, float vy, float half)
{
    Pilot::Body b;
    b.x = x;
    b.y = y;
    b.vx = vx;
    b.vy = vy;
    b.halfW = half;
    b.halfH = half;
    return b;
}

float dangerOf(const Pilot::Body& ship, Pilot::Keys keys, const std::vector<Pilot::Body>& threats)
{
    float x = 0.0f;
    float y = 0.0f;
    return Pilot::danger(ship, keys, Pilot::LOOKAHEAD, threats, x, y);
}

TEST(PilotDangerTest, AShotMeetsTheShipOnlyOnTheWayItIsSteered)
{
    const int width = playfieldWidth;
    playfieldWidth = 960;
    const Pilot::Body ship = body(480, 440, 0, 0, 10);
    const Pilot::Keys stay{ 0, 0 };
    const Pilot::Keys left{ -1, 0 };
    const Pilot::Keys right{ 1, 0 };
    const struct {
        const char* what;
        Pilot::Body threat;
        bool hitsStaying;
        bool hitsLeft;
        bool hitsRight;
    } cases[] = {
        { "a shot falling straight at it", body(480, 300, 0, 12, 3), true, false, false },
        { "a shot falling just left of it", body(465, 380, 0, 12, 3), false, true, false },
        { "a ship sweeping in from the right", body(700, 440, -30, 0, 12), true, true, true },
        { "a rock far above", body(480, 0, 0, 3, 20), false, false, false },
        { "a shot flying away", body(480, 400, 0, -12, 3), false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.hitsStaying, dangerOf(ship, stay, { c.threat }) > 0.0f);
        EXPECT_EQ(c.hitsLeft, dangerOf(ship, left, { c.threat }) > 0.0f);
        EXPECT_EQ(c.hitsRight, dangerOf(ship, right, { c.threat }) > 0.0f);
    }
    // What meets the ship sooner weighs more.
    EXPECT_GT(dangerOf(ship, stay, { body(480, 400, 0, 12, 3) }),
              dangerOf(ship, stay, { body(480, 300, 0, 12, 3) }));
    playfieldWidth = width;
}

PilotFlight flight(bool survived, int ticks, int money, int bossSeconds, bool waveAfter = false)
{
    PilotFlight f;
    f.survived = survived;
    f.ticks = ticks;
    f.money = money;
    f.released = 10;
    f.killed = survived ? 5 : 2;
    f.bossArrival = 1000;
    f.bossDown = bossSeconds < 0 ? -1 : 1000 + bossSeconds * PILOT_TICKS_PER_SECOND;
    f.waveAfterBoss = waveAfter;
    f.lastKill = f.bossDown;
    f.tally = f.bossDown + 50;
    return f;
}

LevelRuns runsOf(int levelIndex, int difficulty, int survivors, int deaths, int money = 90000,
                 int bossSeconds = 30, int wavesAfter = 0)
{
    LevelRuns runs;
    runs.level = "level" + std::to_string(levelIndex + 1);
    runs.levelIndex = levelIndex;
    runs.difficulty = difficulty;
    for (int i = 0; i < survivors; ++i) {
        runs.flights.push_back(flight(true, 5000, money, bossSeconds, i < wavesAfter));
    }
    for (int i = 0; i < deaths; ++i) {
        runs.flights.push_back(flight(false, 2000, 0, -1));
    }
    return runs;
}

// A pak of three levels whose survival falls from level to level and from difficulty to
// difficulty, with every other mark met.
std::vector<LevelRuns> goodPak()
{
    std::vector<LevelRuns> pak;
    for (int level = 0; level < 3; ++level) {
        for (int d = 1; d <= 5; ++d) {
            pak.push_back(runsOf(level, d, 10 - level - d / 2, level + d / 2));
        }
    }
    return pak;
}

LevelRuns& entry(std::vector<LevelRuns>& pak, int levelIndex, int difficulty)
{
    return pak[static_cast<std::size_t>(levelIndex * 5 + difficulty - 1)];
}

TEST(PilotMarksTest, EachMarkIsMissedByTheRunsThatMissIt)
{
    EXPECT_TRUE(missedMarks(goodPak(), PilotMarks()).empty());
    // A harder difficulty survived a little more often is the runs' chance.
    std::vector<LevelRuns> noisy = goodPak();
    entry(noisy, 1, 3) = runsOf(1, 3, 6, 4);
    EXPECT_TRUE(missedMarks(noisy, PilotMarks()).empty());
    const struct {
        const char* what;
        int level;
        int difficulty;
        LevelRuns runs;
        const char* missed;
    } cases[] = {
        { "level 1 lost too often", 0, 1, runsOf(0, 1, 8, 2),
          "level 1 at difficulty 1: survived 80%, not 90%" },
        { "level 3 lost too often", 2, 2, runsOf(2, 2, 2, 8),
          "level 3 at difficulty 2: survived 20%, not 30%" },
        { "a harder difficulty survived more", 1, 3, runsOf(1, 3, 2, 8),
          "level 2 at difficulty 3: the next difficulty is survived more often" },
        { "a slow boss", 0, 2, runsOf(0, 2, 9, 1, 90000, 50),
          "level 1 at difficulty 2: the boss fight takes 50 s (median), 50 s (worst), not 45 "
          "and 90" },
        { "waves after the boss", 1, 4, runsOf(1, 4, 8, 0, 90000, 30, 1),
          "level 2 at difficulty 4: no wave after the boss in only 88% of builds" },
        { "too little money", 1, 2, runsOf(1, 2, 8, 2, 30000),
          "level 2 at difficulty 2: 30000 credits at the end, the shield upgrade costs 34000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LevelRuns> pak = goodPak();
        entry(pak, c.level, c.difficulty) = c.runs;
        const std::vector<std::string> missed = missedMarks(pak, PilotMarks());
        EXPECT_EQ(1, std::count(missed.begin(), missed.end(), std::string(c.missed)))
            << testing::PrintToString(missed);
    }
}

TEST(PilotMarksTest, TheNextLevelStartsWithTheWinnersMoneyLessTheShieldsItBuys)
{
    LevelRuns runs = runsOf(0, 2, 3, 2, 0);
    const int money[] = { 60000, 80000, 200000 };
    for (std::size_t i = 0; i < 3; ++i) {
        runs.flights[i].money = money[i];
        runs.flights[i].blasterPower = static_cast<int>(i) + 4;
    }
    runs.start.rechargeLevel = 1;
    const PilotStart next = nextStart(runs);
    const int cost = BuyMenu::shieldCost(2);
    EXPECT_EQ(80000 - 2 * cost, next.money);
    EXPECT_EQ(3, next.rechargeLevel);
    EXPECT_EQ(5, next.blasterPower);
}

// The pilot in the game's own world, on levels of its own.
class AutopilotLevelTest : public testing::Test {
protected:
    static void SetUpTestSuite() { data = new hardestLevel::GameData(); }
    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
    }

    static hardestLevel::GameData* data;
    testobjects::TempConfig config;
    TempLevelDir dir;
};

hardestLevel::GameData* AutopilotLevelTest::data = nullptr;

TEST_F(AutopilotLevelTest, ShootsDownALoneBossAndIsPaidForIt)
{
    ASSERT_TRUE(data->isLoaded());
    dir.write("data/levels/test.lev",
              "level {\nname = Test\nlength = 1000\nmeteor_on = -1\n}\n"
              "hull {\nname = BIG\npics = BOSS_CARRIER\nexplode = NONE\nlife = 300\n}\n"
              "boss {\nname = BOSS\nhull = BIG\nvalue = 700\n}\n");
    ScopedDirectory inside(dir.path());
    ASSERT_TRUE(inside.entered());
    PilotStart start;
    start.money = 1000;
    const PilotFlight f = flyWithPilot("test.lev", 2, 1, start, data->spiderBases());
    EXPECT_TRUE(f.survived);
    EXPECT_FALSE(f.timedOut);
    EXPECT_EQ(1, f.released);
    EXPECT_EQ(1, f.killed);
    EXPECT_EQ(1, f.kills);
    EXPECT_GE(f.bossArrival, 0);
    EXPECT_GT(f.bossDown, f.bossArrival);
    EXPECT_FALSE(f.waveAfterBoss);
    EXPECT_GE(f.lastKill, f.bossArrival);
    EXPECT_GE(f.tally, f.lastKill);
    // Coins the boss may drop come on top; so do the level's weapon power-ups.
    EXPECT_GE(f.money, 1000 + EnemyGeneric::BOUNTY + levelBonus(1, 2));
    EXPECT_GE(f.blasterPower, 1);
}

// The game's pak played by the pilot, the player carried from level to level, meets every
// mark. Fewer runs than the tool's 40, to keep the test short.
TEST_F(AutopilotLevelTest, LongPlayTheGamePakMeetsTheMarks)
{
    ASSERT_TRUE(data->isLoaded());
    PilotOptions options;
    std::FILE* sink = std::tmpfile();
    readLevelPak("pak1.lev", options.levels, sink != nullptr ? sink : stderr);
    if (sink != nullptr) {
        std::fclose(sink);
    }
    ASSERT_EQ(3u, options.levels.size());
    options.runs = 4;
    options.jobs = 1;
    const std::vector<LevelRuns> levels = playLevels(options, data->spiderBases());
    ASSERT_EQ(15u, levels.size());
    for (const LevelRuns& runs : levels) {
        EXPECT_EQ(4u, runs.flights.size()) << runs.level << " at " << runs.difficulty;
    }
    // Four runs cannot tell 95% from 100%: one slow tally or one late wave in four is
    // within their noise, two are not. The tool's 40 runs hold the real marks.
    PilotMarks marks;
    marks.bossLastShare = 0.75;
    for (const std::string& missed : missedMarks(levels, marks)) {
        ADD_FAILURE() << missed;
    }
}

} // namespace
