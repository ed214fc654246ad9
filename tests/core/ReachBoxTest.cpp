/*
 * Checks ReachBox, the inclusive rectangle that bounds where collision tests can reach, and the
 * probe and touch boxes that hulls and objects report. Boxes meet when they share any pixel,
 * nowhere meets nothing, and everywhere holds every box. A wide set of hull and weapon bodies runs
 * against a recording target, and every point or shape asked about must lie inside the body's
 * probe box. Outside a hull's touch box, no point or shape test may answer true or draw a random
 * number. Objects without a hull, and the guard ball, must report boxes that reach everywhere.
 */
#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/MediaHelpers.h"
#include "core/ReachBox.h"
#include "core/SpaceObject.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/HullWeapon.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/bodies/ShotBodiesBolt.h"
#include "weapons/bodies/ShotBodiesGlow.h"
#include "weapons/bodies/UnfiredBodies.h"
#include "weapons/player/LargePulse_WHull.h"
#include "weapons/player/SS_WHull.h"
#include "weapons/player/Shatter_WHull.h"
#include "weapons/player/SmallPulse_WHull.h"
#include "weapons/player/Spread_WHull.h"
#include "weapons/shots/EMissle_WHull.h"
#include "weapons/shots/NovaPulse_WHull.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testobjects;

namespace {

// True when inner lies within outer, edges included.
bool holds(const ReachBox& outer, const ReachBox& inner)
{
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top
           && inner.bottom <= outer.bottom;
}

// Formats a box as (left,top)-(right,bottom), so boxes compare as strings and read clearly in
// failure messages.
std::string text(const ReachBox& box)
{
    return "(" + std::to_string(box.left) + "," + std::to_string(box.top) + ")-("
           + std::to_string(box.right) + "," + std::to_string(box.bottom) + ")";
}

// Answers no to everything and keeps what it was asked: points, and the bounds of the shapes
// placed where the asker put them.
class AskRecorder : public SpaceObject {
public:
    AskRecorder() : SpaceObject(0, 0, 0, 0, nullptr, nullptr, 1, 1) {}
    bool containsPoint(int px, int py) override
    {
        asked.push_back(ReachBox::point(px, py));
        // A false answer never ends a body's search early, so all of its questions are recorded.
        return false;
    }
    bool overlapsShape(const CollisionShape* shape, int ox, int oy) override
    {
        if (shape != nullptr) {
            // Records the shape's bounds at the position the body asked about; a null shape is
            // skipped.
            asked.push_back(shape->boundsAt(ox, oy));
        }
        return false;
    }
    std::vector<ReachBox> asked;
};

// Whether the action draws a random number: the generator's next answer tells.
bool drawsRandom(const std::function<void()>& action)
{
    // Seeds with a fixed value, runs the action, then compares the next number with the first
    // number of the same seed. A different number means the action drew at least one. The
    // generator is left reseeded.
    std::srand(77);
    action();
    const int after = std::rand();
    std::srand(77);
    return after != std::rand();
}

struct HullCase {
    const char* name;
    std::function<HullObject*()> make;
};

class ReachBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sets up the angle tables and fire palette before any body is built.
        initAngleTables();
        initFirePalette();
    }
};

} // namespace

TEST(ReachBox, TouchingEdgesMeetAndNowhereMeetsNothing)
{
    const ReachBox box{ 10, 20, 30, 40 };
    // Boxes sharing only the corner pixel 30,40 meet, while a one-pixel gap on either axis does
    // not.
    EXPECT_TRUE(box.meets(ReachBox{ 30, 40, 50, 60 }));
    EXPECT_FALSE(box.meets(ReachBox{ 31, 20, 50, 40 }));
    EXPECT_FALSE(box.meets(ReachBox{ 10, 41, 30, 60 }));
    const ReachBox right{ 31, 20, 50, 40 };
    EXPECT_FALSE(right.meets(box));
    EXPECT_TRUE(box.meets(ReachBox::point(10, 40)));
    EXPECT_FALSE(box.meets(ReachBox::nowhere()));
    EXPECT_FALSE(ReachBox::nowhere().meets(box));
    EXPECT_TRUE(box.meets(ReachBox::everywhere()));
    EXPECT_FALSE(ReachBox::everywhere().meets(ReachBox::nowhere()));

    // Growing from nowhere by a point gives just that point, so the union with the box spans 5,7
    // to 30,40.
    ReachBox grown = ReachBox::nowhere();
    grown.include(ReachBox::point(5, 7));
    grown.include(box);
    EXPECT_EQ(text(ReachBox{ 5, 7, 30, 40 }), text(grown));
}

