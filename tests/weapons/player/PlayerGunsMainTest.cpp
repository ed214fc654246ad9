/*
 * Tests the Arc, Laser, Beam, Find_Gun, Fire and Hammer_Head guns one behaviour at a time: the Arc
 * fan, the fire interval of several guns while the trigger is held, the Beam's burst of growing
 * segments, how Find_Gun streams count, aim, pick and drop targets, the Laser's bolts and aiming
 * window, the Fire gun's animated flames, the Hammer_Head pulse, and guns given no frames. Every
 * test fires from or near (300, 400) on side 2, and the fixture seeds rand with 7 so random
 * spreads repeat from run to run.
 */
#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "tests/weapons/GunTestSupport.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/bodies/ShotBodiesBolt.h"
#include "weapons/player/GunFire.h"
#include "weapons/player/GunHammerHead.h"
#include "weapons/player/WeaponArc.h"
#include "weapons/player/WeaponBeam.h"
#include "weapons/player/WeaponFindGun.h"
#include "weapons/player/WeaponLaser.h"
#include "weapons/shots/ShotsDecay.h"
#include "weapons/shots/ShotsSturdy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace gunsupport;

namespace {

class PlayerGunsMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        initAngleTables();
        srand(7);
    }

    testobjects::TempConfig config;
    OwnedList shots;
    OwnedList enemies;
    // An empty list for guns fired with no enemies about.
    const ObjectList noTargets{};
};

} // namespace

TEST_F(PlayerGunsMain, ArcFanAtBothEndsOfItsPower)
{
    struct Case {
        int power;
        int reload;
        float damage;
    };
    // Power 0 and 40: the higher power shortens the reload from 12 to 6 and raises each shot's
    // strength.
    for (const Case c : { Case{ 0, 12, 2.0f }, Case{ 40, 6, 11.52381f } }) {
        WeaponArc gun(c.power, -1, nullptr, 2);
        shots.clear();
        gun.fire(300, 400, shots.list, noTargets);
        EXPECT_EQ(gun.getReloadCounter(), c.reload);
        ASSERT_EQ(shots.size(), 26u);
        float lastSpread = 0.0f;
        // Walks the 13 pairs: shot i leans right of straight up and shot i + 1 is its mirror, so
        // their dx values are equal and opposite.
        for (size_t i = 0; i < shots.size(); i += 2) {
            SpaceObject* right = shots[i];
            SpaceObject* left = shots[i + 1];
            // Right of straight up first, then its mirror; the fan widens outward.
            EXPECT_GT(right->getDX(), lastSpread);
            EXPECT_FLOAT_EQ(left->getDX(), -right->getDX());
            lastSpread = right->getDX();
            for (SpaceObject* shot : { right, left }) {
                EXPECT_FLOAT_EQ(shot->getDY(), -1.72f);
                EXPECT_EQ(shot->getSide(), 2);
                const auto* body = dynamic_cast<const Arc_WHull*>(shot->getHull());
                ASSERT_NE(body, nullptr);
                EXPECT_NEAR(body->getStrength(), c.damage, 1e-4);
                EXPECT_EQ(body->getShape(), gun.getShotShape());
            }
        }
        // Angles 88 and 92 start just above the gun; 4 and 176 stand 4 pixels to the sides.
        EXPECT_EQ(shots[0]->getX(), 300);
        EXPECT_EQ(shots[0]->getY(), 388);
        EXPECT_EQ(shots[24]->getX(), 303);
        EXPECT_EQ(shots[25]->getX(), 296);
        // The outermost right shot's dx is cos(4°) / 4.3.
        EXPECT_FLOAT_EQ(shots[24]->getDX(), cosDeg(4) / 4.3f);
    }
    // The shot shape exists from construction, so even a gun that never fires has one.
    ASSERT_NE(WeaponArc(0, -1, nullptr, 2).getShotShape(), nullptr);
}

