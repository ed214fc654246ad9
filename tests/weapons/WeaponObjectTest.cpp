/*
 * Tests the base gun on its own. It covers the gun's price as power rises and its repricing, the
 * clamping of power, the width of the power bar, where each bay's HUD entry is drawn, and the
 * reload countdown. It also covers how a named gun reads and writes its key in the "guns" section
 * of the configuration. The key tests use a fixture holding a TempConfig, so each one starts from
 * an empty temporary file.
 */
#include "weapons/WeaponObject.h"

#include "core/MediaHelpers.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace testobjects;

// Some rows worked through: 28000 at power 40 is 28000 × 1.8 = 50400, and 92450 at power 1 is
// 92450 × 1.02 = 94299. 49 × 1.02 = 49.98 comes back as 49. 1500000000 × 1.8 would pass INT_MAX,
// so the price stops there.
TEST(WeaponObjectCost, PowerAddsTwoPercentTruncatedOnceSaturatingAtIntMax)
{
    struct Case {
        int cost;
        int power;
        int maxPower;
        int expected;
    };
    const Case cases[] = {
        { 28000, 40, 40, 50400 },        { 92450, 1, 40, 94299 },
        { 92450, 0, 40, 92450 },         { 49, 1, 40, 49 },
        { 60000000, 40, 40, 108000000 }, { 1500000000, 40, 40, INT_MAX },
        { INT_MAX, 199, 199, INT_MAX },
    };
    for (const Case& c : cases) {
        WeaponObject gun(-1, "", c.cost, 2, c.power, c.maxPower, 0);
        EXPECT_EQ(gun.getCost(), c.expected) << c.cost << " at power " << c.power;
    }
}

TEST(WeaponObjectCost, RepricingSaturates)
{
    // 19599 × 0.7 = 13719.3 truncates to 13719.
    EXPECT_EQ(WeaponObject::scaledCost(19599, 0.7), 13719);
    EXPECT_EQ(WeaponObject::scaledCost(INT_MAX, 1.3), INT_MAX);
    EXPECT_EQ(WeaponObject::scaledCost(2000000000, 2000000000.0), INT_MAX);
    // A price that grows by visits stays a price.
    int price = 1000000;
    // Each visit builds a power-40 gun at the last price and raises its cost by 1.3, so the price
    // grows about 2.34 times per visit. Checking that it stays positive on every visit shows it
    // saturates rather than wrapping.
    for (int visit = 0; visit < 200; ++visit) {
        WeaponObject gun(-1, "", price, 2, 40, 40, 0);
        price = WeaponObject::scaledCost(gun.getCost(), 1.3);
        EXPECT_GT(price, 0);
    }
    EXPECT_EQ(price, INT_MAX);
}

TEST(WeaponObjectPower, UpgradeStaysWithinZeroAndMaximum)
{
    struct Case {
        int power;
        int maxPower;
        int levels;
        int expected;
    };
    // Power is held to 0 below and to the maximum above, even when the sum would overflow: 2 +
    // INT_MIN ends at 0.
    const Case cases[] = {
        { 40, 40, 1, 40 }, { 39, 40, 5, 40 },     { 0, 40, 3, 3 },
        { 1, 40, -5, 0 },  { 2, 40, INT_MIN, 0 }, { 0, 1, 1, 1 },
    };
    for (const Case& c : cases) {
        WeaponObject gun(-1, "", 100, 2, c.power, c.maxPower, 0);
        gun.upgrade(c.levels);
        EXPECT_EQ(gun.getPower(), c.expected) << c.power << " + " << c.levels;
    }
}

TEST(WeaponObjectPower, BarHasOneColumnPerLevel)
{
    struct Case {
        int maxPower;
        int storedMax;
        int width;
    };
    // The bar is 4 × stored maximum + 2 pixels wide, as 40 → 162, 1 → 6 and 199 → 798 show. A
    // maximum of 0 or below is stored as 1, and INT_MAX as 199.
    for (const Case& c : { Case{ 40, 40, 162 }, Case{ 1, 1, 6 }, Case{ 0, 1, 6 }, Case{ -4, 1, 6 },
                           Case{ INT_MAX, 199, 798 } }) {
        WeaponObject gun(-1, "", 100, 2, 0, c.maxPower, 0);
        EXPECT_EQ(gun.getMaxPower(), c.storedMax);
        ASSERT_NE(gun.getBarBitmap(), nullptr);
        EXPECT_EQ(gun.getBarBitmap()->w, c.width);
        EXPECT_EQ(gun.getBarBitmap()->h, 11);
    }
}

