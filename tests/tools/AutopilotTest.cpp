#include "tools/autopilot/Pilot.h"
#include "tools/autopilot/PilotReport.h"

#include "core/EnemyGeneric.h"
#include "core/Globals.h"
#include "core/LevelRewards.h"
#include "core/Move.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/PowerUps.h"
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
    return Pilot::danger(ship, keys, Pilot::MAX_LOOKAHEAD, Pilot::MAX_LOOKAHEAD, threats, x, y);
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

// The pilot's limits, each alone, on a ship that a shot falls straight down at.
class PilotLimitsTest : public testing::Test {
protected:
    PilotLimitsTest()
    {
        BITMAP* frames[1] = { shipFrame.get() };
        player = std::make_unique<PlayerObject>(SHIP_X, SHIP_Y, 2,
                                                new PlayerHull(frames, 1, 100, 100, nullptr));
    }

    SpaceObject* thing(int x, int y, BITMAP* picture)
    {
        return new SpaceObject(
            x, y, 0, 0, new HullObject(picture, 1, 1, 5, false, nullptr, nullptr), nullptr, 1, 1);
    }

    // The first tick at which the pilot steers away from a shot that starts at startY and
    // falls `speed` rows a tick; -1 when it never does.
    int firstMove(const PilotLimits& limits, int startY, int speed)
    {
        Pilot pilot(limits, 7);
        std::unique_ptr<SpaceObject> shot(thing(SHIP_X, startY, shotPicture.get()));
        const ObjectList shots{ shot.get() };
        const ObjectList none;
        for (int tick = 0; tick < 60; ++tick) {
            pilot.look(*player, shots, none, none, 0);
            const Pilot::Keys keys = pilot.decide();
            if (keys.x != 0 || keys.y != 0) {
                return tick;
            }
            shot->setPosition(SHIP_X, shot->getY() + speed);
        }
        return -1;
    }

    // Home, where the pilot stays while nothing comes.
    static constexpr int SHIP_X = 480;
    static constexpr int SHIP_Y = 430;
    testobjects::TempConfig config;
    testobjects::PlayfieldSize field;
    testobjects::BitmapPtr shipFrame = testobjects::makeCanvas(60, 60, 1);
    testobjects::BitmapPtr shotPicture = testobjects::makeCanvas(6, 6, 1);
    testobjects::BitmapPtr shipPicture = testobjects::makeCanvas(32, 32, 1);
    std::unique_ptr<PlayerObject> player;
};

TEST_F(PilotLimitsTest, EachLimitDelaysTheDodgeByWhatItCosts)
{
    PilotLimits late = expertLimits();
    late.reactionTicks = 6;
    PilotLimits shortSighted = expertLimits();
    shortSighted.lookahead = 10;
    PilotLimits windowOnly = expertLimits();
    windowOnly.windowOnly = true;
    const struct {
        const char* what;
        PilotLimits limits;
        int startY;
        int speed;
        int expected;
    } cases[] = {
        // Its speed is known from the second look on.
        { "a shot appearing close", expertLimits(), 300, 10, 1 },
        { "the same, six ticks late", late, 300, 10, 7 },
        // A shot flying on as it did is seen in time whenever it was seen.
        { "a shot from afar, six ticks late", late, 20, 10, 25 },
        { "a shot from afar", expertLimits(), 20, 10, 25 },
        { "the same, four ticks less ahead", shortSighted, 20, 10, 29 },
        { "the same, the window only", windowOnly, 20, 10, 25 },
        { "a fast shot from above the window", expertLimits(), -100, 40, 1 },
        // In the window from its fourth look, its speed known at the fifth.
        { "the same, the window only", windowOnly, -100, 40, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, firstMove(c.limits, c.startY, c.speed));
    }
    // A new player's misjudged positions are the seed's: the same seed, the same run.
    EXPECT_EQ(firstMove(newPlayerLimits(), 20, 10), firstMove(newPlayerLimits(), 20, 10));
    // A new player has every limit at once: late to a shot that appears close, and short of
    // sight for one from afar.
    EXPECT_GE(firstMove(newPlayerLimits(), 300, 10), 7);
    EXPECT_GE(firstMove(newPlayerLimits(), 20, 10), 28);
}