TEST_F(PlayerGunsMain, ReloadRhythmWhileHeld)
{
    struct Case {
        const char* name;
        std::unique_ptr<WeaponObject> gun;
        int interval;
    };
    FakeFrames frames(3, 8, 12);
    // interval is the number of ticks from one fire to the next while held; Arc at power 0 reloads
    // to 12 after firing, so it fires every 13 ticks.
    Case cases[] = {
        { "arc 0", std::make_unique<WeaponArc>(0, -1, nullptr, 2), 13 },
        { "arc 40", std::make_unique<WeaponArc>(40, -1, nullptr, 2), 7 },
        { "laser 0", std::make_unique<WeaponLaser>(0, -1, 2), 8 },
        { "laser 40", std::make_unique<WeaponLaser>(40, -1, 2), 4 },
        { "hammer 0", std::make_unique<GunHammerHead>(0, -1, nullptr, 2, frames.data()), 18 },
        { "hammer 40", std::make_unique<GunHammerHead>(40, -1, nullptr, 2, frames.data()), 10 },
        { "fire", std::make_unique<GunFire>(20, -1, nullptr, 2, frames.data()), 1 },
    };
    for (Case& c : cases) {
        // 3 × interval + 1 ticks hold exactly four fires, at 0, interval, 2 × interval and 3 ×
        // interval: arc 0 runs 40 ticks and fires at 0, 13, 26 and 39, while Fire with interval 1
        // fires on each of 4 ticks.
        const std::vector<int> fired = fireTicks(*c.gun, 3 * c.interval + 1);
        ASSERT_EQ(fired.size(), 4u) << c.name;
        for (size_t i = 0; i < fired.size(); ++i) {
            EXPECT_EQ(fired[i], static_cast<int>(i) * c.interval) << c.name;
        }
    }
}

TEST_F(PlayerGunsMain, BeamBurstGrowsNarrowsAndThenReloads)
{
    WeaponBeam gun(0, -1, 2);
    // The first held tick starts the burst and the reload but adds no segment.
    tick(gun, true, shots, noTargets, 300, 400);
    EXPECT_TRUE(gun.isFiring());
    EXPECT_EQ(shots.size(), 0u);
    EXPECT_EQ(gun.getReloadCounter(), 20);

    // Released at once: the burst runs on regardless.
    std::vector<int> lengths;
    std::vector<int> widths;
    int ticks = 0;
    while (gun.isFiring() && ticks < 100) {
        const size_t before = shots.size();
        // Each tick adds exactly one Beam segment even though the trigger is no longer held.
        tick(gun, false, shots, noTargets, 300, 400);
        ++ticks;
        ASSERT_EQ(shots.size(), before + 1);
        const auto* beam = dynamic_cast<const Beam*>(shots[before]);
        ASSERT_NE(beam, nullptr);
        const auto* body = dynamic_cast<const Beam_WHull*>(beam->getHull());
        ASSERT_NE(body, nullptr);
        // The segment's y lies half its height above the gun's y.
        EXPECT_EQ(beam->getY(), 400 - body->getBeamHeight() / 2);
        EXPECT_FLOAT_EQ(beam->getDecay(), 1.0f);
        // Strength stays 1 / 5.2 + 1.4 ≈ 1.592 for each segment at power 0.
        EXPECT_NEAR(body->getStrength(), 1 / 5.2 + 1.4, 1e-5);
        lengths.push_back(body->getBeamHeight());
        widths.push_back(body->getBeamWidth());
    }
    // 17 segments; lengths grow by 63 a tick, from 63 to 441, until the eighth, where 8 × 63 = 504
    // would pass 480 and 480 is used.
    ASSERT_EQ(lengths.size(), 17u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(lengths[i], 63 * static_cast<int>(i + 1));
    }
    EXPECT_EQ(lengths[7], 480);
    EXPECT_EQ(lengths[16], 480);
    // Widths shrink by 2 a segment, from 34 to 34 - 2 × 16 = 2.
    for (size_t i = 0; i < widths.size(); ++i) {
        EXPECT_EQ(widths[i], 34 - 2 * static_cast<int>(i));
    }
    // The reload only counts down now: the next fire comes 21 ticks after the last segment.
    int wait = 0;
    // Counts held ticks while the reload counter is still 1 or more; the tick after them would
    // fire, hence wait + 1.
    while (gun.getReloadCounter() >= 1 && wait < 100) {
        tick(gun, true, shots, noTargets);
        ++wait;
    }
    EXPECT_EQ(wait + 1, 21);
    EXPECT_EQ(shots.size(), 17u);
}

