/*
 * Tests the enemy gun kinds: the plain fan gun, the aimed gun, the death ring, the death split and
 * the beam. Each test builds a gun with its timing numbers and fire points, drives it through the
 * fixture's tick helper, and reads the shots it leaves in the fixture's lists. Tick mirrors a
 * carrier: it fires when the reload counter is below 1 and idles otherwise, so timing shows up as
 * the ticks on which shots appear. The fixture owns every object the guns put in shots, own and
 * targets, and deletes them after each case or test.
 */
#include "weapons/enemy/GunEnemy.h"

#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/SpaceObject.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponNode.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/enemy/GunEnemy_Beam.h"
#include "weapons/enemy/GunEnemy_Die_Ring.h"
#include "weapons/enemy/GunEnemy_Die_Split.h"
#include "weapons/enemy/GunEnemy_Find.h"
#include "weapons/enemy/Target.h"
#include "weapons/shots/ShotsDecay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace testobjects;

namespace {

// Fixture shared by all tests below; the shot, own and target lists stand in for a world's lists
// and are passed straight to the guns.
class GunEnemyTest : public ::testing::Test {
protected:
    // The expected velocities are built from cosDeg and negSinDeg, so the angle tables are filled
    // before every test.
    void SetUp() override { initAngleTables(); }
    void TearDown() override
    {
        // Targets are deleted but not cleared, since the fixture is gone after this.
        clearLists();
        for (SpaceObject* object : targets) {
            delete object;
        }
    }

    void clearLists()
    {
        // Deleting and clearing both lists lets a loop start each case empty; the null entries the
        // full-list test puts in shots go through delete, which does nothing for null.
        for (ObjectList* list : { &shots, &own }) {
            for (SpaceObject* object : *list) {
                delete object;
            }
            list->clear();
        }
    }

    // One logic tick of the carrier protocol; answers the number of shots it produced.
    int tick(WeaponObject& gun, int x = 100, int y = 100)
    {
        // Counts only growth in shots, so shots a gun puts in another list are not counted.
        const std::size_t before = shots.size();
        // A counter below 1 means the gun is due; idle is the path that counts it down between
        // shots.
        if (gun.getReloadCounter() < 1) {
            gun.fire(x, y, shots, targets);
        } else {
            gun.idle(x, y, shots, targets);
        }
        return static_cast<int>(shots.size() - before);
    }

    // The ticks (from 1) on which the gun shot, over `ticks` ticks.
    std::vector<int> firingTicks(WeaponObject& gun, int ticks)
    {
        std::vector<int> fired;
        // Ticks are numbered from 1, so a gun with start 0 shows its first shot as tick 1.
        for (int t = 1; t <= ticks; ++t) {
            if (tick(gun) > 0) {
                fired.push_back(t);
            }
        }
        return fired;
    }

