/*
 * Drives the charge-and-release weapons (massive gun, saber, swirl gun) through held and released
 * ticks and checks what each one emits. State lives in the gun between ticks: a charge that grows
 * while the trigger is held, an orbit angle, a blade flag or a drawn pulse, and the tests read
 * these back through getters after each step. Charge comes from held ticks, and for the swirl gun
 * also from draw calls. Shots appear on release, or, for the massive gun, while held past a
 * threshold. The last test checks that copy() gives a gun with none of that charged state.
 */
#include "core/Helpers.h"
#include "tests/weapons/GunTestSupport.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/bodies/ShotBodiesGlow.h"
#include "weapons/player/WeaponMassiveGun.h"
#include "weapons/player/WeaponSaber.h"
#include "weapons/player/WeaponSwirlGun.h"
#include "weapons/shots/ShotsDecay.h"
#include "weapons/shots/ShotsSturdy.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace gunsupport;
using testobjects::makeCanvas;

namespace {

class PlayerGunsSpecial : public ::testing::Test {
protected:
    void SetUp() override
    {
        initAngleTables();
        // Seed 5 keeps any rand use in these guns repeatable from run to run.
        srand(5);
    }

    // Held for `ticks` ticks, then released once.
    void holdAndRelease(WeaponObject& gun, int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            tick(gun, true, shots, noTargets);
            // No held tick may start a reload, so whatever a gun emits comes from charging and
            // release, not from regular fire.
            EXPECT_EQ(gun.getReloadCounter(), 0);
        }
        // This uses tick's default position; the swirl ring later lands at x 300 from it.
        tick(gun, false, shots, noTargets);
    }

    testobjects::TempConfig config;
    OwnedList shots;
    const ObjectList noTargets{};
};

} // namespace

TEST_F(PlayerGunsSpecial, MassiveBallsNeedTwentyTicks)
{
    WeaponMassiveGun gun(0, -1, nullptr, 2);
    EXPECT_EQ(gun.getBay(), 2);
    EXPECT_EQ(gun.getMaxPower(), 1);
    // The hull draws its special at the ship every frame: no HUD label may turn up there.
    testobjects::BitmapPtr canvas = makeCanvas(1000, 100);
    // A label drawn anywhere on the 1000x100 canvas would show up as a painted pixel.
    gun.draw(canvas.get(), 100, 50);
    int painted = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 1000; ++x) {
            painted += getpixel(canvas.get(), x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(painted, 0);
    // 19 held ticks fall one short of the threshold, so the release emits nothing and leaves
    // charge and orbit at 0.
    holdAndRelease(gun, 19);
    EXPECT_EQ(shots.size(), 0u);
    EXPECT_EQ(gun.getCharge(), 0);
    EXPECT_EQ(gun.getOrbitAngle(), 0);
    // A release with nothing charged changes nothing.
    tick(gun, false, shots, noTargets);
    EXPECT_EQ(shots.size(), 0u);

    // The list is not cleared, and it ends with four shots, so the orbiting balls first appear on
    // the twentieth held tick.
    for (int i = 0; i < 20; ++i) {
        tick(gun, true, shots, noTargets, 300, 400);
    }
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(gun.getOrbitAngle(), 260);
    for (size_t i = 0; i < 4; ++i) {
        const int a = 260 + 90 * static_cast<int>(i);
        EXPECT_NE(dynamic_cast<Damage_Weapon*>(shots[i]), nullptr);
        // Four balls sit a quarter turn apart on a 65-pixel ring around (300, 400), compared after
        // truncation to int.
        EXPECT_EQ(shots[i]->getX(), static_cast<int>(300 + 65 * cosDeg(a)));
        EXPECT_EQ(shots[i]->getY(), static_cast<int>(400 + 65 * negSinDeg(a)));
        EXPECT_FLOAT_EQ(shots[i]->getDX(), 0.0f);
        const auto* body = dynamic_cast<const Massive_WHull*>(shots[i]->getHull());
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->getStrength(), 1.0f);
        EXPECT_FLOAT_EQ(body->getLife(), 8.0f);
        EXPECT_EQ(body->getShape(), gun.getBallShape());
    }
    for (int i = 0; i < 230; ++i) {
        shots.clear();
        tick(gun, true, shots, noTargets, 300, 400);
    }
    // 20 + 230 = 250 held ticks, yet the charge reads 200, so it stops growing there.
    EXPECT_EQ(gun.getCharge(), 200);
    // Strength 1 at charge 20 and 10 at charge 200 both fit charge / 20.
    EXPECT_FLOAT_EQ(shots[0]->getHull()->getStrength(), 10.0f);
    // The launch starts from wherever the orbit has turned to, so the angle is read here instead
    // of predicted.
    const int held = gun.getOrbitAngle();
    shots.clear();
    tick(gun, false, shots, noTargets, 300, 400);
    ASSERT_EQ(shots.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const int a = held + 90 * static_cast<int>(i);
        EXPECT_NE(dynamic_cast<Massive_Weapon*>(shots[i]), nullptr);
        EXPECT_EQ(shots[i]->getX(), static_cast<int>(300 + 65 * cosDeg(a)));
        // Each ball leaves along the tangent, 90 degrees ahead of its ring position, at speed 2.
        EXPECT_FLOAT_EQ(shots[i]->getDX(), 2.0f * cosDeg(a + 90));
        EXPECT_FLOAT_EQ(shots[i]->getDY(), 2.0f * negSinDeg(a + 90));
        EXPECT_FLOAT_EQ(shots[i]->getHull()->getStrength(), 10.0f);
    }
    EXPECT_EQ(gun.getCharge(), 0);
}

