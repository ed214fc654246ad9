/*
 * Exercises PlayerHull through a fixture that builds five pictures of different heights and a hull
 * of capacity 100 that starts on the middle picture, index 2. Tests cover banking between pictures
 * and their collision shapes, damage against shields and life, the collapse and shield rings,
 * invincibility, recharge, the timed special gun, per-bay gun selection, copying, cloak against
 * the row grid, an empty picture set, and the static bar and gun HUD drawing. HullBayGun lets
 * tests press a gun's select key, see which bay drew it, and learn when the hull deletes it.
 */
#include "core/PlayerHull.h"

#include "core/CollisionShape.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "core/RowGrid.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

using namespace testobjects;

namespace {

// A nameless gun of a chosen bay whose select key is a flag and whose deletion is recorded.
class HullBayGun : public WeaponObject {
public:
    explicit HullBayGun(int bay, bool* deleted = nullptr)
        : WeaponObject(1, "", 0, 2, 1, 1, bay), deleted(deleted)
    {}
    // Sets the caller's flag, so a test can tell when the hull frees a gun, as deleteDiscarded
    // does.
    ~HullBayGun() override
    {
        if (deleted != nullptr) {
            *deleted = true;
        }
    }
    // Tests set `pressed` directly to hold this gun's select key without any real input.
    bool isKeyPressed() const override { return pressed; }
    // One white pixel shifted right by the bay number, so the HUD test can tell which bay's gun
    // was drawn from the column alone.
    void draw(BITMAP* dest, int x, int y) override
    {
        putpixel(dest, x + getBay(), y, makecol(255, 255, 255));
    }
    // The copy carries the bay but no deletion flag and is unpressed, so copies never set a test's
    // flags.
    WeaponObject* copy() const override { return new HullBayGun(bay); }

    bool pressed = false;
    bool* deleted = nullptr;
};

class PlayerHullTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initAngleTables();
        initFirePalette();
        set_trans_blender(0, 0, 0, 128);
        // Pictures of different heights, so each gets a shape of its own size.
        for (int i = 0; i < 5; ++i) {
            owned.push_back(makeCanvas(10, 10 + 2 * i, makecol(200, 200, 200)));
            // `frames` holds raw pointers into `owned`, which keeps the bitmaps alive for as long
            // as the hull uses them.
            frames.push_back(owned.back().get());
        }
        hull = std::make_unique<PlayerHull>(frames.data(), 5, 100, 100, nullptr);
    }

    // Returns the raw pointer for identity checks; after removeGun the gun is not deleted, so a
    // test that removes one deletes it itself.
    HullBayGun* addGun(int bay, bool* deleted = nullptr)
    {
        HullBayGun* gun = new HullBayGun(bay, deleted);
        hull->addGun(gun);
        return gun;
    }

    // Only the horizontal input varies, since that is what banks the hull between pictures.
    void updates(int count, float ax = 0.0f)
    {
        for (int i = 0; i < count; ++i) {
            hull->update(0, 0, ax, 0);
        }
    }

    int shieldRings() const
    {
        int count = 0;
        for (int i = 0; i < PlayerHull::RING_COUNT; ++i) {
            count += hull->hasShieldRing(i) ? 1 : 0;
        }
        return count;
    }

    std::vector<BitmapPtr> owned;
    std::vector<BITMAP*> frames;
    std::unique_ptr<PlayerHull> hull;
};

} // namespace

TEST_F(PlayerHullTest, BanksOnePictureAtATimeWithItsShape)
{
    EXPECT_EQ(hull->getPicture(), frames[2]);
    const CollisionShape* level = hull->getShape();
    ASSERT_NE(level, nullptr);

    struct Step {
        float ax;
        int frame;
    };
    // A push of 11.23 moves one picture a step up to 4 and holds there, zero drifts back one a
    // step to 2, and a negative push goes down to 0.
    const Step steps[] = {
        { 11.23f, 3 },  { 11.23f, 4 },  { 11.23f, 4 },  { 0.0f, 3 }, { 0.0f, 2 }, { 0.0f, 2 },
        { -11.23f, 1 }, { -11.23f, 0 }, { -11.23f, 0 }, { 0.0f, 1 }, { 0.0f, 2 },
    };
    std::vector<const CollisionShape*> seen(5, nullptr);
    for (const Step& step : steps) {
        hull->update(0, 0, step.ax, 0);
        ASSERT_EQ(hull->getFrameIndex(), step.frame);
        seen[static_cast<size_t>(step.frame)] = hull->getShape();
    }
    // Returning to picture 2 gives back the very first shape, so shapes are kept per picture; the
    // loop checks that all five differ.
    EXPECT_EQ(seen[2], level);
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_NE(seen[i], nullptr);
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(seen[i], seen[j]) << "frames " << i << " and " << j;
        }
    }
}