TEST(ReachBox, ShapeBoundsAreWhereCollidesLooks)
{
    const std::unique_ptr<CollisionShape> shape = boxShape(10, 6, 5, 3);
    const ReachBox placed = shape->boundsAt(100, 50);
    // Trace with the 10 by 6 box and 5,3 offset: left 100 - 5 = 95, right 95 + 10 = 105, top 50 -
    // 3 = 47, bottom 47 + 6 = 53.
    EXPECT_EQ(text(ReachBox{ 95, 47, 105, 53 }), text(placed));

    // collides reads the -1 bounds of an empty shape as one pixel up and left of its centre.
    const CollisionShape empty;
    EXPECT_EQ(text(ReachBox::point(99, 49)), text(empty.boundsAt(100, 50)));

    // Bounds never computed answer nothing certain: everywhere.
    CollisionShape unfinished;
    unfinished.addBox(new CollisionBox(0, 0, 4, 4));
    EXPECT_EQ(text(ReachBox::everywhere()), text(unfinished.boundsAt(100, 50)));
}

// Whatever a body's collision test asks of its target lies inside the body's probe box.
TEST_F(ReachBoxTest, EveryBodyAsksOnlyInsideItsProbeBox)
{
    const std::unique_ptr<CollisionShape> dot = boxShape(3, 3, 1, 1);
    const std::unique_ptr<CollisionShape> wide = boxShape(40, 8, 20, 4);
    // Returns the body after setting its life, covering lasers at part, fractional and negative
    // life.
    auto partly = [](HullObject* body, float life) {
        body->setLife(life);
        return body;
    };
    // A body tree: a shaped parent, a turret with a child of its own, and a shapeless child, each
    // at an offset.
    auto withChildren = [&]() {
        HullObject* body = plainHull(5.0f, 1.0f, wide.get());
        HullObject* turret = plainHull(2.0f, 1.0f, dot.get());
        turret->addChild(plainHull(1.0f, 1.0f, dot.get()), 0, 30);
        body->addChild(turret, 35, -12);
        body->addChild(plainHull(2.0f), -40, 0);
        return body;
    };
    const HullCase cases[] = {
        { "HullObject", [&] { return plainHull(1.0f, 1.0f, wide.get()); } },
        { "HullObject without shape", [&] { return plainHull(1.0f); } },
        { "HullObject with children", withChildren },
        { "HullWeapon", [] { return new HullWeapon(1.0f, 1.0f); } },
        { "Arc", [&] { return new Arc_WHull(2.0f, wide.get()); } },
        { "Laser whole", [] { return new Laser_WHull(2.0f); } },
        { "Laser half", [&] { return partly(new Laser_WHull(2.0f), 10.0f); } },
        { "Laser odd", [&] { return partly(new Laser_WHull(2.0f), 3.3f); } },
        { "Laser spent", [&] { return partly(new Laser_WHull(2.0f), -4.0f); } },
        { "Machine", [] { return new Machine_WHull(2.0f); } },
        { "Beam", [] { return new Beam_WHull(2.0f, 6, 30, 0); } },
        { "Saber", [] { return new Saber_WHull(2.0f, 6, 30); } },
        { "Dissipate", [&] { return new Dissipate_WHull(20, wide.get()); } },
        { "Massive", [&] { return new Massive_WHull(3, 20, wide.get()); } },
        { "Ring", [&] { return new Ring_WHull(10, 2.0f, dot.get()); } },
        { "Cork", [] { return new Cork_WHull(1); } },
        { "EMissle", [] { return new EMissle_WHull(); } },
        { "Fire", [] { return new Fire_WHull(); } },
        { "FireTrail", [] { return new FireTrail_WHull(1); } },
        { "Light", [] { return new Light_WHull(); } },
        { "LargePulse", [] { return new LargePulse_WHull(); } },
        { "NovaPulse", [] { return new NovaPulse_WHull(); } },
        { "SmallPulse", [] { return new SmallPulse_WHull(); } },
        { "HeavyRocket", [] { return new HeavyRocket_WHull(); } },
        { "NormalRocket", [] { return new NormalRocket_WHull(); } },
        { "SL", [] { return new SL_WHull(); } },
        { "SS", [] { return new SS_WHull(); } },
        { "Shatter", [] { return new Shatter_WHull(8); } },
        { "Shatter weak", [] { return new Shatter_WHull(1); } },
        { "Shatter negative", [] { return new Shatter_WHull(-5); } },
        { "Spread", [] { return new Spread_WHull(7); } },
    };
    for (const HullCase& c : cases) {
        // Positions in the middle, at negative coordinates, and near the far edges.
        for (const auto& at : { std::pair<int, int>{ 100, 200 }, { -13, 7 }, { 951, 477 } }) {
            // A new body and recorder for each position, so no earlier question is kept.
            std::unique_ptr<HullObject> body(c.make());
            AskRecorder target;
            body->collidesWith(at.first, at.second, &target);
            const ReachBox probe = body->probeBox(at.first, at.second);
            for (const ReachBox& asked : target.asked) {
                // Every recorded question, point or shape bounds, must lie inside the probe box
                // for the same position.
                EXPECT_TRUE(holds(probe, asked))
                    << c.name << ": asked " << text(asked) << " outside " << text(probe);
            }
        }
    }
}

