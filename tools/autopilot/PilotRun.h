#ifndef ZARN_TOOLS_AUTOPILOT_PILOTRUN_H
#define ZARN_TOOLS_AUTOPILOT_PILOTRUN_H

// One build of a level played by the pilot, headless, with the game's own world: what it
// survived, shot down, earned, and how the boss fight went.

#include "tools/autopilot/Pilot.h"

#include <string>

class SpiderBaseTable;

// What the player brings to the level.
struct PilotStart {
    int blasterPower = 0;
    int money = 0;
    int rechargeLevel = 0;
};

// Ticks from the level's first logic step; -1 when it never happened.
struct PilotFlight {
    bool survived = false;
    // Neither won nor dead when the ticks ran out.
    bool timedOut = false;
    int ticks = 0;
    // Ships of the schedule (waves, spiders, bosses) that came into the world, and those
    // of them the player shot down.
    int released = 0;
    int killed = 0;
    // The world's own tally, on which the level bonus is paid.
    int kills = 0;
    // After the level bonus when the level was won; what the player came with otherwise.
    int money = 0;
    int blasterPower = 0;
    int bossArrival = -1;
    // When the last ship of the boss wave was gone, the whole hull tree shot down.
    int bossDown = -1;
    // Ticks from the boss's arrival to bossDown (or the end of the run), and those of them
    // with a ship of the boss wave in the window.
    int bossFightTicks = 0;
    int bossInViewTicks = 0;
    // A ship of another wave came on screen after the boss did.
    bool waveAfterBoss = false;
    int lastKill = -1;
    // The level found done: the tally begins.
    int tally = -1;
};

// The level file (a name in data/levels) at the difficulty, built with the seed, played
// from `start` by a pilot of those limits (its misjudgements drawn from the same seed);
// needs the game's datafiles loaded.
PilotFlight flyWithPilot(const std::string& levelFile, int difficulty, unsigned seed,
                         const PilotStart& start, SpiderBaseTable* spiderBases,
                         const PilotLimits& limits);

#endif
