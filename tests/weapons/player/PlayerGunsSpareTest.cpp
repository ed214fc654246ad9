/*
 * Fires several player guns once from (300, 400) and checks each volley: how many shots, their
 * concrete shot and hull types, speeds, strengths, colours and the reload counter the fire call
 * leaves. Every test shares a fixture that prepares the angle tables, seeds rand and passes an
 * empty ObjectList wherever a gun takes targets. Only the tractor test feeds enemies, to check
 * which one the beam locks and when it keeps that lock. The destruct gun is driven by fire calls
 * followed by onDestroyed, because its shards only appear when its carrier dies.
 */
#include "core/Helpers.h"
#include "tests/weapons/GunTestSupport.h"
#include "weapons/player/Angle_WHull.h"
#include "weapons/player/GunDestruct.h"
#include "weapons/player/GunSplit.h"
#include "weapons/player/LargePulse_WHull.h"
#include "weapons/player/SS_WHull.h"
#include "weapons/player/SmallPulse_WHull.h"
#include "weapons/player/Spread_WHull.h"
#include "weapons/player/Tractor_WHull.h"
#include "weapons/player/WeaponAngle.h"
#include "weapons/player/WeaponPulse.h"
#include "weapons/player/WeaponRotateGun.h"
#include "weapons/player/WeaponShatter.h"
#include "weapons/player/WeaponSpreadGun.h"
#include "weapons/player/WeaponTractorBeam.h"
#include "weapons/shots/ShotsDecay.h"
#include "weapons/shots/ShotsFragment.h"
#include "weapons/shots/ShotsPath.h"
#include "weapons/shots/ShotsSturdy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

using namespace gunsupport;

namespace {

class PlayerGunsSpare : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before any gun is built, so every test starts with the angle tables initialised.
        initAngleTables();
        // A fixed seed makes rand-driven results, such as how many shards GunDestruct throws, the
        // same on every run.
        srand(3);
    }

    testobjects::TempConfig config;
    // shots.list is the list each fire call appends to; tests call shots.clear() between volleys
    // so sizes and indices count one volley only.
    OwnedList shots;
    OwnedList enemies;
    const ObjectList noTargets{};
};

} // namespace

TEST_F(PlayerGunsSpare, TaurusDotsCycleThroughTheRamp)
{
    struct Case {
        int power;
        int a[3];
        int b[3];
    };
    // Each case gives a power and the expected ramp colours at indices 0 and 10; the two powers
    // use different ramps.
    for (const Case c : { Case{ 0, { 242, 92, 26 }, { 231, 100, 45 } },
                          Case{ 4, { 190, 100, 50 }, { 135, 140, 145 } } }) {
        WeaponAngle gun(c.power, -1, 2);
        shots.clear();
        gun.fire(300, 400, shots.list, noTargets);
        EXPECT_EQ(gun.getReloadCounter(), 13);
        EXPECT_EQ(gun.getColor(0), makecol(c.a[0], c.a[1], c.a[2]));
        EXPECT_EQ(gun.getColor(10), makecol(c.b[0], c.b[1], c.b[2]));
        ASSERT_EQ(shots.size(), 45u);
        std::set<const CollisionShape*> shapes;
        for (size_t k = 0; k < shots.size(); ++k) {
            EXPECT_NE(dynamic_cast<Angle*>(shots[k]), nullptr);
            EXPECT_FLOAT_EQ(shots[k]->getDY(), -1.65f);
            const auto* body = dynamic_cast<const Angle_WHull*>(shots[k]->getHull());
            ASSERT_NE(body, nullptr);
            // Dot k takes ramp entry k % 20, so dots 0, 20 and 40 share a colour and dot 44 takes
            // entry 4.
            EXPECT_EQ(body->getColor(), gun.getColor(static_cast<int>(k % 20)));
            // Strength grows by three per power level: 3 at power 0, 15 at power 4.
            EXPECT_FLOAT_EQ(body->getStrength(), static_cast<float>(c.power * 3 + 3));
            shapes.insert(body->getShape());
        }
        // Every dot owns a clone of the gun's shape.
        EXPECT_EQ(shapes.size(), 45u);
        // A std::set keeps one copy of equal pointers, so the size check alone would let a single
        // null through; this line rules that out.
        EXPECT_EQ(shapes.count(nullptr), 0u);
    }
}