TEST_F(PlayerGunsMain, FindGunStreamsFollowTheirTargets)
{
    struct Case {
        int power;
        size_t streams;
    };
    // Streams: one up to power 17, two from 18 to 35, three from 36; each edge is tested on both
    // sides.
    for (const Case c :
         { Case{ 17, 1 }, Case{ 18, 2 }, Case{ 35, 2 }, Case{ 36, 3 }, Case{ 40, 3 } }) {
        WeaponFindGun gun(c.power, -1, 2);
        enemies.clear();
        enemies.list.push_back(makeEnemy(300, 200));
        shots.clear();
        gun.fire(300, 400, shots.list, enemies.list);
        // A reload counter of 0 after firing: Find_Gun can fire again the very next tick.
        EXPECT_EQ(gun.getReloadCounter(), 0);
        ASSERT_EQ(shots.size(), c.streams) << "power " << c.power;
        const auto* body = shots[0]->getHull();
        EXPECT_NE(dynamic_cast<const Machine_WHull*>(body), nullptr);
        // Integer division: power 17 gives 1 + 2.7 = 3.7, power 40 gives 2 + 2.7 = 4.7.
        EXPECT_NEAR(body->getStrength(), c.power / 15 + 2.7, 1e-5);
        // Straight up, give or take two degrees, at speed 4.
        EXPECT_NEAR(std::hypot(shots[0]->getDX(), shots[0]->getDY()), 4.0, 1e-4);
        // 4 × sin(2.5°) ≈ 0.174, so the first stream leaves within 2.5° of straight up.
        EXPECT_LT(std::fabs(shots[0]->getDX()), 4.0f * std::sin(2.5f * 3.14159f / 180.0f));
    }
}

TEST_F(PlayerGunsMain, FindGunPicksNearHittableTargetsAndForgets)
{
    WeaponFindGun gun(0, -1, 2);
    // The last argument is the side: this enemy is on the gun's own side 2 and can't be picked.
    // far stands 700 above the gun, near 200 to its left.
    SpaceObject* ownSide = makeEnemy(300, 350, 0, 0, 2);
    SpaceObject* far = makeEnemy(300, -300);
    SpaceObject* near = makeEnemy(100, 400);
    enemies.list = { ownSide, far, near };
    // Asked 20 times, so a pick that varied from call to call would show.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(gun.pickTarget(300, 400, enemies.list, nullptr), near);
    }
    // Only the far one is left hittable: it is taken.
    EXPECT_EQ(gun.pickTarget(300, 400, { ownSide, far }, nullptr), far);

    // A kept target stays while nearer than 500, whatever else is near.
    EXPECT_EQ(gun.pickTarget(300, 400, enemies.list, far), near);
    far->setPosition(300, -99);
    // Moved to 499 above the gun, the kept target now stays although near is closer.
    EXPECT_EQ(gun.pickTarget(300, 400, enemies.list, far), far);
    // No longer listed: dropped.
    EXPECT_EQ(gun.pickTarget(300, 400, { ownSide, near }, far), near);

    // With enemies about, stream 0 tracks one; fired with none, it forgets it. The two fires
    // together leave one shot.
    gun.fire(300, 400, shots.list, enemies.list);
    EXPECT_NE(gun.getTracked(0), nullptr);
    gun.fire(300, 400, shots.list, noTargets);
    EXPECT_EQ(gun.getTracked(0), nullptr);
    EXPECT_EQ(shots.size(), 1u);

    // The lead: a target moving right is aimed ahead of.
    shots.clear();
    enemies.clear();
    // An enemy straight above, moving right at 3: the shot leans right by more than 0.4 in dx.
    enemies.list.push_back(makeEnemy(300, 0, 3.0f, 0.0f));
    gun.fire(300, 400, shots.list, enemies.list);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GT(shots[0]->getDX(), 0.4f);
}

