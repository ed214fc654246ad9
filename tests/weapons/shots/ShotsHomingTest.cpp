/*
 * Exercises homing and carrier shots: the guided missile's turning, sprite choice and target
 * selection, the Orb's sprays and final rings, the Photon's death burst and the SideWinder's
 * paired missiles. The fixture holds spawn, other and target lists plus a RowGrid, and step clears
 * the grid before each update, so the grid reflects one update only. TearDown deletes whatever is
 * still listed. Tests that free spawned shots themselves therefore clear the list, and a test that
 * drops an object from targets deletes it by hand. Each heading gets a 1x1 picture, so sprite
 * checks compare bitmap pointers.
 */
#include "weapons/shots/GuidedMissle.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/RowGrid.h"
#include "tests/weapons/GunTestSupport.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/bodies/ShotBodiesGlow.h"
#include "weapons/shots/ShotsBurst.h"
#include "weapons/shots/SideWinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using namespace testobjects;

namespace {

class HomingShotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initAngleTables();
        for (int i = 0; i < GuidedMissle::DIRECTIONS; ++i) {
            // create_bitmap_ex takes depth 16 and size 1x1, giving each heading index its own
            // distinct pointer to compare against.
            pictures.push_back(create_bitmap_ex(16, 1, 1));
        }
        shapes.assign(GuidedMissle::DIRECTIONS, nullptr);
    }
    void TearDown() override
    {
        // Anything still listed is deleted here; a test that frees objects itself must also clear
        // the list, or they would be deleted twice.
        for (ObjectList* list : { &spawn, &other, &targets }) {
            for (SpaceObject* object : *list) {
                delete object;
            }
        }
        for (BITMAP* picture : pictures) {
            destroy_bitmap(picture);
        }
    }

    // An enemy a player's missile may hit.
    SpaceObject* addEnemy(int x, int y, int side = 1)
    {
        // Enemies default to side 1; side 2 is the missile's own side and is never chosen.
        auto* enemy = new SpaceObject(x, y, 0.0f, 0.0f, plainHull(10.0f), nullptr, 1, side);
        targets.push_back(enemy);
        return enemy;
    }

    GuidedMissle makeMissile(int x, int y, int angle = 90)
    {
        // Speed 1.4, heading 90 (up) by default, side 2; the hull later reads back life 1 and
        // strength 5.
        return GuidedMissle(x, y, 1.4f, 1.4f, plainHull(1.0f, 5.0f), 2, angle, shapes, pictures);
    }

    bool step(SpaceObject& shot)
    {
        // The grid is cleared first so it holds only what this update inserts.
        grid.clear();
        return shot.update(spawn, other, targets, &grid, nullptr);
    }

    PlayfieldSize playfield;
    std::vector<BITMAP*> pictures;
    std::vector<const CollisionShape*> shapes;
    ObjectList spawn;
    ObjectList other;
    ObjectList targets;
    RowGrid grid;
};

TEST_F(HomingShotTest, TurnsOneDegreeAlongTheShorterArc)
{
    const int cases[][3] = {
        // from, to, next
        { 90, 270, 91 }, // exactly opposite: toward the larger number
        { 270, 90, 269 }, { 10, 300, 9 }, { 300, 100, 301 }, { 359, 1, 0 },
        { 0, 359, 359 },  { 45, 50, 46 }, { 50, 45, 49 },
    };
    // Each call moves exactly one degree and wraps at 0/359 in both directions.
    for (const auto& c : cases) {
        EXPECT_EQ(GuidedMissle::turnToward(c[0], c[1]), c[2]) << c[0] << " -> " << c[1];
    }
}