TEST_F(PlayerGunsSpare, VolleySizesByPower)
{
    struct Case {
        int power;
        size_t rotate;
        size_t spread;
        size_t pulse;
        int pulseReload;
    };
    // Columns: power, rotate shots, spread shots, pulse shots, pulse reload. The rotate and spread
    // reloads stay at 24 and 5, but the pulse reload rises with power, and the pulse count goes 2,
    // 1, 2, 3, 5.
    const Case cases[] = {
        { 0, 4, 4, 2, 10 },  { 1, 5, 8, 1, 12 },  { 2, 6, 16, 2, 13 },
        { 3, 8, 24, 3, 14 }, { 4, 8, 38, 5, 15 },
    };
    for (const Case& c : cases) {
        WeaponRotateGun rotate(c.power, -1, nullptr, 2);
        WeaponSpreadGun spread(c.power, -1, nullptr, 2);
        WeaponPulse pulse(c.power, -1, 2);
        shots.clear();
        rotate.fire(300, 400, shots.list, noTargets);
        EXPECT_EQ(rotate.getReloadCounter(), 24);
        // Streaming the power into the message shows which row failed.
        ASSERT_EQ(shots.size(), c.rotate) << "power " << c.power;
        EXPECT_NE(dynamic_cast<Rotate*>(shots[0]), nullptr);
        // Rotate shots gain 10 strength per level: 50 at power 0, 90 at power 4.
        EXPECT_FLOAT_EQ(shots[0]->getHull()->getStrength(), static_cast<float>(c.power * 10 + 50));
        shots.clear();
        spread.fire(300, 400, shots.list, noTargets);
        EXPECT_EQ(spread.getReloadCounter(), 5);
        ASSERT_EQ(shots.size(), c.spread) << "power " << c.power;
        // The first pair: twice straight up from the same spot.
        EXPECT_EQ(shots[0]->getY(), 399);
        // -2.6 equals 2.6 * negSinDeg(90), the full spread speed straight up.
        EXPECT_FLOAT_EQ(shots[0]->getDY(), -2.6f);
        EXPECT_FLOAT_EQ(shots[1]->getDY(), -2.6f);
        EXPECT_NE(dynamic_cast<const Spread_WHull*>(shots[0]->getHull()), nullptr);
        shots.clear();
        pulse.fire(300, 400, shots.list, noTargets);
        EXPECT_EQ(pulse.getReloadCounter(), c.pulseReload);
        EXPECT_EQ(shots.size(), c.pulse) << "power " << c.power;
    }
    // At power 4 the volley holds 38 shots, so indices 36 and 37 are the last pair.
    WeaponSpreadGun widest(4, -1, nullptr, 2);
    shots.clear();
    widest.fire(300, 400, shots.list, noTargets);
    // 234 and 306 lie 36 degrees either side of 270, so this last pair fans downward symmetrically
    // (90 is up, 270 straight down).
    EXPECT_FLOAT_EQ(shots[36]->getDX(), 2.6f * cosDeg(234));
    EXPECT_FLOAT_EQ(shots[37]->getDX(), 2.6f * cosDeg(306));
    EXPECT_FLOAT_EQ(shots[37]->getDY(), 2.6f * negSinDeg(306));
}

