/*
 * Checks HullObject, the damageable tree of parts that a SpaceObject carries. It covers plane
 * clamping, the damage flash that draw fades, the floor on life, row-grid entry, the flattened gun
 * list with summed mount offsets, per-part damage and hit marking, explosion hand-over and
 * copying. Parts are built directly or through the testobjects helpers, then hung on a parent with
 * addChild at an offset. Collision goes through SpaceObject and WeaponNode, while grid and
 * explosion results are read back from a RowGrid and an ExplosionRing. explosionSlot is reset to 0
 * before each ring test so the first hand-over lands in slot 0.
 */
#include "core/HullObject.h"

#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/RowGrid.h"
#include "core/SpaceObject.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponNode.h"
#include "weapons/bodies/ShotBodiesBolt.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace testobjects;

namespace {

// Lists, in ascending order, each row whose entries include the object. An object entered twice
// into one row shows up twice, so comparing against an exact vector also catches duplicate
// entries.
std::vector<int> rowsOf(const RowGrid& grid, const SpaceObject* object)
{
    std::vector<int> rows;
    for (int row = 0; row < RowGrid::ROW_COUNT; ++row) {
        for (const SpaceObject* entry : grid.row(row)) {
            if (entry == object) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

} // namespace

TEST(HullObject, PlaneIsClampedIntoZeroToNineteen)
{
    struct Case {
        int given;
        int stored;
    };
    for (const Case& c : { Case{ 25, 19 }, Case{ 20, 19 }, Case{ 19, 19 }, Case{ 5, 5 },
                           Case{ 0, 0 }, Case{ -3, 0 } }) {
        // The plane is the fourth constructor argument. Picture, shape and explosion are null
        // since only the stored plane is read.
        HullObject hull(nullptr, 1.0f, 1.0f, c.given, false, nullptr, nullptr);
        EXPECT_EQ(hull.getPlane(), c.stored) << "plane " << c.given;
    }
}

TEST(HullObject, DamageFlashFadesBySixPerFrame)
{
    BitmapPtr picture = makeCanvas(8, 8, makecol(200, 0, 0));
    BitmapPtr canvas = makeCanvas(20, 20);
    set_trans_blender(0, 0, 0, 100);
    HullObject hull(picture.get(), 100.0f, 1.0f, 0, false, nullptr, nullptr);
    // With a max life of 100, 30 damage sets the flash to 72. Each draw takes 6 off, so 72 / 6 =
    // 12 lit draws.
    hull.takeDamage(30.0f);
    EXPECT_EQ(hull.getFlash(), 72);
    int litFrames = 0;
    // The cap of 100 ends the loop if draw never brings the flash to zero.
    while (hull.getFlash() > 0 && litFrames < 100) {
        hull.draw(canvas.get(), 10, 10);
        ++litFrames;
    }
    EXPECT_EQ(litFrames, 12);
    // One more draw at zero leaves the flash at zero rather than taking it below.
    hull.draw(canvas.get(), 10, 10);
    EXPECT_EQ(hull.getFlash(), 0);
    // After the fade, a new hit starts a fresh flash, here 120.
    hull.takeDamage(20.0f);
    EXPECT_EQ(hull.getFlash(), 120);
}

TEST(HullObject, LifeNeverFallsBelowZeroAndZeroMaxLifeHasNoFlash)
{
    HullObject hull(nullptr, 10.0f, 1.0f, 0, false, nullptr, nullptr);
    // 25 damage on 10 life stops life at 0 and gives the full flash of 240.
    hull.takeDamage(25.0f);
    EXPECT_EQ(hull.getLife(), 0.0f);
    EXPECT_EQ(hull.getFlash(), 240);
    HullObject lifeless(nullptr, 0.0f, 1.0f, 0, false, nullptr, nullptr);
    // A hull with zero max life takes damage without flashing.
    lifeless.takeDamage(1.0f);
    EXPECT_EQ(lifeless.getFlash(), 0);
}

TEST(HullObject, EndlessOrFarRaisedLifeShowsNoFlash)
{
    HullObject endless(nullptr, std::numeric_limits<float>::infinity(), 1.0f, 0, false, nullptr,
                       nullptr);
    endless.takeDamage(30.0f);
    EXPECT_EQ(endless.getFlash(), 0);
    // Life raised by setLife far past the tiny max life gives no flash on a later hit either.
    HullObject raised(nullptr, 1.0e-30f, 1.0f, 0, false, nullptr, nullptr);
    raised.setLife(50.0f);
    raised.takeDamage(1.0f);
    EXPECT_EQ(raised.getFlash(), 0);
}

TEST(HullObject, GridEntryCoversEveryRowOfThePart)
{
    struct Case {
        int top;
        int bottom;
        std::vector<int> rows;
    };
    // At y = 0 (row 4): rows begin at multiples of 25 from y = -100.
    const Case cases[] = {
        { 0, 59, { 4, 5, 6 } },
        // The bottom pixels lie in the next row, which a walk in row-height steps from the
        // top edge would never reach.
        { 20, 30, { 4, 5 } },
        { 24, 25, { 4, 5 } },
        { 10, 74, { 4, 5, 6 } },
        { 10, 75, { 4, 5, 6, 7 } },
        { 0, 0, { 4 } },
        { 0, 25, { 4, 5 } },
        { -5, 0, { 3, 4 } },
        // Only the rows of the grid: above row 0 and below row 39 nothing.
        { -200, -90, { 0 } },
        { 890, 1200, { 39 } },
        { -400, -200, {} },
        { 900, 1000, {} },
    };
    for (const Case& c : cases) {
        CollisionShape shape;
        shape.addBox(new CollisionBox(0, c.top, 4, c.bottom));
        shape.computeBounds();
        // The hull sits at offset 0, 0 and enters the grid on behalf of owner, so rows are looked
        // up by the owner pointer. A pixel row is (y + 100) / 25: bottom 74 gives 174 / 25 = 6,
        // while bottom 75 starts row 7.
        HullObject hull(nullptr, 1.0f, 1.0f, 0, false, &shape, nullptr);
        SpaceObject owner(0, 0, 0, 0, nullptr, nullptr, 1, 1);
        RowGrid grid;
        hull.addToGrid(&owner, &grid, 0, 0);
        EXPECT_EQ(rowsOf(grid, &owner), c.rows) << c.top << ".." << c.bottom;
    }
}

TEST(HullObject, TranslucentHullEntersNoGridWithItsChildren)
{
    // The last argument of plainHull makes this hull translucent; its child hangs 40 pixels below
    // it.
    HullObject* ghost = plainHull(5.0f, 1.0f, nullptr, true);
    ghost->addChild(plainHull(5.0f), 0, 40);
    SpaceObject owner(0, 0, 0, 0, ghost, nullptr, 1, 1);
    RowGrid grid;
    ObjectList spawn;
    // update enters the hull tree into the grid, and a translucent root keeps its children out as
    // well, so no row holds the owner.
    owner.update(spawn, spawn, spawn, &grid, nullptr);
    EXPECT_TRUE(rowsOf(grid, &owner).empty());

    SpaceObject solid(0, 0, 0, 0, plainHull(5.0f), nullptr, 1, 1);
    solid.getHull()->addChild(plainHull(5.0f), 0, 40);
    solid.update(spawn, spawn, spawn, &grid, nullptr);
    // The body at y 0 falls in row 4 and the child at y 40 in row 5, both entered under the solid
    // owner.
    EXPECT_EQ(rowsOf(grid, &solid), (std::vector<int>{ 4, 5 }));
}

TEST(HullObject, GetGunsCarriesMountOffsets)
{
    auto* own = new CountingGun();
    auto* turretGun = new CountingGun();
    auto* nestedGun = new CountingGun();
    HullObject body(nullptr, 1.0f, 1.0f, 0, false, nullptr, nullptr);
    HullObject* turret = plainHull(1.0f);
    HullObject* nested = plainHull(1.0f);
    nested->addGun(nestedGun);
    turret->addGun(turretGun);
    turret->addChild(nested, 3, 4);
    body.addGun(own);
    body.addChild(turret, 10, -5);
    // This offset does not last: getGuns recomputes every offset and leaves the body's own gun at
    // 0.
    own->setOffset(7, 7);

    // getGuns lists a parent's guns before those of its parts and sums mount offsets down the
    // tree, so the nested gun gets 10 + 3 = 13 and -5 + 4 = -1.
    GunList& guns = body.getGuns();
    ASSERT_EQ(guns.size(), 3u);
    EXPECT_EQ(guns[0], own);
    EXPECT_EQ(guns[1], turretGun);
    EXPECT_EQ(guns[2], nestedGun);
    EXPECT_EQ(own->getOffsetX(), 0);
    EXPECT_EQ(turretGun->getOffsetX(), 10);
    EXPECT_EQ(turretGun->getOffsetY(), -5);
    EXPECT_EQ(nestedGun->getOffsetX(), 13);
    EXPECT_EQ(nestedGun->getOffsetY(), -1);
    // getX adds the offset to the given x: 100 + 10 = 110.
    EXPECT_EQ(turretGun->getX(100), 110);
    // A second call sets the offsets afresh instead of adding onto the old ones, so -5 stays -5.
    body.getGuns();
    EXPECT_EQ(turretGun->getOffsetY(), -5);

    // removeGun finds a gun anywhere in the tree, not only among the body's own guns.
    body.removeGun(nestedGun);
    EXPECT_EQ(body.getGuns().size(), 2u);
    body.removeGun(nestedGun == nullptr ? nullptr : own);
    EXPECT_EQ(body.getGuns().size(), 1u);
}

// A shot touching only the left turret takes life from that turret alone; the dead turret
// explodes where it stands and leaves while the body flies on with its own guns.
TEST(HullObject, TurretLosesLifeOnItsOwn)
{
    auto bodyShape = boxShape(10, 10, 5, 5);
    auto turretShape = boxShape(6, 6, 3, 3);
    auto* bodyGun = new CountingGun();
    auto* leftGun = new CountingGun();
    HullObject* body = new HullObject(nullptr, 50.0f, 5.0f, 0, false, bodyShape.get(),
                                      new ExplosionClass(0, 0, 0, 0, 5));
    HullObject* left = new HullObject(nullptr, 8.0f, 5.0f, 0, false, turretShape.get(),
                                      new ExplosionClass(0, 0, 0, 0, 5));
    HullObject* right = new HullObject(nullptr, 8.0f, 5.0f, 0, false, turretShape.get(), nullptr);
    left->addGun(leftGun);
    body->addChild(left, -20, 0);
    body->addChild(right, 20, 0);
    body->addGun(bodyGun);
    SpaceObject enemy(200, 200, 0, 0, body, nullptr, 1, 1);
    // The shot at x 180 lies 20 left of the enemy, where the left turret hangs, and Machine_WHull
    // deals 5 per hit.
    WeaponNode shot(180, 200, 0, 0, new Machine_WHull(5.0f), 2);
    ExplosionRing ring(200);
    explosionSlot = 0;

    ASSERT_TRUE(shot.collidesWith(&enemy));
    EXPECT_TRUE(left->isHit());
    EXPECT_FALSE(right->isHit());
    EXPECT_FALSE(body->isHit());
    // Damage goes only to the parts the collision marked, and their marks are cleared: 8 - 5 = 3
    // for the left turret.
    enemy.takeDamage(shot.getDamage());
    EXPECT_EQ(left->getLife(), 3.0f);
    EXPECT_EQ(right->getLife(), 8.0f);
    EXPECT_EQ(body->getLife(), 50.0f);
    EXPECT_FALSE(left->isHit());
    // checkDestroyed stays false while the body lives and adds nothing to the ring.
    EXPECT_FALSE(enemy.checkDestroyed(nullptr, &ring, nullptr));
    EXPECT_EQ(ring.countOccupied(), 0);

    ASSERT_TRUE(shot.collidesWith(&enemy));
    // The second hit takes the left turret from 3 to below zero. checkDestroyed then removes it
    // with its gun and puts its explosion in the ring at the turret's x of 180.
    enemy.takeDamage(shot.getDamage());
    EXPECT_FALSE(enemy.checkDestroyed(nullptr, &ring, nullptr));
    EXPECT_EQ(ring.countOccupied(), 1);
    EXPECT_EQ(ring.getSlot(0)->getX(), 180);
    ASSERT_EQ(body->getChildren().size(), 1u);
    EXPECT_EQ(body->getChildren()[0].hull, right);
    EXPECT_EQ(body->getGuns().size(), 1u);
    EXPECT_EQ(body->getGuns()[0], bodyGun);
    // The enemy's life is the body's life, which turret hits leave untouched.
    EXPECT_EQ(enemy.getLife(), 50.0f);
}

TEST(HullObject, ExplosionIsHandedOverOnce)
{
    ExplosionRing ring(200);
    explosionSlot = 0;
    SpaceObject dying(
        30, 60, 3.0f, -6.0f,
        new HullObject(nullptr, 1.0f, 1.0f, 0, false, nullptr, new ExplosionClass(0, 0, 0, 0, 9)),
        nullptr, 1, 1);
    // 5 damage on 1 life kills the hull.
    dying.getHull()->takeDamage(5.0f);
    EXPECT_TRUE(dying.checkDestroyed(nullptr, &ring, nullptr));
    // Both calls report destroyed, but the ring gains only one explosion, because the hull's
    // explosion pointer is null after the first hand-over.
    EXPECT_TRUE(dying.checkDestroyed(nullptr, &ring, nullptr));
    EXPECT_EQ(ring.countOccupied(), 1);
    const ExplosionClass* handed = ring.getSlot(0);
    EXPECT_EQ(handed->getX(), 30);
    EXPECT_EQ(handed->getY(), 60);
    // The explosion starts at the ship's position with two thirds of its speed: 3 becomes 2 and -6
    // becomes -4.
    EXPECT_FLOAT_EQ(handed->getDx(), 2.0f);
    EXPECT_FLOAT_EQ(handed->getDy(), -4.0f);
    EXPECT_EQ(dying.getHull()->getExplosion(), nullptr);
}

TEST(HullObject, PointTestMarksTheTouchedPart)
{
    auto shape = boxShape(10, 10, 5, 5);
    HullObject body(nullptr, 1.0f, 1.0f, 0, false, nullptr, nullptr);
    HullObject* turret = new HullObject(nullptr, 1.0f, 1.0f, 0, false, shape.get(), nullptr);
    body.addChild(turret, 30, 0);
    EXPECT_TRUE(body.containsPoint(0, 0, 0, 0)); // no shape: its exact centre only
    EXPECT_TRUE(body.isHit());
    EXPECT_FALSE(turret->isHit());
    EXPECT_FALSE(body.containsPoint(0, 0, 1, 0));
    // The point (33, 2) falls in the turret's box around its mount at 30, 0 and marks only the
    // turret; x 36 lies outside that box.
    EXPECT_TRUE(body.containsPoint(0, 0, 33, 2));
    EXPECT_TRUE(turret->isHit());
    EXPECT_FALSE(body.containsPoint(0, 0, 36, 0));
}

TEST(HullObject, CopyKeepsCurrentLifeAsFullLifeWithFreshGunsAndParts)
{
    HullObject source(nullptr, 100.0f, 4.0f, 7, true, nullptr, new ExplosionClass(0, 0, 0, 0, 6));
    source.addGun(new CountingGun());
    source.addChild(plainHull(3.0f), 5, 6);
    // With half the life gone, the copy's full life is the 50 that remain, not the 100 the source
    // began with.
    source.takeDamage(50.0f);
    source.onCollide();
    // copy clears the flash and collision state and gives the copy its own explosion, guns and
    // parts, keeping each part's mount offset.
    std::unique_ptr<HullObject> copy(source.copy());
    EXPECT_EQ(copy->getLife(), 50.0f);
    EXPECT_EQ(copy->getMaxLife(), 50.0f);
    EXPECT_EQ(copy->getStrength(), 4.0f);
    EXPECT_EQ(copy->getPlane(), 7);
    EXPECT_TRUE(copy->isTranslucent());
    EXPECT_EQ(copy->getFlash(), 0);
    EXPECT_FALSE(copy->hasCollided());
    ASSERT_NE(copy->getExplosion(), nullptr);
    EXPECT_NE(copy->getExplosion(), source.getExplosion());
    ASSERT_EQ(copy->getOwnGuns().size(), 1u);
    EXPECT_NE(copy->getOwnGuns()[0], source.getOwnGuns()[0]);
    ASSERT_EQ(copy->getChildren().size(), 1u);
    EXPECT_EQ(copy->getChildren()[0].x, 5);
    EXPECT_EQ(copy->getChildren()[0].y, 6);
}