TEST_F(PlayerHullTest, ShieldsTakeDamageBeforeLife)
{
    struct Case {
        float shields;
        float damage;
        float life;
        float shieldsAfter;
        int breakCounter;
    };
    // Shields soak damage first and the rest comes off life: 20 hit by 30 leaves life 90. The
    // counter of 40 is set only when damage exceeds the shields, even when they were already 0.
    const Case cases[] = {
        { 20, 30, 90, 0, 40 },  { 20, 20, 100, 0, 0 }, // exactly the shields: no harm, no collapse
        { 50, 10, 100, 40, 0 }, { 0, 5, 95, 0, 40 },   { 100, 150, 50, 0, 40 },
    };
    for (const Case& c : cases) {
        PlayerHull fresh(frames.data(), 5, 100, 100, nullptr);
        fresh.setShields(c.shields);
        fresh.applyDamage(c.damage);
        EXPECT_FLOAT_EQ(fresh.getLife(), c.life) << c.shields << " hit by " << c.damage;
        EXPECT_FLOAT_EQ(fresh.getShields(), c.shieldsAfter) << c.shields << " hit by " << c.damage;
        EXPECT_EQ(fresh.getBreakCounter(), c.breakCounter) << c.shields << " hit by " << c.damage;
    }
}

TEST_F(PlayerHullTest, InvincibleIgnoresHitsAndTogglesOncePerTenUpdates)
{
    hull->setShields(20);
    hull->toggleInvincible();
    EXPECT_TRUE(hull->isInvincible());
    hull->applyDamage(500);
    EXPECT_FLOAT_EQ(hull->getLife(), 100);
    EXPECT_FLOAT_EQ(hull->getShields(), 20);
    EXPECT_EQ(hull->getBreakCounter(), 0);

    // This toggle and the one after nine updates are both ignored; only once ten updates have
    // passed since the accepted toggle does it switch off.
    hull->toggleInvincible();
    updates(9);
    hull->toggleInvincible();
    EXPECT_TRUE(hull->isInvincible());
    updates(1);
    hull->toggleInvincible();
    EXPECT_FALSE(hull->isInvincible());
}

TEST_F(PlayerHullTest, CollapseRingsShowForFortyDraws)
{
    BitmapPtr canvas = makeCanvas(100, 100);
    hull->applyDamage(10);
    ASSERT_EQ(hull->getBreakCounter(), 40);
    // Each draw lowers the counter by one and shows rings 0 and 6 while it counts; the draw after
    // it reaches 0 shows none.
    for (int draw = 1; draw <= 40; ++draw) {
        hull->draw(canvas.get(), 50, 50);
        ASSERT_TRUE(hull->hasBreakRing(0)) << "draw " << draw;
        ASSERT_TRUE(hull->hasBreakRing(6)) << "draw " << draw;
        EXPECT_EQ(hull->getBreakCounter(), 40 - draw);
    }
    hull->draw(canvas.get(), 50, 50);
    for (int i = 0; i < PlayerHull::RING_COUNT; ++i) {
        EXPECT_FALSE(hull->hasBreakRing(i));
    }
}

TEST_F(PlayerHullTest, ShieldRingsFollowTheShields)
{
    BitmapPtr canvas = makeCanvas(100, 100);
    struct Case {
        float shields;
        int rings;
    };
    // Thresholds for capacity 100: 0, 14, 28, 42, 57, 71, 85.
    const Case cases[] = {
        { 100, 7 },   { 85.5f, 7 }, { 85, 6 },   { 57.5f, 5 }, { 57, 4 },
        { 14.5f, 2 }, { 14, 1 },    { 0.5f, 1 }, { 0, 0 },     { 100, 7 },
    };
    // Ring i lights only when shields are strictly above its threshold: 85 leaves ring 6 dark, 0.5
    // lights ring 0. The final 100 after 0 checks that rings relight on the next draw.
    for (const Case& c : cases) {
        hull->setShields(c.shields);
        hull->draw(canvas.get(), 50, 50);
        EXPECT_EQ(shieldRings(), c.rings) << "shields " << c.shields;
        for (int i = 0; i < c.rings; ++i) {
            EXPECT_TRUE(hull->hasShieldRing(i)) << "shields " << c.shields << " ring " << i;
        }
    }
}

