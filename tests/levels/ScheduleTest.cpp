/*
 * Checks how Level turns level text into a schedule of waves and triggers. Each case writes the
 * text to plan.lev in a temporary directory, enters that directory, builds the Level for a player
 * of some difficulty or for none, and keeps what construction printed. The tests check several
 * things: how difficulty scales the number of waves and stretches the span, the bounds on absurd
 * lengths and counts, and where power-up, health and meteor triggers fall. They also check spider
 * waves standing on their bases, formation geometry, the boss wave, and the moves made from each
 * move code.
 */
#include "levels/Level.h"

#include "core/CollisionShape.h"
#include "core/EnemyGeneric.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Move.h"
#include "core/MovesAiming.h"
#include "core/MovesDrift.h"
#include "core/MovesPatrol.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpawnGroup.h"
#include "levels/Character.h"
#include "levels/SpiderBaseTable.h"
#include "levels/Trigger.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using levelTest::captureStdout;
using levelTest::ScopedDirectory;
using levelTest::TempLevelDir;

// A difficulty no case uses; build takes it to mean that no player is made.
const int NO_PLAYER = -1000;

// The knobs of levelText, whose defaults give a 10000-long level with meteor frequency 40, no
// spiders, and an enemy LINE asking for 3 waves of formation 1 and move 0.
struct LevelText {
    int length = 10000;
    int meteorOn = 40;
    int spiderOn = 0;
    int number = 3;
    std::string formations = "1";
    std::string moves = "0";
    std::string extra;
};

// A level of one enemy type flying DART hulls, plus whatever extra blocks the case needs.
std::string levelText(const LevelText& text)
{
    // The POD hull is declared even when unused, so that cases can add a spider of that hull
    // through extra alone.
    return "level {\nname = Plan\nlength = " + std::to_string(text.length) + "\nmeteor_on = "
           + std::to_string(text.meteorOn) + "\nspider_on = " + std::to_string(text.spiderOn)
           + "\n}\n"
             "hull {\nname = DART\npics = SHIP_DART\nexplode = NONE\n}\n"
             "hull {\nname = POD\npics = SPIDER_TURRET\nexplode = NONE\n}\n"
             "gun {\nname = PEA\nhull = DART\nlocation {\nloc = 0, 0\n}\n}\n"
             "enemy {\nname = LINE\nhull = DART\nvalue = 1\nnumber = "
           + std::to_string(text.number) + "\nmove = " + text.moves
           + "\nformation = " + text.formations + "\nguns = PEA\n}\n" + text.extra;
}

class ScheduleTest : public levelTest::SpiderBaseTest {
protected:
    ScheduleTest() : SpiderBaseTest(11) {}

    // The level of the text, built for a player of the difficulty (or for none).
    std::unique_ptr<Level> build(const std::string& text, int difficulty = NO_PLAYER)
    {
        // The file goes under data/levels while Level is handed only the bare name, so the level
        // is found relative to the directory entered next.
        dir.write("data/levels/plan.lev", text);
        ScopedDirectory inside(dir.path());
        // A failed change of directory is recorded but does not stop the build, so the Level may
        // then report what it could not read.
        EXPECT_TRUE(inside.entered());
        std::unique_ptr<PlayerObject> player;
        if (difficulty != NO_PLAYER) {
            player.reset(new PlayerObject(480, 440, difficulty,
                                          new PlayerHull(nullptr, 0, 100, 100, nullptr)));
        }
        std::unique_ptr<Level> level;
        // Everything Level prints while it is built lands in output, which the tests search for
        // warnings.
        output =
            captureStdout([&]() { level.reset(new Level("plan.lev", player.get(), spiderBases)); });
        return level;
    }

    // Keeps the level's own trigger order, which the meteor test relies on.
    static std::vector<const trigger*> triggersOf(const Level& level, int kind)
    {
        std::vector<const trigger*> found;
        for (const trigger* event : level.getTriggers()) {
            if (event->getKind() == kind) {
                found.push_back(event);
            }
        }
        return found;
    }

    testobjects::TempConfig config;
    TempLevelDir dir;
    std::string output;
};

