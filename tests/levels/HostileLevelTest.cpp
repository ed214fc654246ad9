// Level files written to stop the game: shots that breed shots, schedules of millions of
// ships, guns of thousands of fire points, a negative length, aimed shots that never move.
// Each is refused or cut down at a limit with one line that names it, and the rest of the
// level is still built. The reader's report (the -t mode) carries the same line where the
// reader can see the fault.

#include "levels/Level.h"

#include "core/GameWorld.h"
#include "core/HullObject.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpawnGroup.h"
#include "levels/HullWare.h"
#include "levels/LevelBounds.h"
#include "levels/LevelFile.h"
#include "levels/Trigger.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/support/DrawingHost.h"
#include "weapons/enemy/GunEnemy.h"
#include "weapons/enemy/Target.h"
#include "weapons/WeaponObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using levelTest::captureStdout;
using levelTest::ScopedDirectory;

const std::string SHIP_AND_LEVEL = "level {\nname = Huge\nlength = 20000\n}\n"
                                   "hull {\nname = SHIP\npics = SHIP_DART\nexplode = NONE\n}\n";

std::string enemyTypes(const char* kind, int types, int number)
{
    std::string text;
    for (int i = 0; i < types; ++i) {
        text += std::string(kind) + " {\nname = T" + std::to_string(i)
                + "\nhull = SHIP\nvalue = 1\nnumber = " + std::to_string(number)
                + "\nmove = 0\nformation = 3\n}\n";
    }
    return text;
}

// One gun of `locations` blocks of `angles` angles each.
std::string manyAngles(int locations, int angles)
{
    std::string text = "level {\nname = Fan\nlength = 1000\n}\n"
                       "hull {\nname = PELLET\npics = SHOT_PELLET\nexplode = NONE\n}\n"
                       "gun {\nname = FAN\nhull = PELLET\n";
    for (int l = 0; l < locations; ++l) {
        text += "location {\nloc = 0, 0\nspeed = 2\nangle = ";
        for (int a = 0; a < angles; ++a) {
            text += (a == 0 ? "" : ",") + std::to_string(a % 360);
        }
        text += "\n}\n";
    }
    return text + "}\n";
}

class HostileLevelTest : public levelTest::DatafileTest {
protected:
    HostileLevelTest() : DatafileTest(21) {}

    const GunEnemy* gun(const Level& level, const std::string& name) const
    {
        for (const GunEnemy* entry : level.getGuns()) {
            if (entry->getNameString() == name) {
                return entry;
            }
        }
        return nullptr;
    }
};

struct Case {
    const char* name;
    const char* fixture; // a file of the fixtures, or null: `text` is written
    std::string text;
    std::vector<std::string> lines; // each said exactly once, by the reader
    std::vector<std::string> refused; // guns left without shots
    std::vector<std::string> armed; // guns that keep theirs
};