    // The one shot hull shared by the tests; its 7 is the damage every shot is checked to carry.
    std::unique_ptr<HullObject> shotHull{ plainHull(1000.0f, 7.0f) };
    ObjectList shots;
    ObjectList own;
    ObjectList targets;
};

// One timing case: the gun's start, tear, tearCounter and shotCounter, how many ticks to run, and
// the ticks expected to fire.
struct VolleyCase {
    int start;
    int tear;
    int tearCounter;
    int shotCounter;
    int ticks;
    std::vector<int> fired;
};

TEST_F(GunEnemyTest, VolleysFollowStartTearAndShotCounters)
{
    // First case traced: start 10 gives the first shot on tick 11; tearCounter 5 spaces the 3
    // volley shots 6 apart (11, 17, 23); shotCounter 50 waits 51 ticks to the next volley (74);
    // the third volley begins on 137.
    const VolleyCase cases[] = {
        { 10, 3, 5, 50, 140, { 11, 17, 23, 74, 80, 86, 137 } },
        { 0, 0, 0, 1, 8, { 1, 3, 5, 7 } }, // the level file's defaults
        { 0, 1, 0, 3, 10, { 1, 5, 9 } }, // tear 1 is single shots
        { 0, 2, 0, 0, 5, { 1, 2, 3, 4, 5 } },
        { 2, 2, 1, 4, 16, { 3, 5, 10, 12 } },
    };
    for (const VolleyCase& c : cases) {
        // Argument order is name, shot hull, 1, shotCounter, tear, tearCounter, start, friendly.
        GunEnemy gun("Pea", shotHull.get(), 1, c.shotCounter, c.tear, c.tearCounter, c.start,
                     false);
        // One fire point on the carrier, so each firing tick adds exactly one shot.
        gun.addTarget(new Target(0, 0, 0.0f, 1.0f));
        EXPECT_EQ(firingTicks(gun, c.ticks), c.fired) << "start " << c.start << " tear " << c.tear;
        clearLists();
    }
}

TEST_F(GunEnemyTest, EveryFirePointShootsACopyOfTheShotHullFromItsOffset)
{
    for (const bool friendly : { false, true }) {
        // shotCounter 5 keeps the gun from firing twice; one tick is all this test reads.
        GunEnemy gun("Pea", shotHull.get(), 1, 5, 0, 0, 0, friendly);
        gun.addTarget(new Target(-10, 4, 0.5f, 2.0f));
        // A location with speed 2 and angles 270, 90, as the level builds it.
        gun.addTarget(new Target(10, 4, cosDeg(270) * 2.0f, negSinDeg(270) * 2.0f));
        gun.addTarget(new Target(0, -6, cosDeg(90) * 2.0f, negSinDeg(90) * 2.0f));
        // The offset is added to the carrier position before each fire point's own offset.
        gun.setOffset(3, -2);
        ASSERT_EQ(tick(gun, 200, 150), 3);

        // Traced: 193 = 200 + 3 - 10 and 152 = 150 - 2 + 4; the third point gives 203 = 200 + 3 +
        // 0 and 142 = 150 - 2 - 6.
        const int expected[3][2] = { { 193, 152 }, { 213, 152 }, { 203, 142 } };
        // Each shot takes its point's velocity as given: cos 270 is 0 and negSin 270 is 1, so
        // speed 2 gives (0, 2); angle 90 gives (0, -2).
        const float velocity[3][2] = { { 0.5f, 2.0f }, { 0.0f, 2.0f }, { 0.0f, -2.0f } };
        for (int i = 0; i < 3; ++i) {
            SpaceObject* shot = shots[static_cast<size_t>(i)];
            EXPECT_EQ(shot->getX(), expected[i][0]);
            EXPECT_EQ(shot->getY(), expected[i][1]);
            EXPECT_NEAR(shot->getDX(), velocity[i][0], 1e-5);
            EXPECT_NEAR(shot->getDY(), velocity[i][1], 1e-5);
            EXPECT_EQ(shot->getSide(), 1);
            EXPECT_EQ(shot->getCollisionMask(), 3);
            ASSERT_NE(shot->getHull(), nullptr);
            // Each shot gets its own hull, built from the shot hull, not the shared one.
            EXPECT_NE(shot->getHull(), shotHull.get());
            EXPECT_FLOAT_EQ(shot->getDamage(), 7.0f);
            // A friendly gun's shots are plain objects that fly with its carrier's list.
            EXPECT_EQ(dynamic_cast<WeaponNode*>(shot) != nullptr, !friendly);
        }
        EXPECT_EQ(gun.isFriendly(), friendly);
        clearLists();
    }
}

TEST_F(GunEnemyTest, CarrierAboveTheTopNeitherFiresNorCountsDown)
{
    // start 2 and shotCounter 1; the gun is mounted on a child hull at (5, 7) inside the carrier's
    // body.
    auto* gun = new GunEnemy("Pea", shotHull.get(), 1, 1, 0, 0, 2, false);
    gun->addTarget(new Target(0, 0, 0.0f, 1.0f));
    auto* child = plainHull(10.0f);
    child->addGun(gun);
    auto* body = plainHull(10.0f);
    body->addChild(child, 5, 7);
    // The carrier starts one row above FIRE_MIN_Y, where its guns may not act.
    SpaceObject carrier(50, FIRE_MIN_Y - 1, 0.0f, 0.0f, body, nullptr, 1, 1);
    RowGrid* noGrid = nullptr;

    // Four updates above the line leave the reload counter at its start of 2, so the countdown is
    // held too, not just the shot.
    for (int i = 0; i < 4; ++i) {
        carrier.update(own, shots, targets, noGrid, nullptr);
    }
    EXPECT_EQ(gun->getReloadCounter(), 2);
    EXPECT_TRUE(shots.empty());

    carrier.setPosition(50, FIRE_MIN_Y);
    // From the line the counter runs 2, 1, 0, and the third update fires.
    for (int i = 0; i < 3; ++i) {
        carrier.update(own, shots, targets, noGrid, nullptr);
    }
    ASSERT_EQ(shots.size(), 1u);
    // The child's mount offset carries the fire point.
    EXPECT_EQ(shots[0]->getX(), 55);
    EXPECT_EQ(shots[0]->getY(), FIRE_MIN_Y + 7);
    // An unfriendly gun's shot goes to shots, not to own.
    EXPECT_TRUE(own.empty());
}

// Every kind with no shot hull: the level could not find it. Nothing is shot, nothing breaks.
TEST_F(GunEnemyTest, GunsWithoutShotHullOrFirePointsShootNothing)
{
    // A first target, so the aimed gun has something to aim at and fails only for want of a hull
    // or points.
    targets.push_back(new CollectorStub());
    const std::function<GunEnemy*(const HullObject*)> makers[] = {
        [](const HullObject* h) { return new GunEnemy("a", h, 1, 1, 0, 0, 0, false); },
        [](const HullObject* h) { return new GunEnemy_Find("b", h, 1, 1, 0, 0, 0, false); },
        [](const HullObject* h) {
            return new GunEnemy_Die_Ring("c", h, 1, 1, 0, 0, 0, false, 1.0f, 1.0f);
        },
        [](const HullObject* h) { return new GunEnemy_Die_Split("d", h, 1, 1, 0, 0, 0, true); },
    };
    for (const auto& make : makers) {
        // bare has a fire point but no shot hull; pointless below has the hull but no fire points.
        std::unique_ptr<GunEnemy> bare(make(nullptr));
        bare->addTarget(new Target(0, 0, 1.0f, 1.0f));
        std::unique_ptr<GunEnemy> pointless(make(shotHull.get()));
        for (GunEnemy* gun : { bare.get(), pointless.get() }) {
            for (int i = 0; i < 4; ++i) {
                tick(*gun);
            }
            // The ring needs only a shot hull, no fire points.
            const bool needsPoints = dynamic_cast<GunEnemy_Die_Ring*>(gun) == nullptr;
            // A ring with a hull sends its ring on death without any points, so only its bare copy
            // is destroyed here.
            if (gun == bare.get() || needsPoints) {
                gun->onDestroyed(0, 0, own, shots, targets);
            }
        }
        EXPECT_TRUE(shots.empty()) << bare->getNameString();
        EXPECT_TRUE(own.empty()) << bare->getNameString();
    }
    // The timing still runs for a gun with nothing to shoot.
    GunEnemy gun("e", nullptr, 1, 6, 0, 0, 0, false);
    tick(gun);
    // Firing on the first tick reloads the counter to shotCounter 6 even though no shot was made.
    EXPECT_EQ(gun.getReloadCounter(), 6);
}

struct AimCase {
    float dx;
    float dy;
    float speed;
};

TEST_F(GunEnemyTest, AimedGunShootsAtTheFirstTargetAtTheLargerSpeed)
{
    // The first target sits on the gun's row, at (300, 100) against the gun's (100, 100), so an
    // aimed shot points straight along +x and its dy is 0.
    auto* player = new CollectorStub();
    player->setPosition(300, 100);
    targets.push_back(player);
    targets.push_back(new CollectorStub()); // (0, 0): never aimed at

    // The speed is the larger of the point's dx and dy taken with sign: (1.5, 3) and (3, 1.5) give
    // 3, while (-4, -5) gives -4, a shot heading along -x.
    const AimCase cases[] = { { 1.5f, 3.0f, 3.0f }, { 3.0f, 1.5f, 3.0f }, { -4.0f, -5.0f, -4.0f } };
    for (const AimCase& c : cases) {
        GunEnemy_Find gun("Aim", shotHull.get(), 1, 1, 0, 0, 0, false);
        gun.addTarget(new Target(0, 0, c.dx, c.dy));
        ASSERT_EQ(tick(gun, 100, 100), 1);
        EXPECT_NEAR(shots[0]->getDX(), c.speed, 1e-5);
        EXPECT_NEAR(shots[0]->getDY(), 0.0f, 1e-5);
        clearLists();
    }

    // From the fire point, not from the carrier: a point below the carrier aims up at 45.
    GunEnemy_Find gun("Aim", shotHull.get(), 1, 1, 0, 0, 0, false);
    // Fire point (200, 200) against the target at (300, 100) is 100 right and 100 up, hence 45
    // degrees; speed is the larger of 2 and 0.
    gun.addTarget(new Target(100, 200, 2.0f, 0.0f));
    ASSERT_EQ(tick(gun, 100, 0), 1);
    EXPECT_EQ(shots[0]->getX(), 200);
    EXPECT_NEAR(shots[0]->getDX(), cosDeg(45) * 2.0f, 1e-5);
    EXPECT_NEAR(shots[0]->getDY(), negSinDeg(45) * 2.0f, 1e-5);
}

TEST_F(GunEnemyTest, AimedGunIsSilentWithoutAFirstTarget)
{
    GunEnemy_Find gun("Aim", shotHull.get(), 1, 3, 0, 0, 0, false);
    gun.addTarget(new Target(0, 0, 1.0f, 1.0f));
    EXPECT_EQ(tick(gun), 0);
    // With no targets at all nothing is shot, yet the counter still reloads to 3.
    EXPECT_EQ(gun.getReloadCounter(), 3);

    // A null first target is not skipped for the next one: the gun stays silent.
    targets.push_back(nullptr); // the player has died
    targets.push_back(new CollectorStub());
    gun.setReloadCounter(0);
    EXPECT_EQ(tick(gun), 0);
}

TEST_F(GunEnemyTest, DeathRingGoesOutAmongTheShotsWhenTheCarrierDies)
{
    for (const bool friendly : { false, true }) {
        GunEnemy_Die_Ring gun("Ring", shotHull.get(), 1, 1, 0, 0, 0, friendly, 2.0f, 1.0f);
        gun.addTarget(new Target(40, 40, 1.0f, 1.0f));
        gun.setOffset(20, 20);
        // A ring gun makes nothing while alive; its shots come only from onDestroyed.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tick(gun), 0);
        }
        // The ring starts at the death point (70, 80), ignoring the offset and the fire point;
        // friendly or not, it goes to shots.
        gun.onDestroyed(70, 80, own, shots, targets);
        EXPECT_TRUE(own.empty());
        // 72 shots at 5-degree steps cover the full 360 degrees.
        ASSERT_EQ(shots.size(), 72u);
        for (int i = 0; i < 72; ++i) {
            const auto* shot = dynamic_cast<Damage_Weapon*>(shots[static_cast<size_t>(i)]);
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(shot->getX(), 70);
            EXPECT_EQ(shot->getY(), 80);
            EXPECT_FLOAT_EQ(shot->getDecay(), 0.1f);
            // dx scales by ring x speed 2 and dy by ring y speed 1, so the ring spreads twice as
            // wide as it is tall.
            EXPECT_NEAR(shot->getDX(), cosDeg(5 * i) * 2.0f, 1e-5);
            EXPECT_NEAR(shot->getDY(), negSinDeg(5 * i) * 1.0f, 1e-5);
        }
        clearLists();
    }
}