// Difficulty both changes how many of the asked waves are made and lengthens the span they are
// spread over. With no player, the level is laid out as at difficulty 3.
TEST_F(ScheduleTest, DifficultyScalesTheEnemyWavesAndStretchesTheSpan)
{
    const struct {
        int difficulty;
        int number;
        std::size_t waves;
        int span;
    } cases[] = {
        { NO_PLAYER, 3, 3, 10750 }, // no player plays at 3
        { 2, 3, 2, 10500 }, // trunc(2.25)
        { 2, 5, 3, 10500 },         { 1, 5, 2, 10250 },
        { 1, 1, 1, 10250 }, // trunc(0.5) raised to 1
        { 1, 0, 1, 10250 },         { 5, -2000000000, 1, 11250 }, // beyond int's range once scaled
        { 4, 4, 5, 11000 },         { 5, 2, 3, 11250 },
        { 7, 2, 3, 11250 }, // counts as 5
        { 0, 2, 2, 10000 }, // factor 1, no stretch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " number " << c.number);
        LevelText text;
        text.number = c.number;
        const std::unique_ptr<Level> level = build(levelText(text), c.difficulty);
        const std::vector<SpawnGroup*>& waves = level->getWaves();
        // The extra wave is the boss wave, which always comes last.
        ASSERT_EQ(c.waves + 1, waves.size());
        // For example, no player gives a span of 10750 over 3 waves, so each slice is 3583.
        const int slice = c.span / static_cast<int>(c.waves);
        for (std::size_t k = 0; k < c.waves; ++k) {
            // Wave k lies from (k + 0.5) slices deep to one unit short of (k + 1.5).
            const int shallowest = slice / 2 - static_cast<int>(k + 1) * slice;
            EXPECT_LE(waves[k]->getPosition(), shallowest) << k;
            EXPECT_GT(waves[k]->getPosition(), shallowest - slice) << k;
            // Each wave keeps all three members of formation 1, however the wave count was scaled.
            EXPECT_EQ(3, waves[k]->size());
        }
        // The boss wave sits 600 beyond the end of the span, e.g. at -11350 for span 10750.
        EXPECT_EQ(-(c.span + 600), waves.back()->getPosition());
    }
}

TEST_F(ScheduleTest, AbsurdLengthsAndNumbersStayBounded)
{
    LevelText text;
    // A length within 1250 of int's maximum checks that the span is computed without wrapping. The
    // warnings below show the length was read as 1000000.
    text.length = 2147483000; // plus 1250 would overflow
    text.number = 2000000000;
    text.extra = "boss {\nname = BIG\nhull = DART\nvalue = 1\nnumber = 2000000000\n}\n";
    const std::unique_ptr<Level> level = build(levelText(text), 5);
    const std::vector<SpawnGroup*>& waves = level->getWaves();
    // The waves are capped at 1000, plus the boss wave.
    ASSERT_EQ(1000u + 1u, waves.size());
    // The boss wave lies 600 past the capped span of 250000, not past the 1001250 the level asked
    // for.
    EXPECT_EQ(-(250000 + 600), waves.back()->getPosition());
    // The boss wave holds the capped count of 1000 bosses.
    EXPECT_EQ(1000, waves.back()->size());
    // 250000 / 1500 gives 166 power-ups, plus up to 2 more and up to 2 health triggers, for at
    // most 170 triggers.
    EXPECT_LE(level->getTriggers().size(), 250000u / 1500 + 2 + 2);
    for (std::size_t k = 0; k + 1 < waves.size(); ++k) {
        // However large the counts, every enemy wave must still lie at a negative depth.
        EXPECT_LT(waves[k]->getPosition(), 0);
    }
    // Each bound that bites is named once; the length and numbers were read at their ends.
    for (const char* line :
         { "*WARNING* Level PLAN spans 1001250 at difficulty 5: laid out over "
           "250000\n",
           "*WARNING* Enemy LINE asks for more than 1000 waves: 1000 are made\n",
           "*WARNING* Boss BIG asks for more than 1000 bosses: 1000 are made\n" }) {
        // Each capping warning must appear exactly once; on failure only the first 2000 characters
        // of output are shown.
        EXPECT_EQ(1u, levelTest::countOf(output, line)) << line << output.substr(0, 2000);
    }
}