// Listed and near, but not one the streams can hit, as whatever a freed enemy's address holds
// next may be: the stream drops it for one it can hit.
TEST_F(PlayerGunsMain, FindGunDropsAListedTargetItCannotHit)
{
    WeaponFindGun gun(0, -1, 2);
    SpaceObject* ownSide = makeEnemy(300, 350, 0, 0, 2);
    SpaceObject* hittable = makeEnemy(100, 400);
    enemies.list = { ownSide, hittable };
    // Kept but on the gun's own side: replaced by the hittable one. Kept and hittable: it stays.
    EXPECT_EQ(gun.pickTarget(300, 400, enemies.list, ownSide), hittable);
    EXPECT_EQ(gun.pickTarget(300, 400, enemies.list, hittable), hittable);
}

TEST_F(PlayerGunsMain, LaserBoltsAndTheirWindow)
{
    struct Case {
        int power;
        std::vector<int> offsets;
    };
    // Bolt offsets by power tier, each edge tested: 0–9 two bolts at 0 and -5, 10–19 a third at
    // +10, 20 and above a fourth at -15.
    const Case cases[] = {
        { 0, { 0, -5 } },      { 9, { 0, -5 } },           { 10, { 0, -5, 10 } },
        { 19, { 0, -5, 10 } }, { 20, { 0, -5, 10, -15 } }, { 40, { 0, -5, 10, -15 } },
    };
    for (const Case& c : cases) {
        WeaponLaser gun(c.power, -1, 2);
        shots.clear();
        gun.fire(300, 400, shots.list, noTargets);
        // Integer division: power 19 reloads to 7 - 1 = 6, power 40 to 3.
        EXPECT_EQ(gun.getReloadCounter(), 7 - c.power / 10);
        ASSERT_EQ(shots.size(), c.offsets.size()) << "power " << c.power;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NE(dynamic_cast<LaserBullet*>(shots[i]), nullptr);
            EXPECT_EQ(shots[i]->getX(), 300 + c.offsets[i]);
            EXPECT_EQ(shots[i]->getY(), 400);
            EXPECT_FLOAT_EQ(shots[i]->getDX(), 0.0f);
            EXPECT_FLOAT_EQ(shots[i]->getDY(), -3.0f);
            // Integer division again: power 9 gives 9 / 2 + 3 = 7.
            EXPECT_FLOAT_EQ(shots[i]->getHull()->getStrength(),
                            static_cast<float>(c.power / 2 + 3));
        }
    }

    WeaponLaser gun(0, -1, 2);
    struct Aim {
        int x;
        int y;
        bool taken;
    };
    // From (300, 400): 70 and 110 degrees exactly are outside, 71 and 109 inside.
    const int up = 100;
    const Aim aims[] = {
        { 300 + static_cast<int>(std::lround(up / std::tan(70 * 3.14159265 / 180))), 300, false },
        { 300 - static_cast<int>(std::lround(up / std::tan(70 * 3.14159265 / 180))), 300, false },
        { 300 + 33, 300, true },
        { 300 - 33, 300, true },
        { 300, 300, true },
    };
    for (const Aim& aim : aims) {
        enemies.clear();
        enemies.list.push_back(makeEnemy(aim.x, aim.y));
        const int angle = angleBetween(300, 400, aim.x, aim.y);
        shots.clear();
        gun.shootBolt(shots.list, enemies.list, 300, 400, new Laser_WHull(3.0f), 2);
        ASSERT_EQ(shots.size(), 1u);
        if (aim.taken) {
            EXPECT_GT(angle, 70);
            EXPECT_LT(angle, 110);
            // Inside the window the bolt flies at speed 3 along the target's angle; outside it
            // goes straight up at 3.
            EXPECT_FLOAT_EQ(shots[0]->getDX(), 3.0f * cosDeg(angle)) << "angle " << angle;
            EXPECT_FLOAT_EQ(shots[0]->getDY(), 3.0f * negSinDeg(angle));
        } else {
            EXPECT_TRUE(angle == 70 || angle == 110) << angle;
            EXPECT_FLOAT_EQ(shots[0]->getDX(), 0.0f) << "angle " << angle;
            EXPECT_FLOAT_EQ(shots[0]->getDY(), -3.0f);
        }
    }
    // A hittable target in the window is found among many that are not, and the list stays.
    enemies.clear();
    // Six unhittable own-side enemies stand between the gun and the one hittable target straight
    // above at (300, 100).
    for (int i = 0; i < 6; ++i) {
        enemies.list.push_back(makeEnemy(300, 300, 0, 0, 2));
    }
    enemies.list.push_back(makeEnemy(300, 100));
    // Copied before the shot so the list can be checked unchanged afterwards, order included.
    const ObjectList before = enemies.list;
    shots.clear();
    gun.shootBolt(shots.list, enemies.list, 300, 400, new Laser_WHull(3.0f), 2);
    EXPECT_FLOAT_EQ(shots[0]->getDY(), 3.0f * negSinDeg(90));
    EXPECT_EQ(enemies.list, before);
}

