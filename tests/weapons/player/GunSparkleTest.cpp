/*
 * Checks the two-list sparkle gun: how power picks the volley's count, offsets and frame size, how
 * power sets shot strength, the five-tick fire rhythm, copying, and what a gun missing one or both
 * frame lists still fires. The fixture builds two DAT_END-terminated lists of two plain canvases
 * each, small yellow and big orange, so a shot's picture tells which list it came from. It hands
 * their data() pointers to each gun made by makeGun. Shots land in the fixture's list, and
 * whatever is left there is deleted in TearDown.
 */
#include "weapons/player/GunSparkle.h"

#include "core/CollisionShape.h"
#include "core/HullAnimation.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace testobjects;

namespace {

// Two nested frame lists as the graphics datafile's entries 71 and 72 hold them.
class GunSparkleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            small.push_back(makeCanvas(4, 8, makecol(255, 255, 0)));
            big.push_back(makeCanvas(8, 12, makecol(255, 128, 0)));
        }
        smallList = datafileOf(small);
        bigList = datafileOf(big);
    }

    void TearDown() override
    {
        // Deletes only what a test left in the list; tests that delete their own shots clear the
        // list afterwards so nothing is deleted twice.
        for (SpaceObject* shot : shots) {
            delete shot;
        }
    }

    static std::vector<DATAFILE> datafileOf(const std::vector<BitmapPtr>& pictures)
    {
        std::vector<DATAFILE> list;
        for (const BitmapPtr& picture : pictures) {
            list.push_back(DATAFILE{ picture.get(), DAT_BITMAP, 0, nullptr });
        }
        // The closing DAT_END entry ends the list; ShapeCountsAndCopy expects a count of 2, the
        // canvases alone.
        list.push_back(DATAFILE{ nullptr, DAT_END, 0, nullptr });
        return list;
    }

    std::unique_ptr<GunSparkle> makeGun(int power)
    {
        // Every gun made here is on side 2; the vectors behind both data() pointers are fixture
        // members, so they outlive the gun.
        return std::make_unique<GunSparkle>(power, -1, nullptr, 2, smallList.data(),
                                            bigList.data());
    }

    TempConfig config;
    std::vector<BitmapPtr> small;
    std::vector<BitmapPtr> big;
    std::vector<DATAFILE> smallList;
    std::vector<DATAFILE> bigList;
    ObjectList shots;
    const ObjectList noTargets{};
};

// One expected shot: whether it wears the big list's first frame, and its offset from the firing
// point.
struct Shot {
    bool big;
    int dx;
    int dy;
};

} // namespace

TEST_F(GunSparkleTest, VolleyAtTheTierEdges)
{
    const std::vector<Shot> one = { { false, 0, 0 } };
    const std::vector<Shot> two = { { false, -10, 0 }, { false, 10, 0 } };
    const std::vector<Shot> three = { { false, -25, 0 }, { true, 0, 0 }, { false, 25, 0 } };
    const std::vector<Shot> threeBig = { { true, -25, 0 }, { true, 0, 0 }, { true, 25, 0 } };
    const std::vector<Shot> five = {
        { false, -40, 2 }, { false, 40, 2 }, { true, -25, 2 }, { true, 0, 0 }, { true, 25, 2 }
    };
    struct Case {
        int power;
        const std::vector<Shot>* volley;
    };
    // Each power tier is tested at both ends: 0–5 one small shot, 6–16 two, 17–25 three with a big
    // middle, 26–34 three big, 35–40 five with all but the middle one 2 pixels lower.
    const Case cases[] = {
        { 0, &one },    { 5, &one },       { 6, &two },       { 16, &two },  { 17, &three },
        { 25, &three }, { 26, &threeBig }, { 34, &threeBig }, { 35, &five }, { 40, &five },
    };
    for (const Case& c : cases) {
        std::unique_ptr<GunSparkle> gun = makeGun(c.power);
        shots.clear();
        gun->fire(100, 200, shots, noTargets);
        // Small-shot strength for this power, with big shots at 1.5 times it: power 17 gives 17 /
        // 11.0 + 2.8 ≈ 4.345 and a big shot ≈ 6.518.
        const float strength = static_cast<float>(c.power / 11.0 + 2.8);
        ASSERT_EQ(shots.size(), c.volley->size()) << "power " << c.power;
        for (size_t i = 0; i < shots.size(); ++i) {
            const Shot& expected = (*c.volley)[i];
            SpaceObject* shot = shots[i];
            ASSERT_NE(dynamic_cast<WeaponNode*>(shot), nullptr);
            EXPECT_EQ(shot->getX(), 100 + expected.dx) << "power " << c.power << " shot " << i;
            EXPECT_EQ(shot->getY(), 200 + expected.dy) << "power " << c.power << " shot " << i;
            EXPECT_FLOAT_EQ(shot->getDX(), 0.0f);
            EXPECT_FLOAT_EQ(shot->getDY(), -2.7f);
            EXPECT_EQ(shot->getSide(), 2);
            const HullObject* body = shot->getHull();
            ASSERT_NE(dynamic_cast<const HullAnimation*>(body), nullptr);
            EXPECT_EQ(body->getPicture(), expected.big ? big[0].get() : small[0].get());
            EXPECT_FLOAT_EQ(body->getStrength(), expected.big ? 1.5f * strength : strength);
            EXPECT_FLOAT_EQ(body->getLife(), 1.0f);
            EXPECT_EQ(body->getPlane(), 9);
            // Big shots too are tested with the small shot's shape.
            EXPECT_EQ(body->getShape(), gun->getShotShape());
        }
        // Freed and cleared per case, so the next gun starts with an empty list and TearDown finds
        // nothing to delete twice.
        for (SpaceObject* shot : shots) {
            delete shot;
        }
        shots.clear();
    }
}