TEST_F(PlayerGunsSpare, PulseShapesByPower)
{
    WeaponPulse small(0, -1, 2);
    small.fire(300, 400, shots.list, noTargets);
    // At power 0 the two small pulses sit 6 pixels either side of the fire point.
    EXPECT_EQ(shots[0]->getX(), 294);
    EXPECT_EQ(shots[1]->getX(), 306);
    EXPECT_NE(dynamic_cast<const SmallPulse_WHull*>(shots[0]->getHull()), nullptr);
    shots.clear();
    WeaponPulse top(4, -1, 2);
    top.fire(300, 400, shots.list, noTargets);
    ASSERT_EQ(shots.size(), 5u);
    // The four nova pulses fan out symmetrically, outer pair at ±0.7 and inner pair at ±0.3; index
    // 4 is the large pulse.
    const float novaDX[] = { 0.7f, 0.3f, -0.3f, -0.7f };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(dynamic_cast<NovaPulse*>(shots[i]), nullptr);
        EXPECT_FLOAT_EQ(shots[i]->getDX(), novaDX[i]);
        EXPECT_FLOAT_EQ(shots[i]->getDY(), -1.1f);
    }
    EXPECT_NE(dynamic_cast<const LargePulse_WHull*>(shots[4]->getHull()), nullptr);
    EXPECT_FALSE(shots[4]->takeDamage(100.0f));
}

TEST_F(PlayerGunsSpare, ShatterAndSplitShots)
{
    WeaponShatter shatter(3, -1, nullptr, 2);
    shatter.fire(300, 400, shots.list, noTargets);
    EXPECT_EQ(shatter.getReloadCounter(), 10);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(dynamic_cast<Shatter*>(shots[0]), nullptr);
    EXPECT_FLOAT_EQ(shots[0]->getHull()->getStrength(), 12.0f);
    EXPECT_FLOAT_EQ(shots[0]->getDY(), -2.1f);

    shots.clear();
    // Two 8x8 fake frames; data() is what GunSplit takes as its frames argument.
    FakeFrames frames(2, 8, 8);
    GunSplit split(0, -1, nullptr, 2, frames.data());
    EXPECT_EQ(split.getBay(), 1);
    split.fire(300, 400, shots.list, noTargets);
    EXPECT_EQ(split.getReloadCounter(), 10);
    const auto* shot = dynamic_cast<const Split*>(shots[0]);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getAngle(), 90);
    EXPECT_FLOAT_EQ(shot->getSpeed(), 1.3f);
    EXPECT_FLOAT_EQ(shot->getHull()->getStrength(), 4.0f);
    // Split shots share the gun's frame shape, whereas each Angle dot got a clone of its own.
    EXPECT_EQ(shot->getHull()->getShape(), split.getFrames().getShape());

    shots.clear();
    GunSplit bare(0, -1, nullptr, 2, nullptr);
    bare.fire(300, 400, shots.list, noTargets);
    // With null frames the gun fires nothing, so a split gun needs frames before it can shoot.
    EXPECT_EQ(shots.size(), 0u);
}

