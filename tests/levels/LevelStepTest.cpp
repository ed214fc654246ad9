/*
 * Drives a Level step by step against a small level written into a temporary folder. It covers
 * wave release times and entry points, trigger firing and meteor frequency, the making of meteors
 * and drops, the end-of-schedule count, and star movement. The fixture builds a Level with no
 * player and no spider bases, then calls step, which passes the test's own object and meteor lists
 * to update. Random numbers are reseeded with 5 for every test, and the test deletes every object
 * the level adds to those lists before it deletes the level.
 */
#include "levels/Level.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/MeteorObject.h"
#include "core/Move.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/PowerUps.h"
#include "core/SpawnGroup.h"
#include "levels/Character.h"
#include "levels/Trigger.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using levelTest::captureStdout;
using levelTest::ScopedDirectory;
using levelTest::TempLevelDir;

// Two enemy types, a boss, one meteor type and three meteor triggers: showers of -56 (no
// rocks) from the start, 1 (a rock every step) from position -200, none from -400.
const char* const STEP_LEVEL =
    "level {\nname = Steps\nlength = 3000\nmeteor_on = -1\nspider_on = 0\n}\n"
    "hull {\nname = DART\npics = SHIP_DART\nexplode = NONE\n}\n"
    "hull {\nname = ROCK\npics = METEOR_SMALL\nexplode = NONE\n}\n"
    "enemy {\nname = LINE\nhull = DART\nvalue = 1\nnumber = 4\nmove = 0\nformation = 1\n}\n"
    "enemy {\nname = COLUMN\nhull = DART\nvalue = 1\nnumber = 2\nmove = 0\nformation = 5\n}\n"
    "boss {\nname = BIG\nhull = DART\nvalue = 1\nnumber = 1\n}\n"
    "meteor {\nname = PEBBLE\nhull = ROCK\nvalue = 7\n}\n"
    "trigger {\nname = WILD\ntype = meteor_on\ny = 100\ndata = 200\n}\n"
    "trigger {\nname = RAIN\ntype = meteor_on\ny = 300\ndata = 1\n}\n"
    "trigger {\nname = DRY\ntype = meteor_off\ny = 500\ndata = 0\n}\n";

class LevelStepTest : public levelTest::DatafileTest {
protected:
    LevelStepTest() : DatafileTest(5) {}
    void TearDown() override
    {
        // Everything made from the level's wares goes before the level.
        clearObjects();
        level.reset();
    }

    // The file is written under the temporary root's data/levels, and that root is the working
    // directory only while the Level is built. Whatever the build prints is kept in output.
    void build(const std::string& text)
    {
        dir.write("data/levels/step.lev", text);
        ScopedDirectory inside(dir.path());
        ASSERT_TRUE(inside.entered());
        output = captureStdout([&]() { level.reset(new Level("step.lev", nullptr, nullptr)); });
    }
    // Frees every object in both lists and empties them, so TearDown and any loop that rebuilds
    // the level between cases start from empty lists.
    void clearObjects()
    {
        for (SpaceObject* object : objects) {
            delete object;
        }
        for (SpaceObject* meteor : meteors) {
            delete meteor;
        }
        objects.clear();
        meteors.clear();
    }
    void step() { level->update(objects, meteors); }

    // Makes a player at (480, 440) whose hull life and level index are the two inputs the drop
    // tests vary; the caller owns the returned player.
    std::unique_ptr<PlayerObject> makePlayer(float life, int levelIndex)
    {
        PlayerHull* hull = new PlayerHull(nullptr, 0, 100, 100, nullptr);
        hull->setLife(life);
        auto player = std::make_unique<PlayerObject>(480, 440, 2, hull);
        player->levelIndex = levelIndex;
        return player;
    }

    testobjects::TempConfig config;
    TempLevelDir dir;
    std::unique_ptr<Level> level;
    ObjectList objects;
    ObjectList meteors;
    std::string output;
};