TEST_F(HomingShotTest, HeadingPicksTheSpriteTurnedCounterClockwiseFromUp)
{
    // Every case fits floor(((angle - 90) mod 360) * 64 / 90). Up is 0 and each quarter turn
    // counter-clockwise adds 64, so 92 gives 128 / 90 → 1 and 359 gives 269 * 64 / 90 → 191.
    const int cases[][2] = { { 90, 0 },    { 180, 64 }, { 270, 128 }, { 0, 192 },
                             { 359, 191 }, { 91, 0 },   { 92, 1 } };
    for (const auto& c : cases) {
        EXPECT_EQ(GuidedMissle::directionIndex(c[0]), c[1]) << c[0];
    }
}

TEST_F(HomingShotTest, SteersTowardItsTargetAndWearsTheMatchingSprite)
{
    // The target lies due right (heading 0) of a missile heading up, so each update turns it one
    // degree clockwise: 89, 88, 87.
    addEnemy(300, 300);
    GuidedMissle missile = makeMissile(100, 300);
    for (int turn = 1; turn <= 3; ++turn) {
        step(missile);
        EXPECT_EQ(missile.getAngle(), 90 - turn);
        const HullObject* body = missile.getHull();
        ASSERT_NE(body, nullptr);
        // Each turn swaps in the picture for the new heading, while strength, life and plane carry
        // over.
        EXPECT_EQ(body->getPicture(),
                  pictures[static_cast<size_t>(GuidedMissle::directionIndex(90 - turn))]);
        EXPECT_FLOAT_EQ(body->getStrength(), 5.0f);
        EXPECT_FLOAT_EQ(body->getLife(), 1.0f);
        EXPECT_EQ(body->getPlane(), GuidedMissle::BODY_PLANE);
        // Velocity is recomputed at speed 1.4 along the new heading.
        EXPECT_NEAR(missile.getDX(), cosDeg(90 - turn) * 1.4f, 1e-5);
        EXPECT_NEAR(missile.getDY(), negSinDeg(90 - turn) * 1.4f, 1e-5);
    }
    EXPECT_EQ(missile.getTarget(), targets[0]);
}

TEST_F(HomingShotTest, KeepsItsBodyWhileHeadingStraightAtTheTarget)
{
    // With the target straight above, the heading already matches, so there is no turn and no new
    // body.
    addEnemy(100, 100);
    GuidedMissle missile = makeMissile(100, 300);
    const HullObject* body = missile.getHull();
    step(missile);
    EXPECT_EQ(missile.getAngle(), 90);
    EXPECT_EQ(missile.getHull(), body);
    EXPECT_EQ(missile.getY(), 298);
}

TEST_F(HomingShotTest, ChoosesOnlyNearTargetsWhenThereAreAny)
{
    // Far enemies at x 900 and 950 and an own-side enemy at x 100 all compete with the one at x
    // 400.
    addEnemy(900, 300);
    SpaceObject* near = addEnemy(400, 300);
    addEnemy(100, 290, 2); // the missile's own side: never chosen
    addEnemy(950, 100);
    // Twenty fresh missiles must all agree, so the choice does not vary from try to try.
    for (int i = 0; i < 20; ++i) {
        GuidedMissle missile = makeMissile(0, 300);
        step(missile);
        EXPECT_EQ(missile.getTarget(), near);
    }
}

TEST_F(HomingShotTest, FliesStraightWithoutACandidate)
{
    addEnemy(300, 480); // below the row where targets are chosen
    GuidedMissle missile = makeMissile(100, 300);
    const HullObject* body = missile.getHull();
    step(missile);
    EXPECT_EQ(missile.getTarget(), nullptr);
    EXPECT_EQ(missile.getAngle(), 90);
    EXPECT_EQ(missile.getHull(), body);

    // At y 479 the enemy is accepted, so candidates must lie above y 480.
    targets[0]->setPosition(300, 479);
    step(missile);
    EXPECT_EQ(missile.getTarget(), targets[0]);
}