TEST_F(ScheduleTest, PowerUpAndHealthTriggersSpreadOverTheSpan)
{
    const struct {
        int difficulty;
        int length;
        int span;
    } cases[] = { { 0, 1000, 1000 }, { 2, 10000, 10500 }, { 0, 15000, 15000 } };
    for (const auto& c : cases) {
        // Trigger layout draws on rand, so each seed is fixed with srand to vary the layout and
        // still repeat it.
        for (int seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "span " << c.span << " seed " << seed);
            std::srand(seed);
            LevelText text;
            text.length = c.length;
            const std::unique_ptr<Level> level = build(levelText(text), c.difficulty);
            const std::vector<const trigger*> powerUps = triggersOf(*level, TRIGGER_POWER_UP);
            // One power-up per 1500 of span, e.g. 7 for span 10500 with up to 9 allowed. A span of
            // 1000 needs none and allows up to 2.
            const int atLeast = c.span / 1500;
            EXPECT_GE(static_cast<int>(powerUps.size()), atLeast);
            EXPECT_LE(static_cast<int>(powerUps.size()), atLeast + 2);
            for (const trigger* event : powerUps) {
                // Power-ups keep off the top fifth-of-a-thousandth of the span, e.g. at -2 or
                // deeper for span 10500, and at 0 or deeper for span 1000.
                EXPECT_LE(event->getY(), -(c.span / 5000));
                EXPECT_GT(event->getY(), -c.span);
                EXPECT_GE(event->getX(), 100);
                EXPECT_LT(event->getX(), 960);
                EXPECT_EQ(2, event->getDataLength());
            }
            const std::vector<const trigger*> health = triggersOf(*level, TRIGGER_HEALTH);
            EXPECT_LE(health.size(), 2u);
            for (const trigger* event : health) {
                // Health triggers start deeper than power-ups, e.g. at -5 or deeper for span
                // 10500.
                EXPECT_LE(event->getY(), -(c.span / 2000));
                EXPECT_GT(event->getY(), -c.span);
            }
            // With meteor frequency 40 the level already has showers, so no meteor-on triggers are
            // made.
            EXPECT_TRUE(triggersOf(*level, TRIGGER_METEOR_ON).empty());
        }
    }
}

TEST_F(ScheduleTest, MeteorTriggersOnlyWhenTheLevelStartsWithoutShowers)
{
    bool sawShower = false;
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        LevelText text;
        text.meteorOn = 0;
        const std::unique_ptr<Level> level = build(levelText(text));
        // With meteor_on 0 the level starts with no showers at all, which is when meteor triggers
        // may be scheduled.
        EXPECT_EQ(0, level->getMeteorFrequency());
        const std::vector<const trigger*> on = triggersOf(*level, TRIGGER_METEOR_ON);
        EXPECT_LE(on.size(), 4u);
        EXPECT_LE(triggersOf(*level, TRIGGER_METEOR_OFF).size(), 4u);
        for (const trigger* event : on) {
            // The first data byte of a shower is expected to lie between 5 and 54.
            EXPECT_GE(event->getData()[0], 5);
            EXPECT_LT(event->getData()[0], 55);
            // There is no player, so the span is 10750 and showers start at -2 or deeper.
            EXPECT_LE(event->getY(), -(10750 / 5000));
            sawShower = true;
        }
        // Power-ups, then meteor-on, meteor-off and health triggers.
        int lastRank = 0;
        // The triggers are expected grouped by kind in this order, which the rank must never step
        // back from.
        for (const trigger* event : level->getTriggers()) {
            const int rank = event->getKind() == TRIGGER_POWER_UP     ? 1
                             : event->getKind() == TRIGGER_METEOR_ON  ? 2
                             : event->getKind() == TRIGGER_METEOR_OFF ? 3
                                                                      : 4;
            EXPECT_GE(rank, lastRank);
            lastRank = rank;
        }
    }
    // At least one of the ten seeds must give a shower, so the checks inside the loop were not
    // skipped every time.
    EXPECT_TRUE(sawShower);
}

