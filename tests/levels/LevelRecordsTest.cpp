/*
 * Checks how each record type of a level file reads its block of key lines, and what LevelFile
 * keeps once its cross-checks have run. Each case wraps raw lines in BlockText, which normalises
 * them and hands out a block of line pointers, then passes that block to a record constructor,
 * capturing standard output where the constructor may print. The getters are compared with the
 * keys given and with the defaults the records fill in; names come back upper-cased, except a
 * quoted level name. Records made with new are deleted by the test, and the last case compares a
 * gun's print output character for character.
 */
#include <gtest/gtest.h>

#include "levels/GunDef.h"
#include "levels/HullDef.h"
#include "levels/LevelFile.h"
#include "levels/LevelRecords.h"
#include "tests/levels/LevelTestSupport.h"

#include <string>
#include <vector>

using levelTest::BlockText;
using levelTest::captureStdout;

namespace {

// A top-level hull with every key, two nested hulls and one grandchild. Nested blocks get values
// of their own rather than the parent's: the first turret expects plane 10, strength 7, detail 2
// and life 1 against the parent's 12, 3, 4 and 250.5, while a bare top-level hull expects detail
// 3.
TEST(LevelRecordHull, KeysDefaultsAndNestedHulls)
{
    BlockText text({ "name = Boss",
                     "pics = BOSS_CARRIER",
                     "explode = EXPLODE_BOSS",
                     "type = tilt",
                     "life = 250.5",
                     "translucent = 1",
                     "plane = 12",
                     "strength = 3",
                     "detail = 4",
                     "tint = 10, 20",
                     "guns = A, B",
                     "hull {",
                     "pics = TURRET_SMALL",
                     "explode = NONE",
                     "x = -20",
                     "y = 15",
                     "hull {",
                     "pics = TURRET_LARGE",
                     "explode = NONE",
                     "type = tilt",
                     "}",
                     "}",
                     "hull {",
                     "pics = TURRET_SMALL",
                     "explode = NONE",
                     "}" });
    HullDef* hull = nullptr;
    // The pointer is set inside the lambda and used after it; an empty capture shows the block
    // parsed without printing anything.
    const std::string output = captureStdout([&]() { hull = new HullDef(text.block()); });
    EXPECT_EQ("", output);
    ASSERT_FALSE(hull->isInvalid());
    EXPECT_EQ("BOSS", hull->getName());
    EXPECT_EQ("BOSS_CARRIER", hull->getPics());
    EXPECT_EQ("EXPLODE_BOSS", hull->getExplode());
    EXPECT_TRUE(hull->isTilt());
    EXPECT_FLOAT_EQ(250.5f, hull->getLife());
    EXPECT_EQ(1, hull->getTranslucent());
    EXPECT_EQ(12, hull->getPlane());
    EXPECT_FLOAT_EQ(3.0f, hull->getStrength());
    EXPECT_EQ(4, hull->getDetail());
    EXPECT_EQ((std::vector<int>{ 10, 20 }), hull->getTint());
    EXPECT_EQ((std::vector<std::string>{ "A", "B" }), hull->getGuns());
    // The nested keys stay with the nested hulls.
    EXPECT_EQ(0, hull->getX());

    // Sub-hulls are kept in the order their blocks appear, and the grandchild sits under the first
    // turret, not under the parent.
    ASSERT_EQ(2u, hull->getSubHulls().size());
    const HullDef* turret = hull->getSubHulls()[0];
    // The turret has no name line, yet it reports the parent's upper-cased name.
    EXPECT_EQ("BOSS", turret->getName());
    EXPECT_EQ(-20, turret->getX());
    EXPECT_EQ(15, turret->getY());
    // The parent's tilt type is not passed down; only the grandchild, which names tilt itself, is
    // a tilt hull.
    EXPECT_FALSE(turret->isTilt());
    EXPECT_EQ(2, turret->getDetail());
    EXPECT_FLOAT_EQ(1.0f, turret->getLife());
    EXPECT_FLOAT_EQ(7.0f, turret->getStrength());
    EXPECT_EQ(10, turret->getPlane());
    ASSERT_EQ(1u, turret->getSubHulls().size());
    EXPECT_TRUE(turret->getSubHulls()[0]->isTilt());
    EXPECT_EQ("TURRET_SMALL", hull->getSubHulls()[1]->getPics());
    delete hull;

    // With only name, pics and explode given, every other key falls back to its top-level default.
    BlockText bare({ "name = b", "pics = p", "explode = e" });
    HullDef plain(bare.block());
    EXPECT_FALSE(plain.isTilt());
    EXPECT_EQ(3, plain.getDetail());
    EXPECT_TRUE(plain.getTint().empty());
    EXPECT_TRUE(plain.getSubHulls().empty());
}

// A gun with two location blocks. Repeated angle lines add to one list, so 260, 270 and then 280
// give three angles. A key read inside a location can also change the gun, as the start value
// shows. Strength and ring X are never set, so they keep their defaults of 1 and 0.
TEST(LevelRecordGun, KeysLocationsAndWhatTheirLinesLeak)
{
    BlockText text({ "name = Spread",
                     "hull = PELLET",
                     "type = die_split",
                     "shot_counter = 4",
                     "tear = 2",
                     "tear_counter = 3",
                     "friend = 1",
                     "start = 1",
                     "location {",
                     "loc = -5, 10, 99",
                     "dx = 1.5",
                     "dy = -2",
                     "speed = 3",
                     "angle = 260, 270",
                     "angle = 280",
                     "start = 7",
                     "}",
                     "location {",
                     "loc = 5, 10",
                     "}" });
    const GunDef* gun = nullptr;
    captureStdout([&]() { gun = new GunDef(text.block()); });
    ASSERT_FALSE(gun->isInvalid());
    EXPECT_EQ("SPREAD", gun->getName());
    EXPECT_EQ("PELLET", gun->getHull());
    EXPECT_EQ(GunDef::DIE_SPLIT, gun->getType());
    EXPECT_EQ(4, gun->getShotCounter());
    EXPECT_EQ(2, gun->getTear());
    EXPECT_EQ(3, gun->getTearCounter());
    EXPECT_TRUE(gun->isFriendly());
    // Read before the location blocks leave, so a location's start line wins.
    EXPECT_EQ(7, gun->getStart());
    EXPECT_FLOAT_EQ(1.0f, gun->getStrength());
    EXPECT_FLOAT_EQ(0.0f, gun->getRingX());
    ASSERT_EQ(2u, gun->getLocations().size());
    const LocationDef* first = gun->getLocations()[0];
    // All three numbers on the loc line are kept, not just an x and y pair.
    EXPECT_EQ((std::vector<int>{ -5, 10, 99 }), first->getLoc());
    EXPECT_EQ((std::vector<int>{ 260, 270, 280 }), first->getAngles());
    EXPECT_FLOAT_EQ(1.5f, first->getDX());
    EXPECT_FLOAT_EQ(-2.0f, first->getDY());
    EXPECT_FLOAT_EQ(3.0f, first->getSpeed());
    EXPECT_TRUE(gun->getLocations()[1]->getAngles().empty());
    delete gun;

    struct TypeCase {
        const char* word;
        int type;
    };
    // Type words are matched regardless of case: lower, upper and mixed case all select the listed
    // constant.
    const TypeCase types[] = { { "regular", GunDef::REGULAR },
                               { "FIND", GunDef::FIND },
                               { "die_ring", GunDef::DIE_RING },
                               { "Beam", GunDef::BEAM } };
    for (const TypeCase& c : types) {
        // Each gun gets a location with two coordinates, and none of these type words is expected
        // to flag it invalid.
        BlockText typed({ "name = g", "hull = h", std::string("type = ") + c.word, "location {",
                          "loc = 0,0", "}" });
        GunDef typedGun(typed.block());
        EXPECT_EQ(c.type, typedGun.getType()) << c.word;
        EXPECT_FALSE(typedGun.isInvalid()) << c.word;
    }
}

// Covers enemy, meteor, trigger and level blocks. The key NAME in capitals is accepted, move lines
// accumulate into one list (1 and 3, then 7), and gun names are upper-cased like record names.
TEST(LevelRecordShips, EnemyMeteorTriggerAndLevelValues)
{
    BlockText enemyText({ "NAME = Wasp", "hull = SHIP_WASP", "value = 30", "number = 4",
                          "move = 1, 3", "move = 7", "formation = 2", "guns = Pea, Orb" });
    EnemyDef enemy(enemyText.block(), "enemy");
    EXPECT_FALSE(enemy.isInvalid());
    EXPECT_EQ("WASP", enemy.getName());
    EXPECT_EQ("SHIP_WASP", enemy.getHull());
    EXPECT_EQ(30, enemy.getValue());
    EXPECT_EQ(4, enemy.getNumber());
    EXPECT_EQ((std::vector<int>{ 1, 3, 7 }), enemy.getMoves());
    EXPECT_EQ((std::vector<int>{ 2 }), enemy.getFormations());
    EXPECT_EQ((std::vector<std::string>{ "PEA", "ORB" }), enemy.getGuns());

    // With no number, move, formation or guns lines, the enemy expects one ship and empty lists.
    BlockText defaultsText({ "name = a", "hull = b", "value = 1" });
    EnemyDef defaults(defaultsText.block(), "enemy");
    EXPECT_EQ(1, defaults.getNumber());
    EXPECT_TRUE(defaults.getMoves().empty());
    EXPECT_TRUE(defaults.getGuns().empty());

    BlockText meteorText({ "name = Rock", "hull = METEOR_LARGE", "value = 15" });
    MeteorDef meteor(meteorText.block());
    EXPECT_EQ("ROCK", meteor.getName());
    EXPECT_EQ("METEOR_LARGE", meteor.getHull());
    EXPECT_EQ(15, meteor.getValue());

    struct TriggerCase {
        const char* type;
        int expected;
    };
    // Trigger types also ignore case. The bare word spider matches no type, so it yields NONE and
    // marks the trigger invalid, yet x, y and data are still read.
    const TriggerCase triggerTypes[] = { { "meteor_on", TriggerDef::METEOR_ON },
                                         { "METEOR_OFF", TriggerDef::METEOR_OFF },
                                         { "spider_on", TriggerDef::SPIDER_ON },
                                         { "spider_off", TriggerDef::SPIDER_OFF },
                                         { "spider", TriggerDef::NONE } };
    for (const TriggerCase& c : triggerTypes) {
        BlockText triggerText({ "name = t", std::string("type = ") + c.type, "x = 320", "y = 2500",
                                "data = 40, 300" });
        TriggerDef* trigger = nullptr;
        // Captured so that any message the constructor prints while rejecting the type stays out
        // of the test log.
        captureStdout([&]() { trigger = new TriggerDef(triggerText.block()); });
        EXPECT_EQ(c.expected, trigger->getType()) << c.type;
        EXPECT_EQ(c.expected == TriggerDef::NONE, trigger->isInvalid()) << c.type;
        EXPECT_EQ(320, trigger->getX());
        EXPECT_EQ(2500, trigger->getY());
        EXPECT_EQ((std::vector<int>{ 40, 300 }), trigger->getData());
        delete trigger;
    }

    // A quoted level name loses its quotes but keeps its case and inner space: Outer Belt, not
    // OUTER BELT.
    BlockText levelText(
        { "name = \"Outer Belt\"", "length = 12000", "meteor_on = 50", "spider_on = 8" });
    LevelDef level(levelText.block());
    EXPECT_FALSE(level.isInvalid());
    EXPECT_EQ("Outer Belt", level.getName());
    EXPECT_EQ(12000, level.getLength());
    EXPECT_EQ(50, level.getMeteorOn());
    EXPECT_EQ(8, level.getSpiderOn());
}

// Loads a hand-written fixture whose records refer to one another. After the checks, only the
// records that passed remain, and the boss, meteor, trigger and level lists end up empty.
TEST(LevelRecordShips, FlaggedRecordsAreGoneAfterTheChecks)
{
    // The fixture path is relative to the project root, and the previous directory comes back when
    // fixtures goes out of scope.
    levelTest::ScopedDirectory fixtures("tests/levels/fixtures");
    ASSERT_TRUE(fixtures.entered());
    LevelFile* file = nullptr;
    captureStdout([&]() { file = new LevelFile("crosscheck.lev"); });

    // A generic lambda, so one helper can list the names of every record list type.
    auto names = [](const auto& records) {
        std::vector<std::string> result;
        for (const auto* record : records) {
            result.push_back(record->getName());
        }
        return result;
    };
    EXPECT_EQ((std::vector<std::string>{ "BODY" }), names(file->hulls()));
    EXPECT_EQ((std::vector<std::string>{ "RAY" }), names(file->guns()));
    EXPECT_EQ((std::vector<std::string>{ "KEPT" }), names(file->enemies()));
    EXPECT_EQ((std::vector<std::string>{ "S" }), names(file->spiders()));
    EXPECT_TRUE(file->bosses().empty());
    EXPECT_TRUE(file->meteors().empty());
    EXPECT_TRUE(file->triggers().empty());
    EXPECT_TRUE(file->levels().empty());

    // A nested hull that names a missing gun keeps its place, flagged.
    const HullDef* body = file->hulls()[0];
    // Both the flagged sub-hull and its own flagged child stay in the tree, unlike the top-level
    // lists above, from which flagged records are absent.
    ASSERT_EQ(1u, body->getSubHulls().size());
    EXPECT_TRUE(body->getSubHulls()[0]->isInvalid());
    ASSERT_EQ(1u, body->getSubHulls()[0]->getSubHulls().size());
    EXPECT_TRUE(body->getSubHulls()[0]->getSubHulls()[0]->isInvalid());
    delete file;
}

// The first location has a single coordinate, so construction reports it and drops it, and print
// shows only the second location. The gun has no hull line, so Hull prints NOTHING. Each angle is
// followed by a space, location fields are indented by one tab and coordinates by two.
TEST(LevelRecordPrint, DumpsOneLabelledLinePerField)
{
    BlockText text({ "name = P", "type = beam", "strength = 2.5", "location {", "loc = 1", "}",
                     "location {", "loc = 3, 4", "angle = 90", "}" });
    // Construction and print both run inside the capture, so the location warning comes before the
    // dump.
    const std::string output = captureStdout([&]() {
        GunDef gun(text.block());
        gun.print();
    });
    const std::string expected =
        "Not enough locations\nOthers were: 1\n"
        "Gun :P\nHull: NOTHING\nType: Beam\nShot counter: 1\nTear: 0\nTear counter: 0\n"
        "Friendly: False\nStart: 0\nStrength: 2.5\n"
        "\tLocation: \n\tDX: 0\n\tDY: 0\n\tSpeed: 0\n\tAngles: 90 \n\tLoc:\n\t\tX: 3\n"
        "\t\tY: 4\n";
    EXPECT_EQ(expected, output);
}

} // namespace
