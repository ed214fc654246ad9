/*
 * Checks what each power-up kind does when a PlayerObject collects it: money, repair, shields,
 * cloak, gun power and special weapons, plus falling, collision and radar behaviour. Collection
 * follows the game's collision pass: a touch through takeDamage, then checkDestroyed naming the
 * scorer, which applies the effect. Each test has a fresh player on a frameless PlayerHull whose
 * pointer the fixture keeps for reading life, shields, cloak and guns. A sound log records played
 * samples for comparison. A temporary configuration outlives the player because the player's
 * destructor writes key bindings.
 */
#include "core/PowerUps.h"

#include "core/Globals.h"
#include "core/HullShow.h"
#include "core/Move.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/RowGrid.h"
#include "tests/core/SoundLog.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

using namespace testobjects;

namespace {

// A nameless gun (no configuration) of a bay with a power range.
class RangeGun : public WeaponObject {
public:
    // Only the bay and the power range vary. draw does nothing, so no bitmap is needed.
    RangeGun(int bay, int power, int maxPower) : WeaponObject(1, "", 0, 2, power, maxPower, bay) {}
    void draw(BITMAP*, int, int) override {}
};

class PowerUpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No frames are given, since nothing here draws the player.
        hull = new PlayerHull(nullptr, 0, 100, 100, nullptr);
        player = std::make_unique<PlayerObject>(480, 240, 2, hull);
    }
    void TearDown() override { player.reset(); }

    // The world's collision pass: the touch, then the death check with the player scoring.
    static void collect(PowerUp& item, SpaceObject* scorer)
    {
        // Any touch must report the power-up as destroyed, whatever the damage.
        EXPECT_TRUE(item.takeDamage(0.0f));
        item.checkDestroyed(scorer, nullptr, nullptr);
    }

    // A body with life 1 and strength 0, built anew on each call so every power-up gets its own.
    static HullObject* body() { return plainHull(1.0f, 0.0f); }
    // A fresh falling move for each power-up.
    static Move* fall() { return new Move(0.0f, 2.0f); }

    TempConfig config; // first in, last out: the player writes its keys on deletion
    PlayfieldSize playfield;
    soundlog::SoundLog sounds; // the sound datafile while the test runs
    PlayerHull* hull = nullptr;
    std::unique_ptr<PlayerObject> player;
};

TEST_F(PowerUpsTest, EachKindChangesThePlayerOnce)
{
    struct Case {
        const char* name;
        float life;
        float shields;
        std::function<PowerUp*()> make;
        std::function<float(const PlayerObject&, const PlayerHull&)> read;
        float expected;
        std::vector<soundlog::Played> sound;
    };
    const auto money = [](const PlayerObject& p, const PlayerHull&) {
        return static_cast<float>(p.getMoney() - PlayerObject::START_MONEY);
    };
    const auto life = [](const PlayerObject&, const PlayerHull& h) { return h.getLife(); };
    const auto shields = [](const PlayerObject&, const PlayerHull& h) { return h.getShields(); };
    const auto cloak = [](const PlayerObject&, const PlayerHull& h) {
        return static_cast<float>(h.getCloak());
    };
    // Repair adds 20 up to the capacity of 100 (40 to 60, 95 to 100) and brings a life above
    // capacity down to 100. Shields add their amount up to 100 (20 + 25 = 45; 20 + 150 is capped
    // at 100). Cloak sets 300, and a coin adds its 1000 to the money. Shields play no sound.
    const std::vector<Case> cases = {
        { "coin 1000",
          50,
          0,
          [] { return new Money(0, 0, 1000, body(), fall()); },
          money,
          1000,
          { { 10, 255 } } },
        { "repair at 95 stops at 100",
          95,
          0,
          [] { return new Health(0, 0, body(), fall()); },
          life,
          100,
          { { 11, 255 } } },
        { "repair at 40",
          40,
          0,
          [] { return new Health(0, 0, body(), fall()); },
          life,
          60,
          { { 11, 255 } } },
        { "repair above capacity",
          130,
          0,
          [] { return new Health(0, 0, body(), fall()); },
          life,
          100,
          { { 11, 255 } } },
        { "shields 150 on 20",
          50,
          20,
          [] { return new PowerUp_Shields(0, 0, 150, body(), fall()); },
          shields,
          100,
          {} },
        { "shields 25 on 20",
          50,
          20,
          [] { return new PowerUp_Shields(0, 0, 25, body(), fall()); },
          shields,
          45,
          {} },
        { "cloak",
          50,
          0,
          [] { return new Cloak(0, 0, body(), fall()); },
          cloak,
          300,
          { { 10, 255 } } },
    };
    // Money, life, shields, cloak and the sound log are reset for each case so one case's effect
    // cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->setMoney(PlayerObject::START_MONEY);
        hull->setLife(c.life);
        hull->setShields(c.shields);
        hull->setCloak(0);
        sounds.clear();
        // The item is owned here and deleted at the end of each iteration.
        std::unique_ptr<PowerUp> item(c.make());
        collect(*item, player.get());
        EXPECT_FLOAT_EQ(c.read(*player, *hull), c.expected);
        // A second report of the same touch changes nothing.
        item->checkDestroyed(player.get(), nullptr, nullptr);
        EXPECT_FLOAT_EQ(c.read(*player, *hull), c.expected);
        EXPECT_TRUE(item->isCollected());
        EXPECT_EQ(sounds.plays(), c.sound);
    }
}

