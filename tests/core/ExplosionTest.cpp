/*
 * Checks the explosion types and the ring that holds them. ExplosionClass moves by its velocity
 * and counts its life down on each update, and its drawn colour depends on how much life is left.
 * ExplosionAnimate steps through a list of frames instead. ExplosionRing owns what it holds: it
 * puts each new explosion at the global explosionSlot index, wrapped into the ring's size, and it
 * deletes any explosion it replaces, finishes or clears. Because that index is global, each ring
 * test sets it first.
 */
#include "core/Explosion.h"

#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

using namespace testobjects;

namespace {

// Reports its own deletion.
class TrackedExplosion : public ExplosionClass {
public:
    // Only the life matters to the ring, so the explosion sits still at the origin.
    TrackedExplosion(bool* deleted, int life)
        : ExplosionClass(0.0f, 0.0f, 0.0f, 0.0f, life), deleted(deleted)
    {}
    // Setting the flag is how a test sees the ring delete an entry.
    ~TrackedExplosion() override { *deleted = true; }

private:
    bool* deleted;
};

} // namespace

TEST(ExplosionCircle, MovesShrinksAndFinishes)
{
    // Here x goes from 10.5 + 1.5 to 12.0 and y from 20.5 - 1.0 to 19.5, which getY reads as 19. A
    // life of 3 takes three updates, and only the last one returns true.
    ExplosionClass e(10.5f, 20.5f, 1.5f, -1.0f, 3);
    EXPECT_FALSE(e.update());
    EXPECT_FLOAT_EQ(e.getExactX(), 12.0f);
    EXPECT_EQ(e.getY(), 19);
    EXPECT_EQ(e.getLife(), 2);
    EXPECT_FALSE(e.update());
    EXPECT_TRUE(e.update());

    // A life of 1 ends on the first update.
    ExplosionClass once(0.0f, 0.0f, -0.6f, 0.0f, 1);
    EXPECT_TRUE(once.update());
    EXPECT_EQ(once.getX(), 0); // -0.6 truncates toward zero
}

TEST(ExplosionCircle, SetKeepsLifeAndCloneRestoresIt)
{
    ExplosionClass e(0.0f, 0.0f, 0.0f, 0.0f, 10);
    // Four updates spend the life from 10 down to 6 before set moves the explosion.
    for (int i = 0; i < 4; i++) {
        e.update();
    }
    e.set(30.0f, 40.0f, 2.0f, 3.0f);
    EXPECT_EQ(e.getLife(), 6);
    EXPECT_EQ(e.getX(), 30);
    EXPECT_FLOAT_EQ(e.getDy(), 3.0f);
    // The clone starts again at the full life of 10, but at the position that set gave.
    std::unique_ptr<ExplosionClass> copy(e.clone());
    EXPECT_EQ(copy->getLife(), 10);
    EXPECT_EQ(copy->getMaxLife(), 10);
    EXPECT_EQ(copy->getX(), 30);
    EXPECT_EQ(copy->getY(), 40);
}

TEST(ExplosionCircle, DrawsByRemainingLifeEvenWithNoMaximum)
{
    initFirePalette();
    struct Case {
        int life;
        int spent;
        int colorIndex;
    };
    // The colour index follows the share of life left: 5 of 5 gives 99 and 5 of 10 gives 49. A
    // life of zero or less also draws at 99.
    const Case cases[] = { { 5, 0, 99 }, { 10, 5, 49 }, { 0, 0, 99 }, { -3, 0, 99 } };
    for (const Case& c : cases) {
        BitmapPtr canvas = makeCanvas(40, 40);
        ExplosionClass e(10.0f, 10.0f, 0.0f, 0.0f, c.life);
        for (int i = 0; i < c.spent; i++) {
            e.update();
        }
        // The pixel three below the centre, at (10, 13), lies on the circle and shows its colour.
        e.draw(canvas.get(), 3);
        EXPECT_EQ(getpixel(canvas.get(), 10, 13), firePalette[c.colorIndex]) << "life " << c.life;
    }
    BitmapPtr canvas = makeCanvas(40, 40);
    ExplosionClass wide(20.0f, 20.0f, 0.0f, 0.0f, 6);
    // With 0 as the second argument, the circle reaches six pixels right of its centre, as far as
    // its life of 6, and no further.
    wide.draw(canvas.get(), 0);
    EXPECT_EQ(getpixel(canvas.get(), 26, 20), firePalette[99]);
    EXPECT_EQ(getpixel(canvas.get(), 27, 20), 0);
}