TEST_F(HostileLevelTest, ShotsThatBreedShotsAreRefusedByName)
{
    const Case cases[] = {
        { "death ring that rings again",
          "hostile-ring-loop.lev",
          "",
          { "*ERROR* Gun CHAIN fires hull BOOM, which carries guns that lead back to it: no "
            "shots\n" },
          { "CHAIN" },
          {} },
        { "loop through a nested hull",
          "hostile-nested-loop.lev",
          "",
          { "*ERROR* Gun SPRAY fires hull CASING, which carries guns that lead back to it: no "
            "shots\n",
            "*ERROR* Gun BURST fires hull SHELL, which carries guns that lead back to it: no "
            "shots\n" },
          { "SPRAY", "BURST" },
          { "SAFE" } },
        // 72 rings of 72 already pass the limit: the chain is cut at that link.
        { "three rings deep",
          "hostile-ring-chain.lev",
          "",
          { "*ERROR* Gun RING2 fires hull SPARK2, whose guns release more than 1000 shots from "
            "one death: no shots\n" },
          { "RING2" },
          { "RING1", "RING3" } },
        { "a ring whose sparks split once is fine",
          nullptr,
          "level {\nname = Two\nlength = 1000\n}\n"
          "hull {\nname = SPARK\npics = SHOT_PELLET\nexplode = NONE\nguns = INNER\n}\n"
          "hull {\nname = PELLET\npics = SHOT_PELLET\nexplode = NONE\n}\n"
          "gun {\nname = OUTER\ntype = die_ring\nhull = SPARK\nlocation {\nloc = 0, 0\n}\n}\n"
          "gun {\nname = INNER\ntype = die_split\nhull = PELLET\nlocation {\nloc = 0, 0\n"
          "dx = 2\n}\n}\n",
          {},
          {},
          { "OUTER", "INNER" } },
        { "a regular gun whose shot carries it",
          nullptr,
          "level {\nname = Self\nlength = 1000\n}\n"
          "hull {\nname = SEED\npics = SHOT_PELLET\nexplode = NONE\nguns = SOW\n}\n"
          "gun {\nname = SOW\nhull = SEED\nlocation {\nloc = 0, 0\ndy = 2\n}\n}\n",
          { "*ERROR* Gun SOW fires hull SEED, which carries guns that lead back to it: no "
            "shots\n" },
          { "SOW" },
          {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelTest::TempLevelDir dir;
        ASSERT_FALSE(dir.path().empty());
        const std::string file = c.fixture != nullptr ? c.fixture : "case.lev";
        if (c.fixture == nullptr) {
            dir.write("data/levels/case.lev", c.text);
        }
        ScopedDirectory inside(c.fixture != nullptr ? levelTest::FIXTURE_DIR : dir.path());
        ASSERT_TRUE(inside.entered());

        const std::string report = captureStdout([&]() { LevelFile read(file); });
        std::unique_ptr<Level> level;
        const std::string built =
            captureStdout([&]() { level.reset(new Level(file, nullptr, nullptr)); });
        for (const std::string& line : c.lines) {
            EXPECT_EQ(1u, levelTest::countOf(report, line)) << report;
            EXPECT_EQ(1u, levelTest::countOf(built, line)) << built;
        }
        if (c.lines.empty()) {
            EXPECT_EQ(std::string::npos, built.find("*ERROR*")) << built;
        }
        for (const std::string& name : c.refused) {
            ASSERT_NE(nullptr, gun(*level, name)) << name;
            EXPECT_EQ(nullptr, gun(*level, name)->getShotHull()) << name;
        }
        for (const std::string& name : c.armed) {
            ASSERT_NE(nullptr, gun(*level, name)) << name;
            EXPECT_NE(nullptr, gun(*level, name)->getShotHull()) << name;
        }
        // The copies on the hulls that carry the guns are disarmed the same way.
        for (const HullWare* ware : level->getWares()) {
            for (WeaponObject* weapon : ware->getHull()->getGuns()) {
                const GunEnemy* mounted = dynamic_cast<const GunEnemy*>(weapon);
                if (mounted == nullptr) {
                    continue;
                }
                for (const std::string& name : c.refused) {
                    if (mounted->getNameString() == name) {
                        EXPECT_EQ(nullptr, mounted->getShotHull()) << name;
                    }
                }
            }
        }
        // The rest of the level is built.
        EXPECT_FALSE(level->isInvalid());
    }
}

TEST_F(HostileLevelTest, OneGunKeepsItsFirstThousandFirePoints)
{
    struct Points {
        const char* name;
        int locations;
        int angles;
        std::size_t kept;
        bool said;
    };
    const Points cases[] = {
        { "twenty thousand angles", 100, 200, 1000, true },
        { "exactly the limit", 5, 200, 1000, false },
        { "a real ring of 360", 1, 180, 180, false },
    };
    for (const Points& c : cases) {
        SCOPED_TRACE(c.name);
        std::string built;
        const std::unique_ptr<Level> level =
            levelTest::buildLevelText(manyAngles(c.locations, c.angles), built);
        const std::string line = "*WARNING* Gun FAN asks for more than 1000 fire points: only "
                                 "the first 1000 are kept\n";
        EXPECT_EQ(c.said ? 1u : 0u, levelTest::countOf(built, line)) << built;
        ASSERT_NE(nullptr, gun(*level, "FAN"));
        EXPECT_EQ(c.kept, gun(*level, "FAN")->getTargets().size());
        EXPECT_NE(nullptr, gun(*level, "FAN")->getShotHull());
    }
}

TEST_F(HostileLevelTest, TheWholeScheduleStaysWithinItsBudget)
{
    struct Schedule {
        const char* name;
        std::string text;
        const char* said; // the line that says what was left out; null: none
        bool hasBosses;
    };
    const char* const tooMany = "*WARNING* Level HUGE asks for more than 10000 waves or 20000 "
                                "ships: the rest of its schedule is left out\n";
    // The bosses come all at once: the work of a tick leaves most of them out first.
    const char* const tooDear = "*WARNING* The ships of level HUGE would take more than 20 ms a "
                                "tick where they meet: ";
    const Schedule cases[] = {
        { "two thousand types of a thousand", SHIP_AND_LEVEL + enemyTypes("enemy", 2000, 1000),
          tooMany, false },
        { "a hundred boss types of a thousand",
          SHIP_AND_LEVEL + enemyTypes("enemy", 1, 10) + enemyTypes("boss", 100, 1000), tooDear,
          true },
        { "a large real level",
          SHIP_AND_LEVEL + enemyTypes("enemy", 20, 50) + enemyTypes("boss", 2, 3), nullptr, true },
    };
    for (const Schedule& c : cases) {
        SCOPED_TRACE(c.name);
        // How long the build takes is bench/HostileLevelBench.cpp's to time.
        std::string built;
        const std::unique_ptr<Level> level = levelTest::buildLevelText(c.text, built);
        EXPECT_EQ(c.said != nullptr ? 1u : 0u, levelTest::countOf(built, " left out"))
            << built.substr(0, 2000);
        if (c.said != nullptr) {
            EXPECT_EQ(1u, levelTest::countOf(built, c.said)) << built.substr(0, 2000);
        }
        EXPECT_LE(level->getWaves().size(), Level::MAX_SCHEDULE_WAVES + 1);
        long long ships = 0;
        for (const SpawnGroup* wave : level->getWaves()) {
            ships += wave->size();
        }
        EXPECT_LE(ships, Level::MAX_SCHEDULE_SHIPS);
        EXPECT_GT(ships, 0);
        // The boss wave is the last, and it is there whatever the budget left.
        ASSERT_FALSE(level->getWaves().empty());
        EXPECT_EQ(c.hasBosses, level->getWaves().back()->size() > 0);
    }
}

// Only a length of 0 is an error; a negative one is a short level. A span that comes out
// below 1 at the difficulty played is named and laid out over the smallest span.
TEST_F(HostileLevelTest, OnlyALengthOfZeroIsAnErrorAndShortSpansAreLaidOutOverTheSmallest)
{
    struct Length {
        const char* fixture;
        const char* text; // used when there is no fixture
        int difficulty;
        const char* line; // said once, or null: nothing is said
        bool invalid;
        int span; // the depth the waves and triggers stay within
    };
    const int smallest = levelBounds::MIN_SPAN;
    const Length cases[] = {
        { "hostile-length.lev", nullptr, 2,
          "*WARNING* Level Backwards spans -4500 at difficulty 2: laid out over 250\n", false,
          smallest },
        { nullptr, "level {\nname = Zero\nlength = 0\n}\n", 2,
          "*ERROR* No length given for level ZERO\n", true, 0 },
        // An ordinary short level: 300 at difficulty 2.
        { nullptr, "level {\nname = Short\nlength = -200\n}\n", 2, nullptr, false, 300 },
        { nullptr, "level {\nname = Edge\nlength = -250\n}\n", 1,
          "*WARNING* Level EDGE spans 0 at difficulty 1: laid out over 250\n", false, smallest },
        { nullptr, "level {\nname = Least\nlength = -1\n}\n", 0,
          "*WARNING* Level LEAST spans -1 at difficulty 0: laid out over 250\n", false, smallest },
        { nullptr, "level {\nname = One\nlength = 1\n}\n", 0, nullptr, false, 1 },
    };
    for (const Length& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : c.fixture);
        levelTest::TempLevelDir dir;
        if (c.text != nullptr) {
            dir.write("data/levels/case.lev",
                      std::string(c.text) + SHIP_AND_LEVEL.substr(SHIP_AND_LEVEL.find("hull"))
                          + enemyTypes("enemy", 1, 20) + enemyTypes("boss", 1, 1));
        }
        const std::string file = c.fixture != nullptr ? c.fixture : "case.lev";
        ScopedDirectory inside(c.fixture != nullptr ? levelTest::FIXTURE_DIR : dir.path());
        PlayerObject player(480, 440, c.difficulty, new PlayerHull(nullptr, 0, 100, 100, nullptr));
        const std::string report = captureStdout([&]() { LevelFile read(file); });
        std::unique_ptr<Level> level;
        const std::string built =
            captureStdout([&]() { level.reset(new Level(file, &player, nullptr)); });
        EXPECT_EQ(std::string::npos, report.find("spans")) << report;
        if (c.line != nullptr) {
            const bool fromReader = std::string(c.line).find("*ERROR*") == 0;
            EXPECT_EQ(fromReader ? 1u : 0u, levelTest::countOf(report, c.line)) << report;
            EXPECT_EQ(1u, levelTest::countOf(built, c.line)) << built;
        } else {
            EXPECT_EQ(std::string::npos, built.find("spans")) << built;
            EXPECT_EQ(std::string::npos, built.find("*ERROR*")) << built;
        }
        // Without a level record left the level cannot be played, as with no level block.
        EXPECT_EQ(c.invalid, level->isInvalid());
        if (c.invalid) {
            continue;
        }
        // Every wave but the boss lies within the span (the last may lie half a slice beyond),
        // and the boss wave comes after it.
        ASSERT_FALSE(level->getWaves().empty());
        for (std::size_t i = 0; i + 1 < level->getWaves().size(); ++i) {
            const int depth = -level->getWaves()[i]->getPosition();
            EXPECT_GE(depth, 0);
            EXPECT_LE(depth, c.span * 3 / 2);
        }
        EXPECT_EQ(-(c.span + 600), level->getWaves().back()->getPosition());
        for (const trigger* event : level->getTriggers()) {
            EXPECT_GE(-event->getY(), 0);
            EXPECT_LE(-event->getY(), c.span);
        }
    }
}

TEST_F(HostileLevelTest, AnAimedSpeedBelowTheFloorIsNoSpeed)
{
    struct Aimed {
        const char* location;
        std::size_t points;
    };
    const Aimed cases[] = {
        // cosDeg(90) * 2 is a rounding residue, and the larger component.
        { "loc = 0, 0\nspeed = 2\nangle = 90\n", 0 },
        { "loc = 0, 0\ndx = 0.001\ndy = -3\n", 0 },
        { "loc = 0, 0\ndx = 0.01\ndy = -3\n", 1 },
        { "loc = 0, 0\nspeed = 2\nangle = 270\n", 1 },
        // Negative speeds shoot away from the aim; they move all the same.
        { "loc = 0, 0\ndx = -2\ndy = -3\n", 1 },
    };
    for (const Aimed& c : cases) {
        SCOPED_TRACE(c.location);
        levelTest::TempLevelDir dir;
        dir.write("data/levels/case.lev",
                  std::string("level {\nname = Aim\nlength = 1000\n}\n"
                              "hull {\nname = PELLET\npics = SHOT_PELLET\nexplode = NONE\n}\n"
                              "gun {\nname = AIM\ntype = find\nhull = PELLET\nlocation {\n")
                      + c.location + "}\n}\n");
        ScopedDirectory inside(dir.path());
        std::unique_ptr<Level> level;
        const std::string built =
            captureStdout([&]() { level.reset(new Level("case.lev", nullptr, nullptr)); });
        ASSERT_NE(nullptr, gun(*level, "AIM"));
        EXPECT_EQ(c.points, gun(*level, "AIM")->getTargets().size());
        EXPECT_EQ(
            c.points == 0 ? 1u : 0u,
            levelTest::countOf(built, "*WARNING* Fire point without speed left out of gun AIM\n"))
            << built;
    }
}

// A hundred ships of a thousand fire points each, firing every tick: the enemy shots stop at
// the world's cap, which says so once, and the passes go on (bench/HostileLevelBench.cpp
// times them).
TEST_F(HostileLevelTest, AFloodOfShotsLosesItsNewestShotsNotTheTick)
{
    std::string text = "hull {\nname = SHIP\npics = SHIP_DART\nexplode = NONE\nlife = 1000\n"
                       "guns = FAN\n}\nenemy {\nname = FANNER\nhull = SHIP\nvalue = 1\n"
                       "number = 20\nmove = 0\nformation = 3\n}\n";
    text += manyAngles(5, 200);
    text.replace(text.find("name = FAN\n"), 11, "name = FAN\nshot_counter = 1\n");
    levelTest::TempLevelDir dir;
    dir.write("data/levels/case.lev", text);
    ScopedDirectory inside(dir.path());

    PlayerObject player(480, 440, 3, new PlayerHull(nullptr, 0, 100, 100, nullptr));
    player.playerHull()->setInvincible(true);
    std::unique_ptr<Level> level;
    captureStdout([&]() { level.reset(new Level("case.lev", &player, nullptr)); });
    GameWorld world(false, nullptr, &player, *level, 1);
    DrawingHost host(world);
    std::size_t mostShots = 0;
    const std::string said = captureStdout([&]() {
        ASSERT_TRUE(world.beginLevel(&player));
        tickCounter.store(1);
        for (int pass = 0; pass < 150; ++pass) {
            world.pass(host);
            mostShots = std::max(mostShots, world.enemyShotList().size());
        }
        world.endLevel(host);
    });
    EXPECT_EQ(1u,
              levelTest::countOf(said, "*WARNING* More than 5000 shots in flight in one list: the "
                                       "newest are left out\n"))
        << said;
    EXPECT_EQ(5000u, mostShots);
}

} // namespace
