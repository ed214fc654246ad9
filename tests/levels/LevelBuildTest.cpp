/*
 * Builds levels from a fixture file and from the game's own level files, then checks what Level
 * makes of them: wares, hulls, guns and their fire points, triggers, character types, lookups by
 * name, stars and the wave schedule. LevelBuildTest::build enters the fixture directory,
 * constructs a Level with standard output captured into `output`, and returns the level, so each
 * test can check both the built objects and the lines printed while building. Some tests change
 * shared globals first (graphicsDatafile, playfieldWidth, the rand seed), because Level reads them
 * during construction. The last tests load the shipped levels with a SpiderBaseTable and check the
 * pictures and the scenery's timing.
 */
#include "levels/Level.h"

#include "core/CollisionShape.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpawnGroup.h"
#include "levels/Character.h"
#include "levels/HullWare.h"
#include "levels/SpiderBaseTable.h"
#include "levels/Trigger.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/enemy/GunEnemy.h"
#include "weapons/enemy/GunEnemy_Beam.h"
#include "weapons/enemy/GunEnemy_Die_Ring.h"
#include "weapons/enemy/GunEnemy_Die_Split.h"
#include "weapons/enemy/GunEnemy_Find.h"
#include "weapons/enemy/Target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using levelTest::captureStdout;
using levelTest::ScopedDirectory;

BITMAP* firstFrame(const DATAFILE* entry)
{
    // The entry's data is read as a nested datafile array, and element 0 of that set is taken as
    // the bitmap; the entry must therefore be a picture set, not a single picture.
    const DATAFILE* set = static_cast<const DATAFILE*>(entry->dat);
    return static_cast<BITMAP*>(set[0].dat);
}

BITMAP* firstFrameOf(const char* setName)
{
    // The set must exist in graphicsDatafile: the lookup's result goes straight to firstFrame,
    // which reads through it.
    return firstFrame(find_datafile_object(graphicsDatafile, setName));
}

// Each test gets the graphics datafile from DatafileTest, a TempConfig held for the test's
// lifetime, and the report of its latest build in `output`.
class LevelBuildTest : public levelTest::DatafileTest {
protected:
    LevelBuildTest() : DatafileTest(7) {}

    // The level of a fixture file, its report kept in `output`.
    std::unique_ptr<Level> build(const std::string& fileName, PlayerObject* player = nullptr)
    {
        ScopedDirectory fixtures(levelTest::FIXTURE_DIR);
        // The fixture path is relative, so a failed enter is reported as a run from the wrong
        // directory; the build still goes ahead, and its own report then shows the failed open.
        EXPECT_TRUE(fixtures.entered()) << "run from the project root";
        std::unique_ptr<Level> level;
        // `output` is replaced on every build, so it only ever holds the report of the latest one.
        output = captureStdout([&]() { level.reset(new Level(fileName, player, nullptr)); });
        return level;
    }

    static const HullWare* ware(const Level& level, const std::string& name)
    {
        // Linear search that stops at the first exact match, so with two wares of one name the
        // earlier one, a built-in, is returned.
        for (const HullWare* entry : level.getWares()) {
            if (entry->getName() == name) {
                return entry;
            }
        }
        return nullptr;
    }

    testobjects::TempConfig config;
    std::string output;
};

