/*
 * Exercises SpaceObject on its own: one update tick moves the object, lets its guns fire and
 * reports whether it has left the world, and collision questions are answered from hull, masks and
 * a per-object memory of partners. Most tests build objects directly with a hull from plainHull,
 * run update against the fixture's lists and grid, and check what the counting guns and getters
 * show. The last group checks SpawnGroup membership, where members and group delete one another
 * depending on which goes first. Loops that reuse the fixture clear the grid after each update so
 * every case starts from an empty grid.
 */
#include "core/SpaceObject.h"

#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/RowGrid.h"
#include "core/SpawnGroup.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

using namespace testobjects;

namespace {

// Shared arguments for update: guns fire into own or other depending on their friendliness, and
// the object registers itself in grid, which the loops below clear between cases.
class SpaceObjectTest : public ::testing::Test {
protected:
    PlayfieldSize playfield;
    ObjectList own;
    ObjectList other;
    ObjectList targets;
    RowGrid grid;
};

// Counts its own deletions.
class CountedObject : public SpaceObject {
public:
    // Passing the group to the SpaceObject constructor is what makes the object a member, as the
    // group size checks below show.
    CountedObject(SpawnGroup* group, int* deletions)
        : SpaceObject(0, 0, 0, 0, plainHull(1.0f), group, 1, 1), deletions(deletions)
    {}
    // Raises the caller's counter so a test can tell which objects were deleted, including ones
    // the group deleted on its own.
    ~CountedObject() override { ++*deletions; }

private:
    // Not owned; the counter must outlive the object.
    int* deletions;
};

} // namespace

