/*
 * Tests the missile, mine, plasma, photon, orb, sidewinder and guided-missile guns: volley size,
 * placement, speed, strength and reload at the edges of each power tier, the plasma gun's sweeping
 * pair, the parts that bursting shots carry, the turned pictures of the guided missiles, and that
 * each gun given no frames fires nothing yet still reloads. The fixture's three 10 x 16 fake
 * frames feed every gun; declared before the shot list, they are destroyed after it. rand is
 * seeded with 11 so runs repeat.
 */
#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "tests/weapons/GunTestSupport.h"
#include "weapons/player/GunDumbMissle.h"
#include "weapons/player/GunFindMissle.h"
#include "weapons/player/GunLargeFindMissle.h"
#include "weapons/player/GunMine.h"
#include "weapons/player/GunOrb.h"
#include "weapons/player/GunPhoton.h"
#include "weapons/player/GunRapid.h"
#include "weapons/player/GunSideWinder.h"
#include "weapons/player/WeaponMissle.h"
#include "weapons/shots/GuidedMissle.h"
#include "weapons/shots/ShotsBurst.h"
#include "weapons/shots/ShotsPath.h"
#include "weapons/shots/SideWinder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace gunsupport;

namespace {

class PlayerGunsSecond : public ::testing::Test {
protected:
    void SetUp() override
    {
        initAngleTables();
        srand(11);
    }

    testobjects::TempConfig config;
    FakeFrames frames{ 3, 10, 16 };
    OwnedList shots;
    const ObjectList noTargets{};
};

// A shot's expected offset from the firing point (300, 400).
struct Placed {
    int dx;
    int dy;
};

} // namespace

TEST_F(PlayerGunsSecond, StraightVolleysAtTheirPowerEdges)
{
    using Maker = std::function<WeaponObject*(int)>;
    // Each maker captures this to reach the fixture's frames and builds a gun at the given power.
    const Maker dumb = [this](int p) {
        return new GunDumbMissle(p, -1, nullptr, 2, frames.data());
    };
    const Maker mine = [this](int p) { return new GunMine(p, -1, nullptr, 2, frames.data()); };
    const Maker missle = [this](int p) { return new WeaponMissle(p, -1, 2, frames.data()); };
    // Missile volley from power 3 up: pairs at ±15 and ±25, then a centre missile 5 pixels higher.
    const std::vector<Placed> five = { { -15, 0 }, { 15, 0 }, { -25, 0 }, { 25, 0 }, { 0, -5 } };
    struct Case {
        const char* name;
        const Maker* make;
        int power;
        int reload;
        std::vector<Placed> placed;
        float dy;
        float strength;
    };
    // Dumb missiles: always two at ±20, reload 4 up to power 14, then 3 at 15 and 2 at 30,
    // strength from 5 at power 0 to 95 at 30. Mines: one, drifting down at 0.3. Missiles: one,
    // two, three, then five from power 3, reload 17 below power 2 and 15 from it, strength 10 at
    // every power tested.
    const Case cases[] = {
        { "dumb", &dumb, 0, 4, { { 20, 0 }, { -20, 0 } }, -3.4f, 5.0f },
        { "dumb", &dumb, 14, 4, { { 20, 0 }, { -20, 0 } }, -3.4f, 47.0f },
        { "dumb", &dumb, 15, 3, { { 20, 0 }, { -20, 0 } }, -3.4f, 50.0f },
        { "dumb", &dumb, 30, 2, { { 20, 0 }, { -20, 0 } }, -3.4f, 95.0f },
        { "mine", &mine, 0, 18, { { 0, 0 } }, 0.3f, 30.0f },
        { "mine", &mine, 40, 14, { { 0, 0 } }, 0.3f, 350.0f },
        { "missle", &missle, 0, 17, { { 0, 0 } }, -2.0f, 10.0f },
        { "missle", &missle, 1, 17, { { -10, 0 }, { 10, 0 } }, -2.0f, 10.0f },
        { "missle", &missle, 2, 15, { { -15, 0 }, { 0, 0 }, { 15, 0 } }, -2.0f, 10.0f },
        { "missle", &missle, 3, 15, five, -2.0f, 10.0f },
        { "missle", &missle, 4, 15, five, -2.0f, 10.0f },
        { "missle", &missle, 40, 15, five, -2.0f, 10.0f },
    };
    for (const Case& c : cases) {
        std::unique_ptr<WeaponObject> gun((*c.make)(c.power));
        shots.clear();
        gun->fire(300, 400, shots.list, noTargets);
        const std::string what = std::string(c.name) + " " + std::to_string(c.power);
        EXPECT_EQ(gun->getReloadCounter(), c.reload) << what;
        ASSERT_EQ(shots.size(), c.placed.size()) << what;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i]->getX(), 300 + c.placed[i].dx) << what;
            EXPECT_EQ(shots[i]->getY(), 400 + c.placed[i].dy) << what;
            EXPECT_FLOAT_EQ(shots[i]->getDX(), 0.0f);
            EXPECT_FLOAT_EQ(shots[i]->getDY(), c.dy) << what;
            const HullObject* body = shots[i]->getHull();
            ASSERT_NE(dynamic_cast<const HullAnimation*>(body), nullptr);
            EXPECT_FLOAT_EQ(body->getStrength(), c.strength) << what;
            EXPECT_EQ(body->getPicture(), frames.picture(0));
            EXPECT_NE(body->getShape(), nullptr);
            EXPECT_EQ(body->getPlane(), 9);
            // Only WeaponMissle's shots are Rocket objects.
            EXPECT_EQ(dynamic_cast<const Rocket*>(shots[i]) != nullptr,
                      std::string(c.name) == "missle");
        }
    }
}