TEST_F(LevelBuildTest, BuiltInWaresComeFirstThenOneWarePerHullWithPictures)
{
    const std::unique_ptr<Level> level = build("build.lev");
    std::vector<std::string> names;
    for (const HullWare* entry : level->getWares()) {
        names.push_back(entry->getName());
    }
    // The first nine names are the built-in wares; the hull records with pictures follow, which is
    // why HEALTH appears a second time at the end while GHOST, without pictures, is absent.
    const std::vector<std::string> expected = { "COIN",   "HEALTH",   "POWER1", "POWER2",  "POWER3",
                                                "POWER4", "POWERALL", "CLOAK",  "SHIELDS", "DART",
                                                "PELLET", "RED_WASP", "HEALTH" };
    EXPECT_EQ(expected, names);

    const struct {
        const char* name;
        int entry;
    } builtIns[] = { { "COIN", 11 },     { "HEALTH", 19 }, { "POWER1", 39 },
                     { "POWER2", 40 },   { "POWER3", 41 }, { "POWER4", 42 },
                     { "POWERALL", 43 }, { "CLOAK", 9 },   { "SHIELDS", 45 } };
    for (const auto& builtIn : builtIns) {
        SCOPED_TRACE(builtIn.name);
        const HullObject* hull = level->findHull(builtIn.name);
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(firstFrame(&graphicsDatafile[builtIn.entry]), hull->getPicture());
        EXPECT_FLOAT_EQ(1.0f, hull->getLife());
        EXPECT_FLOAT_EQ(0.0f, hull->getStrength());
        EXPECT_EQ(10, hull->getPlane());
        EXPECT_FALSE(hull->isTranslucent());
        ASSERT_NE(hull->getShape(), nullptr);
        EXPECT_EQ(3, hull->getShape()->getCellSize());
    }
    // A hull record named like a built-in ware is made but never found.
    EXPECT_EQ(level->getWares()[1]->getHull(), level->findHull("HEALTH"));
    // The shadowing HEALTH record still gets its own hull, and it is distinct from the one the
    // lookup returns.
    EXPECT_NE(level->getWares().back()->getHull(), level->findHull("HEALTH"));
}