// Step at which a wave at position p is released: the first k with -2k <= p + 1000.
int releaseStep(int p)
{
    // lead is how far p lies above -1000. Two rows pass per step, so the division rounds up. For
    // example, p = -1002 gives lead 2 and step 1, while p = -1003 gives lead 3 and (3 + 1) / 2 =
    // 2. A lead of 1 or less is clamped to step 1 by the max.
    const int lead = -(p + 1000);
    return std::max(1, (lead + 1) / 2);
}

TEST(LevelStepRelease, ReleaseStepOfAWave)
{
    EXPECT_EQ(1, releaseStep(-1002));
    EXPECT_EQ(2, releaseStep(-1004));
    EXPECT_EQ(2, releaseStep(-1003));
}

// Before any step, records where each wave member should end up and when it should appear. Its x
// is unchanged, its y is shifted by minus its wave's position and a further 1000, and its step is
// the one releaseStep gives for that position.
TEST_F(LevelStepTest, WavesAreReleasedAThousandEarlyAndEnterAThousandAbove)
{
    build(STEP_LEVEL);
    struct Expected {
        SpaceObject* member;
        int x;
        int y;
        int step;
    };
    std::vector<Expected> expected;
    for (SpawnGroup* wave : level->getWaves()) {
        for (SpaceObject* member : wave->members()) {
            expected.push_back({ member, member->getX(),
                                 member->getY() - wave->getPosition() - 1000,
                                 releaseStep(wave->getPosition()) });
        }
    }
    // The two enemy types and the boss of STEP_LEVEL give 23 members in all.
    ASSERT_EQ(4u * 3 + 2u * 5 + 1, expected.size());

    std::map<const SpaceObject*, int> releasedAt;
    // Capped at 5000 steps so that a level which never empties its waves fails instead of hanging.
    // emplace keeps the first step on which an object is seen, which is its release step.
    for (int k = 1; !level->getWaves().empty() && k < 5000; ++k) {
        step();
        for (const SpaceObject* object : objects) {
            releasedAt.emplace(object, k);
        }
    }
    EXPECT_TRUE(level->getWaves().empty());
    for (const Expected& e : expected) {
        ASSERT_EQ(1u, releasedAt.count(e.member));
        EXPECT_EQ(e.step, releasedAt[e.member]);
        EXPECT_EQ(e.x, e.member->getX());
        EXPECT_EQ(e.y, e.member->getY());
        EXPECT_LE(e.y, -1000); // every formation here lies at or above its anchor
    }
    // Released members keep their wave, which dies with its last member.
    EXPECT_NE(nullptr, expected.front().member->getGroup());
}