TEST_F(PlayerGunsSecond, PlasmaSweepTurnsAtTheFanEdges)
{
    // Each fire sends two shots mirrored about straight up at speed 2.8, the sweep angle setting
    // how far they lean.
    GunRapid gun(0, -1, nullptr, 2, frames.data());
    std::vector<int> angles;
    for (int i = 0; i < 25; ++i) {
        shots.clear();
        gun.fire(300, 400, shots.list, noTargets);
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_FLOAT_EQ(shots[0]->getDX(), 2.8f * cosDeg(gun.getSweepAngle()));
        EXPECT_FLOAT_EQ(shots[1]->getDX(), -shots[0]->getDX());
        EXPECT_FLOAT_EQ(shots[1]->getDY(), shots[0]->getDY());
        EXPECT_FLOAT_EQ(shots[0]->getHull()->getStrength(), 8.0f);
        angles.push_back(gun.getSweepAngle());
    }
    // At power 0 the reload counter reads 2 after a fire.
    EXPECT_EQ(gun.getReloadCounter(), 2);
    const std::vector<int> expectedStart = { 92, 94, 96 };
    EXPECT_EQ(std::vector<int>(angles.begin(), angles.begin() + 3), expectedStart);
    // The angle climbs 2 a fire from 90 (92, 94, 96, …) to 90 + 2 × 22 = 134 on the 22nd fire,
    // holds there for the 23rd, then turns down to 132.
    EXPECT_EQ(angles[21], 134);
    EXPECT_EQ(angles[22], 134);
    EXPECT_EQ(angles[23], 132);

    // Turning downward, an upgrade to 40 sets the step to +6 all the same.
    gun.upgrade(40);
    EXPECT_EQ(gun.getSweepStep(), 6);
    // The copy keeps power 40 but starts over at angle 90 with a step of 2, not the upgraded 6.
    std::unique_ptr<WeaponObject> fresh(gun.copy());
    auto* copy = dynamic_cast<GunRapid*>(fresh.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPower(), 40);
    EXPECT_EQ(copy->getSweepAngle(), 90);
    EXPECT_EQ(copy->getSweepStep(), 2);
}