TEST_F(LevelBuildTest, TheCoinFollowsTheCurrencyLook)
{
    const struct {
        int look;
        int entry; // 0: no COIN ware
    } cases[] = { { 1, 11 }, { 2, 12 }, { 3, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        PlayerObject player(480, 440, 2, new PlayerHull(nullptr, 0, 100, 100, nullptr));
        player.setCurrencyLook(c.look);
        // The player is handed to the build, which is how the level sees the currency look; a
        // fresh player per case keeps one look from carrying into the next.
        const std::unique_ptr<Level> level = build("build.lev", &player);
        const HullWare* coin = ware(*level, "COIN");
        if (c.entry == 0) {
            EXPECT_EQ(coin, nullptr);
            EXPECT_EQ("HEALTH", level->getWares().front()->getName());
        } else {
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(firstFrame(&graphicsDatafile[c.entry]), coin->getHull()->getPicture());
        }
    }
}

TEST_F(LevelBuildTest, HullRecordsKeepTheirValuesChildrenAndTint)
{
    const std::unique_ptr<Level> level = build("build.lev");

    const HullObject* dart = level->findHull("DART");
    ASSERT_NE(dart, nullptr);
    // typeid compares exact dynamic types, so a subclass of HullAnimation would fail here.
    EXPECT_EQ(typeid(HullAnimation), typeid(*dart));
    EXPECT_FLOAT_EQ(12.0f, dart->getLife());
    EXPECT_FLOAT_EQ(3.0f, dart->getStrength());
    EXPECT_EQ(8, dart->getPlane());
    EXPECT_EQ(firstFrameOf("SHIP_DART"), dart->getPicture());
    ASSERT_NE(dart->getShape(), nullptr);
    EXPECT_EQ(4, dart->getShape()->getCellSize());
    EXPECT_NE(dart->getExplosion(), nullptr);
    // The nested hull without pictures is left out; the one with pictures sits at its offset.
    ASSERT_EQ(1u, dart->getChildren().size());
    const HullChild& turret = dart->getChildren()[0];
    // The turret keeps the offset given in its record, measured from the parent's centre (as
    // shownShare below reads it).
    EXPECT_EQ(-8, turret.x);
    EXPECT_EQ(4, turret.y);
    EXPECT_EQ(firstFrameOf("TURRET_SMALL"), turret.hull->getPicture());

    const HullObject* pellet = level->findHull("PELLET");
    ASSERT_NE(pellet, nullptr);
    EXPECT_TRUE(pellet->isTranslucent());
    // A translucent hull without a shape: shots pass through it.
    EXPECT_EQ(pellet->getShape(), nullptr);

    // Tinted frames are the level's own copies, and the shape is cut from the first of them.
    const HullObject* wasp = level->findHull("RED_WASP");
    ASSERT_NE(wasp, nullptr);
    EXPECT_EQ(typeid(HullTilt), typeid(*wasp));
    const std::vector<BITMAP*>& tinted = level->getTintedFrames();
    // The tinted list holds exactly RED_WASP's frames, so no other hull in the fixture adds tinted
    // copies.
    EXPECT_EQ(static_cast<const HullTilt*>(wasp)->getFrameCount(), static_cast<int>(tinted.size()));
    // The picture differs from the datafile's own first frame because it is the level's tinted
    // copy.
    EXPECT_NE(firstFrameOf("SHIP_WASP"), wasp->getPicture());
    EXPECT_NE(std::find(tinted.begin(), tinted.end(), wasp->getPicture()), tinted.end());
    ASSERT_NE(wasp->getShape(), nullptr);
    EXPECT_EQ(3, wasp->getShape()->getCellSize());

    EXPECT_EQ(nullptr, ware(*level, "GHOST"));
    // Nine built-in shapes, DART, its turret, RED_WASP and the shadowed HEALTH record.
    EXPECT_EQ(13u, level->getShapes().size());
}

TEST_F(LevelBuildTest, GunsGetTheirClassFirePointsAndShotHull)
{
    const std::unique_ptr<Level> level = build("build.lev");
    const HullObject* pellet = level->findHull("PELLET");
    const struct {
        const char* name;
        const std::type_info& type;
        std::size_t firePoints;
        bool armed;
    } cases[] = {
        { "PEA", typeid(GunEnemy), 4, true },
        { "SEEK", typeid(GunEnemy_Find), 1, true },
        { "RING", typeid(GunEnemy_Die_Ring), 1, true },
        { "SPLIT", typeid(GunEnemy_Die_Split), 1, false }, // its hull has no pictures
        { "RAY", typeid(GunEnemy_Beam), 0, false }, // beams need neither
    };
    ASSERT_EQ(5u, level->getGuns().size()); // both DUP records were dropped by the reader
    // Guns are matched by position, so the order of getGuns is checked along with each gun's name
    // and class.
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const GunEnemy* gun = level->getGuns()[i];
        EXPECT_EQ(c.name, gun->getNameString());
        EXPECT_EQ(c.type, typeid(*gun));
        EXPECT_EQ(c.firePoints, gun->getTargets().size());
        // Every armed gun holds the same PELLET hull the level's lookup returns; unarmed ones hold
        // null.
        EXPECT_EQ(c.armed ? pellet : nullptr, gun->getShotHull());
        EXPECT_EQ(1, gun->getSide());
    }
    EXPECT_EQ(9, level->findGun("PEA")->getShotCounter());

    // Location (0,10) with dx, dy; (2,4) with speed 2 at 270 and 90; (1,1) with a speed and
    // no angles keeps its dx, dy.
    const std::vector<Target*>& points = level->findGun("PEA")->getTargets();
    const struct {
        int x;
        int y;
        float dx;
        float dy;
    } expected[] = { { 0, 10, 0.5f, 3.0f },
                     { 2, 4, cosDeg(270) * 2.0f, negSinDeg(270) * 2.0f },
                     { 2, 4, cosDeg(90) * 2.0f, negSinDeg(90) * 2.0f },
                     { 1, 1, 1.0f, 0.0f } };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].x, points[i]->getX());
        EXPECT_EQ(expected[i].y, points[i]->getY());
        EXPECT_FLOAT_EQ(expected[i].dx, points[i]->getDX());
        EXPECT_FLOAT_EQ(expected[i].dy, points[i]->getDY());
    }

    // The copies mounted on ware hulls are armed too: DART's own PEA, then its turret's SEEK.
    HullObject* dart = level->findHull("DART");
    const GunList mounted = dart->getGuns();
    ASSERT_EQ(2u, mounted.size());
    for (const WeaponObject* weapon : mounted) {
        const GunEnemy* gun = dynamic_cast<const GunEnemy*>(weapon);
        ASSERT_NE(gun, nullptr);
        // The mounted guns are separate objects from the level's gun records, yet each is armed
        // with the same shot hull.
        EXPECT_NE(level->findGun(gun->getNameString()), gun);
        EXPECT_EQ(pellet, gun->getShotHull());
    }
    // DART's own gun comes first, then the turret's, so a child's guns follow the parent's.
    EXPECT_EQ("SEEK", dynamic_cast<const GunEnemy*>(mounted[1])->getNameString());
}