TEST_F(PilotLimitsTest, KeysChangeNoMoreOftenThanTheLimitAllows)
{
    // Shots from both sides in turn make the pilot steer one way, then the other.
    for (int keyTicks : { 1, 3 }) {
        SCOPED_TRACE(keyTicks);
        PilotLimits limits = expertLimits();
        limits.keyTicks = keyTicks;
        Pilot pilot(limits, 1);
        std::vector<std::unique_ptr<SpaceObject>> owned;
        ObjectList shots;
        for (int i = 0; i < 12; ++i) {
            owned.emplace_back(
                thing(SHIP_X + (i % 2 == 0 ? -14 : 14), 200 - 25 * i, shotPicture.get()));
            shots.push_back(owned.back().get());
        }
        const ObjectList none;
        int lastChange = -100;
        int shortest = 100;
        int changes = 0;
        Pilot::Keys held;
        for (int tick = 0; tick < 60; ++tick) {
            pilot.look(*player, shots, none, none, 0);
            const Pilot::Keys keys = pilot.decide();
            if (keys.x != held.x || keys.y != held.y) {
                shortest = std::min(shortest, tick - lastChange);
                lastChange = tick;
                ++changes;
                held = keys;
            }
            // The ship stays where it is: what changes is the threats.
            for (SpaceObject* shot : shots) {
                shot->setPosition(shot->getX(), shot->getY() + 8);
            }
        }
        EXPECT_GT(changes, 2);
        EXPECT_GE(shortest, keyTicks);
        if (keyTicks == 1) {
            EXPECT_LT(shortest, 3) << "the scene must call for quick changes";
        }
    }
}