TEST_F(PlayerGunsSecond, BurstingShotsGetTheirParts)
{
    {
        GunPhoton gun(40, -1, nullptr, 2, frames.data());
        gun.fire(300, 400, shots.list, noTargets);
        // Power 40: reload 25, one photon of size 85 rising at 1.4 with strength 2.
        EXPECT_EQ(gun.getReloadCounter(), 25);
        ASSERT_EQ(shots.size(), 1u);
        const auto* photon = dynamic_cast<const Photon*>(shots[0]);
        ASSERT_NE(photon, nullptr);
        EXPECT_FLOAT_EQ(photon->getSize(), 85.0f);
        EXPECT_FLOAT_EQ(photon->getDY(), -1.4f);
        EXPECT_FLOAT_EQ(photon->getHull()->getStrength(), 2.0f);
        EXPECT_NE(gun.getSparkShape(), nullptr);
    }
    shots.clear();
    {
        GunOrb gun(30, -1, nullptr, 2, frames.data());
        EXPECT_EQ(gun.getFrames().getPictures().size(), 24u);
        // Among the orb gun's 24 pictures, the first two source frames sit at indexes 7 and 8.
        EXPECT_EQ(gun.getFrames().getPictures()[7], frames.picture(0));
        EXPECT_EQ(gun.getFrames().getPictures()[8], frames.picture(1));
        // 360 spinner pictures, one per degree, each with a shape.
        ASSERT_EQ(gun.getSpinners().size(), 360u);
        ASSERT_EQ(gun.getSpinnerShapes().size(), 360u);
        for (int i : { 0, 90, 359 }) {
            EXPECT_NE(gun.getSpinnerShapes()[static_cast<size_t>(i)], nullptr);
            // The tip of spinner i points along direction i.
            const BITMAP* spinner = gun.getSpinners()[static_cast<size_t>(i)];
            // A point 9 pixels from (10, 10) along direction i, truncated to whole pixels; it must
            // be white.
            const int tx = static_cast<int>(10 + 9 * cosDeg(i));
            const int ty = static_cast<int>(10 + 9 * negSinDeg(i));
            EXPECT_EQ(getpixel(const_cast<BITMAP*>(spinner), tx, ty), makecol(255, 255, 255));
        }
        gun.fire(300, 400, shots.list, noTargets);
        EXPECT_EQ(gun.getReloadCounter(), 35);
        const auto* orb = dynamic_cast<const Orb*>(shots[0]);
        ASSERT_NE(orb, nullptr);
        // Power 30: two rings, strength 42, a translucent body with no shape, reload 35.
        EXPECT_EQ(orb->getRings(), 2);
        EXPECT_FLOAT_EQ(orb->getStrength(), 42.0f);
        EXPECT_TRUE(orb->getHull()->isTranslucent());
        EXPECT_EQ(orb->getHull()->getShape(), nullptr);
    }
    shots.clear();
    {
        GunSideWinder gun(40, -1, nullptr, 2, frames.data());
        gun.fire(300, 400, shots.list, noTargets);
        // Power 40: reload 11, rising at 1.6; child A carries strength 310 and the gun's frame
        // shape.
        EXPECT_EQ(gun.getReloadCounter(), 11);
        const auto* winder = dynamic_cast<const SideWinder*>(shots[0]);
        ASSERT_NE(winder, nullptr);
        EXPECT_FLOAT_EQ(winder->getDY(), -1.6f);
        EXPECT_FLOAT_EQ(winder->getChildA()->getHull()->getStrength(), 310.0f);
        EXPECT_EQ(winder->getChildA()->getHull()->getShape(), gun.getFrames().getShape());
    }
}