TEST_F(GunEnemyTest, DeathRingWithoutRingSpeedsStillSpreads)
{
    // Ring speeds of 0 are replaced by a positive default, so the shots still move apart.
    GunEnemy_Die_Ring gun("Ring", shotHull.get(), 1, 1, 0, 0, 0, false, 0.0f, 0.0f);
    EXPECT_GT(gun.getRingX(), 0.0f);
    EXPECT_GT(gun.getRingY(), 0.0f);
    gun.onDestroyed(0, 0, own, shots, targets);
    ASSERT_EQ(shots.size(), 72u);
    // Shot 0 lies at angle 0, where cos is 1, so its dx equals the default speed itself.
    EXPECT_NEAR(shots[0]->getDX(), GunEnemy_Die_Ring::DEFAULT_RING_SPEED, 1e-5);
}

TEST_F(GunEnemyTest, DeathSplitShootsTheVolleyFromTheCarrierWithoutMountOffset)
{
    targets.push_back(new CollectorStub());
    for (const bool friendly : { false, true }) {
        // The split gun also shoots nothing while alive, as the zero from tick below shows.
        GunEnemy_Die_Split gun("Split", shotHull.get(), 1, 1, 0, 0, 0, friendly);
        gun.addTarget(new Target(-5, 0, -1.0f, 0.5f));
        gun.addTarget(new Target(5, 0, 1.0f, 0.5f));
        // This offset is not applied on death: 95 and 105 are the carrier's 100 with the points'
        // -5 and +5 only.
        gun.setOffset(30, 30);
        EXPECT_EQ(tick(gun), 0);
        gun.onDestroyed(100, 60, own, shots, targets);
        // A friendly split lands in own, an unfriendly one in shots; the other list must stay
        // empty.
        ObjectList& landed = friendly ? own : shots;
        EXPECT_TRUE((friendly ? shots : own).empty());
        ASSERT_EQ(landed.size(), 2u);
        EXPECT_EQ(landed[0]->getX(), 95);
        EXPECT_EQ(landed[1]->getX(), 105);
        EXPECT_EQ(landed[1]->getY(), 60);
        EXPECT_FLOAT_EQ(landed[1]->getDX(), 1.0f);
        EXPECT_EQ(dynamic_cast<WeaponNode*>(landed[0]) != nullptr, !friendly);
        clearLists();
    }
}

