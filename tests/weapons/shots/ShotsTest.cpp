/*
 * Tests single shots outside the world. Each test builds a shot with a hull and either calls its
 * methods directly or drives it through step, which hands the shot the fixture's spawn, other and
 * target lists and a freshly cleared row grid. Anything a shot spawns into spawn is deleted in
 * TearDown. The cases cover removal at the playfield bounds, which shots die or ignore hits, how
 * often the body animates, the movement patterns, and shots that break into fragments or copies.
 */
#include "weapons/WeaponNode.h"

#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/RowGrid.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/bodies/ShotBodiesBolt.h"
#include "weapons/shots/ShotsDecay.h"
#include "weapons/shots/ShotsFragment.h"
#include "weapons/shots/ShotsPath.h"
#include "weapons/shots/ShotsSturdy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace testobjects;

namespace {

// Counts the updates that reach it.
class CountingHull : public HullObject {
public:
    // The update override only counts calls, so a test can see which of a shot's steps reach its
    // body.
    explicit CountingHull(float life) : HullObject(nullptr, life, 1.0f, 9, false, nullptr, nullptr)
    {}
    void update(float, float, float, float) override { ++updates; }
    int updates = 0;
};

class ShotTest : public ::testing::Test {
protected:
    // Both the explosion slot counter and the angle tables are global, so resetting them here
    // makes every test start alike, whatever order the tests run in.
    void SetUp() override
    {
        explosionSlot = 0;
        initAngleTables();
    }
    void TearDown() override
    {
        // spawn collects what shots release during step, such as Split's copies, and this fixture
        // owns them. Shatter's fragments go to a local list instead and are deleted in their own
        // test.
        for (SpaceObject* object : spawn) {
            delete object;
        }
    }

    // The grid is cleared first, so a later row check sees only what this one update entered. The
    // result is what the tests read as the shot leaving, or being removed.
    bool step(SpaceObject& shot)
    {
        grid.clear();
        return shot.update(spawn, other, targets, &grid, nullptr);
    }

    PlayfieldSize playfield;
    ObjectList spawn;
    ObjectList other;
    ObjectList targets;
    RowGrid grid;
};

} // namespace

