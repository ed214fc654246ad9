// Level files whose numbers sit at the ends of int and past them, and levels whose ships would
// take more memory than the machine has: each number is read at the nearest end of its range
// with one line that names it, the schedule stops at its budget with one line, and the level
// plays within the bounds (under the sanitizers, without a report).

#include "levels/Level.h"

#include "core/GameWorld.h"
#include "core/HullObject.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpawnGroup.h"
#include "levels/Character.h"
#include "levels/GunDef.h"
#include "levels/HullDef.h"
#include "levels/HullWare.h"
#include "levels/LevelBounds.h"
#include "levels/LevelFile.h"
#include "levels/LevelBudget.h"
#include "levels/LevelWork.h"
#include "levels/SpiderBaseTable.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/support/DrawingHost.h"
#include "weapons/enemy/GunEnemy.h"
#include "weapons/enemy/Target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using levelTest::captureStdout;
using levelTest::ScopedDirectory;

class HostileLevelLimitsTest : public levelTest::DatafileTest {
protected:
    HostileLevelLimitsTest() : DatafileTest(33) {}

    // The level played as the game plays it: an invincible pilot holds fire while the waves
    // come, the schedule run at four steps a tick so that they come within the passes.
    static void play(Level& level, PlayerObject& pilot, int passes)
    {
        for (PlayerObject::Control control : { PlayerObject::CONTROL_SHOOT }) {
            pilot.setKey(control, PlayerObject::defaultKey(control));
        }
        packfile_password(nullptr);
        pilot.playerHull()->setInvincible(true);
        GameWorld world(false, nullptr, &pilot, level, 1);
        DrawingHost host(world);
        ASSERT_TRUE(world.beginLevel(&pilot));
        tickCounter.store(1);
        ::key[pilot.getKeyShoot()] = 1;
        for (int pass = 0; pass < passes && !world.pass(host); ++pass) {
        }
        ::key[pilot.getKeyShoot()] = 0;
        world.endLevel(host);
    }
};

// Each fixture gives every number of a small level one value: 2^31-1, -2^31, twenty digits
// below int (read at the low end, not wrapped), 310 nines (a real past any float). Every number outside its range is named
// once by the reader, in the -t report and when the level is built, and read at the range's
// end; the level is then played.
TEST_F(HostileLevelLimitsTest, NumbersAtTheIntLimitsAreNamedReadAtTheirBoundsAndPlayed)
{
    struct Limits {
        const char* fixture;
        std::size_t named; // lines that name a number out of range
        int offset; // what the nested hull's x and the fire point's loc read as
    };
    const Limits cases[] = {
        { "hostile-limits-max.lev", 50, levelBounds::OFFSET.highest },
        { "hostile-limits-min.lev", 50, levelBounds::OFFSET.lowest },
        { "hostile-limits-digits.lev", 50, levelBounds::OFFSET.lowest },
        { "hostile-limits-reals.lev", 50, levelBounds::OFFSET.highest },
    };
    for (const Limits& c : cases) {
        SCOPED_TRACE(c.fixture);
        ScopedDirectory inside(levelTest::FIXTURE_DIR);
        ASSERT_TRUE(inside.entered());
        const std::string report = captureStdout([&]() { LevelFile read(c.fixture); });
        PlayerObject pilot(480, 440, 5, new PlayerHull(nullptr, 0, 100, 100, nullptr));
        std::unique_ptr<Level> level;
        const std::string built =
            captureStdout([&]() { level.reset(new Level(c.fixture, &pilot, nullptr)); });
        EXPECT_EQ(c.named, levelTest::countOf(report, " is out of ")) << report;
        EXPECT_EQ(c.named, levelTest::countOf(built, " is out of ")) << built;
        ASSERT_FALSE(level->isInvalid()) << built;

        const HullObject* ship = level->findHull("SHIP");
        ASSERT_NE(nullptr, ship);
        ASSERT_EQ(1u, ship->getChildren().size());
        EXPECT_EQ(c.offset, ship->getChildren()[0].x);
        EXPECT_EQ(c.offset, ship->getChildren()[0].y);
        const GunEnemy* fan = level->findGun("FAN");
        ASSERT_NE(nullptr, fan);
        ASSERT_FALSE(fan->getTargets().empty());
        EXPECT_EQ(c.offset, fan->getTargets()[0]->getX());
        EXPECT_EQ(c.offset, fan->getTargets()[0]->getY());
        for (const Target* point : fan->getTargets()) {
            EXPECT_LE(point->getDX(), levelBounds::SPEED.highest);
            EXPECT_GE(point->getDX(), levelBounds::SPEED.lowest);
        }
        play(*level, pilot, 200);
    }
}

