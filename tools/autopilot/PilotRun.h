#ifndef ZARN_TOOLS_AUTOPILOT_PILOTRUN_H
#define ZARN_TOOLS_AUTOPILOT_PILOTRUN_H

// One build of a level played by the pilot, headless, with the game's own world: what it
// survived, shot down, earned, and how the boss fight went.

#include "tools/autopilot/Pilot.h"

#include <memory>
#include <string>

class PlayerObject;
class SpiderBaseTable;

// What the player brings to the level.
struct PilotStart {
    int blasterPower = 0;
    int money = 0;
    int rechargeLevel = 0;
    int life = 0;
};

// How a pilot flew, measured on the world alike for every pilot.
struct PilotHabits {
    int shotsFired = 0;
    // Shots of the player that hit a ship, rock or shot.
    int shotsHit = 0;
    int powerUpsTaken = 0;
    // Ticks with a ship of the level in the window above the player's, the pixels across
    // from the player's ship to the nearest of them summed over those ticks, and the ticks
    // with the player's ship under it.
    int targetTicks = 0;
    double targetOffsetSum = 0.0;
    int underTargetTicks = 0;
    // The damage the player's ship took from shots, from ships and from rocks.
    float hurtByShots = 0.0f;
    float hurtByShips = 0.0f;
    float hurtByRocks = 0.0f;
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
    // The hull's life at the end of a won level.
    int life = 0;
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
    PilotHabits habits;
};

// A new game's player at the difficulty: the Blaster, the start money, the default keys.
std::unique_ptr<PlayerObject> newGamePlayer(int difficulty);
PilotStart startOf(PlayerObject& player);

// The level file (a name in data/levels) at the difficulty, built with the seed, played by
// the player (its levelIndex says which level of the pak it is) and a pilot of those limits
// (its misjudgements drawn from the same seed), and ended as the game ends it: a won level
// pays its rewards, a lost one gives the player back the money and hull it came with. Needs
// the game's datafiles loaded.
PilotFlight flyWithPilot(const std::string& levelFile, PlayerObject& player, int difficulty,
                         unsigned seed, SpiderBaseTable* spiderBases, const PilotLimits& limits);

#endif