TEST_F(ShotTest, ShotLeavesAtItsBounds)
{
    struct Case {
        int x;
        int y;
        bool leaves;
    };
    // The kept area runs from x -20 to 980 and from y -10 to 500. Each edge is paired with a case
    // one pixel beyond it, e.g. (100, -10) stays but (100, -11) leaves.
    const Case cases[] = { { 100, -10, false }, { 100, -11, true },  { 980, 100, false },
                           { 981, 100, true },  { -20, 100, false }, { -21, 100, true },
                           { 100, 500, false }, { 100, 501, true } };
    for (const Case& c : cases) {
        WeaponNode shot(c.x, c.y, 0.0f, 0.0f, new Machine_WHull(1.0f), 2);
        EXPECT_EQ(step(shot), c.leaves) << "at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(ShotTest, AnyHitDestroysAPlainShotWithSoundAndExplosion)
{
    ExplosionRing ring(200);
    // The life of 1000 shows that a plain shot's death does not depend on its hull's life: a 0.1
    // hit already sets it to 0.
    WeaponNode shot(50, 60, 4.0f, -2.0f, plainHull(1000.0f), 2);
    // Before any damage, checkDestroyed reports nothing and adds no explosion.
    EXPECT_FALSE(shot.checkDestroyed(nullptr, &ring, nullptr));
    EXPECT_EQ(ring.countOccupied(), 0);
    EXPECT_TRUE(shot.takeDamage(0.1f));
    EXPECT_EQ(shot.getLife(), 0.0f);
    EXPECT_TRUE(shot.checkDestroyed(nullptr, &ring, nullptr));
    ASSERT_EQ(ring.countOccupied(), 1);
    const ExplosionClass* spark = ring.getSlot(0);
    EXPECT_EQ(spark->getX(), 50);
    // The spark carries half the shot's velocity: (4, -2) becomes (2, -1).
    EXPECT_FLOAT_EQ(spark->getDx(), 2.0f);
    EXPECT_FLOAT_EQ(spark->getDy(), -1.0f);
    EXPECT_GE(spark->getLife(), 3);
    EXPECT_LE(spark->getLife(), 8);
}

TEST_F(ShotTest, BodylessShotNeitherCollidesNorEntersTheGrid)
{
    // A null hull still takes damage and dies, but update neither reports leaving nor enters the
    // grid row for y 101, where one step at dy 1 puts it.
    WeaponNode shot(100, 100, 0.0f, 1.0f, nullptr, 2);
    EXPECT_TRUE(shot.takeDamage(1.0f));
    EXPECT_FALSE(step(shot));
    EXPECT_EQ(grid.row(RowGrid::rowOf(101)).size(), 0u);
    EXPECT_EQ(shot.getLife(), 0.0f);
}

TEST_F(ShotTest, BodyAnimatesOnEveryNinthUpdate)
{
    auto* body = new CountingHull(1.0f);
    WeaponNode shot(100, 100, 0.0f, 0.0f, body, 2);
    std::vector<int> animated;
    // 27 steps record which ones reached the body; only steps 9, 18 and 27 should.
    for (int update = 1; update <= 27; ++update) {
        const int before = body->updates;
        step(shot);
        if (body->updates != before) {
            animated.push_back(update);
        }
    }
    EXPECT_EQ(animated, (std::vector<int>{ 9, 18, 27 }));
    EXPECT_EQ(grid.row(RowGrid::rowOf(100)).size(), 1u);
}

TEST_F(ShotTest, BeamLastsByItsDecayAndIgnoresHits)
{
    // The fifth argument 1 makes one update enough to bring the beam's life from 1 to 0, while
    // update still returns false. The 100-point hit beforehand changes nothing.
    Beam beam(100, 100, 0.0f, 0.0f, 1, new Saber_WHull(5.0f, 10, 480), 2);
    EXPECT_FALSE(beam.takeDamage(100.0f));
    EXPECT_EQ(beam.getLife(), 1.0f);
    EXPECT_FALSE(step(beam));
    EXPECT_EQ(beam.getLife(), 0.0f);
}

// A standing blade centred above the playfield reaches down into it: it must stay until its
// decay ends it, while a moving beam still leaves at the bounds.
TEST_F(ShotTest, StandingBeamIsNotRemovedByWhereItsCentreStands)
{
    struct Case {
        int y;
        float dy;
        bool leaves;
    };
    // Standing beams (dy 0) at y -200, -40 and 700 stay. The same positions moving outward leave.
    const Case cases[] = { { -200, 0.0f, false }, { -40, 0.0f, false }, { 700, 0.0f, false },
                           { -200, -1.0f, true }, { -40, -1.0f, true }, { 700, 1.0f, true } };
    for (const Case& c : cases) {
        Beam beam(300, c.y, 0.0f, c.dy, 1, new Beam_WHull(3.0f, 20, 480, 0), 2);
        EXPECT_EQ(step(beam), c.leaves) << "y " << c.y << " dy " << c.dy;
    }
    Beam blade(300, -40, 0.0f, 0.0f, 1, new Saber_WHull(5.0f, 10, 480), 2);
    EXPECT_FALSE(step(blade));
    EXPECT_LE(blade.getLife(), 0.0f); // the world's removal of the dead takes it now
    // Row 150 holds the blade even though its centre is at y -40, so its body reaches at least
    // that far down.
    EXPECT_FALSE(grid.row(RowGrid::rowOf(150)).empty());
}

TEST_F(ShotTest, LaserBoltSurvivesNineHitsAndDiesOnTheTenth)
{
    // With a Laser_WHull of 3, nine 50-point hits each leave it alive, and the tenth sets life to
    // 0.
    LaserBullet bolt(100, 100, 0.0f, -5.0f, new Laser_WHull(3.0f), 2);
    for (int hit = 1; hit <= 9; ++hit) {
        EXPECT_FALSE(bolt.takeDamage(50.0f));
        EXPECT_GT(bolt.getLife(), 0.0f) << "hit " << hit;
    }
    bolt.takeDamage(50.0f);
    EXPECT_EQ(bolt.getLife(), 0.0f);
}

TEST_F(ShotTest, SturdyShotsIgnoreHits)
{
    Pulse pulse(0, 0, 0, 0, plainHull(1.0f), 2);
    Massive_Weapon ball(0, 0, 0, 0, plainHull(1.0f), 2);
    Only_Damage_Weapon ring(0, 0, 0, 0, 1, plainHull(1.0f), 2);
    // Each of the three sturdy kinds answers a 99-point hit with false and keeps its life of 1.
    for (SpaceObject* shot : std::initializer_list<SpaceObject*>{ &pulse, &ball, &ring }) {
        EXPECT_FALSE(shot->takeDamage(99.0f));
        EXPECT_EQ(shot->getLife(), 1.0f);
    }
}

TEST_F(ShotTest, RocketThrottleCapsAtThreePointTwo)
{
    Rocket rocket(100, 100, 1.0f, 0.0f, plainHull(1.0f), 2);
    EXPECT_FLOAT_EQ(rocket.getThrottle(), 0.2f);
    // One move raises the throttle from 0.2 to 0.22. By 151 moves it has reached MAX_THROTTLE and
    // stays there.
    rocket.move();
    EXPECT_FLOAT_EQ(rocket.getThrottle(), 0.22f);
    for (int update = 2; update <= 151; ++update) {
        rocket.move();
    }
    EXPECT_FLOAT_EQ(rocket.getThrottle(), Rocket::MAX_THROTTLE);
    // Two moves at the capped throttle with dx 1 carry it from x 0 to x 6.
    rocket.setPosition(0, 100);
    rocket.move();
    rocket.move();
    EXPECT_EQ(rocket.getX(), 6);
}

TEST_F(ShotTest, AngleShotCirclesItsCentre)
{
    Angle shot(100, 100, 0.0f, 0.0f, plainHull(1.0f), 2, 0);
    // The shot circles (100, 100) at radius 25. The first move puts it 25 right at (125, 100), and
    // 44 more put it 25 above at (100, 75).
    shot.move();
    EXPECT_EQ(shot.getX(), 125);
    EXPECT_EQ(shot.getY(), 100);
    for (int i = 0; i < 44; ++i) {
        shot.move();
    }
    EXPECT_EQ(shot.getX(), 100); // angle 88 after 44 more steps
    EXPECT_EQ(shot.getY(), 75);
}

TEST_F(ShotTest, RotateShotSwingsAcrossItsPath)
{
    Rotate shot(100, 100, 0.0f, 0.0f, 0, 2, plainHull(1.0f), 2);
    std::vector<int> xs;
    for (int i = 0; i < 10; ++i) {
        shot.move();
        xs.push_back(shot.getX() - 100);
    }
    // The offsets rise to 3, come back through 0 and go on to -3, swinging across the path one
    // pixel per move.
    EXPECT_EQ(xs, (std::vector<int>{ 0, 1, 2, 3, 2, 1, 0, -1, -2, -3 }));
}

TEST_F(ShotTest, BounceReflectsOffTheScreenBoxAtTheCostOfLife)
{
    auto* body = new Machine_WHull(1.0f);
    body->setLife(2.0f);
    Bounce fragment(2, 200, -3.0f, 0.0f, body, 2);
    // At x 2 with dx -3 the move meets the left wall. dx flips to 3 and life drops from 2 to 1.
    fragment.move();
    EXPECT_EQ(fragment.getLife(), 1.0f);
    EXPECT_FLOAT_EQ(fragment.getDX(), 3.0f);
    EXPECT_FALSE(step(fragment));
    // The last life goes at the next wall: the fragment is moved off and removed.
    fragment.setPosition(639, 200);
    fragment.setVelocity(3.0f, 0.0f);
    EXPECT_TRUE(step(fragment));
    EXPECT_EQ(fragment.getLife(), 0.0f);
}

// In a corner the extra move after a hit or a wall contact meets a wall again whichever way
// the flips go; that rebound is free, so each contact costs exactly one life.
TEST_F(ShotTest, BounceInACornerPaysOneLifePerContact)
{
    // Builds a Bounce with equal dx and dy of d, its life set on the hull.
    const auto fragmentAt = [](int x, int y, float d, float life) {
        auto* body = new Machine_WHull(1.0f);
        body->setLife(life);
        return std::make_unique<Bounce>(x, y, d, d, body, 2);
    };
    // Repeated so that many outcomes of the random flips are tried against the same expectations.
    for (int trial = 0; trial < 30; ++trial) { // the flips are random
        SCOPED_TRACE(trial);
        // A hit on a fragment leaving the corner: every flip turns it into a wall.
        auto hit = fragmentAt(0, 0, 2.0f, 3.0f);
        const bool survives = hit->takeDamage(1.0f);
        EXPECT_TRUE(survives);
        EXPECT_EQ(hit->getLife(), 2.0f);
        auto lastHit = fragmentAt(0, 0, 2.0f, 1.0f);
        const bool lastSurvives = lastHit->takeDamage(1.0f);
        EXPECT_FALSE(lastSurvives);
        EXPECT_EQ(lastHit->getLife(), 0.0f);

        // Flying into the corner: both walls at once are one contact.
        auto wall = fragmentAt(1, 1, -2.0f, 3.0f);
        wall->move();
        EXPECT_EQ(wall->getLife(), 2.0f);
        EXPECT_FLOAT_EQ(wall->getDX(), 2.0f);
        EXPECT_FLOAT_EQ(wall->getDY(), 2.0f);
        auto lastWall = fragmentAt(1, 1, -2.0f, 1.0f);
        lastWall->move();
        EXPECT_EQ(lastWall->getLife(), 0.0f);
        // With no life left the fragment is parked at (-100, -100), off the playfield, instead of
        // rebounding.
        EXPECT_EQ(lastWall->getX(), -100);
        EXPECT_EQ(lastWall->getY(), -100);
    }
}

TEST_F(ShotTest, ShatterBreaksIntoThreeFragmentsPerStrength)
{
    ExplosionRing ring(200);
    ObjectList fragments;
    // The hull's second value of 2 yields 6 fragments, three for each unit. All start at x 300 on
    // side 2 with life 4 and a speed of about 2.1, and the shot itself leaves one explosion.
    Shatter shot(300, 200, 0.0f, -2.0f, plainHull(1.0f, 2.0f), 2, &fragments);
    shot.takeDamage(1.0f);
    shot.checkDestroyed(nullptr, &ring, nullptr);
    EXPECT_EQ(ring.countOccupied(), 1);
    ASSERT_EQ(fragments.size(), 6u);
    for (SpaceObject* fragment : fragments) {
        EXPECT_EQ(fragment->getX(), 300);
        EXPECT_EQ(fragment->getLife(), 4.0f);
        EXPECT_EQ(fragment->getSide(), 2);
        EXPECT_NEAR(std::hypot(fragment->getDX(), fragment->getDY()), 2.1f, 0.01f);
        delete fragment;
    }
}

TEST_F(ShotTest, SplitBurstsIntoThreeFasterCopiesOnThe176thUpdate)
{
    // An angle of 90 points straight up: dy comes out as -1 at speed 1.
    Split shot(400, 300, 450, 1.0f, plainHull(3.0f, 2.0f), 2);
    EXPECT_EQ(shot.getAngle(), 90);
    EXPECT_NEAR(shot.getDY(), -1.0f, 1e-5f);
    // Updates 1 to 175 neither end the shot nor spawn anything. The 176th returns true and
    // releases three copies.
    for (int update = 1; update <= 175; ++update) {
        ASSERT_FALSE(step(shot)) << update;
    }
    EXPECT_TRUE(spawn.empty());
    EXPECT_TRUE(step(shot));
    ASSERT_EQ(spawn.size(), 3u);
    // spawn holds only what this shot released, so each child is read as a Split. Each has speed
    // 1.4, a fresh FUSE, the parent's life of 3 and a hull of its own.
    for (SpaceObject* child : spawn) {
        auto* split = static_cast<Split*>(child);
        EXPECT_FLOAT_EQ(split->getSpeed(), 1.4f);
        EXPECT_EQ(split->getFuse(), Split::FUSE);
        EXPECT_EQ(split->getLife(), 3.0f);
        EXPECT_NE(split->getHull(), shot.getHull());
    }
}
