#ifndef ZARN_TOOLS_PACING_PACINGREPORT_H
#define ZARN_TOOLS_PACING_PACINGREPORT_H

// The pacing report: every level of a pak built many times at every difficulty, how soon the
// first enemy shows, how long the playfield stays empty, how much there is to fight, when the
// boss comes and how long the boss takes to shoot down.

#include "tools/pacing/PacingRun.h"

#include <cstdio>
#include <string>
#include <vector>

class SpiderBaseTable;

// What a level must give at every difficulty, in seconds of play.
struct PacingMarks {
    int firstEnemySeconds = 10; // in every build
    int longestGapSeconds = 20; // in gapShare of the builds
    double gapShare = 0.95;
    // An enemy on the screen for this share of the flight before the boss, over the builds.
    double shownShare = 0.80;
    int bossFireSeconds = 60;
};

// One level at one difficulty over its builds.
struct LevelPacing {
    std::string level;
    int difficulty = 0;
    std::vector<BuildPacing> builds;
};

// The bosses of one level against the Blaster a player has there without any power-up: one
// upgrade for every level won before it.
struct BossFire {
    std::string level;
    int bosses = 0;
    float life = 0.0f; // of the bosses' main hulls; their turrets need not fall
    int power = 0;
    float damagePerSecond = 0.0f;
    float seconds = 0.0f; // of fire, every shot on a boss
};

const int PACING_TICKS_PER_SECOND = 25;

LevelPacing measureLevel(const std::string& levelFile, int difficulty, int builds,
                         unsigned firstSeed, SpiderBaseTable* spiderBases);
BossFire reckonBossFire(const std::string& levelFile, int levelIndex, SpiderBaseTable* spiderBases);
// The Blaster's damage per second at the power, every shot counted.
float blasterDamagePerSecond(int power);

// Ships and spiders of a build per minute of its flight, and their life per minute.
double shipsPerMinute(const BuildPacing& build);
double enemyLifePerMinute(const BuildPacing& build);
// The share of the flight with no enemy on the screen.
double emptyShare(const BuildPacing& build);
double meanOver(const LevelPacing& pacing, double (*value)(const BuildPacing&));

// One line per mark the level misses, empty when it meets them all.
std::vector<std::string> missedMarks(const LevelPacing& pacing, const PacingMarks& marks);
std::vector<std::string> missedMarks(const BossFire& fire, const PacingMarks& marks);

void printPacing(std::FILE* out, const std::vector<LevelPacing>& levels, const PacingMarks& marks);
void printBossFire(std::FILE* out, const std::vector<BossFire>& fights, const PacingMarks& marks);
// Share of the builds in which a rock is on the playfield as the boss shows.
double rocksAtBossShare(const LevelPacing& pacing);
void printRocksAtBoss(std::FILE* out, const std::vector<LevelPacing>& levels);

#endif