TEST_F(PlayerHullTest, RechargeRateAndTime)
{
    updates(50);
    EXPECT_FLOAT_EQ(hull->getShields(), 0); // level 0 never refills

    // The level is clamped to 10 and refills level/98 per update from an empty start: 970 updates
    // give about 98.98, and 20 more would give 101.02, capped at 100.
    hull->setRechargeLevel(15);
    EXPECT_EQ(hull->getRechargeLevel(), 10);
    EXPECT_FLOAT_EQ(hull->getRechargeRate(), 10 / 98.0f);
    updates(970);
    EXPECT_LT(hull->getShields(), 100);
    EXPECT_GT(hull->getShields(), 98);
    updates(20);
    EXPECT_FLOAT_EQ(hull->getShields(), 100);

    hull->setRechargeLevel(3);
    EXPECT_EQ(hull->getRechargeLevel(), 3);
    hull->rechargeUp();
    EXPECT_FLOAT_EQ(hull->getRechargeRate(), 4 / 98.0f);
    // addShields clamps at both 0 and the capacity of 100.
    hull->addShields(-500);
    EXPECT_FLOAT_EQ(hull->getShields(), 0);
    hull->addShields(500);
    EXPECT_FLOAT_EQ(hull->getShields(), 100);
}

TEST_F(PlayerHullTest, SpecialLastsFiveHundredUpdatesAndASecondReplacesIt)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    // Bay 5 lands in the special slot as well; the newcomer takes over, the timer restarts at 500,
    // and the old special only moves to the discarded list.
    HullBayGun* first = addGun(PlayerHull::SPECIAL_BAY, &firstDeleted);
    EXPECT_EQ(hull->getSpecial(), first);
    EXPECT_EQ(hull->getSpecialTimer(), 500);
    updates(200);

    HullBayGun* second = addGun(5, &secondDeleted);
    EXPECT_EQ(hull->getSpecial(), second);
    EXPECT_EQ(hull->getSpecialTimer(), 500);
    ASSERT_EQ(hull->getDiscarded().size(), 1u);
    EXPECT_FALSE(firstDeleted); // kept until the end of the level

    // After 500 updates the timer is spent but the gun still fires; the next update drops it into
    // the discarded list.
    updates(500);
    EXPECT_EQ(hull->getSpecial(), second);
    EXPECT_EQ(hull->getGuns().back(), second);
    updates(1);
    EXPECT_EQ(hull->getSpecial(), nullptr);
    EXPECT_EQ(hull->getDiscarded().size(), 2u);
    EXPECT_TRUE(hull->getGuns().empty());

    hull->deleteDiscarded();
    EXPECT_TRUE(firstDeleted);
    EXPECT_TRUE(secondDeleted);
    EXPECT_TRUE(hull->getDiscarded().empty());
}

TEST_F(PlayerHullTest, FiringAndIdleListsAreSeparate)
{
    HullBayGun* a0 = addGun(0);
    HullBayGun* a1 = addGun(0);
    HullBayGun* a2 = addGun(0);
    HullBayGun* b0 = addGun(1);
    HullBayGun* special = addGun(2);
    // getGuns yields each bay's selected gun and then the special; inactiveGuns yields the
    // unselected ones; getAllGuns leaves the special out.
    hull->selectNext(0);

    const GunList& firing = hull->getGuns();
    GunList idle;
    hull->inactiveGuns(idle);
    EXPECT_EQ(firing, (GunList{ a1, b0, special }));
    EXPECT_EQ(idle, (GunList{ a0, a2 }));
    EXPECT_EQ(hull->getAllGuns(), (GunList{ a0, a1, a2, b0 }));

    // From 1, two steps back wrap 0 to 2, and a step forward from 2 wraps back to 0.
    hull->selectPrevious(0);
    hull->selectPrevious(0);
    EXPECT_EQ(hull->getSelected(0), 2u);
    hull->selectNext(0);
    EXPECT_EQ(hull->getSelected(0), 0u);
    hull->selectNext(1);
    EXPECT_EQ(hull->getSelected(1), 0u);
    hull->selectNext(7); // no such bay

    // Selling the selected gun sends the bay's selection back to 0; the gun is kept.
    hull->selectNext(0);
    hull->removeGun(a1);
    EXPECT_EQ(hull->getSelected(0), 0u);
    EXPECT_EQ(hull->getBay(0), (GunList{ a0, a2 }));
    delete a1;
}

