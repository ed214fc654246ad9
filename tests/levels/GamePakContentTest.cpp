#include <gtest/gtest.h>

#include "core/app/LevelPak.h"
#include "levels/GunDef.h"
#include "levels/HullDef.h"
#include "levels/LevelFile.h"
#include "levels/LevelRecords.h"
#include "levels/MoveFactory.h"
#include "tests/levels/LevelTestSupport.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What the game's own level files hold: every kind the format has, and nothing that does
// nothing when the level is played.

namespace {

struct PakLevel {
    std::string name;
    std::unique_ptr<LevelFile> file;
};

std::vector<PakLevel> readGamePak()
{
    std::vector<std::string> names;
    std::FILE* sink = std::tmpfile();
    readLevelPak("pak1.lev", names, sink != nullptr ? sink : stderr);
    if (sink != nullptr) {
        std::fclose(sink);
    }
    std::vector<PakLevel> levels;
    for (const std::string& name : names) {
        PakLevel level;
        level.name = name;
        levelTest::captureStdout([&]() { level.file.reset(new LevelFile(name)); });
        levels.push_back(std::move(level));
    }
    return levels;
}

void forEachHull(const HullDef* hull, const std::function<void(const HullDef*)>& visit)
{
    visit(hull);
    for (const HullDef* sub : hull->getSubHulls()) {
        forEachHull(sub, visit);
    }
}

bool hasTint(const HullDef* hull)
{
    for (int offset : hull->getTint()) {
        if (offset != 0) {
            return true;
        }
    }
    return false;
}

// The speed a fire point gives its shots: an aiming gun flies at the larger of dx and dy,
// the others at their velocity or along their angles.
bool firePointMoves(int gunType, const LocationDef* location)
{
    if (!location->getAngles().empty() && location->getSpeed() != 0.0f) {
        return true;
    }
    if (gunType == GunDef::FIND) {
        const float dx = location->getDX();
        const float dy = location->getDY();
        return (dx > dy ? dx : dy) != 0.0f;
    }
    return location->getDX() != 0.0f || location->getDY() != 0.0f;
}

class GamePakContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { levels = new std::vector<PakLevel>(readGamePak()); }
    static void TearDownTestSuite()
    {
        delete levels;
        levels = nullptr;
    }

    static std::vector<PakLevel>* levels;
};

std::vector<PakLevel>* GamePakContentTest::levels = nullptr;

TEST_F(GamePakContentTest, EveryKindOfTheFormatIsPlayedSomewhere)
{
    ASSERT_EQ(3u, levels->size());
    std::set<int> gunTypes;
    int tinted = 0;
    int translucent = 0;
    int friendly = 0;
    for (const PakLevel& level : *levels) {
        for (const HullDef* hull : level.file->hulls()) {
            forEachHull(hull, [&](const HullDef* part) {
                tinted += hasTint(part) ? 1 : 0;
                translucent += part->getTranslucent() != 0 ? 1 : 0;
            });
        }
        for (const GunDef* gun : level.file->guns()) {
            gunTypes.insert(gun->getType());
            friendly += gun->isFriendly() ? 1 : 0;
        }
    }
    EXPECT_EQ((std::set<int>{ GunDef::REGULAR, GunDef::FIND, GunDef::DIE_RING, GunDef::DIE_SPLIT,
                              GunDef::BEAM }),
              gunTypes);
    EXPECT_GT(tinted, 0);
    EXPECT_GT(translucent, 0);
    EXPECT_GT(friendly, 0);
}

TEST_F(GamePakContentTest, EveryTriggerAndFirePointActs)
{
    for (const PakLevel& level : *levels) {
        SCOPED_TRACE(level.name);
        for (const TriggerDef* event : level.file->triggers()) {
            // Spider waves are all laid out when the level is built: these would change
            // nothing.
            EXPECT_NE(TriggerDef::SPIDER_ON, event->getType()) << event->getName();
            EXPECT_NE(TriggerDef::SPIDER_OFF, event->getType()) << event->getName();
        }
        std::map<std::string, const HullDef*> hulls;
        for (const HullDef* hull : level.file->hulls()) {
            hulls[hull->getName()] = hull;
        }
        std::set<std::string> friendlyGuns;
        for (const GunDef* gun : level.file->guns()) {
            if (gun->isFriendly()) {
                friendlyGuns.insert(gun->getName());
            }
        }
        for (const GunDef* gun : level.file->guns()) {
            if (gun->getType() == GunDef::BEAM) {
                continue;
            }
            EXPECT_FALSE(gun->getLocations().empty()) << gun->getName();
            for (const LocationDef* location : gun->getLocations()) {
                EXPECT_TRUE(firePointMoves(gun->getType(), location)) << gun->getName();
            }
            // A friendly gun's shots join its carrier's list: one that carried a friendly
            // gun in turn would feed the list without end.
            if (gun->isFriendly() && hulls.count(gun->getHull()) > 0) {
                forEachHull(hulls[gun->getHull()], [&](const HullDef* part) {
                    for (const std::string& carried : part->getGuns()) {
                        EXPECT_EQ(0u, friendlyGuns.count(carried))
                            << gun->getName() << " shoots " << carried;
                    }
                });
            }
        }
    }
}