TEST_F(PlayerGunsSpecial, SaberBladeNarrowsAway)
{
    struct Case {
        int charge;
        bool heldDuringBlade;
        size_t segments;
        int firstWidth;
        float firstDamage;
    };
    // Columns: held ticks before release, whether the trigger stays held while the blade runs,
    // segments, first width, first damage. 250 ticks act like 200, and holding through the blade
    // halves the damage (2 to 1, 64 to 32).
    const Case cases[] = {
        { 11, false, 0, 0, 0.0f },      { 12, false, 1, 4, 2.0f },     { 12, true, 1, 4, 1.0f },
        { 200, false, 32, 128, 64.0f }, { 250, true, 32, 128, 32.0f },
    };
    for (const Case& c : cases) {
        WeaponSaber gun(0, -1, nullptr, 2);
        shots.clear();
        holdAndRelease(gun, c.charge);
        // The blade turns on even after 11 ticks, then ends without a segment.
        EXPECT_TRUE(gun.isBladeOn());
        EXPECT_EQ(shots.size(), 0u);
        int steps = 0;
        // The 100-step cap stops the loop if the blade never turns off.
        while (gun.isBladeOn() && steps < 100) {
            tick(gun, c.heldDuringBlade, shots, noTargets, 300, 400);
            ++steps;
        }
        EXPECT_EQ(gun.getCharge(), 0);
        ASSERT_EQ(shots.size(), c.segments) << "charge " << c.charge;
        // One tick per segment, plus one more in which the blade turns off.
        EXPECT_EQ(steps, static_cast<int>(c.segments) + 1);
        if (c.segments == 0) {
            continue;
        }
        const auto* blade = dynamic_cast<const Beam*>(shots[0]);
        ASSERT_NE(blade, nullptr);
        EXPECT_EQ(blade->getY(), 160);
        const auto* body = dynamic_cast<const Saber_WHull*>(blade->getHull());
        ASSERT_NE(body, nullptr);
        // Widths step down by 4 to a final 4: 32 segments start at 128 = 32 * 4. Damage without
        // holding is half the width.
        EXPECT_EQ(body->getBeamWidth(), c.firstWidth);
        EXPECT_EQ(body->getBeamHeight(), 480);
        EXPECT_FLOAT_EQ(body->getStrength(), c.firstDamage);
        const auto* last = dynamic_cast<const Saber_WHull*>(shots[c.segments - 1]->getHull());
        EXPECT_EQ(last->getBeamWidth(), 4);
    }
}

TEST_F(PlayerGunsSpecial, SaberDiscDrawsOnlyWhileCharged)
{
    WeaponSaber gun(0, -1, nullptr, 2);
    testobjects::BitmapPtr canvas = makeCanvas(200, 200);
    gun.draw(canvas.get(), 100, 150);
    // The disc centre is 25 pixels above the draw point; before any charge it stays blank.
    EXPECT_EQ(getpixel(canvas.get(), 100, 125), 0);
    holdAndRelease(gun, 100);
    // The canvas is never cleared between these draws, so any pixel painted in any of them stays
    // lit.
    for (int i = 0; i < 300; ++i) {
        gun.draw(canvas.get(), 100, 150);
    }
    // Disc and sparks stay within charge / 3 + 8 + 4 pixels of the disc centre.
    EXPECT_NE(getpixel(canvas.get(), 100, 125), 0);
    // At charge 100 the bound is 100 / 3 + 8 + 4 = 45 pixels, so points 50 away must stay blank.
    EXPECT_EQ(getpixel(canvas.get(), 100, 125 + 50), 0);
    EXPECT_EQ(getpixel(canvas.get(), 100 - 50, 125), 0);
    EXPECT_EQ(gun.getGlowRed(), 255);
    for (int i = 0; i < 8; ++i) {
        // 33 + 8 = 41 is that bound without the 4-pixel spark margin.
        EXPECT_LE(gun.getSpark(i).distance, 33.0f + 8.0f);
    }
}