// The ends of each kind of range read as given and say nothing; one past says so.
TEST_F(HostileLevelLimitsTest, TheEndsOfARangeAreInsideIt)
{
    struct Edge {
        const char* line;
        const char* said; // null: nothing
    };
    const Edge cases[] = {
        { "x = 10000", nullptr },
        { "x = -10000", nullptr },
        { "x = 10001", "*WARNING* X 10001 of a part of hull SHIP is out of -10000 to 10000: "
                       "read as 10000\n" },
        // Past int a number is named as written, never wrapped into the range.
        { "x = 4294967297", "*WARNING* X 4294967297 of a part of hull SHIP is out of -10000 to "
                            "10000: read as 10000\n" },
        { "x = -99999999999999999999999", "*WARNING* X -99999999999999999999999 of a part of "
                                          "hull SHIP is out of -10000 to 10000: read as "
                                          "-10000\n" },
        { "tint = 4294967296, 0, 0", "*WARNING* TINT 4294967296 of a part of hull SHIP is out "
                                     "of -255 to 255: read as 255\n" },
        { "plane = 19", nullptr },
        { "plane = -1",
          "*WARNING* PLANE -1 of a part of hull SHIP is out of 0 to 19: read as 0\n" },
        { "detail = 0",
          "*WARNING* DETAIL 0 of a part of hull SHIP is out of 1 to 1000: read as 1\n" },
        { "life = 1000000", nullptr },
        { "life = 1000000.5", "*WARNING* LIFE 1000000.5 of a part of hull SHIP is out of "
                              "-1000000 to 1000000: read as 1000000\n" },
        { "tint = 255, -255, 256",
          "*WARNING* TINT 256 of a part of hull SHIP is out of -255 to 255: read as 255\n" },
    };
    for (const Edge& c : cases) {
        SCOPED_TRACE(c.line);
        levelTest::TempLevelDir dir;
        dir.write("data/levels/case.lev",
                  std::string("hull {\nname = SHIP\npics = SHIP_DART\nexplode = NONE\n"
                              "hull {\npics = TURRET_SMALL\nexplode = NONE\n")
                      + c.line + "\n}\n}\n");
        ScopedDirectory inside(dir.path());
        const std::string report = captureStdout([&]() { LevelFile read("case.lev"); });
        if (c.said == nullptr) {
            EXPECT_EQ(0u, levelTest::countOf(report, " is out of ")) << report;
        } else {
            EXPECT_EQ(1u, levelTest::countOf(report, c.said)) << report;
            EXPECT_EQ(1u, levelTest::countOf(report, " is out of ")) << report;
        }
    }
}

