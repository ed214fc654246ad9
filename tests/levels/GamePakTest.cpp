/*
 * Checks the game's level pak. It reads up to three level names from pak1.lev the way the game
 * does, then loads each level while capturing its console output, which must be exactly three
 * loading, including or done lines. Each level needs one level record, bosses, at least three
 * enemies, spiders, meteors and triggers, and every hull and nested hull must use a known picture
 * set. From one level to the next, length and the count of non-scenery enemy ships must both
 * strictly rise.
 */
#include <gtest/gtest.h>

#include "levels/HullDef.h"
#include "levels/LevelFile.h"
#include "levels/LevelRecords.h"
#include "tests/levels/LevelTestSupport.h"

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The pak as the game reads it: at most three lines, a last line without a line end lost.
std::vector<std::string> readPak(const std::string& path)
{
    std::vector<std::string> names;
    std::istringstream text(levelTest::readFile(path));
    std::string line;
    // When getline reaches the end without a line end, it sets eof, so for text "a\nb" only "a" is
    // kept; the size check stops after three names.
    while (names.size() < 3 && std::getline(text, line) && !text.eof()) {
        names.push_back(line);
    }
    return names;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // If the prefix is longer than the text, compare returns nonzero instead of throwing, so a
    // short line simply fails.
    return text.compare(0, prefix.size(), prefix) == 0;
}

const std::set<std::string> PICTURE_SETS = {
    "SHIP_DART",        "SHIP_WASP",    "SHIP_MANTA",     "SHIP_HORNET",   "SHIP_RAPTOR_TILT",
    "BOSS_DREADNOUGHT", "BOSS_CARRIER", "TURRET_SMALL",   "TURRET_LARGE",  "SPIDER_TURRET",
    "SPIDER_CANNON",    "METEOR_SMALL", "METEOR_LARGE",   "SHOT_PELLET",   "SHOT_ORB",
    "SHOT_NEEDLE",      "SHOT_PLASMA",  "EXPLODE_SMALL",  "EXPLODE_LARGE", "EXPLODE_BOSS",
    "BOSS_CITADEL",     "BOSS_ESCORT",  "CITADEL_CORE",   "CITADEL_PLUME", "SCENE_PLANET",
    "SCENE_MOON",       "SCENE_NEBULA", "SCENE_ASTEROID", "SCENE_STATION", "SCENE_WRECK",
};

void expectKnownPictures(const HullDef* hull, const std::string& level)
{
    EXPECT_EQ(1u, PICTURE_SETS.count(hull->getPics())) << level << ": " << hull->getPics();
    // "NONE" means no explosion pictures, so it is exempt from the set check.
    if (hull->getExplode() != "NONE") {
        EXPECT_EQ(1u, PICTURE_SETS.count(hull->getExplode()))
            << level << ": " << hull->getExplode();
    }
    // Recursing passes the same level name, so a failure in a nested hull still names its level.
    for (const HullDef* sub : hull->getSubHulls()) {
        expectKnownPictures(sub, level);
    }
}

TEST(LevelGamePak, EveryLevelReadsCleanAndTheChallengeRises)
{
    const std::vector<std::string> names = readPak("data/levels/pak1.lev");
    ASSERT_EQ(3u, names.size());

    int previousLength = 0;
    int previousWaves = 0;
    for (const std::string& name : names) {
        std::unique_ptr<LevelFile> file;
        const std::string output =
            levelTest::captureStdout([&]() { file.reset(new LevelFile(name)); });
        std::istringstream lines(output);
        std::string line;
        int lineCount = 0;
        while (std::getline(lines, line)) {
            lineCount++;
            EXPECT_TRUE(startsWith(line, "Loading ") || startsWith(line, "Including file ")
                        || startsWith(line, "Done loading "))
                << name << ": " << line;
        }
        EXPECT_EQ(3, lineCount) << output;

        ASSERT_EQ(1u, file->levels().size()) << name;
        EXPECT_FALSE(file->bosses().empty()) << name;
        EXPECT_GE(file->enemies().size(), 3u) << name;
        EXPECT_FALSE(file->spiders().empty()) << name;
        EXPECT_FALSE(file->meteors().empty()) << name;
        EXPECT_FALSE(file->triggers().empty()) << name;
        for (const HullDef* hull : file->hulls()) {
            expectKnownPictures(hull, name);
        }

        const int length = file->levels()[0]->getLength();
        // Scenery (a translucent hull) is not a wave to fight.
        std::set<std::string> scenery;
        for (const HullDef* hull : file->hulls()) {
            if (hull->getTranslucent() != 0) {
                scenery.insert(hull->getName());
            }
        }
        int waves = 0;
        for (const EnemyDef* enemy : file->enemies()) {
            // Enemies of number 5 and 3 plus a translucent-hull enemy of number 10 give 8 waves.
            waves += scenery.count(enemy->getHull()) > 0 ? 0 : enemy->getNumber();
        }
        // Both checks are strict, so two levels of equal length or equal waves fail.
        EXPECT_GT(length, previousLength) << name;
        EXPECT_GT(waves, previousWaves) << name;
        previousLength = length;
        previousWaves = waves;
    }
}

} // namespace