TEST_F(PlayerGunsMain, FlameWearsAShapeForEveryFrame)
{
    FakeFrames frames(3, 10, 14);
    GunFire gun(20, -1, nullptr, 2, frames.data());
    ASSERT_EQ(gun.getFrames().getShapes().size(), 3u);
    // Fire shoots on every call, so 40 calls give 40 flames; each flame's dx is random within
    // [-0.125, 0.075].
    for (int i = 0; i < 40; ++i) {
        gun.fire(300, 400, shots.list, noTargets);
    }
    ASSERT_EQ(shots.size(), 40u);
    for (size_t i = 0; i < shots.size(); ++i) {
        const auto* flame = dynamic_cast<const Damage_Weapon*>(shots[i]);
        ASSERT_NE(flame, nullptr);
        EXPECT_FLOAT_EQ(flame->getDecay(), 1.0f);
        EXPECT_GE(flame->getDX(), -0.125f);
        EXPECT_LE(flame->getDX(), 0.075f);
        EXPECT_FLOAT_EQ(flame->getDY(), -2.5f);
    }
    HullObject* body = shots[0]->getHull();
    EXPECT_FLOAT_EQ(body->getLife(), 24.0f);
    EXPECT_FLOAT_EQ(body->getStrength(), 13.0f);
    EXPECT_EQ(body->getPlane(), 10);
    EXPECT_EQ(body->getShape(), gun.getFrames().getShapes()[0]);
    // Two updates step the animation to frame 1, and the body's shape follows its picture.
    body->update(0, 0, 0, 0);
    body->update(0, 0, 0, 0);
    EXPECT_EQ(body->getPicture(), frames.picture(1));
    EXPECT_EQ(body->getShape(), gun.getFrames().getShapes()[1]);
}

TEST_F(PlayerGunsMain, HammerHeadPulseShrugsOffHits)
{
    FakeFrames frames(2, 12, 20);
    GunHammerHead gun(40, -1, nullptr, 2, frames.data());
    gun.fire(300, 400, shots.list, noTargets);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(dynamic_cast<Pulse*>(shots[0]), nullptr);
    EXPECT_FLOAT_EQ(shots[0]->getDY(), -1.9f);
    EXPECT_FLOAT_EQ(shots[0]->getHull()->getStrength(), 43.0f);
    EXPECT_EQ(shots[0]->getHull()->getShape(), gun.getFrames().getShape());
    // 1000 damage doesn't destroy the pulse: takeDamage returns false and life stays above 0.
    EXPECT_FALSE(shots[0]->takeDamage(1000.0f));
    EXPECT_GT(shots[0]->getLife(), 0.0f);
}

TEST_F(PlayerGunsMain, MissingFramesFireNothing)
{
    // A list holding only its DAT_END terminator, tried alongside a null pointer.
    const DATAFILE empty[] = { { nullptr, DAT_END, 0, nullptr } };
    for (const DATAFILE* source : { static_cast<const DATAFILE*>(nullptr), empty }) {
        GunFire fire(0, -1, nullptr, 2, source);
        GunHammerHead hammer(0, -1, nullptr, 2, source);
        fire.fire(300, 400, shots.list, noTargets);
        hammer.fire(300, 400, shots.list, noTargets);
        EXPECT_EQ(shots.size(), 0u);
        // The reload of 17 is still set, matching the 18-tick interval of Hammer_Head at power 0
        // in ReloadRhythmWhileHeld.
        EXPECT_EQ(hammer.getReloadCounter(), 17);
    }
}
