// The level's two budgets: the bytes of what it builds and the work a tick of what it flies.
// What each budget counted is what the level built, every ship, spider, spider base, boss and
// gun copy included; each term of a ship's work counts; the shots a gun keeps in flight, and
// a meteor's shower, are refused past their share with one line; the waves that would pass a
// tick's work where they meet are left out with one line.

#include "levels/LevelWork.h"

#include "core/CollisionShape.h"
#include "core/HullObject.h"
#include "core/SpaceObject.h"
#include "core/SpawnGroup.h"
#include "levels/Character.h"
#include "levels/HullWare.h"
#include "levels/Level.h"
#include "levels/LevelBudget.h"
#include "tests/levels/LevelTestSupport.h"
#include "weapons/enemy/GunEnemy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class LevelWorkTest : public levelTest::SpiderBaseTest {
protected:
    LevelWorkTest() : SpiderBaseTest(39) {}
};

// `count` angles, a hundred a line (the reader drops a line past 1023 characters).
std::string angles(int count)
{
    std::string text;
    for (int a = 0; a < count; ++a) {
        text += (a % 100 == 0 ? "\nangle = " : ",") + std::to_string(a % 360);
    }
    return text;
}

std::string gun(const std::string& name, const std::string& hull, const std::string& more,
                int points, const char* speed = "2")
{
    return "gun {\nname = " + name + "\nhull = " + hull + "\n" + more
           + "location {\nloc = 0, 0\nspeed = " + speed + angles(points) + "\n}\n}\n";
}

// `count` gun names from `first` on, and those guns of `points` fire points shooting PELLET.
std::string names(int count, char first)
{
    std::string text;
    for (int g = 0; g < count; ++g) {
        text += (g == 0 ? "" : ", ") + std::string(1, static_cast<char>(first + g));
    }
    return text;
}

std::string guns(int count, char first, int points)
{
    std::string text;
    for (int g = 0; g < count; ++g) {
        text += gun(std::string(1, static_cast<char>(first + g)), "PELLET", "", points);
    }
    return text;
}

std::string hull(const std::string& name, const char* pics, const std::string& more = "")
{
    return "hull {\nname = " + name + "\npics = " + pics + "\nexplode = NONE\n" + more + "}\n";
}

// A hull of `parts` nested parts of the smallest picture, its own lines given `more`.
std::string nested(const std::string& name, int parts, const std::string& more = "")
{
    std::string text = "hull {\nname = " + name + "\npics = SHOT_PELLET\nexplode = NONE\n" + more;
    for (int i = 0; i < parts; ++i) {
        text += "hull {\npics = SHOT_PELLET\nexplode = NONE\n}\n";
    }
    return text + "}\n";
}

// The shapes cut for a hull and its parts.
long long shapeBytes(const HullObject& part)
{
    long long bytes = 0;
    if (const CollisionShape* shape = part.getShape()) {
        bytes +=
            LevelBudget::SHAPE_BYTES
            + LevelBudget::CELL_BYTES * static_cast<long long>(shape->getCols()) * shape->getRows();
    }
    for (const HullChild& child : part.getChildren()) {
        bytes += shapeBytes(*child.hull);
    }
    return bytes;
}

// Every kind of ship a schedule makes, each armed: waves of a type with a gun and a turret
// that carries one, bosses with guns, spiders with guns on their bases, a meteor, a tint.
const std::string EVERY_KIND =
    "level {\nname = Kinds\nlength = 3000\nspider_on = 1\n}\n" + hull("PELLET", "SHOT_PELLET")
    + gun("PEAS", "PELLET", "shot_counter = 20\n", 3) + gun("SPRAY", "PELLET", "", 7)
    + "hull {\nname = SHIP\npics = SHIP_DART\nexplode = NONE\nguns = PEAS\n"
      "hull {\npics = TURRET_SMALL\nexplode = NONE\ntint = 0, 40, 0\nguns = SPRAY\n}\n}\n"
    + hull("LEG", "SPIDER_TURRET") + hull("ROCK", "METEOR_SMALL")
    + "enemy {\nname = E\nhull = SHIP\nvalue = 1\nnumber = 4\nmove = 0\nformation = 3\n"
      "guns = SPRAY\n}\n"
      "boss {\nname = B\nhull = SHIP\nvalue = 1\nnumber = 2\nguns = PEAS, SPRAY\n}\n"
      "spider {\nname = S\nhull = LEG\nvalue = 1\nguns = SPRAY\n}\n"
      "meteor {\nname = M\nhull = ROCK\nvalue = 1\n}\n";