TEST_F(HomingShotTest, DropsATargetThatSinksOrLeavesTheList)
{
    SpaceObject* enemy = addEnemy(300, 400);
    GuidedMissle missile = makeMissile(100, 300);
    step(missile);
    ASSERT_EQ(missile.getTarget(), enemy);

    // A locked target is kept down to y 500 and dropped at 501, lower than the 480 limit for
    // picking one.
    enemy->setPosition(300, 500);
    step(missile);
    EXPECT_EQ(missile.getTarget(), enemy);
    enemy->setPosition(300, 501);
    step(missile);
    EXPECT_EQ(missile.getTarget(), nullptr);

    // Once back in range, the same enemy is picked again.
    enemy->setPosition(300, 400);
    step(missile);
    ASSERT_EQ(missile.getTarget(), enemy);
    // Gone from the list (the world deleted it): looked up by pointer only, then forgotten.
    targets.clear();
    SpaceObject* replacement = addEnemy(200, 200);
    step(missile);
    EXPECT_EQ(missile.getTarget(), replacement);
    // enemy is no longer in targets, so TearDown will not delete it.
    delete enemy;
}

// An enemy that stops being one the missile could hit while it stays listed, as a power-up
// made at a freed enemy's address does.
class TurncoatEnemy : public SpaceObject {
public:
    TurncoatEnemy(int x, int y) : SpaceObject(x, y, 0.0f, 0.0f, plainHull(10.0f), nullptr, 1, 1) {}
    bool canCollideWith(SpaceObject* other) override
    {
        // Clearing hittable makes this enemy refuse collisions while it stays listed.
        return hittable && SpaceObject::canCollideWith(other);
    }
    bool hittable = true;
};

TEST_F(HomingShotTest, DropsAListedTargetItCouldNotHit)
{
    auto* turncoat = new TurncoatEnemy(300, 400);
    targets.push_back(turncoat);
    GuidedMissle missile = makeMissile(100, 300);
    step(missile);
    ASSERT_EQ(missile.getTarget(), turncoat);
    step(missile);
    // A kept target is checked again on each update, not only when it is first picked.
    EXPECT_EQ(missile.getTarget(), turncoat);

    turncoat->hittable = false;
    SpaceObject* enemy = addEnemy(200, 200);
    step(missile);
    // Once the listed target can no longer be hit, the missile switches to the new enemy.
    EXPECT_EQ(missile.getTarget(), enemy);
}

// One Orb run: the ring count passed to the Orb and the expected speed of each final ring.
struct OrbCase {
    int rings;
    std::vector<float> speeds;
};

TEST_F(HomingShotTest, OrbSpraysEveryThirtyUpdatesAndBurstsIntoRings)
{
    const std::vector<BITMAP*> spinners(360, nullptr);
    const std::vector<const CollisionShape*> spinnerShapes(360, nullptr);
    // rings 0 still gives one ring at 1.7; rings 2 gives three rings, 0.5 apart.
    const OrbCase cases[] = { { 0, { 1.7f } }, { 2, { 1.7f, 2.2f, 2.7f } } };
    for (const OrbCase& c : cases) {
        Orb orb(400, 300, 0.0f, -0.1f, plainHull(1.0f, 2.0f, nullptr, true), 2, spinnerShapes,
                spinners, 14.0f, c.rings);
        // The first update sprays three shots 120 degrees apart (1, 121, -119), each at speed 1.7
        // with the orb's damage of 14.
        step(orb);
        ASSERT_EQ(spawn.size(), 3u);
        const int directions[] = { 1, 121, -119 };
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(spawn[static_cast<size_t>(i)]->getDX(), cosDeg(directions[i]) * 1.7f, 1e-5);
            EXPECT_FLOAT_EQ(spawn[static_cast<size_t>(i)]->getDamage(), 14.0f);
        }
        // Updates 2 to FUSE; the orb must still be alive when FUSE is reached.
        for (int update = 2; update <= Orb::FUSE; ++update) {
            step(orb);
        }
        EXPECT_EQ(spawn.size(), 27u); // updates 1, 31, ..., 241
        EXPECT_GT(orb.getLife(), 0.0f);

        // The update after FUSE bursts: life drops to 0 and each ring adds 60 shots after the 27
        // sprayed ones.
        step(orb);
        EXPECT_FLOAT_EQ(orb.getLife(), 0.0f);
        ASSERT_EQ(spawn.size(), 27u + 60u * c.speeds.size());
        for (std::size_t ring = 0; ring < c.speeds.size(); ++ring) {
            for (std::size_t k = 0; k < 60; ++k) {
                const SpaceObject* shot = spawn[27 + ring * 60 + k];
                // Shots in a ring differ only in direction, so hypot checks the ring's speed
                // without fixing each angle.
                EXPECT_NEAR(std::hypot(shot->getDX(), shot->getDY()), c.speeds[ring], 1e-4);
                EXPECT_FLOAT_EQ(shot->getLife(), 6.0f);
                EXPECT_EQ(shot->getSide(), 2);
            }
        }
        // Freed here and the list cleared, so TearDown does not delete them again.
        for (SpaceObject* object : spawn) {
            delete object;
        }
        spawn.clear();
    }
}