TEST_F(PlayerGunsSpecial, SwirlChargesByDrawingAndReleasesARing)
{
    WeaponSwirlGun gun(0, -1, nullptr, 2);
    holdAndRelease(gun, 1);
    // 120 shots at 3-degree steps cover 0 to 357 degrees, a full circle.
    ASSERT_EQ(shots.size(), 120u);
    for (size_t i = 0; i < shots.size(); ++i) {
        const int a = 3 * static_cast<int>(i);
        const auto* shot = dynamic_cast<const Damage_Weapon*>(shots[i]);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->getX(), 300);
        EXPECT_FLOAT_EQ(shot->getDX(), 1.5f * cosDeg(a));
        EXPECT_FLOAT_EQ(shot->getDY(), 1.5f * negSinDeg(a));
        const auto* body = dynamic_cast<const Dissipate_WHull*>(shot->getHull());
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->getLife(), 2.0f);
        EXPECT_EQ(body->getShape(), gun.getShotShape());
    }
    EXPECT_EQ(gun.getCharge(), 0);
    EXPECT_EQ(gun.getPulsePeak(), 0);

    // The first draw after a release peaks at once.
    shots.clear();
    tick(gun, true, shots, noTargets);
    testobjects::BitmapPtr canvas = makeCanvas(200, 200);
    gun.draw(canvas.get(), 100, 100);
    // One held tick and one draw after a release give a charge of 5 and a pulse peak of 40.
    EXPECT_EQ(gun.getCharge(), 5);
    EXPECT_EQ(gun.getPulsePeak(), 40);
    int highest = 0;
    for (int i = 0; i < 2000; ++i) {
        tick(gun, true, shots, noTargets);
        gun.draw(i % 2 == 0 ? canvas.get() : nullptr, 100, 100);
        highest = std::max(highest, gun.getCharge());
    }
    // Over 2000 held ticks the charge never goes above 101.
    EXPECT_EQ(highest, 101);
    EXPECT_EQ(shots.size(), 0u);
    tick(gun, false, shots, noTargets);
    // A ring life of 202 is twice the peak charge of 101.
    EXPECT_FLOAT_EQ(shots[0]->getHull()->getLife(), 202.0f);
}

TEST_F(PlayerGunsSpecial, CopiesStartUncharged)
{
    WeaponMassiveGun massive(0, -1, nullptr, 2);
    WeaponSaber saber(0, -1, nullptr, 2);
    WeaponSwirlGun swirl(0, -1, nullptr, 2);
    // 30 held ticks take the massive gun past its 20-tick orbit threshold before copying.
    for (int i = 0; i < 30; ++i) {
        tick(massive, true, shots, noTargets);
        tick(saber, true, shots, noTargets);
        tick(swirl, true, shots, noTargets);
        swirl.draw(nullptr, 0, 0);
    }
    // Only the saber is released, so its blade is on when it is copied.
    tick(saber, false, shots, noTargets);
    // copy() returns a raw pointer; each unique_ptr takes ownership and frees its copy.
    std::unique_ptr<WeaponObject> copies[] = {
        std::unique_ptr<WeaponObject>(massive.copy()),
        std::unique_ptr<WeaponObject>(saber.copy()),
        std::unique_ptr<WeaponObject>(swirl.copy()),
    };
    EXPECT_EQ(dynamic_cast<WeaponMassiveGun&>(*copies[0]).getCharge(), 0);
    EXPECT_EQ(dynamic_cast<WeaponMassiveGun&>(*copies[0]).getOrbitAngle(), 0);
    EXPECT_EQ(dynamic_cast<WeaponSaber&>(*copies[1]).getCharge(), 0);
    EXPECT_FALSE(dynamic_cast<WeaponSaber&>(*copies[1]).isBladeOn());
    const auto& swirlCopy = dynamic_cast<WeaponSwirlGun&>(*copies[2]);
    EXPECT_EQ(swirlCopy.getCharge(), 0);
    // The copied swirl gun carries pulse peak 30 and position 16 while its charge is 0.
    EXPECT_EQ(swirlCopy.getPulsePeak(), 30);
    EXPECT_EQ(swirlCopy.getPulsePos(), 16);
    shots.clear();
    for (const auto& copy : copies) {
        // Releasing each copy emits nothing, so no copy carries charge.
        tick(*copy, false, shots, noTargets);
    }
    EXPECT_EQ(shots.size(), 0u);
}