TEST(WeaponObjectHud, BayOneEntryStandsThreeHundredPixelsRight)
{
    // Scans column by column, top to bottom within each, and returns the first lit column with its
    // row through `top`. It returns -1 if the canvas stays black.
    auto leftmostLit = [](int bay, int* top) {
        WeaponObject gun(-1, "", 100, 2, 0, 1, bay);
        BitmapPtr canvas = makeCanvas(640, 60, 0);
        gun.draw(canvas.get(), 0, 10);
        *top = -1;
        for (int x = 0; x < canvas->w; ++x) {
            for (int y = 0; y < canvas->h; ++y) {
                if (getpixel(canvas.get(), x, y) != 0) {
                    *top = y;
                    return x;
                }
            }
        }
        return -1;
    };
    int top0 = 0;
    int top1 = 0;
    const int x0 = leftmostLit(0, &top0);
    const int x1 = leftmostLit(1, &top1);
    EXPECT_EQ(x0, 110); // a nameless gun's label is only ":" so the bar starts the entry
    EXPECT_EQ(x1 - x0, 300);
    EXPECT_EQ(top0, top1);
}

TEST(WeaponObjectProtocol, IdleCountsDownToZero)
{
    CountingGun gun(2);
    ObjectList shots;
    // fire sets the counter to this gun's reload of 2. The qualified calls then run the base idle
    // three times, and the counter stops at zero rather than going below it.
    gun.fire(0, 0, shots, shots);
    EXPECT_EQ(gun.getReloadCounter(), 2);
    gun.WeaponObject::idle(0, 0, shots, shots);
    gun.WeaponObject::idle(0, 0, shots, shots);
    gun.WeaponObject::idle(0, 0, shots, shots);
    EXPECT_EQ(gun.getReloadCounter(), 0);
    // The offset is added to the position passed in: 10 + 4 = 14 and 10 − 3 = 7.
    gun.setOffset(4, -3);
    EXPECT_EQ(gun.getX(10), 14);
    EXPECT_EQ(gun.getY(10), 7);
}

class WeaponObjectKeys : public ::testing::Test {
protected:
    TempConfig config;
};

TEST_F(WeaponObjectKeys, KeyIsReadFromGunsAndWrittenAtOnce)
{
    {
        // A gun with no stored entry plays as KEY_W. setKey writes the entry at once, and setting
        // NO_KEY afterwards leaves the written value in place.
        WeaponObject fresh(-1, "Blaster", 100, 2, 0, 40, 0);
        EXPECT_EQ(fresh.getKey(), KEY_W);
        fresh.setKey(40);
        EXPECT_EQ(get_config_int("guns", "Blaster", -7), 40);
        EXPECT_NE(config.readFile().find("Blaster = 40"), std::string::npos);
        fresh.setKey(WeaponObject::NO_KEY);
        EXPECT_EQ(get_config_int("guns", "Blaster", -7), 40);
    }
    set_config_int("guns", "Laser", 12);
    {
        WeaponObject stored(-1, "Laser", 100, 2, 0, 40, 0);
        EXPECT_EQ(stored.getKey(), 12);
        set_config_int("guns", "Laser", 30);
    }
    // A gun that goes leaves the entry alone: another of its name may have set it since.
    EXPECT_EQ(get_config_int("guns", "Laser", -7), 30);
}

// The nameless gun's key is 0, and no guns section ever reaches the file.
TEST_F(WeaponObjectKeys, NamelessGunNeverTouchesTheConfiguration)
{
    {
        WeaponObject nameless(1, "", 0, 1, 1, 0, 0);
        EXPECT_EQ(nameless.getKey(), 0);
    }
    EXPECT_EQ(config.readFile().find("guns"), std::string::npos);
}