// Outside a hull's touch box its point and shape tests answer false and draw no random
// number.
TEST_F(ReachBoxTest, NothingOutsideTheTouchBoxTouchesAHull)
{
    const std::unique_ptr<CollisionShape> body = boxShape(20, 10, 10, 5);
    const std::unique_ptr<CollisionShape> dot = boxShape(4, 4, 2, 2);
    const std::unique_ptr<CollisionShape> asker = boxShape(6, 6, 3, 3);
    auto tree = [&]() {
        HullObject* hull = plainHull(5.0f, 1.0f, body.get());
        HullObject* turret = plainHull(2.0f, 1.0f, dot.get());
        turret->addChild(plainHull(1.0f), 3, 17);
        hull->addChild(turret, 24, -9);
        hull->addChild(plainHull(1.0f, 1.0f, dot.get()), -19, 11);
        return hull;
    };
    const HullCase cases[] = {
        { "shape", [&] { return plainHull(1.0f, 1.0f, body.get()); } },
        { "no shape", [&] { return plainHull(1.0f); } },
        { "children", tree },
        { "shapeless parent",
          [&] {
              // A shapeless parent whose only shaped part is a child 30,30 away, so the touch box
              // must cover that child.
              HullObject* hull = plainHull(1.0f);
              hull->addChild(plainHull(1.0f, 1.0f, dot.get()), 30, 30);
              return hull;
          } },
    };
    const int x = 300;
    const int y = 200;
    for (const HullCase& c : cases) {
        std::unique_ptr<HullObject> hull(c.make());
        const ReachBox touch = hull->touchBox(x, y);
        int touched = 0;
        // Scans a 101 by 101 pixel square around the hull at 300,200.
        for (int py = y - 50; py <= y + 50; ++py) {
            for (int px = x - 50; px <= x + 50; ++px) {
                const bool inside = touch.meets(ReachBox::point(px, py));
                bool answer = false;
                const bool drew = drawsRandom([&] {
                    // Both asked, so that either one drawing a random number is seen.
                    const bool contains = hull->containsPoint(x, y, px, py);
                    const bool overlaps = hull->overlapsShape(asker.get(), x, y, px, py);
                    answer = contains || overlaps;
                });
                touched += answer ? 1 : 0;
                // Only where the asker's box, placed at the point, misses the touch box must both
                // answers be false with no number drawn.
                if (!touch.meets(asker->boundsAt(px, py))) {
                    EXPECT_FALSE(answer || drew)
                        << c.name << " at " << px << "," << py << " outside " << text(touch);
                }
                // The point test alone is also checked against the touch box itself.
                if (!inside) {
                    EXPECT_FALSE(hull->containsPoint(x, y, px, py)) << c.name;
                }
            }
        }
        // At least one hit stops a hull that never touches anything from passing.
        EXPECT_GT(touched, 0) << c.name;
    }
}

// The guard ball moves its touch mark on every point test, so it is touched everywhere.
TEST_F(ReachBoxTest, GuardBallIsTouchedEverywhere)
{
    ProtectHull ball(0, 0);
    const ReachBox touch = ball.touchBox(100, 100);
    // Holding everywhere means the box is as large as a box can be.
    EXPECT_TRUE(holds(touch, ReachBox::everywhere()));
}

// An object without a hull may answer through parts of its own: it is met everywhere.
TEST(ReachBox, ObjectWithoutAHullReachesEverywhere)
{
    SpaceObject bodiless(10, 10, 0, 0, nullptr, nullptr, 1, 1);
    EXPECT_TRUE(holds(bodiless.probeBox(), ReachBox::everywhere()));
    EXPECT_TRUE(holds(bodiless.touchBox(), ReachBox::everywhere()));

    // A shot with a HullWeapon body probes only the single point at its position.
    SpaceObject shot(10, 10, 0, 0, new HullWeapon(1.0f, 1.0f), nullptr, 3, 2);
    EXPECT_EQ(text(ReachBox::point(10, 10)), text(shot.probeBox()));
}