TEST_F(ScheduleTest, SpiderWavesStandTheirBaseAndPlaceSpidersOnIt)
{
    LevelText text;
    text.length = 2000;
    text.number = 1;
    // With no player the span is 2750, so there are 27 spider waves at 100 through 2700, after the
    // single enemy wave.
    text.spiderOn = 1; // a wave at every step of 100
    text.extra = "spider {\nname = TURRET\nhull = POD\nvalue = 3\nguns = PEA\n}\n";
    const std::unique_ptr<Level> level = build(levelText(text));
    const std::vector<SpawnGroup*>& waves = level->getWaves();
    const int span = 2750;
    const std::size_t spiderWaves = span / 100; // p = 100 .. 2700
    ASSERT_EQ(1 + spiderWaves + 1, waves.size());
    for (std::size_t i = 0; i < spiderWaves; ++i) {
        SCOPED_TRACE(i);
        const SpawnGroup* wave = waves[1 + i];
        const int p = static_cast<int>(100 * (i + 1));
        // The wave at p lies within 30 below 10 - p, e.g. in (-120, -90] for p = 100.
        EXPECT_LE(wave->getPosition(), 10 - p);
        EXPECT_GT(wave->getPosition(), 10 - p - 30);
        ASSERT_GE(wave->size(), 1);

        const SpaceObject* base = wave->members()[0];
        // The base is the first member and of plain ShipObject type. It sits at the wave's depth
        // on a translucent hull in plane 2.
        EXPECT_EQ(typeid(ShipObject), typeid(*base));
        EXPECT_EQ(wave->getPosition(), base->getY());
        const HullObject* hull = base->getHull();
        EXPECT_TRUE(hull->isTranslucent());
        EXPECT_EQ(2, hull->getPlane());
        // The base's picture is matched by pointer against the table to find which base was stood.
        int index = -1;
        for (int j = 0; j < spiderBases->count(); ++j) {
            if ((*spiderBases->bitmaps())[j] == hull->getPicture()) {
                index = j;
            }
        }
        ASSERT_GE(index, 0);
        const int width = hull->getPicture()->w;
        const int x = base->getX();
        // The base's edge decides its x. A left base sits half its width in, touching x = 0, and a
        // right base does the same against 960. Any other lies in [0, 860).
        switch (SpiderBaseTable::edgeOf(index)) {
        case SpiderBaseTable::EDGE_LEFT:
            EXPECT_EQ(width / 2, x);
            break;
        case SpiderBaseTable::EDGE_RIGHT:
            EXPECT_EQ(960 - width / 2, x);
            break;
        default:
            EXPECT_GE(x, 0);
            EXPECT_LT(x, 860);
            break;
        }
        // A wave holds at most 27 spiders besides its base.
        EXPECT_LE(wave->size(), 1 + 27);
        const CollisionShape* shape = (*spiderBases->shapes())[index];
        for (std::size_t m = 1; m < wave->members().size(); ++m) {
            const SpaceObject* spider = wave->members()[m];
            EXPECT_EQ(typeid(EnemyGeneric), typeid(*spider));
            // Every spider must fall inside the base's collision shape placed at the base's
            // position, carry the single PEA gun, and move down at the base's speed.
            EXPECT_TRUE(shape->containsPoint(x, base->getY(), spider->getX(), spider->getY()));
            EXPECT_EQ(1u, spider->getHull()->getOwnGuns().size());
            EXPECT_FLOAT_EQ(base->getDY(), spider->getDY()); // rides with the base
        }
    }

    text.spiderOn = 0;
    // With spiders off, only the enemy wave and the boss wave remain.
    EXPECT_EQ(2u, build(levelText(text))->getWaves().size());
}