// Two guns of one name share the entry: the key set last decides, whichever goes first.
TEST_F(WeaponObjectKeys, SameNameLastSetDecides)
{
    // Both delete orders are run; in each, the second gun is the one that set its key last.
    for (bool firstGoesFirst : { true, false }) {
        auto* first = new WeaponObject(-1, "Arc", 100, 2, 0, 40, 0);
        auto* second = new WeaponObject(-1, "Arc", 100, 2, 0, 40, 0);
        first->setKey(5);
        second->setKey(6);
        delete (firstGoesFirst ? first : second);
        delete (firstGoesFirst ? second : first);
        EXPECT_EQ(get_config_int("guns", "Arc", -7), 6) << firstGoesFirst;
    }
}

// A stored value that is no key plays as W and stays in the file; a key stays as it is.
TEST_F(WeaponObjectKeys, StoredValueThatIsNoKeyPlaysAsTheDefault)
{
    struct Case {
        const char* stored;
        int key;
    };
    // Zero, negatives, values at or past the key range, and strings such as "garbage" and "0x" all
    // play as KEY_W. 17 and 126 lie in range and are used as they are. In every case reading the
    // gun leaves the stored string unchanged.
    const Case cases[] = { { "0", KEY_W },  { "-5", KEY_W },       { "999", KEY_W },
                           { "-1", KEY_W }, { "garbage", KEY_W },  { "0x", KEY_W },
                           { "17", KEY_Q }, { "126", KEY_MAX - 1 } };
    for (const Case& c : cases) {
        set_config_string("guns", "Probe", c.stored);
        {
            WeaponObject gun(-1, "Probe", 100, 2, 0, 40, 0);
            EXPECT_EQ(gun.getKey(), c.key) << "stored \"" << c.stored << '"';
            EXPECT_STRNE(keyName(gun.getKey()), "") << c.stored;
        }
        const char* kept = get_config_string("guns", "Probe", nullptr);
        EXPECT_STREQ(kept != nullptr ? kept : "(none)", c.stored);
    }
}

// A key outside the scancode range, set by hand, is not held and reads nothing out of range.
TEST_F(WeaponObjectKeys, KeyPressIsCheckedAgainstTheScancodeRange)
{
    struct Case {
        int scancode;
        bool held;
    };
    ::key[KEY_A] = 1;
    const Case cases[] = { { KEY_A, true },    { KEY_B, false }, { -1, false },     { 0, false },
                           { KEY_MAX, false }, { 5000, false },  { INT_MIN, false } };
    // setKey stores any value as given, but isKeyPressed reports held only for a scancode inside
    // the key array's range. KEY_A is marked held in the global key array and cleared after the
    // loop, so later tests never see it down.
    WeaponObject gun(-1, "Probe", 100, 2, 0, 40, 0);
    for (const Case& c : cases) {
        gun.setKey(c.scancode);
        EXPECT_EQ(gun.getKey(), c.scancode);
        EXPECT_EQ(gun.isKeyPressed(), c.held) << "scancode " << c.scancode;
    }
    ::key[KEY_A] = 0;
}

TEST_F(WeaponObjectKeys, CopyIsAFreshGunOfTheSameArguments)
{
    // The copy keeps the name, power, cost and side, but it starts in bay 0 with a zero reload
    // counter and zero offset, whatever the source was set to.
    WeaponObject gun(-1, "Cannon", 900, 2, 7, 40, 1);
    gun.setReloadCounter(9);
    gun.setOffset(3, 3);
    std::unique_ptr<WeaponObject> twin(gun.copy());
    EXPECT_EQ(twin->getNameString(), "Cannon");
    EXPECT_EQ(twin->getPower(), 7);
    EXPECT_EQ(twin->getCost(), gun.getCost());
    EXPECT_EQ(twin->getSide(), 2);
    EXPECT_EQ(twin->getBay(), 0);
    EXPECT_EQ(twin->getReloadCounter(), 0);
    EXPECT_EQ(twin->getOffsetX(), 0);
}