// One beam case: tearCounter sets the charge length, tear the number of widening beam ticks,
// shotCounter the wait after them.
struct BeamCase {
    int tearCounter;
    int tear;
    int shotCounter;
    // Beam width shot on each tick from 1; 0 = no beam that tick.
    std::vector<int> widths;
};

TEST_F(GunEnemyTest, BeamChargesThenWidensThenWaits)
{
    // First case traced: tearCounter 0 charges one tick (tick 1), tear 4 fires widths 1 to 4 on
    // ticks 2 to 5, then shotCounter 2 waits two ticks and one more charge tick passes before
    // width 1 on tick 9.
    const BeamCase cases[] = {
        { 0, 4, 2, { 0, 1, 2, 3, 4, 0, 0, 0, 1 } },
        { 0, 0, 0, { 0, 1, 0, 1, 0, 1 } },
        { 0, 1, 1, { 0, 1, 0, 0, 1 } },
        { 2, 2, 0, { 0, 0, 0, 1, 2, 0, 0, 0, 1 } },
    };
    for (const BeamCase& c : cases) {
        // No shot hull is given: the beam builds its own body, with 2.5 as its strength.
        GunEnemy_Beam gun("Beam", nullptr, 1, c.shotCounter, c.tear, c.tearCounter, 0, false, 2.5f);
        std::vector<int> widths;
        for (std::size_t t = 0; t < c.widths.size(); ++t) {
            const std::size_t before = shots.size();
            tick(gun, 100, 30);
            if (shots.size() == before) {
                widths.push_back(0);
                continue;
            }
            ASSERT_EQ(shots.size(), before + 1);
            auto* beam = dynamic_cast<Beam*>(shots.back());
            ASSERT_NE(beam, nullptr);
            auto* body = dynamic_cast<const Saber_WHull*>(beam->getHull());
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(beam->getX(), 100);
            // The beam object sits 240 below the fire point, half its 480 height.
            EXPECT_EQ(beam->getY(), 30 + 240);
            EXPECT_EQ(body->getBeamHeight(), 480);
            EXPECT_FLOAT_EQ(body->getStrength(), 2.5f);
            EXPECT_FLOAT_EQ(beam->getLife(), 1.0f);
            widths.push_back(body->getBeamWidth());
        }
        EXPECT_EQ(widths, c.widths) << "tear_counter " << c.tearCounter << " tear " << c.tear;
        clearLists();
    }
}