TEST_F(GunSparkleTest, StrengthByPower)
{
    struct Case {
        int power;
        float small;
    };
    // Power 99 gives the same 6.436 as power 40, so power above the gun's maximum of 40 raises
    // strength no further.
    for (const Case& c :
         { Case{ 0, 2.8f }, Case{ 20, 4.618f }, Case{ 40, 6.436f }, Case{ 99, 6.436f } }) {
        EXPECT_NEAR(makeGun(c.power)->smallStrength(), c.small, 0.001f) << "power " << c.power;
    }
}

TEST_F(GunSparkleTest, FiresEveryFifthTickWhileHeld)
{
    std::unique_ptr<GunSparkle> gun = makeGun(0);
    std::vector<int> fired;
    for (int tick = 0; tick < 16; ++tick) {
        // Fires only once the reload counter is below 1, otherwise idles; the gap of five ticks is
        // one fire and four idle ticks.
        if (gun->getReloadCounter() < 1) {
            gun->fire(0, 0, shots, noTargets);
            fired.push_back(tick);
        } else {
            gun->idle(0, 0, shots, noTargets);
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{ 0, 5, 10, 15 }));
}

TEST_F(GunSparkleTest, ShapeCountsAndCopy)
{
    std::unique_ptr<GunSparkle> gun = makeGun(20);
    ASSERT_NE(gun->getShotShape(), nullptr);
    EXPECT_TRUE(gun->getShotShape()->hasBounds());
    EXPECT_EQ(gun->getSmallCount(), 2);
    EXPECT_EQ(gun->getBigCount(), 2);
    EXPECT_STREQ(gun->getName(), "Blaster");
    EXPECT_EQ(makeGun(0)->getCost(), 28000);
    EXPECT_EQ(gun->getMaxPower(), 40);
    EXPECT_EQ(gun->getBay(), 0);

    // Fired first so the original's reload counter is no longer 0; the copy keeps power and frame
    // count but starts at 0 and builds its own shot shape.
    gun->fire(0, 0, shots, noTargets);
    std::unique_ptr<WeaponObject> copy(gun->copy());
    auto* sparkle = dynamic_cast<GunSparkle*>(copy.get());
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getPower(), 20);
    EXPECT_EQ(sparkle->getReloadCounter(), 0);
    EXPECT_EQ(sparkle->getSmallCount(), 2);
    EXPECT_NE(sparkle->getShotShape(), gun->getShotShape());
}

TEST_F(GunSparkleTest, MissingFrameListsFireNothingOfThatSize)
{
    GunSparkle bare(40, -1, nullptr, 2, nullptr, nullptr);
    EXPECT_EQ(bare.getShotShape(), nullptr);
    bare.fire(0, 0, shots, noTargets);
    EXPECT_TRUE(shots.empty());
    // Even with nothing fired the reload is set, so a gun without frames still waits between
    // tries.
    EXPECT_EQ(bare.getReloadCounter(), 4);

    // Power 20 is the three-shot tier; without a big list only the two small outer shots at ±25
    // come out.
    GunSparkle smallOnly(20, -1, nullptr, 2, smallList.data(), nullptr);
    smallOnly.fire(0, 0, shots, noTargets);
    ASSERT_EQ(shots.size(), 2u); // the big middle shot is left out
    EXPECT_EQ(shots[0]->getX(), -25);
    EXPECT_EQ(shots[1]->getX(), 25);
}