TEST_F(HomingShotTest, PhotonBurstsIntoNinetySparksSizedByItsPower)
{
    const float sizes[] = { 5.0f, 85.0f };
    // Frames 20 and 180 for sizes 5 and 85 both fit 2 * size + 10.
    const int frames[] = { 20, 180 };
    for (int s = 0; s < 2; ++s) {
        Photon photon(200, 100, 0.0f, -1.4f, plainHull(1.0f, 2.0f), 2, nullptr, sizes[s]);
        // The whole burst goes to spawn, and other stays empty.
        photon.releaseOnDeath(spawn, other, targets);
        EXPECT_TRUE(other.empty());
        ASSERT_EQ(spawn.size(), 90u);
        for (int i = 0; i < 90; ++i) {
            const SpaceObject* spark = spawn[static_cast<size_t>(i)];
            const auto* body = dynamic_cast<const Ring_WHull*>(spark->getHull());
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->getFrames(), frames[s]);
            // Size 5 gives 5 / 4.5 + 2.8 ≈ 3.91; size 85 gives ≈ 21.69.
            EXPECT_FLOAT_EQ(body->getStrength(), sizes[s] / 4.5f + 2.8f);
            // Ninety sparks at 4-degree steps cover the circle at speed 1.
            EXPECT_NEAR(spark->getDX(), cosDeg(4 * i), 1e-5);
            EXPECT_NEAR(spark->getDY(), negSinDeg(4 * i), 1e-5);
            EXPECT_EQ(spark->getX(), 200);
        }
        for (SpaceObject* object : spawn) {
            delete object;
        }
        spawn.clear();
    }
}