TEST_F(GunEnemyTest, BeamOfNoWidthStillDealsATenth)
{
    // A beam width of 0 with every counter 0: tick one charges, tick two fires.
    GunEnemy_Beam gun("Beam", nullptr, 1, 0, 0, 0, 0, false, 0.0f);
    tick(gun);
    ASSERT_EQ(tick(gun), 1);
    // Damage does not fall to 0 with the width; it stays at 0.1.
    EXPECT_FLOAT_EQ(shots[0]->getDamage(), 0.1f);
}

TEST_F(GunEnemyTest, BeamGlowGrowsWhileChargingOnly)
{
    // tearCounter 4 charges for several ticks, so the glow can be seen before the beam fires.
    GunEnemy_Beam gun("Beam", nullptr, 1, 0, 1, 4, 0, false, 1.0f);
    auto canvas = makeCanvas(60, 60);
    gun.draw(canvas.get(), 30, 30);
    // An idle beam gun draws nothing.
    EXPECT_EQ(getpixel(canvas.get(), 30, 30), 0);

    tick(gun); // charge 1 of 4: level 100, radius 4
    gun.draw(canvas.get(), 30, 30);
    EXPECT_EQ(getpixel(canvas.get(), 30, 30), makecol(100, 100, 0));
    EXPECT_EQ(getpixel(canvas.get(), 30 + 4, 30), makecol(100, 100, 0));
    // A glow of radius 4 leaves the pixel 5 away black.
    EXPECT_EQ(getpixel(canvas.get(), 30 + 5, 30), 0);

    for (int i = 0; i < 4; ++i) {
        tick(gun);
    }
    // The charge is over: the beam is firing and the sparks are gone.
    EXPECT_EQ(gun.getBeamFrame(), 1);
    EXPECT_TRUE(gun.getSparks().empty());
    clear_to_color(canvas.get(), 0);
    gun.draw(canvas.get(), 30, 30);
    EXPECT_EQ(getpixel(canvas.get(), 30, 30), 0);
}

