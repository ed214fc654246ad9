#ifndef ZARN_CORE_LEVELREWARDS_H
#define ZARN_CORE_LEVELREWARDS_H

// What a won level pays the player: one power level for every bay gun below its top, and a
// bonus for the kills into the money. The level-complete screen shows it and the autopilot
// carries it into the next level; both take it from here.

class PlayerObject;

struct LevelRewards {
    int kills = 0;
    int bonus = 0;
};

// 420 per kill, times 1.5 / difficulty but at least 0.8. A difficulty below 1 counts as 1;
// the sum saturates at the largest int.
int levelBonus(int kills, int difficulty);

// Upgrades the guns of both bays (not the special weapon) and adds the bonus for the kills at
// the player's difficulty to the money. Without a player nothing is paid, and the bonus is the
// lowest difficulty's.
LevelRewards payLevelRewards(PlayerObject* player, int kills);

#endif