TEST_F(HomingShotTest, SideWinderWeavesItsMissilesAndLetsThemGoWhenOneIsHit)
{
    SideWinder winder(300, 300, 0.0f, 0.0f, 2, nullptr, nullptr, 40.0f);
    EXPECT_FLOAT_EQ(winder.getLife(), 1.0f);
    EXPECT_EQ(winder.getPlane(), SideWinder::BODY_PLANE);
    // 45 updates bring the phase to 90, with the missiles about 30 pixels either side of x 300.
    for (int i = 0; i < 45; ++i) {
        step(winder);
    }
    ASSERT_EQ(winder.getPhase(), 90);
    EXPECT_NEAR(winder.getChildA()->getX(), 270, 1);
    EXPECT_NEAR(winder.getChildB()->getX(), 330, 1);
    EXPECT_FLOAT_EQ(winder.getChildA()->getHull()->getStrength(), 40.0f);

    // Only the missiles stand in the grid; the world's collision pass meets one of them.
    const ObjectList& row = grid.row(RowGrid::rowOf(300));
    // The carrier itself never enters the grid row.
    EXPECT_EQ(std::count(row.begin(), row.end(), &winder), 0);
    auto hitA = std::find(row.begin(), row.end(), winder.getChildA());
    ASSERT_NE(hitA, row.end());
    ASSERT_NE(std::find(row.begin(), row.end(), winder.getChildB()), row.end());
    SpaceObject* missileA = *hitA;
    SpaceObject* enemy = addEnemy(270, 300);
    // The hit lands through the missile alone; the carrier only notices on its own next update.
    missileA->onCollide(enemy);
    missileA->takeDamage(1.0f);
    EXPECT_FALSE(winder.isBroken());

    // The position is recorded to show that the spent missile stops moving.
    const int spentX = missileA->getX();
    const int spentY = missileA->getY();
    step(winder);
    EXPECT_TRUE(winder.isBroken());
    EXPECT_FLOAT_EQ(winder.getLife(), -1.0f);
    // The spent missile neither flies on nor stands in the grid; its partner does both.
    EXPECT_EQ(missileA->getX(), spentX);
    EXPECT_EQ(missileA->getY(), spentY);
    const SpaceObject* missileB = winder.getChildB();
    int spentEntries = 0;
    int liveEntries = 0;
    // Every row is scanned, so a stray entry under any row would be counted.
    for (int r = 0; r < RowGrid::ROW_COUNT; ++r) {
        const ObjectList& entries = grid.row(r);
        spentEntries += static_cast<int>(std::count(entries.begin(), entries.end(), missileA));
        liveEntries += static_cast<int>(std::count(entries.begin(), entries.end(), missileB));
    }
    EXPECT_EQ(spentEntries, 0);
    EXPECT_GT(liveEntries, 0);

    // Only the live missile is let go; the spent one goes with the carrier.
    winder.removeFromGrid(&grid);
    // Only the live missile goes to spawn, at full life; both child pointers are nulled and the
    // plane returns to 0.
    winder.releaseOnDeath(spawn, other, targets);
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0], missileB);
    EXPECT_FLOAT_EQ(spawn[0]->getLife(), 1.0f);
    EXPECT_EQ(winder.getChildA(), nullptr);
    EXPECT_EQ(winder.getChildB(), nullptr);
    EXPECT_EQ(winder.getPlane(), 0);
}

// A missile hit in the tick's last sub-step is spent before its carrier's next update lets it
// go: the frame drawn in between shows only its partner.
TEST_F(HomingShotTest, ASpentSideWinderMissileIsNotDrawn)
{
    // One 5x5 frame, so each missile paints visible pixels at its position.
    gunsupport::FakeFrames frames(1, 5, 5);
    SideWinder winder(300, 300, 0.0f, 0.0f, 2, nullptr, frames.data(), 40.0f);
    for (int i = 0; i < 45; ++i) {
        step(winder);
    }
    BITMAP* canvas = create_bitmap(600, 600);
    // Clears the canvas, draws only the carrier's body plane, then tests the pixel at the
    // missile's position.
    const auto litAt = [&](const SpaceObject* missile) {
        clear_bitmap(canvas);
        winder.draw(canvas, nullptr, SideWinder::BODY_PLANE, 0);
        return getpixel(canvas, missile->getX(), missile->getY()) != 0;
    };
    EXPECT_TRUE(litAt(winder.getChildA()));
    EXPECT_TRUE(litAt(winder.getChildB()));
    // The world's collision pass meets the missile through the grid.
    const ObjectList& row = grid.row(RowGrid::rowOf(winder.getChildA()->getY()));
    const auto hit = std::find(row.begin(), row.end(), winder.getChildA());
    ASSERT_NE(hit, row.end());
    (*hit)->takeDamage(1.0f);
    ASSERT_LE(winder.getChildA()->getLife(), 0.0f);
    // Drawn before the carrier's next update, the spent missile is already left out.
    EXPECT_FALSE(litAt(winder.getChildA()));
    EXPECT_TRUE(litAt(winder.getChildB()));
    destroy_bitmap(canvas);
}

} // namespace