TEST_F(PlayerGunsSecond, GuidedMissileFans)
{
    struct Case {
        int power;
        std::vector<int> offsets;
        float extraStrength;
    };
    // Power 0–4 one missile; 5 adds one at +4; at 40 eight, alternating sides, each 5 pixels
    // further out. The first missile has strength 5, each extra 5 at power 5 and 9 at 40.
    const Case cases[] = {
        { 0, { 0 }, 0.0f },
        { 4, { 0 }, 0.0f },
        { 5, { 0, 4 }, 5.0f },
        { 40, { 0, 4, -9, 14, -19, 24, -29, 34 }, 9.0f },
    };
    for (const Case& c : cases) {
        GunFindMissle gun(c.power, -1, nullptr, 2, frames.data());
        shots.clear();
        gun.fire(300, 400, shots.list, noTargets);
        // Reload is 10 at every power tested.
        EXPECT_EQ(gun.getReloadCounter(), 10);
        ASSERT_EQ(shots.size(), c.offsets.size()) << "power " << c.power;
        for (size_t i = 0; i < shots.size(); ++i) {
            const auto* missile = dynamic_cast<const GuidedMissle*>(shots[i]);
            ASSERT_NE(missile, nullptr);
            EXPECT_EQ(missile->getX(), 300 + c.offsets[i]);
            EXPECT_EQ(missile->getAngle(), 90);
            EXPECT_NEAR(missile->getDY(), -1.4f, 1e-5);
            EXPECT_EQ(missile->getSide(), 2);
            EXPECT_FLOAT_EQ(missile->getHull()->getStrength(), i == 0 ? 5.0f : c.extraStrength);
            // Each missile wears the first of the gun's turned pictures and points at angle 90.
            EXPECT_EQ(missile->getHull()->getPicture(), gun.getRotated().getPictures()[0]);
            EXPECT_EQ(missile->getHull()->getPlane(), 10);
        }
    }
    GunFindMissle small(0, -1, nullptr, 2, frames.data());
    // 256 turned pictures and shapes; the small missile's first is 16 pixels wide, the 10 x 16
    // frame's longer side.
    ASSERT_EQ(small.getRotated().getPictures().size(), 256u);
    EXPECT_EQ(small.getRotated().getShapes().size(), 256u);
    EXPECT_EQ(small.getRotated().getPictures()[0]->w, 16);

    GunLargeFindMissle large(40, -1, nullptr, 2, frames.data());
    ASSERT_EQ(large.getRotated().getPictures().size(), 256u);
    // A 10 x 16 picture shrunk to 7 x 12 turns inside a 12-pixel square.
    EXPECT_EQ(large.getRotated().getPictures()[0]->w, 12);
    EXPECT_EQ(large.getRotated().getShapes()[0]->getCellSize(), 5);
    shots.clear();
    // Power 40: one missile of strength 145 rising at 1.6, reload 10; at power 0 the large gun
    // reloads 18 instead.
    large.fire(300, 400, shots.list, noTargets);
    EXPECT_EQ(large.getReloadCounter(), 10);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->getHull()->getStrength(), 145.0f);
    EXPECT_NEAR(shots[0]->getDY(), -1.6f, 1e-5);
    GunLargeFindMissle weak(0, -1, nullptr, 2, frames.data());
    weak.fire(300, 400, shots.list, noTargets);
    EXPECT_EQ(weak.getReloadCounter(), 18);

    // The missiles are the player's (side 2), whatever side the gun was built with.
    for (int side : { 1, 2, 0 }) {
        shots.clear();
        GunFindMissle small(40, -1, nullptr, side, frames.data());
        small.fire(300, 400, shots.list, noTargets);
        GunLargeFindMissle big(40, -1, nullptr, side, frames.data());
        big.fire(300, 400, shots.list, noTargets);
        // At power 40 each side gives eight small missiles and one large, nine in all.
        ASSERT_EQ(shots.size(), 9u);
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i]->getSide(), 2) << "gun side " << side << ", shot " << i;
        }
    }
    // A one-pixel missile still shrinks to a whole pixel.
    FakeFrames speck(1, 1, 1);
    GunLargeFindMissle tiny(0, -1, nullptr, 2, speck.data());
    EXPECT_EQ(tiny.getRotated().getPictures().size(), 256u);
}

TEST_F(PlayerGunsSecond, MissingFramesFireNothing)
{
    const DATAFILE empty[] = { { nullptr, DAT_END, 0, nullptr } };
    // For a null and an empty frame list alike, no gun makes a shot, yet each still sets its
    // reload counter above 0.
    for (const DATAFILE* source : { static_cast<const DATAFILE*>(nullptr), empty }) {
        std::vector<std::unique_ptr<WeaponObject>> guns;
        guns.emplace_back(new GunDumbMissle(0, -1, nullptr, 2, source));
        guns.emplace_back(new GunMine(0, -1, nullptr, 2, source));
        guns.emplace_back(new WeaponMissle(0, -1, 2, source));
        guns.emplace_back(new GunRapid(0, -1, nullptr, 2, source));
        guns.emplace_back(new GunPhoton(0, -1, nullptr, 2, source));
        guns.emplace_back(new GunOrb(0, -1, nullptr, 2, source));
        guns.emplace_back(new GunSideWinder(0, -1, nullptr, 2, source));
        guns.emplace_back(new GunFindMissle(0, -1, nullptr, 2, source));
        guns.emplace_back(new GunLargeFindMissle(0, -1, nullptr, 2, source));
        for (const std::unique_ptr<WeaponObject>& gun : guns) {
            gun->fire(300, 400, shots.list, noTargets);
            EXPECT_GT(gun->getReloadCounter(), 0) << gun->getName();
        }
        EXPECT_EQ(shots.size(), 0u);
    }
}