TEST_F(PowerUpsTest, WeaponUpgradeTakesABayGunThatCanGrow)
{
    RangeGun* bay0 = new RangeGun(0, 5, 5);
    RangeGun* bay1 = new RangeGun(1, 2, 3);
    RangeGun* special = new RangeGun(PlayerHull::SPECIAL_BAY, 0, 5);
    hull->addGun(bay0);
    hull->addGun(bay1);
    hull->addGun(special);

    // A value of 2 raises a bay gun by up to 2. Bay 0 is already at its maximum of 5, and bay 1
    // goes from 2 to its maximum of 3.
    PowerUp two(0, 0, 2, body(), fall());
    collect(two, player.get());
    EXPECT_EQ(bay0->getPower(), 5);
    EXPECT_EQ(bay1->getPower(), 3); // capped at its maximum
    EXPECT_EQ(special->getPower(), 0);

    // Everything at its maximum: nothing changes, and the special is still left alone.
    PowerUp again(0, 0, 1, body(), fall());
    collect(again, player.get());
    EXPECT_EQ(bay0->getPower(), 5);
    EXPECT_EQ(bay1->getPower(), 3);
    EXPECT_EQ(special->getPower(), 0);
    // The upgrade sample plays whether a gun could grow or not.
    EXPECT_EQ(sounds.plays(), (std::vector<soundlog::Played>{ { 1, 200 }, { 1, 200 } }));
}

TEST_F(PowerUpsTest, UpgradeAllRaisesEveryFiringGunByOne)
{
    RangeGun* bay0 = new RangeGun(0, 1, 5);
    RangeGun* unselected = new RangeGun(0, 1, 5);
    RangeGun* bay1 = new RangeGun(1, 3, 3);
    RangeGun* special = new RangeGun(PlayerHull::SPECIAL_BAY, 0, 5);
    hull->addGun(bay0);
    hull->addGun(unselected);
    hull->addGun(bay1);
    hull->addGun(special);

    PowerUp_All all(0, 0, body(), fall());
    // Upgrade-all always carries the value 1.
    EXPECT_EQ(all.getValue(), 1);
    collect(all, player.get());
    // Only the gun each bay would fire grows by one. The first gun added to bay 0 goes from 1 to 2
    // while the second stays at 1. Bay 1 is held at its maximum of 3, and the special goes from 0
    // to 1.
    EXPECT_EQ(bay0->getPower(), 2);
    EXPECT_EQ(unselected->getPower(), 1);
    EXPECT_EQ(bay1->getPower(), 3);
    EXPECT_EQ(special->getPower(), 1);
    EXPECT_EQ(sounds.plays(), (std::vector<soundlog::Played>{ { 1, 200 } }));
}