// The fields that once wrapped past int without a word (4294967386 read as 90) are named like
// every other number and read at the end of their range, which keeps what the file meant: a
// switch stays on, a code stays one the game does not know.
TEST_F(HostileLevelLimitsTest, FieldsPastIntAreNamedNotWrapped)
{
    struct Field {
        const char* block;
        const char* said; // null: nothing
    };
    const Field cases[] = {
        { "gun {\nname = FAN\nhull = SHIP\nlocation {\nloc = 0, 0\nspeed = 2\n"
          "angle = 4294967386\n}\n}\n",
          "*WARNING* ANGLE 4294967386 of a location of gun FAN is out of -1000000 to 1000000: "
          "read as 1000000\n" },
        { "gun {\nname = FAN\nhull = SHIP\nlocation {\nloc = 0, 0\nspeed = 2\n"
          "angle = -1000000, 1000000\n}\n}\n",
          nullptr },
        { "gun {\nname = FAN\nhull = SHIP\nfriend = 4294967296\nlocation {\nloc = 0, 0\n}\n}\n",
          "*WARNING* FRIEND 4294967296 of gun FAN is out of -1000000 to 1000000: read as "
          "1000000\n" },
        { "hull {\nname = GHOST\npics = SHIP_DART\nexplode = NONE\ntranslucent = -4294967296\n}\n",
          "*WARNING* TRANSLUCENT -4294967296 of hull GHOST is out of -1000000 to 1000000: read as "
          "-1000000\n" },
        { "enemy {\nname = DART\nhull = SHIP\nvalue = 1\nmove = 4294967305\n}\n",
          "*WARNING* MOVE 4294967305 of enemy DART is out of -1000000 to 1000000: read as "
          "1000000\n" },
        { "boss {\nname = BIG\nhull = SHIP\nvalue = 1\nformation = 3, 4294967299\n}\n",
          "*WARNING* FORMATION 4294967299 of boss BIG is out of -1000000 to 1000000: read as "
          "1000000\n" },
        { "enemy {\nname = DART\nhull = SHIP\nvalue = 1\nmove = 14\nformation = 12\n}\n", nullptr },
    };
    for (const Field& c : cases) {
        SCOPED_TRACE(c.block);
        levelTest::TempLevelDir dir;
        dir.write("data/levels/case.lev",
                  std::string("hull {\nname = SHIP\npics = SHIP_DART\nexplode = NONE\n}\n")
                      + c.block);
        ScopedDirectory inside(dir.path());
        std::unique_ptr<LevelFile> read;
        const std::string report = captureStdout([&]() { read.reset(new LevelFile("case.lev")); });
        EXPECT_EQ(c.said == nullptr ? 0u : 1u, levelTest::countOf(report, " is out of ")) << report;
        if (c.said != nullptr) {
            EXPECT_EQ(1u, levelTest::countOf(report, c.said)) << report;
        }
        // What the switches read keeps them on.
        for (const GunDef* gun : read->guns()) {
            EXPECT_EQ(std::string(c.block).find("friend") != std::string::npos, gun->isFriendly());
        }
        for (const HullDef* hull : read->hulls()) {
            EXPECT_EQ(hull->getName() == "GHOST", hull->getTranslucent() != 0);
        }
    }
}