// Checks that each trigger leaves the level's list once -2k <= y + 100, and that the three meteor
// triggers switch the frequency at steps 100 and 200. For example, a trigger whose getY() is -300
// is still pending at step 99, where -198 > -200, and is gone at step 100.
TEST_F(LevelStepTest, TriggersFireAHundredBeforeTheirPlace)
{
    build(STEP_LEVEL);
    EXPECT_EQ(-1, level->getMeteorFrequency());
    std::vector<int> pending;
    for (const trigger* event : level->getTriggers()) {
        pending.push_back(event->getY());
    }
    int powerUps = 0;
    int healths = 0;
    for (int k = 1; k <= 2000; ++k) {
        step();
        const long stillPending =
            std::count_if(pending.begin(), pending.end(), [k](int y) { return -2 * k > y + 100; });
        ASSERT_EQ(stillPending, static_cast<long>(level->getTriggers().size())) << k;
        // Objects with no group are the power-ups and health kits of fired triggers; wave members
        // are skipped. Each one is checked once, then deleted and its slot set to null so it is
        // not counted again on a later step.
        for (SpaceObject*& object : objects) {
            if (object == nullptr || object->getGroup() != nullptr) {
                continue;
            }
            // Power-ups come in at row -100; health kits fall at 4.3.
            EXPECT_EQ(-100, object->getY());
            if (typeid(*object) == typeid(Health)) {
                EXPECT_FLOAT_EQ(4.3f, object->getDY());
                ++healths;
            } else {
                EXPECT_NE(nullptr, dynamic_cast<PowerUp*>(object));
                ++powerUps;
            }
            delete object;
            object = nullptr;
        }
        const int frequency = level->getMeteorFrequency();
        if (k < 100) {
            EXPECT_EQ(-56, frequency) << k; // 200 read as a signed byte
        } else if (k < 200) {
            EXPECT_EQ(1, frequency) << k;
        } else {
            EXPECT_EQ(0, frequency) << k;
        }
    }
    // Every trigger of the schedule (all but the file's three) made its power-up.
    EXPECT_EQ(static_cast<int>(pending.size()) - 3, powerUps + healths);
    // A rock on every step of the shower of 1, none before or after.
    EXPECT_EQ(100u, meteors.size());
    // Each rock is a MeteorObject of the PEBBLE type with bounty 7. It starts just above the top
    // of the 960-wide playfield, moving down at between 2.3 and 10.3.
    for (const SpaceObject* meteor : meteors) {
        EXPECT_EQ(typeid(MeteorObject), typeid(*meteor));
        EXPECT_EQ(7, static_cast<const MeteorObject*>(meteor)->getBounty());
        EXPECT_GE(meteor->getY(), -50);
        EXPECT_LE(meteor->getY(), -21);
        EXPECT_GE(meteor->getX(), 0);
        EXPECT_LT(meteor->getX(), 960);
        EXPECT_GE(meteor->getDY(), 2.3f);
        EXPECT_LT(meteor->getDY(), 10.3f);
        EXPECT_LT(std::abs(meteor->getDX()), 3.57f);
    }
}