TEST_F(ScheduleTest, FormationsPlaceTheirMembersAroundTheAnchor)
{
    const std::unique_ptr<Level> level = build(levelText(LevelText()));
    const HullObject* dart = level->findHull("DART");
    ASSERT_NE(dart, nullptr);
    const int w = dart->getWidth();
    const int h = dart->getHeight();
    const int ax = 300;
    const int ay = -5000;
    // The absolute coordinate is truncated before the anchor is taken off, as a placed ship's
    // position would be. For example, -5000 + 12.4 truncates to -4987, an offset of 13, where
    // truncating 12.4 alone would give 12.
    auto arc = [&](int a, int& x, int& y) {
        x = static_cast<int>(ax + cosDeg(a) * w) - ax;
        y = static_cast<int>(ay + negSinDeg(a) * h) - ay;
    };
    int arcX[5];
    int arcY[5];
    for (int i = 0; i < 5; ++i) {
        // Arc angles 230, 250, 270, 290 and 310 degrees, all of whose sines are negative, so every
        // arc member lands below the anchor.
        arc(230 + 20 * i, arcX[i], arcY[i]);
    }
    const struct {
        int formation;
        // Formations 4 and 5 stack members upward (negative h). Formation 12 and -1 both give a
        // single ship at the anchor.
        std::vector<std::pair<int, int>> places; // in units of (w, h) except formation 6
    } cases[] = {
        { 0, { { 0, 0 }, { 1, 0 } } },
        { 1, { { 0, 0 }, { 1, 0 }, { 2, 0 } } },
        { 2, { { 0, 0 }, { 2, 0 }, { 1, 1 }, { 0, 2 }, { 2, 2 } } },
        { 3, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } } },
        { 4, { { 0, 0 }, { 0, -1 }, { 0, -2 } } },
        { 5, { { 0, 0 }, { 0, -1 }, { 0, -2 }, { 0, -3 }, { 0, -4 } } },
        { 7, { { 0, 0 }, { 2, 0 }, { 1, 1 } } },
        { 8, { { 0, 0 }, { 2, 0 }, { 0, 1 }, { 2, 1 } } },
        { 9, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, { 0, 2 }, { 1, 2 }, { 0, 3 }, { 1, 3 } } },
        { 12, { { 0, 0 } } },
        { -1, { { 0, 0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formation);
        const std::vector<int> formations = { c.formation };
        const std::vector<int> moves = { 0 };
        const std::vector<std::string> guns = { "PEA" };
        const Character type("T", "DART", 1, 1, &guns, &moves, &formations);
        std::unique_ptr<SpawnGroup> wave(level->makeEnemyWave(ax, ay, &type, 1.0f));
        EXPECT_EQ(ay, wave->getPosition());
        ASSERT_EQ(c.places.size(), wave->members().size());
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            const SpaceObject* member = wave->members()[i];
            EXPECT_EQ(typeid(EnemyGeneric), typeid(*member));
            EXPECT_EQ(ax + c.places[i].first * w, member->getX()) << i;
            EXPECT_EQ(ay + c.places[i].second * h, member->getY()) << i;
            EXPECT_EQ(1u, member->getHull()->getOwnGuns().size());
            // Each member flies its own copy of the DART hull carrying its own PEA gun, never the
            // prototype itself.
            EXPECT_NE(dart, member->getHull());
            if (c.formation == 9) {
                const Move* move = static_cast<const ShipObject*>(member)->getMove();
                // Formation 9 alternates swings by position, left at even indexes and right at odd
                // ones, though the type's move code is 0.
                EXPECT_EQ(i % 2 == 0 ? typeid(MoveSwingLeft) : typeid(MoveSwingRight),
                          typeid(*move));
            }
        }
    }

    const std::vector<int> arcFormation = { 6 };
    const std::vector<int> moves = { 0 };
    // With no gun list, the arc members carry no guns of their own.
    const Character arcType("A", "DART", 1, 1, nullptr, &moves, &arcFormation);
    std::unique_ptr<SpawnGroup> wave(level->makeEnemyWave(ax, ay, &arcType, 1.0f));
    ASSERT_EQ(5, wave->size());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ax + arcX[i], wave->members()[i]->getX());
        EXPECT_EQ(ay + arcY[i], wave->members()[i]->getY());
        EXPECT_GT(wave->members()[i]->getY(), ay); // below the anchor
        EXPECT_TRUE(wave->members()[i]->getHull()->getOwnGuns().empty());
    }
}