TEST_F(LevelBuildTest, TriggerRecordsBecomeTriggersAtTheirLevelPositions)
{
    const std::unique_ptr<Level> level = build("build.lev");
    const struct {
        int kind;
        int x;
        int y;
        std::vector<unsigned char> data;
    } expected[] = {
        { TRIGGER_METEOR_ON, 100, -300, { 44, 0 } }, // data 300 keeps its low byte
        { TRIGGER_SPIDER_ON, 0, -50, { 200, 7, 9 } },
        { TRIGGER_METEOR_OFF, 7, -20, { 1, 0 } },
    };
    const std::vector<trigger*>& triggers = level->getTriggers();
    // At least three, because the schedule appends its own triggers after the file's records.
    ASSERT_GE(triggers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].kind, triggers[i]->getKind());
        EXPECT_EQ(expected[i].x, triggers[i]->getX());
        EXPECT_EQ(expected[i].y, triggers[i]->getY());
        EXPECT_EQ(expected[i].data, triggers[i]->getData());
    }
    // METEOR_ON 40: the schedule adds power-ups and health, never meteor triggers.
    for (std::size_t i = 3; i < triggers.size(); ++i) {
        const int kind = triggers[i]->getKind();
        EXPECT_TRUE(kind == TRIGGER_POWER_UP || kind == TRIGGER_HEALTH) << kind;
    }
}

TEST_F(LevelBuildTest, TypesAndTheLastLevelRecordDecide)
{
    const std::unique_ptr<Level> level = build("build.lev");
    std::vector<std::string> names;
    for (const Character* type : level->getCharacters()) {
        names.push_back(type->getName());
    }
    // Characters keep file order across all kinds, while each kind also gets its own list of one.
    EXPECT_EQ((std::vector<std::string>{ "DARTS", "BIG", "POD", "ROCK" }), names);
    ASSERT_EQ(1u, level->getEnemyTypes().size());
    ASSERT_EQ(1u, level->getBossTypes().size());
    ASSERT_EQ(1u, level->getSpiderTypes().size());
    ASSERT_EQ(1u, level->getMeteorTypes().size());
    EXPECT_EQ(3, level->getEnemyTypes()[0]->getNumber());
    EXPECT_EQ((std::vector<std::string>{ "PEA", "RING" }), level->getBossTypes()[0]->getGunNames());
    EXPECT_EQ("POD", level->getSpiderTypes()[0]->getName());
    EXPECT_EQ(0, level->getMeteorTypes()[0]->getNumber());
    EXPECT_EQ(5, level->getMeteorTypes()[0]->getValue());
    EXPECT_EQ(level->getCharacters()[1], level->findCharacter("BIG"));
    // Character lookup is case sensitive, unlike the datafile lookup tested below.
    EXPECT_EQ(nullptr, level->findCharacter("big"));

    EXPECT_EQ("Build Test", level->getName());
    EXPECT_EQ(3000, level->getLength());
    EXPECT_EQ(40, level->getMeteorOn());
    EXPECT_EQ(40, level->getMeteorFrequency());
    EXPECT_EQ(0, level->getSpiderFrequency());
    // The position starts at 0 before any play.
    EXPECT_EQ(0, level->getPosition());
    EXPECT_FALSE(level->isInvalid());
    EXPECT_EQ(0, level->loadError());
}