// One case turns meteors on with no meteor type at all; the other has a meteor type whose hull
// names pictures absent from the datafile. Neither produces a rock over three steps. The first
// case is silent, and the second repeats its warning on every step.
TEST_F(LevelStepTest, MeteorsNeedATypeWithAHull)
{
    const struct {
        const char* meteorBlocks;
        const char* says;
    } cases[] = {
        { "", "" },
        { "hull {\nname = GHOST\npics = NO_SUCH_SET\nexplode = NONE\n}\n"
          "meteor {\nname = LOST\nhull = GHOST\nvalue = 1\n}\n",
          "*WARNING* Could not find hull GHOST\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        build(std::string("level {\nname = M\nlength = 3000\nmeteor_on = 1\n}\n") + c.meteorBlocks);
        EXPECT_EQ(1, level->getMeteorFrequency());
        std::string said;
        for (int k = 0; k < 3; ++k) {
            said += captureStdout([&]() { step(); });
        }
        EXPECT_TRUE(meteors.empty());
        EXPECT_EQ(std::string(c.says) + c.says + c.says, said);
        // Empties the lists before the next case builds a new level into level.
        clearObjects();
    }
}

// Calls the static makeMeteor directly with a Character type and a hull prototype. A null type
// prints one message, a prototype whose copy returns null prints another, and a null prototype
// prints nothing; all three return null. A good pair yields a meteor with the type's bounty, the
// speeds passed in and the prototype's life.
TEST_F(LevelStepTest, TheMeteorShowerReportsWhatCannotBe)
{
    // A prototype whose copy fails stands for a consistency fault.
    class NoCopyHull : public HullObject {
    public:
        NoCopyHull() : HullObject(nullptr, 1.0f, 1.0f, 5, false, nullptr, nullptr) {}
        HullObject* copy() const override { return nullptr; }
    };
    const Character type("PEBBLE", "ROCK", 7, 0, nullptr, nullptr, nullptr);
    const NoCopyHull broken;
    const HullObject real(nullptr, 3.0f, 1.0f, 5, false, nullptr, nullptr);
    SpaceObject* made = nullptr;
    EXPECT_EQ("Major Error at level, 1336\n",
              captureStdout([&]() { made = Level::makeMeteor(nullptr, &real, 1.0f, 3.0f); }));
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ("Major error at level: Line 1338\n",
              captureStdout([&]() { made = Level::makeMeteor(&type, &broken, 1.0f, 3.0f); }));
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ("", captureStdout([&]() { made = Level::makeMeteor(&type, nullptr, 1.0f, 3.0f); }));
    EXPECT_EQ(nullptr, made);

    std::unique_ptr<SpaceObject> meteor(Level::makeMeteor(&type, &real, 1.5f, 3.0f));
    ASSERT_NE(nullptr, meteor);
    EXPECT_EQ(7, static_cast<const MeteorObject*>(meteor.get())->getBounty());
    EXPECT_FLOAT_EQ(1.5f, meteor->getDX());
    EXPECT_FLOAT_EQ(3.0f, meteor->getDY());
    EXPECT_FLOAT_EQ(3.0f, meteor->getLife());
}

// While waves remain, scheduleDone stays false. Once they are gone, the grace counter starts at 0
// and each scheduleDone call counts one: the first 61 calls return false, the 62nd returns true,
// and later calls stay true.
TEST_F(LevelStepTest, TheEndTestWaitsForTheWavesThenSixtyOneSteps)
{
    build(STEP_LEVEL);
    int k = 0;
    while (!level->getWaves().empty()) {
        // Pending waves hold the level open, whatever the triggers do.
        ASSERT_FALSE(level->scheduleDone()) << k;
        step();
        ++k;
    }
    EXPECT_EQ(0, level->getGraceCounter());
    for (int i = 1; i <= 61; ++i) {
        EXPECT_FALSE(level->scheduleDone()) << i;
    }
    EXPECT_TRUE(level->scheduleDone());
    EXPECT_TRUE(level->scheduleDone());
}

// makeWeaponPowerUp decides from a single randomInt(100) draw: 98 and 99 give PowerUp_All, 91 to
// 97 give level 4, 76 to 90 give level 3, 66 to 75 give level 2, and 0 to 65 give level 1. The
// picture comes from the hull POWERALL or POWER1 to POWER4.
TEST_F(LevelStepTest, WeaponPowerUpLevelsFollowOneDrawOfAHundred)
{
    build(STEP_LEVEL);
    const struct {
        int r;
        int powerLevel; // 0: PowerUp_All
    } cases[] = { { 99, 0 }, { 98, 0 }, { 97, 4 }, { 91, 4 }, { 90, 3 },
                  { 76, 3 }, { 75, 2 }, { 66, 2 }, { 65, 1 }, { 0, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        // Finds the first seed whose first randomInt(100) equals r, then reseeds with it so the
        // level's first draw is exactly r.
        unsigned seed = 1;
        for (;; ++seed) {
            std::srand(seed);
            if (randomInt(100) == c.r) {
                break;
            }
        }
        std::srand(seed);
        std::unique_ptr<SpaceObject> item(level->makeWeaponPowerUp(120, -100));
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(120, item->getX());
        EXPECT_EQ(-100, item->getY());
        EXPECT_FLOAT_EQ(0.0f, item->getDX());
        EXPECT_GE(item->getDY(), 1.8f);
        EXPECT_LT(item->getDY(), 5.61f);
        if (c.powerLevel == 0) {
            EXPECT_EQ(typeid(PowerUp_All), typeid(*item));
            EXPECT_EQ(level->findHull("POWERALL")->getPicture(), item->getHull()->getPicture());
        } else {
            ASSERT_EQ(typeid(PowerUp), typeid(*item));
            EXPECT_EQ(c.powerLevel, static_cast<PowerUp*>(item.get())->getValue());
            const std::string ware = "POWER" + std::to_string(c.powerLevel);
            EXPECT_EQ(level->findHull(ware)->getPicture(), item->getHull()->getPicture());
        }
    }
}

// Makes 6000 drops per case. Money ranges from 10 to below 4000 with no player, and from 20 to 800
// at level index 0, tripled to 60 and 2400 at index 2. At life 30 the health share is
// (49/50)(18/19)/21, about 0.044; at 29.9 the divisor drops to 4, about 0.232. About one drop in
// 50 is a PowerUp_Weapon.
TEST_F(LevelStepTest, DropsByChanceAndMoneyByLevel)
{
    build(STEP_LEVEL);
    const struct {
        bool player;
        float life;
        int levelIndex;
        int low;
        int high;
        double healthShare;
    } cases[] = {
        { false, 0.0f, 0, 10, 4000, (49.0 / 50) * (18.0 / 19) / 21 },
        { true, 100.0f, 0, 20, 800, (49.0 / 50) * (18.0 / 19) / 21 },
        { true, 30.0f, 2, 60, 2400, (49.0 / 50) * (18.0 / 19) / 21 },
        { true, 29.9f, 2, 60, 2400, (49.0 / 50) * (18.0 / 19) / 4 },
    };
    const int draws = 6000;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << " " << c.life << " " << c.levelIndex);
        std::unique_ptr<PlayerObject> player;
        if (c.player) {
            player = makePlayer(c.life, c.levelIndex);
        }
        std::map<std::string, int> kinds;
        int lowest = c.high;
        int highest = 0;
        for (int i = 0; i < draws; ++i) {
            std::unique_ptr<SpaceObject> drop(level->makeDrop(300, -20, player.get()));
            ASSERT_NE(nullptr, drop);
            EXPECT_EQ(300, drop->getX());
            EXPECT_EQ(-20, drop->getY());
            ++kinds[typeid(*drop).name()];
            if (typeid(*drop) == typeid(Money)) {
                const int amount = static_cast<Money*>(drop.get())->getBounty();
                lowest = std::min(lowest, amount);
                highest = std::max(highest, amount);
                EXPECT_FLOAT_EQ(2.0f, drop->getDY());
            } else if (typeid(*drop) == typeid(PowerUp_Shields)) {
                const int amount = static_cast<PowerUp*>(drop.get())->getValue();
                EXPECT_GE(amount, 20);
                EXPECT_LE(amount, 29);
            }
        }
        EXPECT_GE(lowest, c.low);
        EXPECT_LT(highest, c.high);
        // Both extremes must fall within the outer twentieth of the range, so the draws really
        // reach both ends; for 20 to 800 that means below 59 and above 761.
        EXPECT_LT(lowest, c.low + (c.high - c.low) / 20);
        EXPECT_GT(highest, c.high - (c.high - c.low) / 20);
        const double health = kinds[typeid(Health).name()] / static_cast<double>(draws);
        // Allows the measured health share to stray 25% either way from the expected one.
        EXPECT_NEAR(c.healthShare, health, c.healthShare * 0.25);
        const double cloak = kinds[typeid(PowerUp_Weapon).name()] / static_cast<double>(draws);
        EXPECT_NEAR(1.0 / 50, cloak, 0.008);
        EXPECT_GT(kinds[typeid(Money).name()], draws / 2);
        EXPECT_GT(kinds[typeid(PowerUp_Shields).name()], 0);
        EXPECT_GT(kinds[typeid(PowerUp).name()], 0);
    }
}

