/*
 * Lists the player guns in one table, each row with its name, base cost, bay, maximum power, the
 * graphics entry holding its frames, and a function that builds it at a given power on side 2. One
 * test builds each gun at power 1 with fake frames and checks its name, cost, bay, maximum power
 * and side, then uses it a while, upgrades it and checks that a copy has the same class and power
 * and a reload counter of 0. The other loads the game's graphics datafile, if built, and requires
 * each gun at power 0 and at its maximum to make shots, Destruct excepted.
 */
#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "tests/weapons/GunTestSupport.h"
#include "weapons/player/GunDestruct.h"
#include "weapons/player/GunDumbMissle.h"
#include "weapons/player/GunFindMissle.h"
#include "weapons/player/GunFire.h"
#include "weapons/player/GunHammerHead.h"
#include "weapons/player/GunLargeFindMissle.h"
#include "weapons/player/GunMine.h"
#include "weapons/player/GunOrb.h"
#include "weapons/player/GunPhoton.h"
#include "weapons/player/GunRapid.h"
#include "weapons/player/GunSideWinder.h"
#include "weapons/player/GunSplit.h"
#include "weapons/player/WeaponAngle.h"
#include "weapons/player/WeaponArc.h"
#include "weapons/player/WeaponBeam.h"
#include "weapons/player/WeaponFindGun.h"
#include "weapons/player/WeaponLaser.h"
#include "weapons/player/WeaponMassiveGun.h"
#include "weapons/player/WeaponMissle.h"
#include "weapons/player/WeaponPulse.h"
#include "weapons/player/WeaponRotateGun.h"
#include "weapons/player/WeaponSaber.h"
#include "weapons/player/WeaponShatter.h"
#include "weapons/player/WeaponSpreadGun.h"
#include "weapons/player/WeaponSwirlGun.h"
#include "weapons/player/WeaponTractorBeam.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

using namespace gunsupport;

namespace {

using Frames = const DATAFILE*;
using Maker = std::function<WeaponObject*(int power, Frames frames)>;

struct Entry {
    const char* name;
    // Base price: at power 1 the gun reports it plus a fiftieth, so Arc's 105000 reads 107100, and
    // Destruct's 0 stays 0.
    int cost;
    int bay;
    int maxPower;
    int framesEntry; // -1: the gun takes no pictures
    // Gets the power and the frame list; makers for guns without pictures ignore the list, and
    // Destruct's ignores the power as well.
    Maker make;
};

const std::vector<Entry>& everyGun()
{
    // Built once on first use, as a function-local static; both tests walk it in this order.
    static const std::vector<Entry> table = {
        { "Arc", 105000, 0, 40, -1,
          [](int p, Frames) { return new WeaponArc(p, -1, nullptr, 2); } },
        { "Beam", 65000, 0, 40, -1, [](int p, Frames) { return new WeaponBeam(p, -1, 2); } },
        { "Find_Gun", 240000, 0, 40, -1,
          [](int p, Frames) { return new WeaponFindGun(p, -1, 2); } },
        { "Fire", 45000, 0, 40, FIRE_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunFire(p, -1, nullptr, 2, f); } },
        { "Hammer_Head", 680000, 0, 40, HAMMER_HEAD_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunHammerHead(p, -1, nullptr, 2, f); } },
        { "Laser", 135000, 0, 40, -1, [](int p, Frames) { return new WeaponLaser(p, -1, 2); } },
        { "Dumb_Missle_Gun", 125000, 1, 40, DUMB_MISSLE_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunDumbMissle(p, -1, nullptr, 2, f); } },
        { "Mine_Gun", 80000, 1, 40, MINE_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunMine(p, -1, nullptr, 2, f); } },
        { "Missle", 180000, 1, 40, MISSLE_FRAMES_ENTRY,
          [](int p, Frames f) { return new WeaponMissle(p, -1, 2, f); } },
        { "Plasma_Gun", 180000, 1, 40, RAPID_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunRapid(p, -1, nullptr, 2, f); } },
        { "Photon_Gun", 410000, 1, 40, PHOTON_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunPhoton(p, -1, nullptr, 2, f); } },
        { "Orb_Gun", 605000, 1, 40, ORB_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunOrb(p, -1, nullptr, 2, f); } },
        { "SideWinder", 165000, 1, 40, SIDE_WINDER_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunSideWinder(p, -1, nullptr, 2, f); } },
        { "Guided_Missles", 92000, 1, 40, FIND_MISSLE_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunFindMissle(p, -1, nullptr, 2, f); } },
        { "Large_Guided_Missles", 320000, 1, 40, LARGE_FIND_MISSLE_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunLargeFindMissle(p, -1, nullptr, 2, f); } },
        { "Massive_Gun", 43000, 2, 1, -1,
          [](int p, Frames) { return new WeaponMassiveGun(p, -1, nullptr, 2); } },
        { "Saber_Gun", 285000, 2, 1, -1,
          [](int p, Frames) { return new WeaponSaber(p, -1, nullptr, 2); } },
        { "Swirl_Gun", 92450, 2, 1, -1,
          [](int p, Frames) { return new WeaponSwirlGun(p, -1, nullptr, 2); } },
        { "Taurus_Gun", 145000, 0, 4, -1, [](int p, Frames) { return new WeaponAngle(p, -1, 2); } },
        { "Destruct", 0, 0, 1, -1, [](int, Frames) { return new GunDestruct(-1, 2); } },
        { "Pulse", 56000, 0, 4, -1, [](int p, Frames) { return new WeaponPulse(p, -1, 2); } },
        { "Rotate_Gun", 250000, 0, 4, -1,
          [](int p, Frames) { return new WeaponRotateGun(p, -1, nullptr, 2); } },
        { "Shatter_Gun", 38000, 0, 4, -1,
          [](int p, Frames) { return new WeaponShatter(p, -1, nullptr, 2); } },
        { "Multi_Gun", 65000, 1, 40, RAPID_FRAMES_ENTRY,
          [](int p, Frames f) { return new GunSplit(p, -1, nullptr, 2, f); } },
        { "Spread_Gun", 31500, 0, 4, -1,
          [](int p, Frames) { return new WeaponSpreadGun(p, -1, nullptr, 2); } },
        { "Tractor_Beam", 405000, 0, 4, -1,
          [](int p, Frames) { return new WeaponTractorBeam(p, -1, 2); } },
    };
    return table;
}