// Each charge the level makes is in what its budgets counted: the bytes of its guns, hulls,
// tints and shapes and of every ship's copies, and the work of every ship with its shots.
// Leaving any one out (a spider's gun, a boss's guns, the spider bases, a hull's gun copies)
// makes the count fall short of what was built.
TEST_F(LevelWorkTest, TheBudgetsCountWhatTheLevelBuilt)
{
    std::string said;
    const std::unique_ptr<Level> level =
        levelTest::buildLevelText(EVERY_KIND, said, nullptr, spiderBases);
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(std::string::npos, said.find("left out")) << said;

    long long bytes = 0;
    for (const GunEnemy* prototype : level->getGuns()) {
        bytes += LevelBudget::gunCost(*prototype);
    }
    for (const char* name : { "PELLET", "SHIP", "LEG", "ROCK" }) {
        const HullObject* ware = level->findHull(name);
        ASSERT_NE(nullptr, ware) << name;
        bytes += LevelBudget::hullCost(*ware) + shapeBytes(*ware);
    }
    for (const BITMAP* tinted : level->getTintedFrames()) {
        bytes += LevelBudget::pictureCost(tinted->w, tinted->h);
    }
    long long work = 0;
    int ships = 0;
    int spiders = 0;
    int bases = 0;
    for (const SpawnGroup* wave : level->getWaves()) {
        for (const SpaceObject* ship : wave->members()) {
            bytes += LevelBudget::shipCost(ship->getHull(), nullptr);
            work += LevelWork::shipLoad(ship->getHull(), nullptr).total();
            ++ships;
            if (ship->getHull()->isTranslucent()) {
                ++bases;
            } else if (ship->getHull()->getPicture() == level->findHull("LEG")->getPicture()) {
                ++spiders;
            }
        }
    }
    EXPECT_GT(ships, 20);
    EXPECT_GT(bases, 0);
    EXPECT_GT(spiders, 0);
    EXPECT_EQ(bytes, level->memoryBudget().taken());
    EXPECT_EQ(work, level->workBudget().counted());
}