TEST_F(LevelBuildTest, EveryMissingPieceIsReportedAndLeftOut)
{
    const std::unique_ptr<Level> level = build("build.lev");
    // A two-line entry checks that the not-found line is followed at once by the line naming the
    // hull it was for.
    const char* const lines[] = {
        "*Error*: Datafile NO_SUCH_SET not found for hull\n"
        "NO_SUCH_SET invalid pictures for DART\n",
        "*Error*: Datafile NO_SUCH_BLAST not found for hull\n",
        "*WARNING* Could not find gun DUP\n",
        "No angles given for a location in gun PEA\n",
        "*Error*: Datafile NO_SUCH_SET not found for hull\n"
        "NO_SUCH_SET invalid pictures for GHOST\n",
        "*WARNING* Could not find hull GHOST\n",
        "No data given for trigger EMPTY\n",
    };
    for (const char* line : lines) {
        // Lines are found, not counted, so a line printed twice still passes here.
        EXPECT_NE(std::string::npos, output.find(line)) << line << "in\n" << output;
    }
    // Missing explosion pictures still make the hull, with an empty explosion.
    EXPECT_NE(nullptr, ware(*level, "RED_WASP"));
}

TEST_F(LevelBuildTest, LookupsByName)
{
    const std::unique_ptr<Level> level = build("build.lev");
    std::string said = captureStdout([&]() {
        // An empty name gives null without a warning, while a wrong-cased name warns (see below).
        EXPECT_EQ(nullptr, level->findGun(""));
        EXPECT_EQ(level->getGuns()[0], level->findGun("PEA"));
        EXPECT_EQ(level->findHull(std::string("DART")), level->findHull("DART"));
    });
    EXPECT_EQ("", said);

    said = captureStdout([&]() {
        EXPECT_EQ(nullptr, level->findGun("pea"));
        EXPECT_EQ(nullptr, level->findHull("dart"));
        // A null name is looked up as empty, which prints the warning with nothing after "hull".
        EXPECT_EQ(nullptr, level->findHull(static_cast<const char*>(nullptr)));
        // This name gives the no-pics message rather than a not-found one, so it is handled apart
        // from an unknown set.
        EXPECT_EQ(nullptr, level->findPictures("NOTHING", "hull"));
        EXPECT_EQ(nullptr, level->findPictures("A000_BMP", "hull")); // a picture, not a set
        // A 600-character name is echoed whole in the message, not cut short.
        EXPECT_EQ(nullptr, level->findPictures(std::string(600, 'X'), "hull"));
    });
    EXPECT_EQ("*WARNING* Could not find gun pea\n"
              "*WARNING* Could not find hull dart\n"
              "*WARNING* Could not find hull \n"
              "*ERROR*: No pics given for \"hull\"\n"
              "*Error*: Datafile A000_BMP not found for hull\n"
              "*Error*: Datafile "
                  + std::string(600, 'X') + " not found for hull\n",
              said);
    // Datafile names compare without regard to case.
    EXPECT_NE(nullptr, level->findPictures("ship_dart", "hull"));
}

TEST_F(LevelBuildTest, StarsStartAnywhereOnThePlayfield)
{
    // The width is set before the build because stars are laid out when the level is made; it is
    // not set back afterwards.
    playfieldWidth = 640;
    const std::unique_ptr<Level> level = build("build.lev");
    for (const LevelStar& star : level->getStars()) {
        EXPECT_GE(star.x, 0);
        EXPECT_LT(star.x, 640);
        EXPECT_GE(star.y, 0);
        EXPECT_LT(star.y, 480);
        EXPECT_GE(star.speed, 2);
        EXPECT_LE(star.speed, 6);
        EXPECT_GE(star.grey, 150 - 8 * star.speed);
        // The grey band moves down with speed: at speed 2 it is 134 to 173, at speed 6 it is 102
        // to 141.
        EXPECT_LT(star.grey, 190 - 8 * star.speed);
        EXPECT_EQ(1, star.size);
    }
}

