#include "core/LevelRewards.h"

#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace testobjects;

namespace {

TEST(LevelRewardsTest, TheBonusPaysPerKillByDifficulty)
{
    struct Case {
        int kills;
        int difficulty;
        int expected;
    };
    const Case cases[] = {
        { 0, 1, 0 },
        { 1, 1, 630 },
        { 7, 1, 4410 },
        { 1, 2, 336 },
        { 7, 2, 2352 },
        { 7, 5, 2352 },
        { 7, 40, 2352 },
        // A difficulty that never comes from a game would divide by zero: it counts as 1.
        { 3, 0, 1890 },
        { 3, -4, 1890 },
        { std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max() },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, levelBonus(c.kills, c.difficulty))
            << c.kills << " kills at difficulty " << c.difficulty;
    }
}

// A gun of the given bay at the given power of five.
WeaponObject* gunAt(int bay, int power)
{
    return new WeaponObject(1, "", 0, 2, power, 5, bay);
}

// A won level pays the bonus into the money and raises every bay gun below its top by one;
// a gun at its top and the special weapon stay as they were.
TEST(LevelRewardsTest, AWinPaysTheBonusAndUpgradesTheBayGuns)
{
    struct Case {
        int difficulty;
        int kills;
        int bonus;
    };
    const Case cases[] = { { 1, 10, 6300 }, { 2, 10, 3360 }, { 5, 10, 3360 }, { 2, 0, 0 } };
    for (const Case& c : cases) {
        TempConfig config; // the player writes its keys on deletion
        auto* hull = new PlayerHull(nullptr, 0, 100, 100, nullptr);
        PlayerObject player(480, 240, c.difficulty, hull);
        player.setMoney(1000);
        WeaponObject* selected = gunAt(0, 2);
        WeaponObject* spare = gunAt(0, 0);
        WeaponObject* full = gunAt(1, 5);
        WeaponObject* lowSecond = gunAt(1, 4);
        WeaponObject* special = gunAt(PlayerHull::SPECIAL_BAY, 1);
        for (WeaponObject* gun : { selected, spare, full, lowSecond, special }) {
            player.addGun(gun);
        }
        ASSERT_EQ(special, hull->getSpecial());

        const LevelRewards rewards = payLevelRewards(&player, c.kills);

        const std::string where = "difficulty " + std::to_string(c.difficulty);
        EXPECT_EQ(c.kills, rewards.kills) << where;
        EXPECT_EQ(c.bonus, rewards.bonus) << where;
        EXPECT_EQ(1000 + c.bonus, player.getMoney()) << where;
        EXPECT_EQ(3, selected->getPower()) << where;
        EXPECT_EQ(1, spare->getPower()) << where;
        EXPECT_EQ(5, full->getPower()) << where;
        EXPECT_EQ(5, lowSecond->getPower()) << where;
        EXPECT_EQ(1, special->getPower()) << where;
    }
}

} // namespace