// Each term of a ship's work, against the units it is made of: the object, a part's walk
// and picture, a nested solid part under the player's volley (none for the first part, nor
// for a translucent hull and all it carries), and the shots its guns keep in flight.
TEST_F(LevelWorkTest, EachTermOfAShipsWorkCounts)
{
    using W = LevelWork;
    const long long pellet = 6 * 6 * W::KILOPIXEL_WORK / 1000;
    const long long pelletShot = W::SHOT_WORK + W::SHOT_PART_WORK + pellet;
    // Speed 2 a shot update flies 16 rows a tick: the playfield's path in 75 ticks.
    const long long flight = (W::SHOT_PATH + 15) / 16;
    struct Term {
        const char* name;
        std::string text; // hull SHIP among the others
        long long work;
    };
    const Term cases[] = {
        { "one part", nested("SHIP", 0), W::OBJECT_WORK + W::PART_WORK + pellet },
        { "three nested parts", nested("SHIP", 3),
          W::OBJECT_WORK + 4 * (W::PART_WORK + pellet) + 3 * W::SOLID_PART_WORK },
        // The volley on the parts of one ship adds up; a part's guns are counted too.
        { "a part of two parts with a gun",
          "hull {\nname = SHIP\npics = SHOT_PELLET\nexplode = NONE\n"
          "hull {\npics = SHOT_PELLET\nexplode = NONE\nguns = G\n"
          "hull {\npics = SHOT_PELLET\nexplode = NONE\n}\n}\n}\n"
              + hull("PELLET", "SHOT_PELLET") + gun("G", "PELLET", "shot_counter = 0\n", 1),
          W::OBJECT_WORK + 3 * (W::PART_WORK + pellet) + 2 * W::SOLID_PART_WORK + W::GUN_WORK
              + flight * pelletShot },
        { "translucent with three parts", nested("SHIP", 3, "translucent = 1\n"),
          W::OBJECT_WORK + 4 * (W::PART_WORK + pellet) },
        { "a gun firing every tick",
          nested("SHIP", 0, "guns = G\n") + hull("PELLET", "SHOT_PELLET")
              + gun("G", "PELLET", "shot_counter = 0\n", 2),
          W::OBJECT_WORK + W::PART_WORK + pellet + W::GUN_WORK + 2 * flight * pelletShot },
        { "a gun firing every fifth tick",
          nested("SHIP", 0, "guns = G\n") + hull("PELLET", "SHOT_PELLET")
              + gun("G", "PELLET", "shot_counter = 4\n", 2),
          W::OBJECT_WORK + W::PART_WORK + pellet + W::GUN_WORK
              + 2 * ((flight + 4) / 5) * pelletShot },
        { "a volley's quick shots",
          nested("SHIP", 0, "guns = G\n") + hull("PELLET", "SHOT_PELLET")
              + gun("G", "PELLET", "shot_counter = 99\ntear = 3\ntear_counter = 0\n", 1),
          W::OBJECT_WORK + W::PART_WORK + pellet + W::GUN_WORK + flight * pelletShot },
        { "a death ring",
          nested("SHIP", 0, "guns = G\n") + hull("PELLET", "SHOT_PELLET")
              + gun("G", "PELLET", "type = die_ring\n", 1),
          W::OBJECT_WORK + W::PART_WORK + pellet + W::GUN_WORK + 72 * pelletShot },
        { "a slow shot",
          nested("SHIP", 0, "guns = G\n") + hull("PELLET", "SHOT_PELLET")
              + gun("G", "PELLET", "shot_counter = 0\n", 1, "0.01"),
          W::OBJECT_WORK + W::PART_WORK + pellet + W::GUN_WORK + W::SHOT_PATH * pelletShot },
    };
    for (const Term& c : cases) {
        SCOPED_TRACE(c.name);
        std::string said;
        const std::unique_ptr<Level> level =
            levelTest::buildLevelText("level {\nname = T\nlength = 2000\n}\n" + c.text, said);
        const HullObject* ship = level->findHull("SHIP");
        ASSERT_NE(nullptr, ship) << said;
        EXPECT_EQ(c.work, LevelWork::shipLoad(ship, nullptr).total()) << said;
    }
}

// What a gun keeps in flight on one carrier, and a meteor type's densest shower, are refused
// past their share of the work of a tick or of memory, with one line each; what the copy of
// one shot or meteor once refused (a hull of 17 parts, a gun of 139 fire points) flies.
TEST_F(LevelWorkTest, DearShotsAndMeteorsAreRefusedWithALine)
{
    const std::string base = "level {\nname = T\nlength = 2000\n}\n" + hull("SHIP", "SHIP_DART")
                             + hull("PELLET", "SHOT_PELLET");
    struct Dear {
        const char* name;
        std::string text;
        const char* said; // null: nothing refused
    };
    const Dear cases[] = {
        { "a shot of 17 parts", nested("PARTS", 16) + gun("G", "PARTS", "", 1), nullptr },
        { "a shot carrying a gun of 139 fire points",
          hull("CARRIER", "SHOT_PELLET", "guns = BIG\n") + gun("BIG", "PELLET", "", 139)
              + gun("G", "CARRIER", "", 1),
          nullptr },
        { "boss-sized shots at 180 angles every tick",
          hull("HUGE", "BOSS_CITADEL") + gun("G", "HUGE", "shot_counter = 0\n", 180),
          "*ERROR* Gun G fires hull HUGE, whose shots in flight would take more than 20 ms a "
          "tick: no shots\n" },
        { "slow shots carrying ten guns of 99 fire points",
          hull("CARRIER", "SHOT_PELLET", "guns = " + names(10, 'K') + "\n") + guns(10, 'K', 99)
              + gun("G", "CARRIER", "shot_counter = 0\n", 1, "0.05"),
          "*ERROR* Gun G fires hull CARRIER, whose shots in flight would take more than 64 MB: "
          "no shots\n" },
        { "a meteor of 17 parts", nested("STONES", 16) + "meteor {\nname = M\nhull = STONES\n}\n",
          nullptr },
        { "boss-sized meteors in the schedule's showers",
          hull("HUGE", "BOSS_CITADEL") + "meteor {\nname = M\nhull = HUGE\n}\n", nullptr },
        { "boss-sized meteors every tick",
          hull("HUGE", "BOSS_CITADEL")
              + "meteor {\nname = M\nhull = HUGE\n}\n"
                "trigger {\nname = R\ntype = meteor_on\ny = 100\ndata = 1\n}\n",
          "*ERROR* Meteor M is of hull HUGE, whose shower would take more than 5 ms a tick: no "
          "such meteors\n" },
        { "meteors carrying six guns of 999 fire points every tick",
          hull("CARRIER", "SHOT_PELLET", "guns = " + names(6, 'K') + "\n") + guns(6, 'K', 999)
              + "meteor {\nname = M\nhull = CARRIER\n}\n"
                "trigger {\nname = R\ntype = meteor_on\ny = 100\ndata = 1\n}\n",
          "*ERROR* Meteor M is of hull CARRIER, whose shower would take more than 64 MB: no "
          "such meteors\n" },
    };
    for (const Dear& c : cases) {
        SCOPED_TRACE(c.name);
        std::string said;
        const std::unique_ptr<Level> level = levelTest::buildLevelText(base + c.text, said);
        EXPECT_EQ(c.said == nullptr ? 0u : 1u, levelTest::countOf(said, " no shots\n")
                                                   + levelTest::countOf(said, " no such meteors\n"))
            << said;
        if (c.said != nullptr) {
            EXPECT_EQ(1u, levelTest::countOf(said, c.said)) << said;
        }
        for (const GunEnemy* fired : level->getGuns()) {
            if (fired->getNameString() == "G") {
                EXPECT_EQ(c.said == nullptr, fired->getShotHull() != nullptr);
            }
        }
        if (c.text.find("meteor {") != std::string::npos) {
            EXPECT_EQ(c.said == nullptr ? 1u : 0u, level->getMeteorTypes().size());
        }
    }
}