TEST_F(LevelBuildTest, AnUnreadableFileLeavesTheBuiltInWaresAndTheSchedule)
{
    const std::unique_ptr<Level> level = build("no-such-level.lev");
    // Nine wares: the built-ins survive a failed read, since they come from the graphics and not
    // the file.
    EXPECT_EQ(9u, level->getWares().size());
    EXPECT_TRUE(level->getGuns().empty());
    EXPECT_TRUE(level->getCharacters().empty());
    EXPECT_EQ("", level->getName());
    EXPECT_EQ(0, level->getLength());
    // Only the (empty) boss wave is scheduled; the level cannot be played.
    ASSERT_EQ(1u, level->getWaves().size());
    EXPECT_EQ(0, level->getWaves()[0]->size());
    EXPECT_NE(0, level->loadError());
}

// A level that would play an empty schedule and count as won is marked: unread files fail to
// load, files without a level record are invalid.
TEST_F(LevelBuildTest, ALevelWithoutLevelRecordOrFileCannotBePlayed)
{
    // An enemy and its hull, so the file has content but no level record.
    const std::string enemy = "enemy {\nname = E\nhull = H\nvalue = 1\n}\n"
                              "hull {\nname = H\npics = SHIP_DART\nexplode = NONE\n}\n";
    struct Case {
        const char* name;
        const char* file; // the level file's name in the pak
        std::string text; // null file: nothing is written
        bool loadFailed;
        bool invalid;
        const char* line; // a line of the report
    };
    const Case cases[] = {
        { "missing file", "gone.lev", "", true, false, "Could not open data/levels/gone.lev\n" },
        { "trailing blank", "real.lev ", "", true, false,
          "Could not open data/levels/real.lev \n" },
        { "empty pak line", "", "", true, false, "Could not open data/levels/\n" },
        { "no level block", "nolevel.lev", enemy, false, true,
          "*ERROR* No level given for data/levels/nolevel.lev\n" },
        { "only level flagged", "nolength.lev", enemy + "level {\nname = L\n}\n", false, true,
          "*ERROR* No level given for data/levels/nolength.lev\n" },
        { "two unnamed levels", "twins.lev",
          enemy + "level {\nlength = 10\n}\nlevel {\nlength = 20\n}\n", false, true,
          "*ERROR* No level given for data/levels/twins.lev\n" },
        { "playable", "real.lev", enemy + "level {\nname = L\nlength = 10\n}\n", false, false,
          "Done loading data/levels/real.lev\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelTest::TempLevelDir dir;
        ASSERT_FALSE(dir.path().empty());
        // An empty text writes no file, so the first three cases fail at the open.
        if (!c.text.empty()) {
            dir.write(std::string("data/levels/") + c.file, c.text);
        }
        ScopedDirectory inside(dir.path());
        std::unique_ptr<Level> level;
        output = captureStdout([&]() { level.reset(new Level(c.file, nullptr, nullptr)); });
        EXPECT_EQ(c.loadFailed, level->loadError() != 0);
        EXPECT_EQ(c.invalid, level->isInvalid());
        EXPECT_NE(std::string::npos, output.find(c.line)) << output;
        // One line names the file; a file that could not be read says so in the reader's words.
        const std::size_t first = output.find("No level given");
        // An invalid level names its file exactly once; a file that failed to load never says "No
        // level given".
        EXPECT_EQ(c.invalid, first != std::string::npos);
        // When no line was found, first + 1 wraps to 0 and the second search scans the whole
        // report, still finding nothing.
        EXPECT_EQ(std::string::npos, output.find("No level given", first + 1));
    }
}

TEST_F(LevelBuildTest, WithoutGraphicsTheWaresThatNeedPicturesAreLeftOut)
{
    DATAFILE* saved = graphicsDatafile;
    // Without graphics every ware needs pictures, even the built-ins; the datafile is put back
    // right after the build, before any check.
    graphicsDatafile = nullptr;
    const std::unique_ptr<Level> level = build("build.lev");
    graphicsDatafile = saved;
    EXPECT_TRUE(level->getWares().empty());
    EXPECT_EQ(5u, level->getGuns().size());
    // PEA stays unarmed because PELLET, having no pictures here, was never made.
    EXPECT_EQ(nullptr, level->getGuns()[0]->getShotHull());
}

// The game's own levels find every picture, hull and gun they name.
TEST_F(LevelBuildTest, TheGamesLevelsBuildWithoutComplaint)
{
    SpiderBaseTable spiderBases(graphicsDatafile);
    PlayerObject player(480, 440, 5, new PlayerHull(nullptr, 0, 100, 100, nullptr));
    for (const char* name : { "frontier.lev", "drift.lev", "citadel.lev" }) {
        SCOPED_TRACE(name);
        std::unique_ptr<Level> level;
        const std::string said =
            captureStdout([&]() { level.reset(new Level(name, &player, &spiderBases)); });
        std::istringstream lines(said);
        for (std::string line; std::getline(lines, line);) {
            // Every printed line must be a progress line; any warning or error fails the level.
            EXPECT_TRUE(line.rfind("Loading ", 0) == 0 || line.rfind("Including file ", 0) == 0
                        || line.rfind("Done loading ", 0) == 0)
                << line;
        }
        EXPECT_FALSE(level->getName().empty());
        EXPECT_GT(level->getLength(), 0);
        for (const GunEnemy* gun : level->getGuns()) {
            // Beams need no shot hull; every other gun must have one.
            EXPECT_TRUE(typeid(*gun) == typeid(GunEnemy_Beam) || gun->getShotHull() != nullptr)
                << gun->getNameString();
        }
        for (const SpawnGroup* wave : level->getWaves()) {
            // Each wave, the boss wave included, must hold ships, so no level plays an empty wave.
            EXPECT_GT(wave->size(), 0) << wave->getPosition();
        }
    }
}

// Share of a child part's drawn pixels that its parent, drawn over it, leaves in sight.
double shownShare(const HullObject& parent, const HullChild& child)
{
    // Both pictures are taken as centred on their hull's position, the child's moved by its offset
    // from the parent's centre.
    const BITMAP* own = child.hull->getPicture();
    const BITMAP* over = parent.getPicture();
    int drawn = 0;
    int shown = 0;
    for (int y = 0; own != nullptr && y < own->h; ++y) {
        for (int x = 0; x < own->w; ++x) {
            // Mask-coloured pixels are not drawn, so they count neither as drawn nor as shown.
            if (getpixel(const_cast<BITMAP*>(own), x, y) == MASK_COLOR_16) {
                continue;
            }
            ++drawn;
            // For an 8x8 child at offset (-8, 4) on a 32x32 parent, child pixel (0, 0) maps to
            // parent (4, 16).
            const int ox = x - own->w / 2 + child.x + (over != nullptr ? over->w / 2 : 0);
            const int oy = y - own->h / 2 + child.y + (over != nullptr ? over->h / 2 : 0);
            // A pixel is covered only where it falls inside the parent's picture on a drawn parent
            // pixel; with no parent picture nothing is covered.
            const bool covered = over != nullptr && ox >= 0 && oy >= 0 && ox < over->w
                                 && oy < over->h
                                 && getpixel(const_cast<BITMAP*>(over), ox, oy) != MASK_COLOR_16;
            shown += covered ? 0 : 1;
        }
    }
    // A child that draws nothing, or has no picture, gives 0.
    return drawn == 0 ? 0.0 : static_cast<double>(shown) / drawn;
}

void expectTranslucentPartsShow(const HullObject& hull, const std::string& name)
{
    for (const HullChild& child : hull.getChildren()) {
        if (child.hull->isTranslucent()) {
            // Each translucent child is compared only with its direct parent, not with
            // grandparents also drawn over it.
            EXPECT_GT(shownShare(hull, child), 0.5) << name << " at " << child.x << "," << child.y;
        }
        // The recursion walks the whole tree of parts, so nested parts are checked against their
        // own parents.
        expectTranslucentPartsShow(*child.hull, name);
    }
}

// A translucent part is there to be seen: shots fly through it. One hidden under its
// parent, which is drawn over its children, would be there for nothing.
TEST_F(LevelBuildTest, TheGamesTranslucentPartsShow)
{
    // The spider bases are passed to the level as it is built.
    SpiderBaseTable spiderBases(graphicsDatafile);
    PlayerObject player(480, 440, 2, new PlayerHull(nullptr, 0, 100, 100, nullptr));
    for (const char* name : { "frontier.lev", "drift.lev", "citadel.lev" }) {
        SCOPED_TRACE(name);
        std::unique_ptr<Level> level;
        captureStdout([&]() { level.reset(new Level(name, &player, &spiderBases)); });
        for (const HullWare* ware : level->getWares()) {
            expectTranslucentPartsShow(*ware->getHull(), ware->getName());
        }
    }
}

// The scenery flies straight down through the world's bottom margin: how many seconds after
// the boss's release the last piece of it has left, over a few builds.
double sceneryLeftAfterBoss(const std::string& name, int difficulty, SpiderBaseTable& bases)
{
    // Scenery is counted as gone only once it passes this bottom margin, 1000 below the playfield.
    const int worldBottom = playfieldHeight + 1000;
    // Stays at -1e9 when no build finds any scenery, which the caller reports as "no scenery".
    double latest = -1e9;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Each seed gives a different layout, so the result is the worst case over twenty builds.
        std::srand(seed);
        PlayerObject player(480, 440, difficulty, new PlayerHull(nullptr, 0, 100, 100, nullptr));
        std::unique_ptr<Level> level;
        captureStdout([&]() { level.reset(new Level(name, &player, &bases)); });
        const std::vector<SpawnGroup*>& waves = level->getWaves();
        if (waves.empty()) {
            continue;
        }
        // The release tick is the wave's depth less the lead, divided by the scroll step; integer
        // division rounds it toward zero.
        const int bossRelease =
            (-waves.back()->getPosition() - Level::RELEASE_LEAD) / Level::SCROLL_STEP;
        for (const SpawnGroup* wave : waves) {
            for (const SpaceObject* member : wave->members()) {
                const HullObject* hull = member->getHull();
                // Scenery is a translucent hull falling down the screen; anything else, or
                // anything not moving down, is skipped.
                if (hull == nullptr || !hull->isTranslucent() || member->getDY() <= 0.0f) {
                    continue;
                }
                const int release =
                    (-wave->getPosition() - Level::RELEASE_LEAD) / Level::SCROLL_STEP;
                const double enters = member->getY() - wave->getPosition() - Level::RELEASE_LEAD;
                // A piece released with its wave falls from its entry point at dy per tick;
                // entering at 0 with dy 2 and a bottom of 1480, it leaves 740 ticks after its
                // release.
                const double leaves = release + (worldBottom - enters) / member->getDY();
                // Dividing by 25 turns ticks into the seconds checked by the caller; pieces that
                // leave before the boss give negative values.
                latest = std::max(latest, (leaves - bossRelease) / 25.0);
            }
        }
    }
    return latest;
}

// Scenery still in the world holds the level open after the boss falls. The boss takes some
// 9 s to fly in from its release and a fight half a minute more; every piece of the backdrop
// must be gone by then.
TEST_F(LevelBuildTest, LongPlayTheGamesSceneryHasFlownPastSoonAfterTheBossComes)
{
    SpiderBaseTable spiderBases(graphicsDatafile);
    for (const char* name : { "frontier.lev", "drift.lev", "citadel.lev" }) {
        // Each difficulty is checked, since the schedule is laid out differently at each.
        for (int difficulty = 1; difficulty <= 5; ++difficulty) {
            SCOPED_TRACE(testing::Message() << name << " at difficulty " << difficulty);
            const double seconds = sceneryLeftAfterBoss(name, difficulty, spiderBases);
            EXPECT_GT(seconds, -1e9) << "no scenery";
            // The bound covers the boss's flight in plus the fight: scenery still falling after
            // that would hold the level open.
            EXPECT_LE(seconds, 40.0);
        }
    }
}

} // namespace