// A trigger keeps its first value as a signed byte: one past it still wraps as it always did,
// and the author hears of it.
TEST_F(HostileLevelLimitsTest, ATriggerValuePastAByteIsNamedAndWraps)
{
    struct Case {
        const char* data;
        const char* said; // null: nothing
    };
    const Case cases[] = {
        { "127", nullptr },
        { "-128, 400", nullptr },
        { "200", "*WARNING* DATA 200 of trigger ROCKS is out of -128 to 127: read as -56\n" },
        { "300", "*WARNING* DATA 300 of trigger ROCKS is out of -128 to 127: read as 44\n" },
        { "-129", "*WARNING* DATA -129 of trigger ROCKS is out of -128 to 127: read as 127\n" },
        // Past int the first value is named as written and keeps its byte.
        { "4294967386", "*WARNING* DATA 4294967386 of trigger ROCKS is out of -128 to 127: read "
                        "as 90\n" },
        { "1, 4294967386", "*WARNING* DATA 4294967386 of trigger ROCKS is out of -1000000 to "
                           "1000000: read as 1000000\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        levelTest::TempLevelDir dir;
        dir.write("data/levels/case.lev", std::string("trigger {\nname = ROCKS\ntype = METEOR_ON\n"
                                                      "y = 500\ndata = ")
                                              + c.data + "\n}\n");
        ScopedDirectory inside(dir.path());
        const std::string report = captureStdout([&]() { LevelFile read("case.lev"); });
        EXPECT_EQ(c.said == nullptr ? 0u : 1u, levelTest::countOf(report, " is out of ")) << report;
        if (c.said != nullptr) {
            EXPECT_EQ(1u, levelTest::countOf(report, c.said)) << report;
        }
    }
}

// A hull of 20 guns of 999 fire points each (every gun under its own cap) costs about 1 MB a
// ship: 400 one-ship waves, or two types of 999 waves of 8 ships, would take gigabytes while
// the level is built. The schedule stops where its budget ends, with one line, and what it made
// costs no more than the budget; a real level's schedule stays far inside it.
TEST_F(HostileLevelLimitsTest, TheShipsOfTheWholeScheduleStayWithinOneBudget)
{
    std::string denseHull = "hull {\nname = DENSE\npics = SHIP_DART\nexplode = NONE\nguns = ";
    std::string denseGuns;
    for (int g = 0; g < 20; ++g) {
        denseHull += (g == 0 ? "G" : ", G") + std::to_string(g);
        denseGuns += "gun {\nname = G" + std::to_string(g) + "\nhull = PELLET\nlocation {\n"
                     + "loc = 0, 0\nspeed = 2";
        // Every angle line adds its angles; a hundred make a line of the reader's length.
        for (int a = 0; a < 999; ++a) {
            denseGuns += (a % 100 == 0 ? "\nangle = " : ",") + std::to_string(a % 360);
        }
        denseGuns += "\n}\n}\n";
    }
    denseHull += "\n}\nhull {\nname = PELLET\npics = SHOT_PELLET\nexplode = NONE\n}\n";
    // Ten guns of 50 fire points: a death of it releases 500 shots, inside that limit, but
    // each shot copies 34 KB of guns.
    std::string bristle = "hull {\nname = BRISTLE\npics = SHOT_PELLET\nexplode = NONE\nguns = ";
    for (int g = 0; g < 10; ++g) {
        bristle += (g == 0 ? "B" : ", B") + std::to_string(g);
        denseGuns += "gun {\nname = B" + std::to_string(g) + "\nhull = PELLET\nlocation {\n"
                     + "loc = 0, 0\nspeed = 2\nangle = ";
        for (int a = 0; a < 50; ++a) {
            denseGuns += (a == 0 ? "" : ",") + std::to_string(a);
        }
        denseGuns += "\n}\n}\n";
    }
    const std::string dense = "level {\nname = Dense\nlength = 20000\n}\n" + denseHull + denseGuns
                              + bristle
                              + "\n}\nhull {\nname = CARRIER\npics = SHIP_DART\nexplode = NONE\n"
                                "guns = SHOOTER, PEAS\n}\n"
                                "gun {\nname = SHOOTER\nhull = BRISTLE\nlocation {\nloc = 0, 0\n"
                                "dy = 2\n}\n}\n"
                                "gun {\nname = PEAS\nhull = PELLET\nlocation {\nloc = 0, 0\n"
                                "dy = 2\n}\n}\n";
    auto type = [](const char* kind, const char* name, int number, int formation) {
        return std::string(kind) + " {\nname = " + name
               + "\nhull = DENSE\nvalue = 1\nnumber = " + std::to_string(number)
               + "\nmove = 0\nformation = " + std::to_string(formation) + "\n}\n";
    };
    struct Budget {
        const char* name;
        std::string text;
        const char* cut; // where the line says the budget ran out; null: it did not
    };
    const Budget cases[] = {
        // 400 waves at difficulty 3.
        { "400 one-ship waves", dense + type("enemy", "ONE", 400, 12),
          "the waves of enemy ONE from wave " },
        { "two types of 999 waves of 8",
          dense + type("enemy", "EIGHT", 999, 9) + type("enemy", "MORE", 999, 9),
          "the waves of enemy EIGHT from wave " },
        { "a few dense ships and their boss",
          dense + type("enemy", "FEW", 10, 12) + type("boss", "BIG", 2, 0), nullptr },
        { "a thousand dense bosses",
          dense + type("enemy", "FEW", 10, 12) + type("boss", "BIG", 1000, 0),
          "some of the bosses" },
        // A spider wave at every step of 100, each of 8 to 27 dense spiders.
        { "dense spiders on every base",
          "level {\nname = Dense\nlength = 20000\nspider_on = 1\n}\n"
              + dense.substr(dense.find("}\n") + 2)
              + "spider {\nname = LEG\nhull = DENSE\nvalue = 1\nmove = 0\n}\n",
          "the spiders from depth " },
    };
    SpiderBaseTable bases(graphicsDatafile);
    const std::string line = "*WARNING* The ships of level DENSE would take more than 128 MB: ";
    for (const Budget& c : cases) {
        SCOPED_TRACE(c.name);
        std::string built;
        const std::unique_ptr<Level> level =
            levelTest::buildLevelText(c.text, built, nullptr, &bases);
        EXPECT_EQ(c.cut != nullptr ? 1u : 0u, levelTest::countOf(built, line))
            << built.substr(0, 2000);
        if (c.cut != nullptr) {
            EXPECT_EQ(1u, levelTest::countOf(built, line + c.cut)) << built.substr(0, 2000);
            EXPECT_EQ(1u, levelTest::countOf(built, " and the rest of its schedule are left out\n"))
                << built.substr(0, 2000);
        }
        // A gun's few dozen shots in flight that each carry 34 KB of guns are far inside
        // what its shots may take: it fires, here and on the hull that carries it.
        EXPECT_EQ(0u, levelTest::countOf(built, ": no shots\n")) << built.substr(0, 3000);
        ASSERT_NE(nullptr, level->findGun("SHOOTER"));
        EXPECT_NE(nullptr, level->findGun("SHOOTER")->getShotHull());
        EXPECT_NE(nullptr, level->findGun("PEAS")->getShotHull());
        for (const WeaponObject* mounted : level->findHull("CARRIER")->getOwnGuns()) {
            const GunEnemy* gun = dynamic_cast<const GunEnemy*>(mounted);
            ASSERT_NE(nullptr, gun);
            EXPECT_NE(nullptr, gun->getShotHull());
        }
        long long cost = 0;
        int ships = 0;
        for (const SpawnGroup* wave : level->getWaves()) {
            for (const SpaceObject* ship : wave->members()) {
                cost += LevelBudget::shipCost(ship->getHull(), nullptr);
                ++ships;
            }
        }
        EXPECT_LE(cost, LevelBudget::MAX_BYTES);
        EXPECT_GT(ships, 0);
        // What is left out is left out from the budget's end, not long before it.
        if (c.cut != nullptr) {
            EXPECT_GT(cost, LevelBudget::MAX_BYTES * 9 / 10);
        }
    }
}

// The level's own guns and hulls draw on the same budget before any ship is made: a hull may
// name one dear gun thousands of times, or tint the large menu pictures, or cut them into a
// shape of one-pixel cells, hundreds of times over, each within the file's size and taking
// close to a gigabyte. The hull where the budget ends and those after it are left out, with one
// line, and the schedule with them; a meteor whose shower would be too dear to draw falls not.
TEST_F(HostileLevelLimitsTest, TheGunsAndHullsOfALevelStayWithinOneBudget)
{
    const std::string header = "level {\nname = Dear\nlength = 2000\n}\n";
    // A gun of a thousand fire points, 49 KB a copy.
    std::string bigGun = "hull {\nname = PELLET\npics = SHOT_PELLET\nexplode = NONE\n}\n"
                         "gun {\nname = BIG\nhull = PELLET\nlocation {\nloc = 0, 0\nspeed = 2";
    for (int a = 0; a < 1000; ++a) {
        bigGun += (a % 100 == 0 ? "\nangle = " : ",") + std::to_string(a % 360);
    }
    bigGun += "\n}\n}\n";
    std::string manyGuns = "hull {\nname = MANY\npics = SHIP_DART\nexplode = NONE\n";
    for (int line = 0; line < 240; ++line) {
        manyGuns += "guns = BIG";
        for (int g = 1; g < 100; ++g) {
            manyGuns += ",BIG";
        }
        manyGuns += "\n";
    }
    manyGuns += "}\n";
    // Hulls H1 .. HN of the menu pictures, with the extra lines given.
    auto menuHulls = [](int count, const std::string& extra) {
        std::string text;
        for (int h = 1; h <= count; ++h) {
            text += "hull {\nname = H" + std::to_string(h)
                    + "\npics = INTRO_DATAFILE\nexplode = NONE\n" + extra + "}\n";
        }
        return text;
    };
    const std::string ships = "enemy {\nname = FLY\nhull = H1\nvalue = 1\nnumber = 10\nmove = 0\n"
                              "formation = 0\n}\n";
    std::string dense = "hull {\nname = DENSE\npics = SHIP_DART\nexplode = NONE\nguns = ";
    for (int g = 0; g < 20; ++g) {
        dense += (g == 0 ? "BIG" : ", BIG");
    }
    dense += "\n}\nmeteor {\nname = BOULDER\nhull = DENSE\nvalue = 1\n}\n"
             "meteor {\nname = PEBBLE\nhull = H1\nvalue = 1\n}\n";

    struct Dear {
        const char* name;
        std::string text;
        const char* firstLeftOut; // the first hull left out; null: none
        int hullsKept; // of H1 .. HN
    };
    const Dear cases[] = {
        { "a gun named 24,000 times", header + bigGun + menuHulls(1, "") + manyGuns + ships, "MANY",
          1 },
        { "300 translucent hulls tinting the menu pictures",
          header + menuHulls(300, "tint = 40, -20, 10\ntranslucent = 1\n") + ships, "H", 0 },
        { "40 shapes of one-pixel cells", header + menuHulls(40, "detail = 1\n") + ships, "H", 0 },
        { "a meteor of a dear hull", header + bigGun + menuHulls(1, "") + dense + ships, nullptr,
          1 },
    };
    const std::string line =
        "*WARNING* The guns and hulls of this level would take more than 128 MB: hull ";
    for (const Dear& c : cases) {
        SCOPED_TRACE(c.name);
        std::string built;
        const std::unique_ptr<Level> level = levelTest::buildLevelText(c.text, built);
        const std::string head = built.substr(0, 3000);
        EXPECT_EQ(c.firstLeftOut != nullptr ? 1u : 0u, levelTest::countOf(built, line)) << head;
        EXPECT_EQ(c.firstLeftOut != nullptr ? 1u : 0u,
                  levelTest::countOf(built, "*WARNING* The guns and hulls of level DEAR took its "
                                            "128 MB: its schedule is left out\n"))
            << head;
        int kept = 0;
        if (c.firstLeftOut != nullptr) {
            const std::string::size_type at = built.find(line);
            ASSERT_NE(std::string::npos, at) << head;
            const std::string said = built.substr(at + line.size());
            const std::string leftOut = said.substr(0, said.find(' '));
            EXPECT_EQ(0u, leftOut.find(c.firstLeftOut)) << said.substr(0, 200);
            EXPECT_EQ(0u, said.find(leftOut + " and the hulls after it are left out\n"));
            bool leftOutFound = true;
            // Every hull before it is kept, none after it. (A lookup names what it misses.)
            captureStdout([&]() {
                leftOutFound = level->findHull(leftOut) != nullptr;
                for (int h = 1; h <= 300; ++h) {
                    kept += level->findHull("H" + std::to_string(h)) != nullptr ? 1 : 0;
                }
            });
            EXPECT_FALSE(leftOutFound);
            if (leftOut[0] == 'H') {
                EXPECT_EQ("H" + std::to_string(kept + 1), leftOut);
                EXPECT_GT(kept, 0);
            } else {
                EXPECT_EQ(c.hullsKept, kept);
            }
            for (const SpawnGroup* wave : level->getWaves()) {
                EXPECT_EQ(0u, wave->members().size());
            }
        } else {
            EXPECT_NE(nullptr, level->findHull("DENSE"));
            // A shower of rocks of the menu's whole picture would take a quarter tick to draw;
            // one of a hull that carries a thousand guns' fire points takes a fraction of it.
            EXPECT_EQ(1u, levelTest::countOf(built, "*ERROR* Meteor PEBBLE is of hull H1, whose "
                                                    "shower would take more than 5 ms a tick: no "
                                                    "such meteors\n"))
                << head;
            ASSERT_EQ(1u, level->getMeteorTypes().size());
            EXPECT_EQ("BOULDER", level->getMeteorTypes()[0]->getName());
        }
    }
}

// The game's own levels, at the hardest difficulty, stay far inside both budgets: their
// busiest stretch costs a fraction of the work of a tick, so that denser levels still fit.
TEST_F(HostileLevelLimitsTest, TheGamesLevelsStayFarInsideTheBudget)
{
    SpiderBaseTable bases(graphicsDatafile);
    for (const char* name : { "frontier.lev", "drift.lev", "citadel.lev" }) {
        SCOPED_TRACE(name);
        PlayerObject pilot(480, 440, 5, new PlayerHull(nullptr, 0, 100, 100, nullptr));
        std::unique_ptr<Level> level;
        const std::string built =
            captureStdout([&]() { level.reset(new Level(name, &pilot, &bases)); });
        EXPECT_EQ(std::string::npos, built.find("left out")) << built;
        const long long busiest = level->workBudget().busiest();
        EXPECT_GT(busiest, 0);
        EXPECT_LT(busiest * 3, LevelWork::MAX_WORK) << busiest;
        EXPECT_EQ(std::string::npos, built.find("would take more than")) << built;
        long long cost = 0;
        for (const SpawnGroup* wave : level->getWaves()) {
            for (const SpaceObject* ship : wave->members()) {
                cost += LevelBudget::shipCost(ship->getHull(), nullptr);
            }
        }
        EXPECT_GT(cost, 0);
        EXPECT_LT(cost, LevelBudget::MAX_BYTES / 32) << cost;
    }
}

} // namespace