TEST_F(PlayerHullTest, SelectionBeyondTheBayWrapsInGetGuns)
{
    HullBayGun* a0 = addGun(0);
    HullBayGun* a1 = addGun(0);
    addGun(0);
    hull->selectPrevious(0); // 2
    // a0 was not the selected gun, so the selection stays 2 in a bay of two; getGuns reads it as
    // the first gun and resets it to 0.
    hull->removeGun(a0); // selection 2 of a bay of 2
    EXPECT_EQ(hull->getSelected(0), 2u);
    EXPECT_EQ(hull->getGuns(), (GunList{ a1 }));
    EXPECT_EQ(hull->getSelected(0), 0u);
    delete a0;

    // Selecting on empty bays does nothing, and inactiveGuns clears the list before filling it, so
    // the stale a1 pointer is dropped.
    PlayerHull empty(frames.data(), 5, 100, 100, nullptr);
    empty.selectNext(0);
    empty.selectPrevious(1);
    EXPECT_TRUE(empty.getGuns().empty());
    GunList idle{ a1 };
    empty.inactiveGuns(idle);
    EXPECT_TRUE(idle.empty());
}

TEST_F(PlayerHullTest, HeldGunKeyReselectsEveryNineUpdates)
{
    HullBayGun* a0 = addGun(0);
    addGun(0);
    addGun(1);
    HullBayGun* b1 = addGun(1);
    a0->pressed = true;
    b1->pressed = true;
    // One update moves each bay's selection to its pressed gun: bay 0 from 1 back to 0, bay 1 to
    // 1. After the next selectNext, eight updates keep 1 and the ninth since the last reselect
    // returns to 0.
    hull->selectNext(0);
    updates(1);
    EXPECT_EQ(hull->getSelected(0), 0u);
    EXPECT_EQ(hull->getSelected(1), 1u);

    hull->selectNext(0);
    updates(8);
    EXPECT_EQ(hull->getSelected(0), 1u);
    updates(1);
    EXPECT_EQ(hull->getSelected(0), 0u);
}

TEST_F(PlayerHullTest, CopyCarriesStateAndFreshGuns)
{
    addGun(0);
    addGun(0);
    addGun(1);
    addGun(2);
    updates(100);
    hull->selectNext(0);
    hull->setLife(60);
    hull->setShields(33);
    hull->setRechargeLevel(4);
    hull->toggleInvincible();
    hull->setCloak(50);

    // The copy keeps life, maximum, shields, recharge level and invincibility, but not cloak; guns
    // are new objects, selections return to 0, the special's timer returns to 500 from 400, and
    // the picture returns to 2.
    std::unique_ptr<HullObject> copied(hull->copy());
    auto* copy = dynamic_cast<PlayerHull*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getLife(), 60);
    EXPECT_FLOAT_EQ(copy->getMaxLife(), 100);
    EXPECT_FLOAT_EQ(copy->getShields(), 33);
    EXPECT_EQ(copy->getRechargeLevel(), 4);
    EXPECT_TRUE(copy->isInvincible());
    EXPECT_EQ(copy->getCloak(), 0);
    EXPECT_EQ(copy->getBay(0).size(), 2u);
    EXPECT_EQ(copy->getBay(1).size(), 1u);
    EXPECT_NE(copy->getBay(0)[0], hull->getBay(0)[0]);
    EXPECT_EQ(copy->getSelected(0), 0u);
    ASSERT_NE(copy->getSpecial(), nullptr);
    EXPECT_EQ(copy->getSpecialTimer(), 500);
    EXPECT_EQ(copy->getPicture(), frames[2]);
    EXPECT_EQ(copy->maxValue(0), 100);
    EXPECT_EQ(copy->maxValue(2), 500);
    EXPECT_EQ(copy->maxValue(3), 0);
}

TEST_F(PlayerHullTest, CloakKeepsTheShipOutOfTheGrid)
{
    RowGrid grid;
    CollectorStub owner;
    auto entries = [&grid]() {
        size_t count = 0;
        for (int row = 0; row < RowGrid::ROW_COUNT; ++row) {
            count += grid.row(row).size();
        }
        return count;
    };
    // Cloak falls by one per update; while it is above zero addToGrid adds nothing.
    hull->setCloak(2);
    hull->update(0, 0, 0, 0);
    hull->addToGrid(&owner, &grid, 100, 100);
    EXPECT_EQ(entries(), 0u);
    hull->update(0, 0, 0, 0);
    EXPECT_EQ(hull->getCloak(), 0);
    hull->addToGrid(&owner, &grid, 100, 100);
    EXPECT_GT(entries(), 0u);
}

