#ifndef ZARN_TOOLS_PACING_PACINGRUN_H
#define ZARN_TOOLS_PACING_PACINGRUN_H

// One build of a level, flown without a player: every released ship moves by its own move
// until the boss shows, and each tick notes whether an enemy is on the screen.

#include <memory>
#include <string>
#include <vector>

class Level;
class PlayerObject;
class SpiderBaseTable;

// Nobody shoots in these flights; a player would have shot a ship down by the time it has been
// on the screen this long, so it is taken out then (hunters would stay for ever).
const int SHOT_DOWN_SECONDS = 8;

// Ticks counted from the level's first logic step; -1 when it never happened.
struct BuildPacing {
    int firstEnemy = -1;
    int firstRock = -1;
    int bossArrival = -1;
    // A rock was on the playfield as the boss showed.
    bool rocksAtBoss = false;
    // Ticks flown: up to the boss's arrival, or the whole run without one.
    int ticks = 0;
    int emptyTicks = 0;
    // Every stretch without an enemy on the screen, the one before the first included.
    std::vector<int> gaps;
    // Enemy waves and their ships; spider waves and the spiders on their bases.
    int waves = 0;
    int ships = 0;
    int spiderWaves = 0;
    int spiders = 0;
    // The life of all those ships and spiders together: how much there is to shoot.
    float enemyLife = 0.0f;

    int longestGap() const;
    int medianGap() const;
};

// What the screen shows of the playfield: this many columns from firstScreenColumn, the
// camera's place for a ship at its start on a playfield that wide.
const int SCREEN_COLUMNS = 640;
int firstScreenColumn(int width);

// The playfield the game gives a new game at the difficulty.
int playfieldWidthFor(int difficulty);

// The level file (a name in data/levels, read from the working directory) built for the
// player with the random numbers seeded by seed; the reader's lines are kept off standard
// output.
std::unique_ptr<Level> buildLevel(const std::string& levelFile, PlayerObject& player, unsigned seed,
                                  SpiderBaseTable* spiderBases);

// Builds the level file for a player of the difficulty, on the playfield of that difficulty,
// and flies it.
BuildPacing flyLevel(const std::string& levelFile, int difficulty, unsigned seed,
                     SpiderBaseTable* spiderBases);

#endif