TEST_F(GunEnemyTest, CopiesStartFreshWithTheSameKindAndFirePoints)
{
    // All kinds share the same timing: shotCounter 9, tear 3, tearCounter 2, start 4.
    const std::unique_ptr<GunEnemy> guns[] = {
        std::make_unique<GunEnemy>("A", shotHull.get(), 1, 9, 3, 2, 4, true),
        std::make_unique<GunEnemy_Find>("B", shotHull.get(), 1, 9, 3, 2, 4, false),
        std::make_unique<GunEnemy_Die_Ring>("C", shotHull.get(), 1, 9, 3, 2, 4, false, 2.0f, 3.0f),
        std::make_unique<GunEnemy_Die_Split>("D", shotHull.get(), 1, 9, 3, 2, 4, false),
        std::make_unique<GunEnemy_Beam>("E", shotHull.get(), 1, 9, 3, 2, 4, false, 5.0f),
    };
    targets.push_back(new CollectorStub());
    for (const auto& gun : guns) {
        // The beam gets no fire points, since it needs none to fire.
        if (dynamic_cast<GunEnemy_Beam*>(gun.get()) == nullptr) {
            gun->addTarget(new Target(1, 2, 3.0f, 4.0f));
            gun->addTarget(new Target(-1, -2, -3.0f, -4.0f));
        }
        for (int i = 0; i < 8; ++i) {
            tick(*gun);
        }
        // After 8 ticks the original's counters have moved; the copy must come back at the start
        // values, with counter 4 and tear left 3.
        std::unique_ptr<WeaponObject> made(gun->copy());
        auto* copy = dynamic_cast<GunEnemy*>(made.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(typeid(*copy), typeid(*gun));
        EXPECT_EQ(copy->getNameString(), gun->getNameString());
        // The key is not carried into the copy.
        EXPECT_EQ(copy->getKey(), WeaponObject::NO_KEY);
        EXPECT_EQ(copy->getReloadCounter(), 4);
        EXPECT_EQ(copy->getTearLeft(), 3);
        EXPECT_EQ(copy->getTearCounter(), 2);
        EXPECT_EQ(copy->getShotCounter(), 9);
        EXPECT_EQ(copy->getShotHull(), shotHull.get());
        EXPECT_EQ(copy->isFriendly(), gun->isFriendly());
        ASSERT_EQ(copy->getTargets().size(), gun->getTargets().size());
        for (std::size_t i = 0; i < copy->getTargets().size(); ++i) {
            const Target* a = copy->getTargets()[i];
            const Target* b = gun->getTargets()[i];
            // Fire points are copied as new objects with equal values, not shared.
            EXPECT_NE(a, b);
            EXPECT_EQ(a->getX(), b->getX());
            EXPECT_EQ(a->getY(), b->getY());
            EXPECT_EQ(a->getDX(), b->getDX());
            EXPECT_EQ(a->getDY(), b->getDY());
        }
        if (auto* ring = dynamic_cast<GunEnemy_Die_Ring*>(copy)) {
            EXPECT_EQ(ring->getRingX(), 2.0f);
            EXPECT_EQ(ring->getRingY(), 3.0f);
        }
        if (auto* beam = dynamic_cast<GunEnemy_Beam*>(copy)) {
            // A copied beam starts uncharged, at frame 0, with the original's width.
            EXPECT_FALSE(beam->isCharging());
            EXPECT_EQ(beam->getChargeCount(), 0);
            EXPECT_EQ(beam->getBeamFrame(), 0);
            EXPECT_EQ(beam->getWidth(), 5.0f);
        }
    }
}

} // namespace