TEST(ExplosionAnimated, ShowsEachFrameThenFinishes)
{
    std::vector<BitmapPtr> owned;
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 3; i++) {
        owned.emplace_back(create_bitmap_ex(16, 4, 4));
        clear_to_color(owned.back().get(), makecol(50 * (i + 1), 0, 0));
        frames.push_back(owned.back().get());
    }
    // The life is set to 99 whatever the frame count; the animation ends by running out of frames.
    ExplosionAnimate e(10.0f, 10.0f, 0.0f, 1.0f, frames);
    EXPECT_EQ(e.getLife(), 99);
    // Each pass draws the current frame, whose red level tells which frame it is, then updates. dy
    // 1 moves the explosion down, so y is read again each time.
    for (int shown = 0; shown < 3; shown++) {
        BitmapPtr canvas = makeCanvas(40, 40);
        e.draw(canvas.get(), 0);
        // A 4x4 frame centred on (10, y) has its top-left at (8, y - 2).
        EXPECT_EQ(getpixel(canvas.get(), 8, e.getY() - 2), makecol(50 * (shown + 1), 0, 0));
        EXPECT_EQ(getpixel(canvas.get(), 7, e.getY() - 2), 0);
        EXPECT_FALSE(e.update());
    }
    // After three updates no frame is left: nothing is drawn, and the next update reports that the
    // animation is done.
    BitmapPtr canvas = makeCanvas(40, 40);
    e.draw(canvas.get(), 0);
    EXPECT_EQ(getpixel(canvas.get(), 8, e.getY() - 2), 0);
    EXPECT_TRUE(e.update());

    // The clone goes back to the first frame but keeps the current position.
    std::unique_ptr<ExplosionClass> copy(e.clone());
    EXPECT_EQ(static_cast<ExplosionAnimate*>(copy.get())->getCurrentFrame(), 0u);
    EXPECT_EQ(copy->getY(), e.getY());

    ExplosionAnimate none(std::vector<BITMAP*>{});
    EXPECT_TRUE(none.update());
}

TEST(ExplosionRingSlots, FullRingReplacesItsOldestSlot)
{
    explosionSlot = 0;
    // The ring deletes what is left in it when it goes: the flags must outlive it.
    bool flags[201] = {};
    ExplosionRing ring(200);
    // Two hundred adds fill every slot and bring the index back to 0.
    for (int i = 0; i < 200; i++) {
        ring.addExplosion(new TrackedExplosion(&flags[i], 5));
    }
    EXPECT_EQ(ring.countOccupied(), 200);
    EXPECT_EQ(explosionSlot, 0);
    EXPECT_FALSE(flags[0]);
    // The 201st add lands on slot 0 again, which deletes only the first explosion.
    ring.addExplosion(new TrackedExplosion(&flags[200], 5));
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_EQ(explosionSlot, 1);
    EXPECT_EQ(ring.countOccupied(), 200);
}

TEST(ExplosionRingSlots, SharedIndexIsWrappedIntoEachRing)
{
    // The death screen's ring leaves the index far past a world ring's end.
    explosionSlot = 450;
    // An index of 450 wraps to 450 - 2 * 200 = 50 in this ring, and the index then moves on to 51.
    ExplosionRing ring(200);
    ring.addExplosion(new ExplosionClass(0.0f, 0.0f, 0.0f, 0.0f, 3));
    EXPECT_NE(ring.getSlot(50), nullptr);
    EXPECT_EQ(explosionSlot, 51);
    // A negative index wraps too: -7 + 200 = 193.
    explosionSlot = -7;
    ring.addExplosion(new ExplosionClass(0.0f, 0.0f, 0.0f, 0.0f, 3));
    EXPECT_NE(ring.getSlot(193), nullptr);

    bool deleted = false;
    // With no ring the explosion has nowhere to go, so it is deleted at once.
    addExplosion(nullptr, new TrackedExplosion(&deleted, 3));
    EXPECT_TRUE(deleted);
}