class PlayerGunsCatalogue : public ::testing::Test {
protected:
    // Angle tables are filled before each test, ahead of any gun being made.
    void SetUp() override { initAngleTables(); }

    testobjects::TempConfig config;
};

} // namespace

TEST_F(PlayerGunsCatalogue, NamesPricesBaysAndFreshCopies)
{
    // Two 10 x 14 fake frames; the same list is handed to every gun that takes pictures.
    FakeFrames frames(2, 10, 14);
    OwnedList shots;
    OwnedList enemies;
    // One enemy above the firing point, so guns that seek targets have one to lock on.
    enemies.list.push_back(makeEnemy(300, 200));
    for (const Entry& entry : everyGun()) {
        std::unique_ptr<WeaponObject> gun(entry.make(1, frames.data()));
        EXPECT_EQ(gun->getNameString(), entry.name);
        EXPECT_EQ(gun->getCost(), entry.cost + entry.cost / 50) << entry.name;
        EXPECT_EQ(gun->getBay(), entry.bay) << entry.name;
        EXPECT_EQ(gun->getMaxPower(), entry.maxPower) << entry.name;
        EXPECT_EQ(gun->getSide(), 2);

        // A few ticks of use, then the copy: same class and power, nothing else carried.
        for (int t = 0; t < 30; ++t) {
            // Held for the first 25 ticks and released for the last 5, so the copy below is taken
            // from a gun that has been used.
            tick(*gun, t < 25, shots, enemies.list);
        }
        gun->upgrade(2);
        // Copied after upgrade(2), so the copy's power is checked against the upgraded power.
        std::unique_ptr<WeaponObject> copy(gun->copy());
        // typeid of a dereferenced polymorphic pointer gives the dynamic class, so a copy built as
        // a base or sibling class fails here.
        EXPECT_EQ(typeid(*copy), typeid(*gun)) << entry.name;
        EXPECT_EQ(copy->getNameString(), entry.name);
        // Destruct is built without a power: its copies start at 0 again.
        const bool powerless = std::string(entry.name) == "Destruct";
        EXPECT_EQ(copy->getPower(), powerless ? 0 : gun->getPower()) << entry.name;
        EXPECT_EQ(copy->getReloadCounter(), 0) << entry.name;
        shots.clear();
    }
}

TEST_F(PlayerGunsCatalogue, EveryGunFiresWithTheGameGraphics)
{
    // The datafile is packed with a password; it is set only around the load and reset to nullptr
    // so later packfile reads run without it.
    packfile_password(datafilePassword.c_str());
    DATAFILE* graphics = load_datafile("data/velnor.dat");
    packfile_password(nullptr);
    // Without the built datafile the test is skipped rather than failed.
    if (graphics == nullptr) {
        GTEST_SKIP() << "data/velnor.dat is not built";
    }
    OwnedList shots;
    OwnedList enemies;
    enemies.list.push_back(makeEnemy(300, 200));
    for (const Entry& entry : everyGun()) {
        const DATAFILE* frames = nullptr;
        if (entry.framesEntry >= 0) {
            // A gun's frames entry must be a nested datafile; its dat is the inner list of
            // pictures handed to the maker.
            const DATAFILE& object = graphics[entry.framesEntry];
            ASSERT_EQ(object.type, DAT_FILE) << entry.name;
            frames = static_cast<const DATAFILE*>(object.dat);
        }
        // Power 0 and the gun's maximum, the two ends of its range.
        for (int power : { 0, entry.maxPower }) {
            std::unique_ptr<WeaponObject> gun(entry.make(power, frames));
            size_t made = 0;
            // 60 ticks, held for the first 40; every fifth tick also draws the gun with a null
            // bitmap at (300, 400), and the shots made each tick are counted and dropped.
            for (int t = 0; t < 60; ++t) {
                tick(*gun, t < 40, shots, enemies.list);
                if (t % 5 == 0) {
                    gun->draw(nullptr, 300, 400);
                }
                made += shots.size();
                shots.clear();
            }
            // Destruct only has to run; it is not required to make a shot.
            if (std::string(entry.name) != "Destruct") {
                EXPECT_GT(made, 0u) << entry.name << " at power " << power;
            }
        }
    }
    unload_datafile(graphics);
}