// Ships that would pass a tick's work where they meet are left out there, and named in one
// line with how many; the waves of a later stretch still come, and no stretch of what was
// kept passes the work of a tick.
TEST_F(LevelWorkTest, WavesPastATicksWorkAreLeftOutWithALine)
{
    struct Crowd {
        const char* name;
        std::string text;
        const char* said; // null: nothing left out
    };
    const Crowd cases[] = {
        { "a few ships of many parts",
          nested("MANY", 50)
              + "enemy {\nname = E\nhull = MANY\nvalue = 1\nnumber = 4\n"
                "move = 0\nformation = 12\n}\n",
          nullptr },
        { "ships of 6,000 parts",
          nested("MANY", 6000)
              + "enemy {\nname = E\nhull = MANY\nvalue = 1\nnumber = 4\n"
                "move = 0\nformation = 12\n}\nboss {\nname = B\nhull = MANY\n"
                "value = 1\nnumber = 2\n}\n",
          "*WARNING* The ships of level T would take more than 20 ms a tick where they meet: 4 "
          "waves (the first wave 1 of enemy E) and 2 bosses are left out\n" },
        { "a thousand bosses of the largest picture",
          hull("BIG", "BOSS_CITADEL")
              + "boss {\nname = B\nhull = BIG\nvalue = 1\n"
                "number = 1000\n}\n",
          "*WARNING* The ships of level T would take more than 20 ms a tick where they meet: 493 "
          "bosses are left out\n" },
        // A spider wave at every step of 100, each of 8 to 27 spiders of the menu's picture.
        { "spiders of the largest picture on every base",
          hull("LEG", "INTRO_DATAFILE") + "spider {\nname = S\nhull = LEG\nvalue = 1\n}\n",
          " waves (the first the spiders at depth " },
    };
    for (const Crowd& c : cases) {
        SCOPED_TRACE(c.name);
        std::string said;
        const std::unique_ptr<Level> level = levelTest::buildLevelText(
            "level {\nname = T\nlength = 2000\nspider_on = 1\n}\n" + c.text, said, nullptr,
            spiderBases);
        EXPECT_EQ(c.said == nullptr ? 0u : 1u, levelTest::countOf(said, " a tick where they meet"))
            << said;
        if (c.said != nullptr) {
            EXPECT_EQ(1u, levelTest::countOf(said, c.said)) << said;
        }
        EXPECT_LE(level->workBudget().busiest(), LevelWork::MAX_WORK);
        if (c.said == nullptr) {
            EXPECT_GT(level->workBudget().busiest(), 0);
        }
    }
}

} // namespace