// Outside the window only the radar tells where something is: a dot for each ship and
// power-up that it draws, none for a shot, a rock or the scenery; ships close together make
// one dot.
TEST_F(PilotLimitsTest, OutsideTheWindowTheRadarShowsDotsOfShipsAndPowerUps)
{
    enum What { SHIP, SCENERY, POWER_UP, SHOT };
    struct Placed {
        What what;
        int x;
        int y;
    };
    const auto make = [&](const Placed& p) -> SpaceObject* {
        switch (p.what) {
        case SHIP:
        case SCENERY:
            return new EnemyGeneric(
                p.x, p.y,
                new HullObject(shipPicture.get(), 10, 1, 5, p.what == SCENERY, nullptr, nullptr),
                nullptr, new Move(0, 0), nullptr);
        case POWER_UP:
            return new Health(p.x, p.y, testobjects::plainHull(1), new Move(0, 0));
        default:
            return thing(p.x, p.y, shotPicture.get());
        }
    };
    // The view is columns 0 to 639; x and y 0 where the dot's place is not checked.
    const struct {
        const char* what;
        std::vector<Placed> objects;
        int ships;
        int powerUps;
        float x;
        float y;
    } cases[] = {
        { "a ship right of the window", { { SHIP, 800, 240 } }, 1, 0, 800, 240 },
        { "a ship in the window", { { SHIP, 300, 240 } }, 0, 0, 0, 0 },
        { "scenery", { { SCENERY, 800, 240 } }, 0, 0, 0, 0 },
        { "two ships side by side", { { SHIP, 800, 100 }, { SHIP, 804, 100 } }, 1, 0, 802, 100 },
        { "two ships apart", { { SHIP, 800, 100 }, { SHIP, 900, 400 } }, 2, 0, 0, 0 },
        { "a power-up", { { POWER_UP, 850, 300 } }, 0, 1, 850, 300 },
        { "a shot", { { SHOT, 800, 240 } }, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<SpaceObject>> owned;
        ObjectList objects;
        for (const Placed& placed : c.objects) {
            owned.emplace_back(make(placed));
            objects.push_back(owned.back().get());
        }
        Pilot pilot(newPlayerLimits(), 1);
        const ObjectList none;
        pilot.look(*player, none, objects, none, 0);
        int ships = 0;
        int powerUps = 0;
        for (const Pilot::Dot& dot : pilot.radarDots()) {
            (dot.powerUp ? powerUps : ships)++;
            if (c.x > 0) {
                // A radar pixel is 9.6 by 6 playfield pixels.
                EXPECT_NEAR(c.x, dot.x, 10.0f);
                EXPECT_NEAR(c.y, dot.y, 6.0f);
            }
        }
        EXPECT_EQ(c.ships, ships);
        EXPECT_EQ(c.powerUps, powerUps);
    }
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
    f.bossFightTicks = bossSeconds < 0 ? 0 : bossSeconds * PILOT_TICKS_PER_SECOND;
    f.bossInViewTicks = f.bossFightTicks * 3 / 4;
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

// The boss in the window for that share of every fight.
LevelRuns bossInView(LevelRuns runs, int percent)
{
    for (PilotFlight& f : runs.flights) {
        f.bossInViewTicks = f.bossFightTicks * percent / 100;
    }
    return runs;
}

// Ships that the pilot left alive hold the first `count` won runs open `seconds` after the
// boss wave's death, though the tally comes soon after the last kill.
LevelRuns heldOpen(LevelRuns runs, int count, int seconds)
{
    for (PilotFlight& f : runs.flights) {
        if (f.survived && count-- > 0) {
            f.lastKill = f.bossDown + seconds * PILOT_TICKS_PER_SECOND;
            f.tally = f.lastKill + 50;
        }
    }
    return runs;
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
        { "level 2 lost too often", 1, 2, runsOf(1, 2, 4, 6),
          "level 2 at difficulty 2: survived 40%, not 50%" },
        { "level 3 lost too often", 2, 2, runsOf(2, 2, 2, 8),
          "level 3 at difficulty 2: survived 20%, not 30%" },
        { "a harder difficulty survived more", 1, 3, runsOf(1, 3, 2, 8),
          "level 2 at difficulty 3: the next difficulty is survived more often" },
        { "a slow boss", 0, 2, runsOf(0, 2, 9, 1, 90000, 50),
          "level 1 at difficulty 2: the boss fight takes 50 s (median), 50 s (worst), not 45 "
          "and 90" },
        { "waves after the boss", 1, 4, runsOf(1, 4, 8, 0, 90000, 30, 1),
          "level 2 at difficulty 4: no wave after the boss in only 88% of builds" },
        { "the boss out of the window", 1, 2, bossInView(runsOf(1, 2, 8, 2), 50),
          "level 2 at difficulty 2: the boss in the window for only 50% of its fight" },
        // Counted over the level's won runs at every difficulty: 10 + 9 + 9 + 8 + 8 of them.
        { "a level held open after the boss", 0, 3, heldOpen(runsOf(0, 3, 9, 1), 3, 20),
          "level 1: the tally within 10 s of the boss wave's death in only 93% of won runs" },
        { "too little money", 0, 2, runsOf(0, 2, 9, 1, 30000),
          "level 1 at difficulty 2: 30000 credits at the end, the shield upgrade costs 34000" },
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
    const PilotFlight f =
        flyWithPilot("test.lev", 2, 1, start, data->spiderBases(), expertLimits());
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

// The game's pak played by the pilot with a new player's limits, the player carried from level
// to level, meets every mark over the tool's own 40 runs: the seeds make every run the same on
// every machine, and processes side by side keep the test short.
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
    options.jobs = 8;
    const std::vector<LevelRuns> levels = playLevels(options, data->spiderBases());
    ASSERT_EQ(15u, levels.size());
    for (const LevelRuns& runs : levels) {
        EXPECT_EQ(static_cast<std::size_t>(options.runs), runs.flights.size())
            << runs.level << " at " << runs.difficulty;
    }
    for (const std::string& missed : missedMarks(levels, PilotMarks())) {
        ADD_FAILURE() << missed;
    }
    // A harder setting is harder from the first level on, whatever the noise between two
    // neighbouring settings.
    ASSERT_EQ(1, levels.front().difficulty);
    ASSERT_EQ(PILOT_DIFFICULTIES, levels[PILOT_DIFFICULTIES - 1].difficulty);
    const RunSummary easiest = summarize(levels.front(), PilotMarks());
    const RunSummary hardest = summarize(levels[PILOT_DIFFICULTIES - 1], PilotMarks());
    EXPECT_LT(hardest.survived, easiest.survived) << "level 1 at the hardest and easiest setting";
}

} // namespace
