/*
 * Computes the level-end bonus and pays it, with one upgrade for each gun below its top power, to
 * the player.
 */
#include "core/LevelRewards.h"

#include "core/PlayerObject.h"
#include "weapons/WeaponObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

int levelBonus(int kills, int difficulty)
{
    // Difficulty 1 gives 1.5, and 2 gives 0.75, raised to 0.8; 10 kills at difficulty 1 pay 10 x
    // 420 x 1.5 = 6300.
    const double factor = std::max(1.5 / std::max(difficulty, 1), 0.8);
    const double bonus = std::trunc(std::max(kills, 0) * 420.0 * factor);
    if (bonus >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(bonus);
}

LevelRewards payLevelRewards(PlayerObject* player, int kills)
{
    LevelRewards rewards;
    rewards.kills = kills;
    rewards.bonus = levelBonus(kills, player != nullptr ? player->difficulty : 1);
    if (player == nullptr) {
        return rewards;
    }
    for (WeaponObject* gun : player->getAllGuns()) {
        // Guns already at full power are skipped.
        if (gun != nullptr && gun->getPower() < gun->getMaxPower()) {
            gun->upgrade(1);
        }
    }
    player->addMoney(rewards.bonus);
    return rewards;
}