TEST_F(PlayerHullTest, EmptyPictureSetIsSafeAndDrawsNothing)
{
    BitmapPtr canvas = makeCanvas(60, 60);
    PlayerHull none(nullptr, 0, 100, 100, nullptr);
    PlayerHull zero(frames.data(), 0, 100, 100, nullptr);
    // With a null array and with a count of zero, damage, banking, drawing and copying keep the
    // shape null and leave the canvas all zero, so no shield or collapse ring is drawn either.
    for (PlayerHull* empty : { &none, &zero }) {
        EXPECT_EQ(empty->getPicture(), nullptr);
        EXPECT_EQ(empty->getShape(), nullptr);
        empty->setShields(100);
        empty->applyDamage(150);
        empty->update(0, 0, 11.23f, 0);
        empty->update(0, 0, -11.23f, 0);
        empty->setShields(100);
        empty->draw(canvas.get(), 30, 30);
        EXPECT_EQ(empty->getShape(), nullptr);
        std::unique_ptr<HullObject> copy(empty->copy());
        copy->update(0, 0, 0, 0);
        copy->draw(canvas.get(), 30, 30);
    }
    for (int y = 0; y < canvas->h; ++y) {
        for (int x = 0; x < canvas->w; ++x) {
            ASSERT_EQ(getpixel(canvas.get(), x, y), 0) << x << "," << y;
        }
    }
}

TEST(PlayerHullBar, DrawsStripsUpwardAndNothingWithoutAMaximum)
{
    BitmapPtr canvas = makeCanvas(20, 480);
    std::vector<int> colors;
    for (int i = 0; i < 80; ++i) {
        colors.push_back(makecol(10 + 3 * i, 0, 0));
    }
    const int colourCount = static_cast<int>(colors.size());
    // Value 50 of 100 gives fifty strips two rows high and ten columns wide from x = 2, rising
    // from rows 470–471, with colours indexed by i * 80 / 100; nothing lies above row 240.
    PlayerHull::drawBar(canvas.get(), 50, 100, 2, 0, colors.data(), colourCount);
    // i = 49: e = 230, a strip over rows 240..241 in colour trunc(0.49 * 80) = 39.
    EXPECT_EQ(getpixel(canvas.get(), 2, 240), colors[39]);
    EXPECT_EQ(getpixel(canvas.get(), 11, 241), colors[39]);
    EXPECT_EQ(getpixel(canvas.get(), 12, 241), 0);
    EXPECT_EQ(getpixel(canvas.get(), 2, 239), 0);
    EXPECT_EQ(getpixel(canvas.get(), 2, 470), colors[0]);
    EXPECT_EQ(getpixel(canvas.get(), 2, 471), colors[0]);
    EXPECT_EQ(getpixel(canvas.get(), 2, 472), 0);

    BitmapPtr blank = makeCanvas(20, 480);
    // A maximum of zero or below, or an empty colour table, draws nothing.
    for (int max : { 0, -5 }) {
        PlayerHull::drawBar(blank.get(), 50, max, 2, 0, colors.data(), colourCount);
    }
    PlayerHull::drawBar(blank.get(), 50, 100, 2, 0, colors.data(), 0);
    for (int y = 0; y < blank->h; ++y) {
        ASSERT_EQ(getpixel(blank.get(), 5, y), 0) << y;
    }

    // A value far past its maximum ends once the strips leave the bitmap.
    PlayerHull::drawBar(blank.get(), INT_MAX, 1, 2, 0, colors.data(), colourCount);
    EXPECT_EQ(getpixel(blank.get(), 2, 0), colors[79]);
}

TEST_F(PlayerHullTest, GunHudShowsTheSelectedGunOfEachBay)
{
    BitmapPtr canvas = makeCanvas(20, 20);
    // The HUD draws each bay's selected gun at the same origin, and HullBayGun shifts by its bay,
    // so column 5 shows bay 0 and column 6 bay 1; with no guns nothing is drawn.
    hull->drawGunHud(canvas.get(), 5, 5);
    EXPECT_EQ(getpixel(canvas.get(), 5, 5), 0);
    addGun(0);
    hull->drawGunHud(canvas.get(), 5, 5);
    EXPECT_NE(getpixel(canvas.get(), 5, 5), 0);
    EXPECT_EQ(getpixel(canvas.get(), 6, 5), 0);
    addGun(1);
    hull->drawGunHud(canvas.get(), 5, 5);
    EXPECT_NE(getpixel(canvas.get(), 6, 5), 0);
}