TEST_F(ScheduleTest, WavesWithoutMovesFormationsOrHullStayEmpty)
{
    const std::unique_ptr<Level> level = build(levelText(LevelText()));
    const std::vector<int> some = { 1 };
    const struct {
        const char* hull;
        const std::vector<int>* moves;
        const std::vector<int>* formations;
        const char* says;
    } cases[] = {
        { "DART", nullptr, &some, "" },
        { "DART", &some, nullptr, "" },
        { "GONE", &some, &some, "*WARNING* Could not find hull GONE\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hull);
        const Character type("T", c.hull, 1, 1, nullptr, c.moves, c.formations);
        std::unique_ptr<SpawnGroup> wave;
        // A missing move or formation list gives an empty wave silently, while a missing hull
        // prints one warning. In every case the wave still takes its position.
        EXPECT_EQ(c.says, captureStdout([&]() {
                      wave.reset(level->makeEnemyWave(200, -3000, &type, 1.0f));
                  }));
        EXPECT_EQ(-3000, wave->getPosition());
        EXPECT_EQ(0, wave->size());
    }
}

TEST_F(ScheduleTest, TheBossWaveCarriesEveryBossWithAllItsGuns)
{
    LevelText text;
    // GHOST's picture set is not found, so boss LOST's three ships cannot be built.
    text.extra = "gun {\nname = RAY\ntype = beam\n}\n"
                 "boss {\nname = BIG\nhull = DART\nvalue = 9\nnumber = 2\nguns = PEA, RAY\n}\n"
                 "boss {\nname = LOST\nhull = GHOST\nvalue = 9\nnumber = 3\n}\n"
                 "hull {\nname = GHOST\npics = NO_SUCH_SET\nexplode = NONE\n}\n";
    const std::unique_ptr<Level> level = build(levelText(text), 2);
    const SpawnGroup* boss = level->getWaves().back();
    // At difficulty 2 the span is 10500, so the boss wave lies at -11100.
    EXPECT_EQ(-(10500 + 600), boss->getPosition());
    ASSERT_EQ(2, boss->size()); // the three without a hull are left out
    for (const SpaceObject* member : boss->members()) {
        EXPECT_EQ(typeid(EnemyGeneric), typeid(*member));
        EXPECT_EQ(boss->getPosition(), member->getY());
        EXPECT_GE(member->getX(), 0);
        EXPECT_LT(member->getX(), 960);
        // Each BIG boss carries both PEA and RAY, and every boss moves with MoveFind.
        EXPECT_EQ(2u, member->getHull()->getOwnGuns().size());
        EXPECT_EQ(typeid(MoveFind), typeid(*static_cast<const ShipObject*>(member)->getMove()));
    }
    EXPECT_NE(std::string::npos, output.find("*WARNING* Could not find hull GHOST"));
}

TEST_F(ScheduleTest, MoveCodesMakeTheirMoveKinds)
{
    const struct {
        int code;
        const std::type_info& type;
    } cases[] = {
        { 0, typeid(Move) },        { 1, typeid(MoveHorizontal) }, { 2, typeid(MoveMine) },
        { 3, typeid(MoveAngular) }, { 4, typeid(MoveSwingRight) }, { 5, typeid(MoveSwingLeft) },
        { 6, typeid(MoveSine) },    { 7, typeid(MoveSwingDown) },  { 8, typeid(MoveCircle_Player) },
        { 9, typeid(MoveFind) },    { 10, typeid(MoveTowards) },   { 11, typeid(MoveSquare) },
        { 12, typeid(MoveJump) },   { 13, typeid(MoveArc) },       { 14, typeid(MoveDown) },
        { 15, typeid(Move) },       { -1, typeid(Move) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<Move> move(Level::makeMove(c.code, 2.0f, 3.0f));
        EXPECT_EQ(c.type, typeid(*move));
    }

    const struct {
        int code;
        float vy;
        float expectedVX;
        float expectedVY;
    } speeds[] = {
        { 0, -3.0f, 2.0f, 1.0f }, { 0, 0.0f, 2.0f, 1.0f },   { 0, 0.5f, 2.0f, 0.5f },
        { 15, 4.0f, 0.0f, 4.0f }, { -1, -2.0f, 0.0f, 1.0f },
    };
    for (const auto& s : speeds) {
        SCOPED_TRACE(testing::Message() << s.code << " " << s.vy);
        std::unique_ptr<Move> move(Level::makeMove(s.code, 2.0f, s.vy));
        EXPECT_FLOAT_EQ(s.expectedVX, move->getVX());
        EXPECT_FLOAT_EQ(s.expectedVY, move->getVY());
    }
    // A NaN vy is expected to pass through unchanged rather than be replaced by 1.
    std::unique_ptr<Move> notANumber(Level::makeMove(0, 1.0f, std::nanf("")));
    EXPECT_TRUE(std::isnan(notANumber->getVY()));
}

TEST_F(ScheduleTest, SmallHelpers)
{
    // Expected value: 0.25 × 2 × 5 × 5 = 12.5.
    EXPECT_FLOAT_EQ(0.25f * 2 * 5 * 5, Level::rampValue(2.0f, 3));
    const std::unique_ptr<Level> level = build(levelText(LevelText()));
    std::unique_ptr<SpawnGroup> empty(level->makeEmptyWave(50, -700));
    EXPECT_EQ(-700, empty->getPosition());
    EXPECT_EQ(0, empty->size());
    // The default level declares no spider type, so a spider wave comes back empty.
    std::unique_ptr<SpawnGroup> noSpiders(level->makeSpiderWave(50, -700));
    EXPECT_EQ(0, noSpiders->size());
}

} // namespace