TEST_F(GamePakContentTest, NoWaveTakesTheBossesPatrol)
{
    // The patrol keeps to the upper half for ever or flies off the side: a wave on it never
    // comes for the player and can hold the level open.
    for (const PakLevel& level : *levels) {
        SCOPED_TRACE(level.name);
        for (const EnemyDef* enemy : level.file->enemies()) {
            for (int move : enemy->getMoves()) {
                EXPECT_NE(MOVE_FIND, move) << enemy->getName();
            }
        }
    }
}

TEST_F(GamePakContentTest, EveryMoveIsFlownAndEachLevelFliesSeveral)
{
    // Every boss flies the patrol (the schedule gives it), so the waves and spiders fly the
    // rest; a level whose waves all flew one or two ways would be learnt in a minute.
    std::set<int> moves{ MOVE_FIND };
    std::set<int> formations;
    for (const PakLevel& level : *levels) {
        std::set<std::string> scenery;
        for (const HullDef* hull : level.file->hulls()) {
            if (hull->getTranslucent() != 0) {
                scenery.insert(hull->getName());
            }
        }
        std::set<int> levelMoves;
        for (const EnemyDef* enemy : level.file->enemies()) {
            if (scenery.count(enemy->getHull()) > 0) {
                continue;
            }
            levelMoves.insert(enemy->getMoves().begin(), enemy->getMoves().end());
            formations.insert(enemy->getFormations().begin(), enemy->getFormations().end());
        }
        for (const EnemyDef* spider : level.file->spiders()) {
            moves.insert(spider->getMoves().begin(), spider->getMoves().end());
        }
        EXPECT_GE(levelMoves.size(), 4u) << level.name;
        moves.insert(levelMoves.begin(), levelMoves.end());
    }
    for (int move = MOVE_STRAIGHT; move <= MOVE_DOWN; move++) {
        EXPECT_EQ(1u, moves.count(move)) << "move " << move;
    }
    EXPECT_GE(formations.size(), 5u);
}

TEST_F(GamePakContentTest, EveryLevelHasScenery)
{
    for (const PakLevel& level : *levels) {
        SCOPED_TRACE(level.name);
        std::map<std::string, const HullDef*> hulls;
        for (const HullDef* hull : level.file->hulls()) {
            hulls[hull->getName()] = hull;
        }
        int scenery = 0;
        for (const EnemyDef* enemy : level.file->enemies()) {
            const auto found = hulls.find(enemy->getHull());
            if (found == hulls.end() || found->second->getTranslucent() == 0) {
                continue;
            }
            ++scenery;
            // Under every ship, the spider bases' plane 2 included, and harmless.
            EXPECT_LE(found->second->getPlane(), 1) << enemy->getName();
            EXPECT_TRUE(enemy->getGuns().empty()) << enemy->getName();
            forEachHull(found->second, [&](const HullDef* part) {
                EXPECT_TRUE(part->getGuns().empty()) << enemy->getName();
                EXPECT_NE(0, part->getTranslucent()) << enemy->getName();
            });
            // A schedule of few waves can put the last one after the boss, which then holds
            // the level open while it flies past.
            EXPECT_GE(enemy->getNumber(), 8) << enemy->getName();
        }
        EXPECT_GE(scenery, 2);
    }
}

TEST_F(GamePakContentTest, TheFirstLevelHasItsOneRockShower)
{
    ASSERT_FALSE(levels->empty());
    const LevelFile& frontier = *levels->front().file;
    ASSERT_EQ(1u, frontier.levels().size());
    // A METEOR_ON other than 0 keeps the schedule's own showers away; a negative one throws
    // no rocks until a trigger turns them on.
    EXPECT_LT(frontier.levels()[0]->getMeteorOn(), 0);
    int showers = 0;
    for (const TriggerDef* event : frontier.triggers()) {
        showers += event->getType() == TriggerDef::METEOR_ON ? 1 : 0;
    }
    EXPECT_EQ(1, showers);
}

} // namespace