// Triggers at and near the lowest int rows fire on the very first step: the meteor frequency goes
// from 5 to 1, the spider frequency becomes 3, and no meteor_on or spider_on trigger is left.
TEST_F(LevelStepTest, TriggersAtTheLowestRowsFireOnTheFirstStep)
{
    build("level {\nname = Deep\nlength = 3000\nmeteor_on = 5\nspider_on = 0\n}\n"
          "trigger {\nname = LOW\ntype = meteor_on\ny = -2147483648\ndata = 1\n}\n"
          "trigger {\nname = NEAR\ntype = spider_on\ny = -2147483600\ndata = 3\n}\n");
    step();
    EXPECT_EQ(1, level->getMeteorFrequency());
    EXPECT_EQ(3, level->getSpiderFrequency());
    for (const trigger* event : level->getTriggers()) {
        EXPECT_NE(TRIGGER_METEOR_ON, event->getKind());
        EXPECT_NE(TRIGGER_SPIDER_ON, event->getKind());
    }
}

TEST_F(LevelStepTest, CoinsOfAHugeLevelIndexStayPositive)
{
    build(STEP_LEVEL);
    // Uses INT_MAX - 1 as the level index, far past the indexes where money grows with the index;
    // every coin must still be worth more than 0.
    std::unique_ptr<PlayerObject> player = makePlayer(100.0f, INT_MAX - 1);
    int coins = 0;
    for (int i = 0; i < 2000; ++i) {
        std::unique_ptr<SpaceObject> drop(level->makeDrop(300, -20, player.get()));
        ASSERT_NE(nullptr, drop);
        if (typeid(*drop) == typeid(Money)) {
            ++coins;
            EXPECT_GT(static_cast<Money*>(drop.get())->getBounty(), 0);
        }
    }
    EXPECT_GT(coins, 0);
}