// Each case places a still object with one gun and runs a single update, checking whether it
// reports leaving and whether the gun fired.
TEST_F(SpaceObjectTest, PlayfieldBoundsForLeavingAndFiring)
{
    struct Case {
        int x;
        int y;
        bool leaves;
        bool fires;
    };
    // Read across the table: at y -10 the object stays but its gun is silent, at -9 it fires and
    // at -11 it leaves; sideways and at the bottom the object leaves one step past -20, 980 and
    // 500, yet its gun still fires on that last tick.
    const Case cases[] = {
        { 100, -9, false, true },  { 100, -10, false, false }, { 100, -11, true, false },
        { -20, 100, false, true }, { -21, 100, true, true },   { 980, 100, false, true },
        { 981, 100, true, true },  { 100, 500, false, true },  { 100, 501, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
        // addGun hands ownership to the object, which deletes the gun with its hull, so each case
        // allocates a fresh one.
        auto* gun = new CountingGun(5);
        SpaceObject object(c.x, c.y, 0.0f, 0.0f, plainHull(10.0f), nullptr, 1, 1);
        object.addGun(gun);
        EXPECT_EQ(object.update(own, other, targets, &grid, nullptr), c.leaves);
        EXPECT_EQ(gun->fires, c.fires ? 1 : 0);
        // No position in the table leads to an idle call, whether the gun fires or not.
        EXPECT_EQ(gun->idles, 0);
        grid.clear();
    }
}

TEST_F(SpaceObjectTest, MoveTruncatesTowardZero)
{
    struct Case {
        float dx;
        int x;
    };
    // Worked cases: -1.5 becomes -1 and 0.99 becomes 0, so the fraction is dropped in both
    // directions rather than floored.
    const Case cases[] = { { -0.5f, 0 }, { -1.5f, -1 }, { 1.5f, 1 }, { 0.99f, 0 } };
    for (const Case& c : cases) {
        // move needs no hull.
        SpaceObject object(0, 0, c.dx, 0.0f, nullptr, nullptr, 1, 1);
        object.move();
        EXPECT_EQ(object.getX(), c.x) << "dx " << c.dx;
    }
}

// A level file may give a shot any speed: one too fast for an int position must still fly
// off the side it was fired towards and leave the world.
TEST_F(SpaceObjectTest, SpeedBeyondAnyPositionLeavesOnItsOwnSide)
{
    struct Case {
        float dx;
        float dy;
        bool right;
    };
    // The NaN case has no side of its own; it only has to end up left of or above the world, which
    // the check below reads as x + y below zero.
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = { { 1.0e20f, 0.0f, true },
                           { -1.0e20f, 0.0f, false },
                           { inf, 0.0f, true },
                           { 0.0f, std::nanf(""), false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        SpaceObject object(100, 100, c.dx, c.dy, plainHull(1.0f), nullptr, 1, 1);
        // Leaving must be reported on the very first update, even though the position cannot hold
        // the full step.
        EXPECT_TRUE(object.update(own, other, targets, &grid, nullptr));
        if (c.right) {
            EXPECT_GT(object.getX(), playfieldWidth);
        } else {
            EXPECT_LT(object.getX() + object.getY(), 0);
        }
        grid.clear();
    }
}

TEST_F(SpaceObjectTest, GunsFireIntoTheListTheirFriendlinessChooses)
{
    auto* hostile = new CountingGun(3, false);
    auto* friendly = new CountingGun(3, true);
    SpaceObject object(100, 100, 0.0f, 0.0f, plainHull(10.0f), nullptr, 1, 1);
    object.addGun(hostile);
    object.addGun(friendly);
    // One update gives each gun one call, recording which list it was handed and where it fires
    // from.
    object.update(own, other, targets, &grid, nullptr);
    // A hostile gun adds to other and a friendly one to own; both get the object's position, here
    // 100,100.
    EXPECT_EQ(hostile->lastList, &other);
    EXPECT_EQ(friendly->lastList, &own);
    EXPECT_EQ(hostile->lastX, 100);
    EXPECT_EQ(hostile->lastY, 100);
}

// A gun whose fire sets its reload counter to n fires again n + 1 ticks later.
TEST_F(SpaceObjectTest, FireProtocolReloadsInNPlusOneTicks)
{
    // Worked example for n = 3: the loop runs 2 * 4 + 1 = 9 ticks, 0 to 8, and the gun must fire
    // at tick 0 and again at tick 4; for n = 0 it fires on every tick.
    for (int n : { 0, 1, 3, 7 }) {
        auto* gun = new CountingGun(n);
        SpaceObject carrier(100, 100, 0.0f, 0.0f, plainHull(10.0f), nullptr, 1, 1);
        carrier.addGun(gun);
        std::vector<int> fireTicks;
        for (int tick = 0; tick < 2 * (n + 1) + 1; ++tick) {
            const int before = gun->fires;
            carrier.update(own, other, targets, &grid, nullptr);
            grid.clear();
            if (gun->fires != before) {
                fireTicks.push_back(tick);
            }
        }
        // ASSERT ends this test if fewer than two fires happened, so the indexing below stays in
        // range.
        ASSERT_GE(fireTicks.size(), 2u) << "n " << n;
        EXPECT_EQ(fireTicks[0], 0);
        EXPECT_EQ(fireTicks[1], n + 1) << "n " << n;
    }
}

TEST_F(SpaceObjectTest, CanCollideWithMatrix)
{
    SpaceObject enemy(0, 0, 0, 0, plainHull(1.0f), nullptr, 1, 1);
    SpaceObject enemy2(0, 0, 0, 0, plainHull(1.0f), nullptr, 1, 1);
    CollectorStub player;
    SpaceObject playerShot(0, 0, 0, 0, plainHull(1.0f), nullptr, 3, 2);
    // Objects built with the same last two constructor arguments, like these two player shots,
    // never collide with each other in the table.
    SpaceObject playerShot2(0, 0, 0, 0, plainHull(1.0f), nullptr, 3, 2);
    SpaceObject enemyShot(0, 0, 0, 0, plainHull(1.0f), nullptr, 3, 1);
    SpaceObject maskTwo(0, 0, 0, 0, plainHull(1.0f), nullptr, 2, 2);
    PowerUpStub powerUp;
    PowerUpStub powerUp2;
    SpaceObject ghost(0, 0, 0, 0, plainHull(1.0f, 1.0f, nullptr, true), nullptr, 1, 1);

    struct Case {
        const char* name;
        SpaceObject* asker;
        SpaceObject* other;
        bool expected;
    };
    // The answers are not symmetric: a translucent object never starts a collision but can still
    // be hit, while power-ups meet only the collector, from either side.
    const Case cases[] = {
        { "ship and opposing shot", &enemy, &playerShot, true },
        { "shot and opposing ship", &playerShot, &enemy, true },
        { "enemy shot and player", &enemyShot, &player, true },
        { "player and enemy", &player, &enemy, true },
        { "same side ships", &enemy, &enemy2, false },
        { "same side shots", &playerShot, &playerShot2, false },
        { "masks 1 and 2 share no bit", &enemy, &maskTwo, false },
        { "power-up and collector", &powerUp, &player, true },
        { "collector and power-up", &player, &powerUp, true },
        { "power-up and shot", &powerUp, &playerShot, false },
        { "shot and power-up", &playerShot, &powerUp, false },
        { "power-up and power-up", &powerUp, &powerUp2, false },
        { "translucent asker", &ghost, &playerShot, false },
        { "asked translucent", &playerShot, &ghost, true },
        { "null other", &enemy, nullptr, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.asker->canCollideWith(c.other), c.expected) << c.name;
    }
}

// Two tall objects that share three rows meet three times in the world's row walk, but hit
// once until their lists are cleared.
TEST_F(SpaceObjectTest, OnePairHitsAtMostOncePerClear)
{
    // Both hulls use the same tall box at the same spot, so every row one covers the other covers
    // too.
    auto tall = boxShape(10, 60, 5, 30);
    SpaceObject shot(100, 100, 0, 0, plainHull(5.0f, 1.0f, tall.get()), nullptr, 3, 2);
    SpaceObject enemy(100, 100, 0, 0, plainHull(5.0f, 1.0f, tall.get()), nullptr, 1, 1);
    RowGrid shotGrid;
    RowGrid enemyGrid;
    // Each object registers its hull in a grid of its own, so the walk below can pair rows of the
    // shot's grid with rows of the enemy's.
    shot.getHull()->addToGrid(&shot, &shotGrid, shot.getX(), shot.getY());
    enemy.getHull()->addToGrid(&enemy, &enemyGrid, enemy.getX(), enemy.getY());

    // Mirrors the world's row walk: both cursors advance together, every pair in matching rows is
    // tried, and a hit is recorded on both sides through onCollide.
    auto walk = [&]() {
        int hits = 0;
        shotGrid.resetCursor();
        enemyGrid.resetCursor();
        const ObjectList* a = shotGrid.nextRow();
        const ObjectList* b = enemyGrid.nextRow();
        for (; a != nullptr && b != nullptr; a = shotGrid.nextRow(), b = enemyGrid.nextRow()) {
            for (SpaceObject* p : *a) {
                for (SpaceObject* q : *b) {
                    // hasCollided is checked before collidesWith so a pair already hit in an
                    // earlier shared row is skipped; a partner whose life is spent is skipped too.
                    if (q->getLife() > 0 && !p->hasCollided(q) && p->collidesWith(q)) {
                        ++hits;
                        p->onCollide(q);
                        q->onCollide(p);
                    }
                }
            }
        }
        return hits;
    };
    EXPECT_EQ(walk(), 1);
    // The memory survives between walks, so a second walk without clearing finds nothing.
    EXPECT_EQ(walk(), 0);
    shot.clearCollided();
    enemy.clearCollided();
    EXPECT_EQ(walk(), 1);
    // takeCollided reports that a collision happened since it was last asked, then reads false.
    EXPECT_TRUE(shot.takeCollided());
    EXPECT_FALSE(shot.takeCollided());
}

// An object remembers every partner of the pass, however many, until it is cleared.
TEST_F(SpaceObjectTest, RemembersEveryPartnerUntilCleared)
{
    std::vector<std::unique_ptr<SpaceObject>> partners;
    SpaceObject ship(100, 100, 0, 0, plainHull(5.0f), nullptr, 1, 1);
    // After each of the nine adds, every partner added so far must still be found, not just the
    // latest.
    for (int i = 0; i < 9; ++i) {
        partners.push_back(
            std::make_unique<SpaceObject>(0, 0, 0, 0, plainHull(1.0f), nullptr, 3, 2));
        ship.addCollided(partners.back().get());
        for (int j = 0; j <= i; ++j) {
            EXPECT_TRUE(ship.hasCollided(partners[static_cast<std::size_t>(j)].get()))
                << i << " " << j;
        }
    }
    SpaceObject stranger(0, 0, 0, 0, nullptr, nullptr, 3, 2);
    EXPECT_FALSE(ship.hasCollided(&stranger));
    // A null partner is never reported as met.
    EXPECT_FALSE(ship.hasCollided(nullptr));
    ship.clearCollided();
    for (const std::unique_ptr<SpaceObject>& partner : partners) {
        EXPECT_FALSE(ship.hasCollided(partner.get()));
    }
    // Clearing leaves the object usable: a partner added afterwards is found while the earlier
    // ones stay forgotten.
    ship.addCollided(partners[6].get());
    EXPECT_TRUE(ship.hasCollided(partners[6].get()));
    EXPECT_FALSE(ship.hasCollided(partners[0].get()));
}

// An object made where a deleted one stood still has a serial number of its own.
TEST_F(SpaceObjectTest, ANewObjectAtAnOldAddressHasANewSerial)
{
    // Raw aligned storage lets the second object be built at exactly the first one's address.
    alignas(SpaceObject) unsigned char memory[sizeof(SpaceObject)];
    SpaceObject* first = new (memory) SpaceObject(10, 10, 0, 0, nullptr, nullptr, 1, 1);
    const std::uint64_t firstSerial = first->getSerial();
    // Placement new requires the destructor to be run by hand, both here and at the end.
    first->~SpaceObject();
    SpaceObject* second = new (memory) SpaceObject(10, 10, 0, 0, nullptr, nullptr, 1, 1);
    EXPECT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    // Distinct serials let code that identifies objects by serial tell a new object from a deleted
    // one at the same address.
    EXPECT_NE(firstSerial, second->getSerial());
    SpaceObject third(0, 0, 0, 0, nullptr, nullptr, 1, 1);
    EXPECT_NE(second->getSerial(), third.getSerial());
    second->~SpaceObject();
}

// Every call on an object without a hull must give a harmless answer instead of reaching into the
// hull.
TEST_F(SpaceObjectTest, HullLessObjectAnswersConservatively)
{
    SpaceObject bare(10, 10, 1.0f, 0.0f, nullptr, nullptr, 1, 1);
    SpaceObject other(10, 10, 0, 0, plainHull(5.0f), nullptr, 3, 2);
    bool gunDeleted = false;
    EXPECT_FALSE(bare.containsPoint(10, 10));
    EXPECT_FALSE(bare.collidesWith(&other));
    EXPECT_FALSE(bare.overlapsShape(nullptr, 0, 0));
    EXPECT_FALSE(bare.takeCollided());
    // Damage on a hull-less object reports true while damage and life both stay at zero.
    EXPECT_TRUE(bare.takeDamage(3.0f));
    EXPECT_EQ(bare.getDamage(), 0.0f);
    EXPECT_EQ(bare.getLife(), 0.0f);
    EXPECT_EQ(bare.getPlane(), 0);
    EXPECT_FALSE(bare.checkDestroyed(nullptr, nullptr, nullptr));
    // With no hull to hold it, addGun deletes the gun at once, which the flag shows.
    bare.addGun(new CountingGun(0, false, &gunDeleted));
    EXPECT_TRUE(gunDeleted);
    bare.removeGun(nullptr);
    bare.releaseOnDeath(own, own, targets);
    bare.onCollide(&other);
    // onCollide still records the partner, since the memory does not depend on the hull.
    EXPECT_TRUE(bare.hasCollided(&other));
    BitmapPtr canvas = makeCanvas(20, 20);
    bare.draw(canvas.get(), nullptr, 0, 0);
    bare.drawLit(canvas.get(), nullptr, 0, 0, 100);
    // update still moves by dx, from 10 to 11, reports staying in the world and puts nothing into
    // the grid.
    EXPECT_FALSE(bare.update(own, own, targets, &grid, nullptr));
    EXPECT_EQ(bare.getX(), 11);
    EXPECT_EQ(grid.row(RowGrid::rowOf(10)).size(), 0u);
    // A clone of a hull-less object has no hull either.
    std::unique_ptr<SpaceObject> copy(bare.clone());
    EXPECT_EQ(copy->getHull(), nullptr);
}

TEST_F(SpaceObjectTest, SetHullDeletesTheOldHullWithItsGuns)
{
    bool gunDeleted = false;
    SpaceObject object(0, 0, 0, 0, plainHull(5.0f), nullptr, 1, 1);
    object.addGun(new CountingGun(0, false, &gunDeleted));
    // Replacing the hull deletes the old one together with the gun it held, and life is then read
    // from the new hull, 7 here.
    object.setHull(plainHull(7.0f));
    EXPECT_TRUE(gunDeleted);
    EXPECT_EQ(object.getLife(), 7.0f);
}

TEST_F(SpaceObjectTest, ReleaseOnDeathRunsEveryGunsDeathCall)
{
    auto* own1 = new CountingGun();
    auto* childGun = new CountingGun();
    HullObject* body = plainHull(5.0f);
    HullObject* turret = plainHull(5.0f);
    // The child gun sits on a turret attached under the body, so the release has to walk down into
    // child hulls.
    turret->addGun(childGun);
    body->addChild(turret, 10, 0);
    body->addGun(own1);
    SpaceObject object(0, 0, 0, 0, body, nullptr, 1, 1);
    // One call must reach the body's gun and the turret's gun exactly once each.
    object.releaseOnDeath(own, other, targets);
    EXPECT_EQ(own1->deaths, 1);
    EXPECT_EQ(childGun->deaths, 1);
}

TEST(SpawnGroupMembership, GroupLivesUntilItsLastMemberGoes)
{
    int deletions = 0;
    // The argument is the group's position, the value getPosition returns.
    auto* group = new SpawnGroup(-400);
    auto* first = new CountedObject(group, &deletions);
    auto* second = new CountedObject(group, &deletions);
    ASSERT_EQ(group->size(), 2);
    EXPECT_EQ(first->getGroup(), group);
    // Deleting a member takes it out of the group, leaving the other as the only member.
    delete first;
    EXPECT_EQ(group->size(), 1);
    EXPECT_EQ(group->members().front(), second);
    // The last member takes the group with it (the leak checker sees a failure here).
    delete second;
    // Both objects are counted, and the test never deletes the group itself.
    EXPECT_EQ(deletions, 2);
}

TEST(SpawnGroupMembership, DeletingTheGroupDeletesWaitingMembers)
{
    int deletions = 0;
    auto* group = new SpawnGroup(-1000);
    // The test keeps no pointer to these members; the group holds the ones still waiting.
    new CountedObject(group, &deletions);
    new CountedObject(group, &deletions);
    EXPECT_EQ(group->getPosition(), -1000);
    // Deleting the group runs both members' destructors, so the count reaches 2.
    delete group;
    EXPECT_EQ(deletions, 2);
}

TEST(SpawnGroupMembership, CloneJoinsTheSameGroup)
{
    int deletions = 0;
    auto* group = new SpawnGroup(0);
    auto* member = new CountedObject(group, &deletions);
    // clone makes a copy that joins the same group, raising its size to 2.
    SpaceObject* twin = member->clone();
    EXPECT_EQ(group->size(), 2);
    delete member;
    delete twin;
    // Only one deletion is counted: CountedObject does not override clone, so the twin never runs
    // the counting destructor.
    EXPECT_EQ(deletions, 1);
}