TEST_F(PlayerGunsSpare, TractorLocksInsideTheScreenBox)
{
    WeaponTractorBeam gun(0, -1, 2);
    gun.fire(300, 400, shots.list, noTargets);
    EXPECT_EQ(gun.getLocked(), nullptr);
    // An enemy built with 2 as its last argument, the same value the gun got, is neither locked
    // nor beamed at.
    enemies.list = { makeEnemy(300, 300, 0, 0, 2) };
    gun.fire(300, 400, shots.list, enemies.list);
    EXPECT_EQ(gun.getLocked(), nullptr);
    EXPECT_EQ(shots.size(), 0u);

    // x 700 lies past the 640 right edge that the later checks pin down; inside lies well within
    // the box.
    SpaceObject* outside = makeEnemy(700, 400);
    SpaceObject* inside = makeEnemy(300, 300);
    enemies.list.push_back(outside);
    enemies.list.push_back(inside);
    // The first hittable one is taken, even outside the box...
    gun.fire(300, 400, shots.list, enemies.list);
    EXPECT_EQ(gun.getLocked(), outside);
    EXPECT_EQ(gun.getReloadCounter(), 0);
    // A lock produces 80 beads and leaves the reload at 0.
    EXPECT_EQ(shots.size(), 80u);
    // ...and taken afresh (not kept) while outside; kept while inside, edges included.
    gun.fire(300, 400, shots.list, enemies.list);
    EXPECT_EQ(gun.getLocked(), outside);
    // (640, 480) is the box's far corner; keeping the lock there shows both edges count as inside.
    outside->setPosition(640, 480);
    shots.clear();
    gun.fire(300, 400, shots.list, enemies.list);
    EXPECT_EQ(gun.getLocked(), outside);
    outside->setPosition(641, 480);
    // The reordering puts inside ahead of outside, so the fresh pick made once outside sits at 641
    // lands on inside.
    enemies.list = { enemies.list[0], inside, outside };
    gun.fire(300, 400, shots.list, enemies.list);
    EXPECT_EQ(gun.getLocked(), inside);
    shots.clear();
    inside->setPosition(300, 0);
    gun.fire(300, 400, shots.list, enemies.list);
    EXPECT_EQ(gun.getLocked(), inside);
    ASSERT_EQ(shots.size(), 80u);
    // The last of the 80 beads sits at y 5, just short of the target at y 0.
    EXPECT_EQ(shots[79]->getY(), 5);
    const auto* bead = dynamic_cast<const Tractor_WHull*>(shots[0]->getHull());
    ASSERT_NE(bead, nullptr);
    EXPECT_EQ(bead->getColor(), gun.beadColor());
    EXPECT_NE(bead->getShape(), nullptr);
    EXPECT_NE(bead->getShape(), shots[1]->getHull()->getShape());
}

TEST_F(PlayerGunsSpare, DestructThrowsShardsWhenItsCarrierDies)
{
    GunDestruct gun(-1, 2);
    EXPECT_EQ(gun.getMaxPower(), 1);
    ObjectList own;
    // own stands in for the carrier's list; destruction before any fire call throws nothing.
    gun.onDestroyed(0, 0, own, shots.list, noTargets);
    EXPECT_EQ(shots.size(), 0u);

    gun.fire(120, 240, shots.list, noTargets);
    // Firing throws nothing and sets no reload; the shards later start from this second call's
    // position, (150, 260).
    gun.fire(150, 260, shots.list, noTargets);
    EXPECT_EQ(gun.getReloadCounter(), 0);
    EXPECT_EQ(shots.size(), 0u);
    // The coordinates passed here do not matter: every shard starts at (150, 260).
    gun.onDestroyed(999, 999, own, shots.list, noTargets);
    EXPECT_TRUE(own.empty());
    // The shard count is random, from 10 to 19; seed 3 fixes it for this run.
    ASSERT_GE(shots.size(), 10u);
    ASSERT_LE(shots.size(), 19u);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i]->getX(), 150);
        EXPECT_EQ(shots[i]->getY(), 260);
        const float dx = std::fabs(shots[i]->getDX());
        const float dy = std::fabs(shots[i]->getDY());
        // The 1e-6 slack absorbs float rounding at the bounds 11/19 to 21/19 for dx and 11/20 to
        // 21/20 for dy.
        EXPECT_GE(dx, 11 / 19.0f - 1e-6f);
        EXPECT_LE(dx, 21 / 19.0f + 1e-6f);
        EXPECT_GE(dy, 11 / 20.0f - 1e-6f);
        EXPECT_LE(dy, 21 / 20.0f + 1e-6f);
        EXPECT_NE(dynamic_cast<const SS_WHull*>(shots[i]->getHull()), nullptr);
    }
    const size_t thrown = shots.size();
    // A second destruction adds nothing, so a gun throws its shards only once.
    gun.onDestroyed(0, 0, own, shots.list, noTargets);
    EXPECT_EQ(shots.size(), thrown);
}