// A list at the world's cap takes no more shots: the guns make none for it (the work of a
// thousand fire points on hundreds of ships would stall the tick), and a list short of it
// takes up to the cap. The timing runs on either way.
TEST_F(GunEnemyTest, GunsMakeNoShotForAFullList)
{
    // Cases: an empty list takes all 10 shots, one 3 short of the cap takes 3, a full one takes
    // none.
    const struct {
        const char* name;
        std::size_t inFlight;
        int made;
    } cases[] = { { "room for all", 0, 10 },
                  { "room for three", MAX_SHOTS_IN_FLIGHT - 3, 3 },
                  { "full", MAX_SHOTS_IN_FLIGHT, 0 } };
    auto* player = new CollectorStub();
    player->setPosition(300, 100);
    targets.push_back(player);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GunEnemy plain("Fan", shotHull.get(), 1, 4, 0, 0, 0, false);
        GunEnemy_Find aimed("Aim", shotHull.get(), 1, 4, 0, 0, 0, false);
        for (GunEnemy* gun : { &plain, static_cast<GunEnemy*>(&aimed) }) {
            for (int i = 0; i < 10; ++i) {
                gun->addTarget(new Target(i, 0, 1.0f, 2.0f));
            }
            // Entries may be null: the list's length is what counts.
            shots.assign(c.inFlight, nullptr);
            // Both the fan gun and the aimed gun have 10 fire points here, so the count made is
            // limited only by the room left.
            EXPECT_EQ(c.made, tick(*gun));
            // The counter reloads to 4 however many shots were made, so a full list delays no gun.
            EXPECT_EQ(4, gun->getReloadCounter());
            clearLists();
        }
        // A death ring sends its shots to the world's spawn list, which stops at the cap too.
        GunEnemy_Die_Ring ring("Ring", shotHull.get(), 1, 4, 0, 0, 0, false, 0.0f, 0.0f);
        shots.assign(c.inFlight, nullptr);
        ring.onDestroyed(100, 100, own, shots, targets);
        // Traced: MAX - 3 in flight plus 72 is above the cap, so exactly 3 ring shots are added;
        // an empty list takes all 72.
        EXPECT_EQ(std::min<std::size_t>(MAX_SHOTS_IN_FLIGHT, c.inFlight + 72), shots.size());
        clearLists();
    }
}
