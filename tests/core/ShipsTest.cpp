/*
 * Tests ship behaviour of EnemyGeneric, MeteorObject and ShipObject: contact damage, bounties paid
 * on death, saturating money, firing by height, leaving the playfield and radar dots. The
 * ShipsTest fixture holds the two spawn lists, the targets and a RowGrid, which runUpdate hands to
 * update. The tests read update's true result as the ship leaving. SoundLog records death sounds
 * by sample index.
 */
#include "core/EnemyGeneric.h"
#include "core/MeteorObject.h"
#include "core/ShipObject.h"

#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/Move.h"
#include "core/RowGrid.h"
#include "tests/core/SoundLog.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace testobjects;

namespace {

class ShipsTest : public ::testing::Test {
protected:
    bool runUpdate(SpaceObject& ship)
    {
        // As the firing test shows, a gun's shots are given otherSpawn as their list.
        return ship.update(ownSpawn, otherSpawn, targets, &grid, nullptr);
    }

    PlayfieldSize playfield;
    ObjectList ownSpawn;
    ObjectList otherSpawn;
    ObjectList targets;
    RowGrid grid;
};

TEST_F(ShipsTest, ContactDamageIsTheSmallerOfStrengthAndLifeLeft)
{
    struct Case {
        float strength;
        float life;
        float damage;
    };
    // Damage is the smaller of strength and life, floored at zero: life 4 gives 4 and life 25
    // gives 10, while life 0 and -6 give 0.
    const Case cases[] = {
        { 10.0f, 4.0f, 4.0f },
        { 10.0f, 0.0f, 0.0f },
        { 10.0f, 25.0f, 10.0f },
        { 10.0f, -6.0f, 0.0f },
    };
    for (const Case& c : cases) {
        EnemyGeneric enemy(100, 100, plainHull(1.0f, c.strength), nullptr, nullptr, nullptr);
        enemy.getHull()->setLife(c.life);
        EXPECT_FLOAT_EQ(enemy.getDamage(), c.damage)
            << "strength " << c.strength << " life " << c.life;
    }
}

TEST_F(ShipsTest, DeadShipsPayTheirBountyAndANullScorerIsTolerated)
{
    soundlog::SoundLog sounds;
    SpaceObject scorer(0, 0, 0, 0, nullptr, nullptr, 1, 2);
    EnemyGeneric enemy(100, 100, plainHull(5.0f), nullptr, nullptr, nullptr);
    MeteorObject meteor(200, 100, 35, plainHull(5.0f), nullptr);

    // Both ships are still alive here, so neither pays nor plays a sound.
    enemy.checkDestroyed(&scorer, nullptr, sounds.datafile());
    meteor.checkDestroyed(&scorer, nullptr, sounds.datafile());
    EXPECT_EQ(scorer.getMoney(), 0) << "living ships pay nothing";
    EXPECT_TRUE(sounds.plays().empty()) << "and make no sound";

    enemy.getHull()->setLife(0.0f);
    meteor.getHull()->setLife(-1.0f);
    enemy.checkDestroyed(&scorer, nullptr, sounds.datafile());
    EXPECT_EQ(scorer.getMoney(), EnemyGeneric::BOUNTY);
    meteor.checkDestroyed(&scorer, nullptr, sounds.datafile());
    // The meteor's third constructor argument, 35, is its bounty, added on top of
    // EnemyGeneric::BOUNTY.
    EXPECT_EQ(scorer.getMoney(), EnemyGeneric::BOUNTY + 35);

    // After the player's death the world hands no scorer; the world's datafile may be null.
    enemy.checkDestroyed(nullptr, nullptr, nullptr);
    meteor.checkDestroyed(nullptr, nullptr, nullptr);
    // Deaths reported without a scorer still count as kills.
    EXPECT_TRUE(enemy.countsAsKill());
    EXPECT_TRUE(meteor.countsAsKill());
    // Every report of a dead ship sounds its death.
    const soundlog::Played death{ 3, 180 };
    // Four reports of dead ships, two with a scorer and two without, each play sample 3 at volume
    // 180. This holds even when the datafile passed is null, since SoundLog also stands in for the
    // global sound datafile.
    EXPECT_EQ(sounds.plays(), (std::vector<soundlog::Played>{ death, death, death, death }));
}

// Money saturates at both ends of int, whoever pays it: a plain sum, or a bounty.
TEST_F(ShipsTest, MoneySaturatesInsteadOfWrapping)
{
    struct Case {
        int money;
        int amount;
        int expected;
    };
    // INT_MAX plus INT_MIN is -1, so only sums beyond int are clamped, and 100 - 250 shows
    // negative money is kept.
    const Case cases[] = {
        { INT_MAX - 5, 10, INT_MAX },  { INT_MAX, INT_MAX, INT_MAX }, { INT_MIN + 5, -10, INT_MIN },
        { INT_MIN, INT_MIN, INT_MIN }, { INT_MAX, INT_MIN, -1 },      { 100, -250, -150 },
    };
    for (const Case& c : cases) {
        SpaceObject scorer(0, 0, 0, 0, nullptr, nullptr, 1, 2);
        scorer.setMoney(c.money);
        scorer.addMoney(c.amount);
        EXPECT_EQ(scorer.getMoney(), c.expected) << c.money << " + " << c.amount;

        scorer.setMoney(c.money);
        MeteorObject meteor(200, 100, c.amount, plainHull(5.0f), nullptr);
        meteor.getHull()->setLife(0.0f);
        // The same sums are paid again as a meteor's bounty, which must saturate the same way.
        meteor.checkDestroyed(&scorer, nullptr, nullptr);
        EXPECT_EQ(scorer.getMoney(), c.expected) << "bounty " << c.amount;
    }
}

TEST_F(ShipsTest, ShipsFireFromRowMinusNineDown)
{
    // -9 is the highest y that fires; at -10 the gun is not called and gets no list.
    for (int y : { -9, -10 }) {
        auto* gun = new CountingGun();
        EnemyGeneric enemy(100, y, plainHull(5.0f), gun, new Move(0.0f, 0.0f), nullptr);
        EXPECT_FALSE(runUpdate(enemy));
        EXPECT_EQ(gun->fires, y == -9 ? 1 : 0) << "y " << y;
        EXPECT_EQ(gun->lastList, y == -9 ? &otherSpawn : nullptr);
    }
}

TEST_F(ShipsTest, AShipTheMoveReportsGoneLeavesAtOnce)
{
    auto* gun = new CountingGun();
    // Past this depth the move reports the ship gone: update returns true without firing or idling
    // the gun, and files nothing into the cleared grid.
    const int farBelow = 480 + MOVE_BOTTOM_MARGIN;
    EnemyGeneric enemy(100, farBelow, plainHull(5.0f), gun, new Move(0.0f, 1.0f), nullptr);
    grid.clear();
    EXPECT_TRUE(runUpdate(enemy));
    EXPECT_EQ(gun->fires + gun->idles, 0);
    for (int row = 0; row < RowGrid::ROW_COUNT; ++row) {
        EXPECT_TRUE(grid.row(row).empty());
    }
}

TEST_F(ShipsTest, TheMoveStepsTheShipAndReportsItsVelocity)
{
    EnemyGeneric enemy(100, 200, plainHull(5.0f), nullptr, new Move(1.5f, -2.0f), nullptr);
    EXPECT_FALSE(runUpdate(enemy));
    // x 100 + 1.5 ends at 101 and y 200 - 2 at 198, while getDX and getDY keep the fractional
    // velocity.
    EXPECT_EQ(enemy.getX(), 101);
    EXPECT_EQ(enemy.getY(), 198);
    EXPECT_FLOAT_EQ(enemy.getDX(), 1.5f);
    EXPECT_FLOAT_EQ(enemy.getDY(), -2.0f);
    // The ship is filed in the grid row of its new y.
    EXPECT_FALSE(grid.row(RowGrid::rowOf(198)).empty());
}

TEST_F(ShipsTest, AShipWithoutAMoveLeavesBelowTheMargin)
{
    // A ship with no move stays at y 580 and leaves at 581.
    for (int y : { 580, 581 }) {
        ShipObject base(100, y, 0, plainHull(5.0f, 1.0f, nullptr, true), nullptr, nullptr, 1);
        EXPECT_EQ(runUpdate(base), y == 581) << "y " << y;
    }
}

TEST_F(ShipsTest, EnemyRadarDotOnlyForSolidHulls)
{
    for (bool translucent : { false, true }) {
        BitmapPtr radar = makeCanvas(100, 80);
        EnemyGeneric enemy(480, 240, plainHull(5.0f, 1.0f, nullptr, translucent), nullptr, nullptr,
                           nullptr);
        // On this canvas the orange dot covers x 50 and 52 of row 40 but not 53, and a translucent
        // hull draws no dot at all.
        enemy.drawRadar(radar.get());
        const int orange = makecol(240, 120, 0);
        EXPECT_EQ(getpixel(radar.get(), 50, 40) == orange, !translucent);
        EXPECT_EQ(getpixel(radar.get(), 52, 40) == orange, !translucent);
        EXPECT_NE(getpixel(radar.get(), 53, 40), orange);
    }
}

} // namespace