TEST_F(PowerUpsTest, WeaponDropGivesTheSpecialOfItsKindAndReplacesTheLast)
{
    // Names indexed by the drop's value, which is the randomly chosen kind.
    const char* names[PowerUp_Weapon::KIND_COUNT] = { "Saber_Gun", "Massive_Gun", "Swirl_Gun" };
    const WeaponObject* previous = nullptr;
    // Six drops, so that several kinds occur and replacement is seen repeatedly.
    for (int i = 0; i < 6; ++i) {
        PowerUp_Weapon drop(100, 100, body(), fall());
        // The value is checked before it is used to index names.
        ASSERT_GE(drop.getValue(), 0);
        ASSERT_LT(drop.getValue(), PowerUp_Weapon::KIND_COUNT);
        collect(drop, player.get());
        const WeaponObject* special = hull->getSpecial();
        ASSERT_NE(special, nullptr);
        EXPECT_STREQ(special->getName(), names[drop.getValue()]);
        EXPECT_EQ(special->getPower(), 0);
        EXPECT_EQ(special->getSide(), 2);
        // Each new special restarts the full special timer.
        EXPECT_EQ(hull->getSpecialTimer(), PlayerHull::SPECIAL_DURATION);
        EXPECT_NE(special, previous);
        // Every drop after the first moves the previous special onto the discarded list. Its
        // length therefore equals the number of earlier drops, and its last entry is the special
        // just replaced.
        ASSERT_EQ(hull->getDiscarded().size(), static_cast<size_t>(i));
        if (previous != nullptr) {
            EXPECT_EQ(hull->getDiscarded().back(), previous);
        }
        previous = special;
    }
    EXPECT_TRUE(sounds.plays().empty()); // a new special comes silently
}

TEST_F(PowerUpsTest, AnyTouchEmptiesTheLifeAndNeverCountsAsKill)
{
    // Zero, small and huge damage all empty the life and report destruction.
    for (float amount : { 0.0f, 0.5f, 1000.0f }) {
        PowerUp item(0, 0, 1, plainHull(7.5f, 0.0f), fall());
        EXPECT_TRUE(item.takeDamage(amount));
        EXPECT_FLOAT_EQ(item.getLife(), 0.0f);
        EXPECT_FALSE(item.countsAsKill());
        EXPECT_TRUE(item.isPowerUp());
        EXPECT_EQ(item.getSide(), 1);
        EXPECT_EQ(item.getBounty(), 0);
        // A body of strength 0 does not hurt the collector.
        EXPECT_FLOAT_EQ(item.getDamage(), 0.0f);
    }
}

// Below the playfield a falling power-up is out of reach: it leaves once wholly out of sight,
// long before its move would say so, and a collected coin's number stays where it stopped.
TEST_F(PowerUpsTest, AFallingPowerUpLeavesOnceWhollyBelowThePlayfield)
{
    const BitmapPtr picture = makeCanvas(20, 20);
    // A 20 by 20 picture gives the item a real size, so leaving depends on its whole extent. The
    // cases put the boundary between 488, which stays, and 489, which leaves.
    const struct {
        const char* what;
        int y;
        bool leaves;
    } cases[] = {
        { "on the playfield", 300, false },
        { "half out of sight after the step", 478, false },
        { "its top edge at the bottom row", 488, false },
        { "wholly below after the step", 489, true },
        { "far below", 900, true },
    };
    ObjectList ownSpawn;
    ObjectList otherSpawn;
    const ObjectList targets;
    RowGrid grid;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Health item(480, c.y, new HullObject(picture.get(), 1, 0, 5, false, nullptr, nullptr),
                    fall());
        EXPECT_EQ(c.leaves, item.update(ownSpawn, otherSpawn, targets, &grid, nullptr));
    }
    // The schedule's power-ups come from above the playfield and stay while they do.
    Health above(480, -400, body(), fall());
    EXPECT_FALSE(above.update(ownSpawn, otherSpawn, targets, &grid, nullptr));
}

TEST_F(PowerUpsTest, OnlyTheCollectorTouchesIt)
{
    Health item(0, 0, body(), fall());
    Health other(0, 0, body(), fall());
    // Collision is allowed only between the power-up and the player, in both directions. Another
    // power-up, a shot and a plain ship all fail, whichever side asks.
    SpaceObject enemyShot(0, 0, 0, 0, plainHull(1.0f), nullptr, 3, 2);
    SpaceObject ship(0, 0, 0, 0, plainHull(1.0f), nullptr, 1, 2);
    EXPECT_TRUE(item.canCollideWith(player.get()));
    EXPECT_TRUE(player->canCollideWith(&item));
    EXPECT_FALSE(item.canCollideWith(&other));
    EXPECT_FALSE(item.canCollideWith(&enemyShot));
    EXPECT_FALSE(enemyShot.canCollideWith(&item));
    EXPECT_FALSE(ship.canCollideWith(&item));
}