// graphicsDatafile is null only while the level is built and is restored afterwards, so the suite
// can still unload it. A level built this way has none of the hulls that power-ups and coins need:
// makeDrop and makeWeaponPowerUp return null, a warning names COIN, and 2000 steps add nothing to
// objects.
TEST_F(LevelStepTest, WithoutTheirWaresNoPowerUpsAreMade)
{
    DATAFILE* saved = graphicsDatafile;
    graphicsDatafile = nullptr;
    build(STEP_LEVEL);
    graphicsDatafile = saved;
    std::string said = captureStdout([&]() {
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(nullptr, level->makeDrop(10, 10, nullptr));
            EXPECT_EQ(nullptr, level->makeWeaponPowerUp(10, 10));
        }
        for (int k = 0; k < 2000; ++k) {
            step();
        }
    });
    EXPECT_NE(std::string::npos, said.find("*WARNING* Could not find hull COIN"));
    EXPECT_TRUE(objects.empty());
}

TEST_F(LevelStepTest, StarsFallByTheirSpeedAndRestartAtTheTop)
{
    build(STEP_LEVEL);
    // The canvas is 981 rows high so that stars drawn 500 rows down, at y + 500, stay on it.
    testobjects::BitmapPtr canvas = testobjects::makeCanvas(960, 981, 0);
    int restarts = 0;
    int drawn = 0;
    int exact = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Copied by value, because after refers to the level's own array, which drawStars updates.
        const std::array<LevelStar, Level::STAR_COUNT> before = level->getStars();
        clear_to_color(canvas.get(), 0);
        level->drawStars(canvas.get(), 123, 500);
        const std::array<LevelStar, Level::STAR_COUNT>& after = level->getStars();
        for (std::size_t i = 0; i < before.size(); ++i) {
            const LevelStar& was = before[i];
            const LevelStar& is = after[i];
            const int pixel = getpixel(canvas.get(), was.x, was.y + 500);
            EXPECT_NE(0, pixel);
            ++drawn;
            // Another star may have drawn over the same pixel.
            exact += pixel == makecol(was.grey, was.grey, was.grey) ? 1 : 0;
            // A star whose next y would pass row 480 restarts at row 0 with speed 2 to 6 and a
            // grey that falls as speed rises; at speed 5, for instance, grey is 110 to 149. Any
            // other star moves down by its speed and keeps its x.
            if (was.y + was.speed > 480) {
                ++restarts;
                EXPECT_EQ(0, is.y);
                EXPECT_GE(is.speed, 2);
                EXPECT_LE(is.speed, 6);
                EXPECT_GE(is.grey, 150 - 8 * is.speed);
                EXPECT_LT(is.grey, 190 - 8 * is.speed);
            } else {
                EXPECT_EQ(was.y + was.speed, is.y);
                EXPECT_EQ(was.x, is.x);
            }
        }
    }
    EXPECT_GT(restarts, 0);
    // Overlapping stars can cover each other's pixels, so only 97% of draws need the exact grey.
    EXPECT_GT(exact, drawn * 97 / 100);
}

} // namespace