TEST(ExplosionRingSlots, UpdateFreesFinishedSlots)
{
    explosionSlot = 0;
    ExplosionRing ring(4);
    bool shortDeleted = false;
    bool longDeleted = false;
    // Life 1 ends on the first update and life 3 does not. The ring deletes the finished one and
    // empties its slot.
    addExplosion(&ring, new TrackedExplosion(&shortDeleted, 1));
    addExplosion(&ring, new TrackedExplosion(&longDeleted, 3));
    ring.update();
    EXPECT_TRUE(shortDeleted);
    EXPECT_EQ(ring.getSlot(0), nullptr);
    EXPECT_EQ(ring.countOccupied(), 1);
    ring.clear();
    EXPECT_TRUE(longDeleted);
    EXPECT_EQ(ring.countOccupied(), 0);
}

// A spark takes the slot in turn like any explosion; a plain explosion there is made into it
// in place, anything else is deleted for a new one. Either way the slot holds what a new
// ExplosionClass of the same values would be.
TEST(ExplosionRingSlots, SparkTakesTheSlotInTurnAsANewExplosion)
{
    explosionSlot = 0;
    ExplosionRing ring(2);
    bool animateDeleted = false;
    // Two adds fill this size-2 ring and bring the index back to 0, so the two sparks take slots 0
    // and 1 in turn.
    ring.addExplosion(new ExplosionClass(1.0f, 2.0f, 0.0f, 0.0f, 9));
    ring.addExplosion(new TrackedExplosion(&animateDeleted, 9));
    const ExplosionClass* plain = ring.getSlot(0);

    ring.addSpark(10.7f, -20.2f, 0.5f, -1.5f, 4);
    ring.addSpark(30.0f, 40.0f, 0.0f, 2.0f, 6);
    // Slot 0 kept the same object, reused in place. The tracked explosion in slot 1 is not a plain
    // ExplosionClass, so it was deleted.
    EXPECT_EQ(plain, ring.getSlot(0));
    EXPECT_TRUE(animateDeleted);
    EXPECT_EQ(0, explosionSlot);

    const ExplosionClass expected[2] = { ExplosionClass(10.7f, -20.2f, 0.5f, -1.5f, 4),
                                         ExplosionClass(30.0f, 40.0f, 0.0f, 2.0f, 6) };
    for (int i = 0; i < 2; ++i) {
        const ExplosionClass* slot = ring.getSlot(i);
        ASSERT_NE(nullptr, slot);
        // The exact type must match, not a subclass, and so must every field of a fresh
        // construction.
        EXPECT_EQ(typeid(ExplosionClass), typeid(*slot));
        EXPECT_EQ(expected[i].getX(), slot->getX());
        EXPECT_EQ(expected[i].getY(), slot->getY());
        EXPECT_EQ(expected[i].getExactX(), slot->getExactX());
        EXPECT_EQ(expected[i].getExactY(), slot->getExactY());
        EXPECT_EQ(expected[i].getDx(), slot->getDx());
        EXPECT_EQ(expected[i].getDy(), slot->getDy());
        EXPECT_EQ(expected[i].getLife(), slot->getLife());
        EXPECT_EQ(expected[i].getMaxLife(), slot->getMaxLife());
    }

    // A ring of size 0 has no slot, so a spark adds nothing.
    ExplosionRing none(0);
    none.addSpark(0.0f, 0.0f, 0.0f, 0.0f, 3);
    EXPECT_EQ(0, none.countOccupied());
}