TEST_F(PowerUpsTest, CoinLeavesItsNumberWhereItStopped)
{
    Money coin(300, 200, 1000, body(), fall());
    // A coin carries its amount as bounty, while its value stays 0.
    EXPECT_EQ(coin.getValue(), 0);
    EXPECT_EQ(coin.getBounty(), 1000);
    collect(coin, player.get());
    EXPECT_EQ(player->getMoney(), PlayerObject::START_MONEY + 1000);

    // Once collected, the coin's hull is a HullShow displaying the amount paid, with no collision
    // shape, and the coin stands still.
    const HullShow* number = dynamic_cast<const HullShow*>(coin.getHull());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getValue(), 1000);
    EXPECT_FLOAT_EQ(coin.getLife(), 19.0f);
    EXPECT_EQ(number->getShape(), nullptr);
    EXPECT_FLOAT_EQ(coin.getDX(), 0.0f);
    EXPECT_FLOAT_EQ(coin.getDY(), 0.0f);

    ObjectList spawn;
    ObjectList shots;
    ObjectList targets;
    // An update neither removes nor moves the stopped coin.
    EXPECT_FALSE(coin.update(spawn, shots, targets, nullptr, nullptr));
    EXPECT_EQ(coin.getX(), 300);
    EXPECT_EQ(coin.getY(), 200);
}

TEST_F(PowerUpsTest, ACoinNeverWrapsTheMoney)
{
    // Ten below the maximum plus 1000 would overflow, so the money must saturate at INT_MAX.
    player->setMoney(INT_MAX - 10);
    Money coin(300, 200, 1000, body(), fall());
    collect(coin, player.get());
    EXPECT_EQ(player->getMoney(), INT_MAX);
}

TEST_F(PowerUpsTest, AStrangeOrMissingScorerIsHarmless)
{
    SpaceObject stranger(0, 0, 0, 0, plainHull(40.0f), nullptr, 1, 2);
    // Every kind, plus power-ups with no body or move, is collected once by a plain SpaceObject
    // and once with no scorer at all.
    const std::vector<std::function<PowerUp*()>> makers = {
        [] { return new PowerUp(0, 0, 2, body(), fall()); },
        [] { return new Money(0, 0, 50, body(), fall()); },
        [] { return new Health(0, 0, body(), fall()); },
        [] { return new PowerUp_All(0, 0, body(), fall()); },
        [] { return new PowerUp_Shields(0, 0, 20, body(), fall()); },
        [] { return new PowerUp_Weapon(0, 0, body(), fall()); },
        [] { return new Cloak(0, 0, body(), fall()); },
        [] { return new PowerUp(0, 0, 2, nullptr, nullptr); },
        [] { return new Money(0, 0, 50, nullptr, nullptr); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<PowerUp> withStranger(make());
        collect(*withStranger, &stranger);
        std::unique_ptr<PowerUp> alone(make());
        collect(*alone, nullptr);
    }
    // The stranger's life is untouched. The two Money makers pay 50 each, hence the 100 below.
    EXPECT_FLOAT_EQ(stranger.getLife(), 40.0f);
    EXPECT_EQ(stranger.getMoney(), 100); // coins pay any scorer
}

TEST_F(PowerUpsTest, RadarShowsACyanDot)
{
    BitmapPtr radar = makeCanvas(100, 80);
    PowerUp item(480, 240, 1, body(), fall());
    item.drawRadar(radar.get());
    // The dot is two pixels wide at the radar position of 480,240; the pixel to its right keeps
    // the canvas value 0.
    const int cyan = makecol(22, 221, 211);
    EXPECT_EQ(getpixel(radar.get(), 50, 40), cyan);
    EXPECT_EQ(getpixel(radar.get(), 51, 40), cyan);
    EXPECT_EQ(getpixel(radar.get(), 52, 40), 0);
}

} // namespace
