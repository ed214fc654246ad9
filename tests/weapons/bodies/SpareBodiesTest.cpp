/*
 * Tests the bodies of player and enemy shots kept beside the main shot bodies. It covers their
 * starting life, strength and plane, key drawn pixels, and which points each asks a target about
 * and in what order. It also covers shape ownership in copies and the animations several bodies
 * advance on each draw or update. Most tests are tables of BodyMaker lambdas, each building a
 * fresh body owned by a unique_ptr. The last test drives two shots that carry their own bodies
 * through forty updates and a hit.
 */
#include "weapons/bodies/UnfiredBodies.h"
#include "weapons/player/Angle_WHull.h"
#include "weapons/player/LargePulse_WHull.h"
#include "weapons/player/Rotate_WHull.h"
#include "weapons/player/SS_WHull.h"
#include "weapons/player/Shatter_WHull.h"
#include "weapons/player/SmallPulse_WHull.h"
#include "weapons/player/Spread_WHull.h"
#include "weapons/player/Tractor_WHull.h"
#include "weapons/shots/EMissle_WHull.h"
#include "weapons/shots/NovaPulse_WHull.h"

#include "core/CollisionShape.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "core/RowGrid.h"
#include "core/SpaceObject.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/shots/ShotsPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace testobjects;

namespace {

using Point = std::pair<int, int>;
using BodyMaker = std::function<HullObject*()>;

// Records every point it is asked about; answers true for the point numbered `yesAt`.
class SparePointProbe : public SpaceObject {
public:
    // Answers yes only for the point whose zero-based index is `yesAt`. The default of -1 never
    // matches, so every point gets asked.
    explicit SparePointProbe(int yesAt = -1)
        : SpaceObject(0, 0, 0, 0, nullptr, nullptr, 1, 1), yesAt(yesAt)
    {}
    bool containsPoint(int px, int py) override
    {
        points.emplace_back(px, py);
        // The point is recorded before the answer is worked out, so the size minus one is this
        // call's own index.
        return static_cast<int>(points.size()) - 1 == yesAt;
    }
    int yesAt;
    std::vector<Point> points;
};

// Returns a raw size × size box centred on its middle, with ownership released to the caller. Here
// the caller is always a body's constructor.
CollisionShape* dotShape(int size)
{
    return boxShape(size, size, size / 2, size / 2).release();
}

class SpareBodyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ringPoints reads the angle tables, and the fire palette supplies Fire_WHull's expected
        // colours. Alpha 255 makes translucent drawing write colours unmixed, so single pixels
        // compare exactly.
        initAngleTables();
        initFirePalette();
        set_trans_blender(0, 0, 0, 255);
    }
    void TearDown() override { set_trans_blender(0, 0, 0, 100); }
};

// The ring of points at `radius`, every `step` degrees, after the centre.
std::vector<Point> ringPoints(int x, int y, float radius, int step)
{
    // The centre comes first, then one point per step from angle 0 up to below 360, each
    // coordinate truncated toward zero. Step 45 gives 8 ring points; step 65 gives 6 (0, 65 …
    // 325), or 7 with the centre.
    std::vector<Point> points{ { x, y } };
    for (int a = 0; a < 360; a += step) {
        points.emplace_back(static_cast<int>(x + radius * cosTable[a]),
                            static_cast<int>(y + radius * negSinTable[a]));
    }
    return points;
}

} // namespace

TEST_F(SpareBodyTest, LifeStrengthAndPlane)
{
    struct Case {
        const char* name;
        BodyMaker make;
        float life;
        float strength;
        int plane;
        bool hasShape;
    };
    // Explode_WHull borrows this one-entry list, whose only shape is null, so it reports no shape.
    const CollisionShape* borrowed[] = { nullptr };
    // Explode is the only body on plane 19. FireTrail starts at life 104 and ProtectHull at
    // 100000, the rest at 1. Only the bodies built with a dotShape report a shape.
    const Case cases[] = {
        { "Angle", [] { return new Angle_WHull(9, 1, dotShape(6)); }, 1, 9, 9, true },
        { "Cork", [] { return new Cork_WHull(4); }, 1, 4, 9, false },
        { "EMissle", [] { return new EMissle_WHull(); }, 1, 7, 9, false },
        { "Explode", [&] { return new Explode_WHull(12, borrowed, 1); }, 1, 12, 19, false },
        { "Fire", [] { return new Fire_WHull(); }, 1, 9, 9, false },
        { "FireTrail", [] { return new FireTrail_WHull(5); }, 104, 5, 9, false },
        { "Light", [] { return new Light_WHull(); }, 1, 1, 9, false },
        { "LargePulse", [] { return new LargePulse_WHull(); }, 1, 3, 9, false },
        { "NovaPulse", [] { return new NovaPulse_WHull(); }, 1, 3, 9, false },
        { "SmallPulse", [] { return new SmallPulse_WHull(); }, 1, 1, 9, false },
        { "HeavyRocket", [] { return new HeavyRocket_WHull(); }, 1, 40, 9, false },
        { "NormalRocket", [] { return new NormalRocket_WHull(); }, 1, 20, 9, false },
        { "Rotate", [] { return new Rotate_WHull(60, dotShape(20)); }, 1, 60, 9, true },
        { "SL", [] { return new SL_WHull(); }, 1, 3, 9, false },
        { "SS", [] { return new SS_WHull(); }, 1, 1, 9, false },
        { "Shatter", [] { return new Shatter_WHull(8); }, 1, 8, 9, false },
        { "Spread", [] { return new Spread_WHull(7); }, 1, 7, 9, false },
        { "Tractor", [] { return new Tractor_WHull(3, 1, dotShape(8)); }, 1, 3, 9, true },
        { "Twirl", [] { return new Twirl_WHull(nullptr, dotShape(8)); }, 1, 3, 9, true },
        { "Protect", [] { return new ProtectHull(7, 8); }, 100000, 3, 9, false },
    };
    for (const Case& c : cases) {
        std::unique_ptr<HullObject> body(c.make());
        EXPECT_EQ(body->getLife(), c.life) << c.name;
        EXPECT_EQ(body->getStrength(), c.strength) << c.name;
        EXPECT_EQ(body->getPlane(), c.plane) << c.name;
        EXPECT_FALSE(body->isTranslucent()) << c.name;
        EXPECT_EQ(body->getShape() != nullptr, c.hasShape) << c.name;
    }
}

TEST_F(SpareBodyTest, LooksAtKeyPixels)
{
    struct Probe {
        int dx;
        int dy;
        int r;
        int g;
        int b;
    };
    struct Case {
        const char* name;
        BodyMaker make;
        std::vector<Probe> pixels; // offsets from the body's position
    };
    // Angle and Tractor draw in the colour passed in, so their probes expect this value's
    // channels.
    const int gold = makecol(10, 200, 30);
    // Most cases pair a lit pixel with the first black one beyond it, which fixes the body's
    // extent. Angle with a 6-pixel shape lights 2 right of centre but not 3. Shatter of strength 6
    // reaches 6 right. Rotate with a 20-pixel shape lights 10 left but not 11 right.
    const Case cases[] = {
        { "Angle",
          [&] { return new Angle_WHull(3, gold, dotShape(6)); },
          { { 2, 0, 10, 200, 30 }, { 3, 0, 0, 0, 0 } } },
        { "EMissle",
          [] { return new EMissle_WHull(); },
          { { 0, -20, 200, 200, 200 },
            { 2, -10, 200, 200, 200 },
            { 0, 3, 235, 235, 235 },
            { 0, -21, 0, 0, 0 },
            { 3, -10, 0, 0, 0 } } },
        { "FireTrail",
          [] { return new FireTrail_WHull(2); },
          { { 4, 0, 255, 0, 0 }, { 5, 0, 0, 0, 0 } } },
        { "Light", [] { return new Light_WHull(); }, { { 0, 2, 0, 100, 250 }, { 0, 3, 0, 0, 0 } } },
        { "LargePulse",
          [] { return new LargePulse_WHull(); },
          { { 0, -7, 255, 0, 0 }, { 3, 0, 240, 100, 0 }, { 0, 6, 240, 100, 0 } } },
        { "NovaPulse",
          [] { return new NovaPulse_WHull(); },
          { { 7, 0, 0, 255, 10 }, { 0, -7, 0, 255, 10 }, { 8, 0, 0, 0, 0 } } },
        { "SmallPulse",
          [] { return new SmallPulse_WHull(); },
          { { 0, 0, 0, 200, 250 }, { 0, 7, 90, 245, 140 }, { 0, 8, 0, 0, 0 } } },
        { "HeavyRocket",
          [] { return new HeavyRocket_WHull(); },
          { { 6, 30, 120, 120, 120 },
            { 3, 0, 190, 190, 190 },
            { -2, 3, 190, 190, 190 },
            { 7, 30, 0, 0, 0 },
            { 0, 31, 0, 0, 0 } } },
        { "NormalRocket",
          [] { return new NormalRocket_WHull(); },
          { { 4, 20, 200, 200, 200 }, { 2, 0, 230, 230, 230 }, { 5, 20, 0, 0, 0 } } },
        { "Rotate",
          [] { return new Rotate_WHull(50, dotShape(20)); },
          { { -10, 0, 255, 255, 255 }, { 11, 0, 0, 0, 0 } } },
        { "SS",
          [] { return new SS_WHull(); },
          { { 0, 0, 255, 255, 255 }, { 3, 0, 255, 0, 0 }, { 4, 0, 0, 0, 0 } } },
        { "Shatter",
          [] { return new Shatter_WHull(6); },
          { { 6, 0, 255, 20, 30 }, { 7, 0, 0, 0, 0 } } },
        { "Tractor",
          [&] { return new Tractor_WHull(3, gold, dotShape(8)); },
          { { 0, -3, 10, 200, 30 }, { 0, -4, 0, 0, 0 } } },
    };
    for (const Case& c : cases) {
        std::unique_ptr<HullObject> body(c.make());
        BitmapPtr canvas = makeCanvas(60, 80, 0);
        body->draw(canvas.get(), 30, 40);
        for (const Probe& p : c.pixels) {
            EXPECT_EQ(getpixel(canvas.get(), 30 + p.dx, 40 + p.dy), makecol(p.r, p.g, p.b))
                << c.name << " at " << p.dx << "," << p.dy;
        }
    }
    // The flame column's top and bottom come from the fire palette's entries 19 and 85.
    Fire_WHull fire;
    BitmapPtr canvas = makeCanvas(60, 80, 0);
    fire.draw(canvas.get(), 30, 40);
    // Drawn at (30, 40), the flame's top pixel is on row 27 and its bottom on row 42, and row 26
    // stays black.
    EXPECT_EQ(getpixel(canvas.get(), 30, 27), firePalette[19]);
    EXPECT_EQ(getpixel(canvas.get(), 30, 42), firePalette[85]);
    EXPECT_EQ(getpixel(canvas.get(), 30, 26), 0);
}

// Every point a body asks about, in order, while nothing answers yes.
TEST_F(SpareBodyTest, CollisionPointsInOrder)
{
    struct Case {
        const char* name;
        BodyMaker make;
        std::vector<Point> points;
    };
    const int x = 100;
    const int y = 200;
    // EMissle asks its centre, then points 10 and 20 pixels above. The rockets ask the centre and
    // one point below and to the right. The round bodies ask a ring whose radius and step differ
    // by body.
    const Case cases[] = {
        { "Cork", [] { return new Cork_WHull(1); }, { { x, y } } },
        { "EMissle",
          [] { return new EMissle_WHull(); },
          { { x, y }, { x, y - 10 }, { x, y - 20 } } },
        { "Fire", [] { return new Fire_WHull(); }, ringPoints(x, y, 4.0f, 45) },
        { "FireTrail", [] { return new FireTrail_WHull(1); }, { { x, y } } },
        { "Light", [] { return new Light_WHull(); }, { { x, y } } },
        { "LargePulse", [] { return new LargePulse_WHull(); }, ringPoints(x, y, 6.0f, 65) },
        { "NovaPulse", [] { return new NovaPulse_WHull(); }, ringPoints(x, y, 7.0f, 45) },
        { "SmallPulse", [] { return new SmallPulse_WHull(); }, { { x, y } } },
        { "HeavyRocket", [] { return new HeavyRocket_WHull(); }, { { x, y }, { x + 3, y + 20 } } },
        { "NormalRocket",
          [] { return new NormalRocket_WHull(); },
          { { x, y }, { x + 2, y + 13 } } },
        { "SL", [] { return new SL_WHull(); }, ringPoints(x, y, 5.0f, 45) },
        { "SS", [] { return new SS_WHull(); }, { { x, y } } },
        { "Shatter", [] { return new Shatter_WHull(8); }, ringPoints(x, y, 8.0f, 65) },
        { "Spread", [] { return new Spread_WHull(7); }, { { x, y } } },
    };
    for (const Case& c : cases) {
        std::unique_ptr<HullObject> body(c.make());
        SparePointProbe probe;
        // Since the probe answers no, each body asks all its points, returns false and is not
        // marked hit; a null target also gives false.
        EXPECT_FALSE(body->collidesWith(x, y, &probe)) << c.name;
        EXPECT_EQ(probe.points, c.points) << c.name;
        EXPECT_FALSE(body->isHit()) << c.name;
        EXPECT_FALSE(body->collidesWith(x, y, nullptr)) << c.name;
    }
    // Step 65 stops at 325, so LargePulse and Shatter ask six ring points plus the centre.
    EXPECT_EQ(ringPoints(x, y, 6.0f, 65).size(), 7u);

    // The first point inside ends the test.
    NovaPulse_WHull pulse;
    SparePointProbe yesAtThird(2);
    // The third point asked answers yes, so testing stops there, and the pulse's later ring points
    // are never asked.
    EXPECT_TRUE(pulse.collidesWith(x, y, &yesAtThird));
    EXPECT_EQ(yesAtThird.points.size(), 3u);
}

TEST_F(SpareBodyTest, OwnedShapesMeetTargetsAndSurviveInCopies)
{
    auto targetShape = boxShape(10, 10, 5, 5);
    // The target's 10 × 10 box is centred on (100, 100). Each shaped body overlaps it at (108,
    // 100), and none does at (150, 100).
    SpaceObject target(100, 100, 0, 0, plainHull(5.0f, 1.0f, targetShape.get()), nullptr, 1, 1);
    std::vector<BodyMaker> makers = {
        [] { return new Angle_WHull(3, 0, dotShape(6)); },
        [] { return new Rotate_WHull(50, dotShape(20)); },
        [] { return new Tractor_WHull(3, 0, dotShape(8)); },
        [] { return new Twirl_WHull(nullptr, dotShape(8)); },
    };
    for (const BodyMaker& make : makers) {
        std::unique_ptr<HullObject> body(make());
        const std::string name = typeid(*body).name();
        EXPECT_TRUE(body->collidesWith(108, 100, &target)) << name;
        EXPECT_TRUE(body->isHit()) << name;
        EXPECT_FALSE(body->collidesWith(150, 100, &target)) << name;

        // The copy must hold a shape of its own rather than the source's pointer. It still hits
        // after the source is destroyed.
        std::unique_ptr<HullObject> copy(body->copy());
        ASSERT_NE(copy->getShape(), nullptr) << name;
        EXPECT_NE(copy->getShape(), body->getShape()) << name;
        body.reset();
        EXPECT_TRUE(copy->collidesWith(108, 100, &target)) << name;
    }
}

TEST_F(SpareBodyTest, CopyIsAFreshBodyOfTheSameClass)
{
    const CollisionShape* shapes[] = { nullptr, nullptr };
    std::vector<BodyMaker> makers = {
        [] { return new Angle_WHull(3, 5, dotShape(6)); },
        [] { return new Cork_WHull(4); },
        [] { return new EMissle_WHull(); },
        [&] { return new Explode_WHull(12, shapes, 2); },
        [] { return new Fire_WHull(); },
        [] { return new FireTrail_WHull(5); },
        [] { return new Light_WHull(); },
        [] { return new LargePulse_WHull(); },
        [] { return new NovaPulse_WHull(); },
        [] { return new SmallPulse_WHull(); },
        [] { return new HeavyRocket_WHull(); },
        [] { return new NormalRocket_WHull(); },
        [] { return new Rotate_WHull(60, dotShape(20)); },
        [] { return new SL_WHull(); },
        [] { return new SS_WHull(); },
        [] { return new Shatter_WHull(8); },
        [] { return new Spread_WHull(7); },
        [] { return new Tractor_WHull(3, 5, dotShape(8)); },
        [] { return new Twirl_WHull(nullptr, nullptr); },
        [] { return new ProtectHull(1, 2); },
    };
    for (const BodyMaker& make : makers) {
        std::unique_ptr<HullObject> body(make());
        // Life is halved first, so matching lives prove the copy takes the current life rather
        // than the one its constructor would give.
        body->setLife(body->getLife() / 2.0f);
        std::unique_ptr<HullObject> copy(body->copy());
        const std::string name = typeid(*body).name();
        EXPECT_EQ(typeid(*copy), typeid(*body)) << name;
        EXPECT_EQ(copy->getLife(), body->getLife()) << name;
        EXPECT_EQ(copy->getStrength(), body->getStrength()) << name;
        EXPECT_EQ(copy->getPlane(), body->getPlane()) << name;
        EXPECT_EQ(copy->getColor(), body->getColor()) << name;
    }
    // One draw moves SL's ring A from 0 to 1, as the ring test below shows, yet the copy starts
    // again at 0: the ring animation is not carried over.
    SL_WHull rings;
    BitmapPtr canvas = makeCanvas(20, 20, 0);
    rings.draw(canvas.get(), 10, 10);
    std::unique_ptr<HullObject> copy(rings.copy());
    EXPECT_EQ(static_cast<SL_WHull*>(copy.get())->getRingA(), 0);
}

TEST_F(SpareBodyTest, CorkTrailStartsOnTheCentreLine)
{
    Cork_WHull cork(1);
    for (int entry = 0; entry < Cork_WHull::TRAIL; ++entry) {
        EXPECT_EQ(cork.getTrailAngle(entry), 0);
    }
    BitmapPtr canvas = makeCanvas(40, 60, 0);
    cork.draw(canvas.get(), 20, 40);
    // Each draw turns the cork by 17 degrees and puts the new angle at the front of the trail.
    // After one draw, entry 0 holds 17 and entry 1 still holds 0.
    EXPECT_EQ(cork.getAngle(), 17);
    EXPECT_EQ(cork.getTrailAngle(0), 17);
    EXPECT_EQ(cork.getTrailAngle(1), 0);
    // 7 * sin 17 = 2.05: the newest dots stand 2 pixels either side; older ones share x.
    EXPECT_EQ(getpixel(canvas.get(), 22, 40), cork.getStrandColor(0, 0));
    EXPECT_EQ(getpixel(canvas.get(), 18, 40), cork.getStrandColor(1, 0));
    // Dots climb two pixels per trail entry, so entry 13 sits on row 14 and row 12 above it is
    // black.
    EXPECT_EQ(getpixel(canvas.get(), 20, 40 - 2 * 5), cork.getStrandColor(1, 5));
    EXPECT_EQ(getpixel(canvas.get(), 20, 40 - 2 * 13), cork.getStrandColor(1, 13));
    EXPECT_EQ(getpixel(canvas.get(), 20, 40 - 2 * 13 - 2), 0);

    for (int draw = 2; draw <= 20; ++draw) {
        cork.draw(canvas.get(), 20, 40);
    }
    for (int entry = 0; entry < Cork_WHull::TRAIL; ++entry) {
        // After 20 draws entry i holds 17 × (20 − i) mod 360: entry 0 holds 340 and entry 1 holds
        // 323.
        EXPECT_EQ(cork.getTrailAngle(entry), (17 * (20 - entry)) % 360) << "entry " << entry;
    }
    // A strand's colours follow a 14-step gradient from its newest colour toward 0.
    EXPECT_EQ(cork.getStrandColor(0, 13), makeGradient(14, cork.getStrandColor(0, 0), 0)[13]);
}

TEST_F(SpareBodyTest, ExplodeGrowsThroughItsShapesAndEnds)
{
    auto small = boxShape(4, 4, 2, 2);
    auto mid = boxShape(8, 8, 4, 4);
    auto large = boxShape(12, 12, 6, 6);
    const CollisionShape* shapes[] = { small.get(), mid.get(), large.get() };
    {
        // After two updates the blast uses the middle shape at radius 9 with life 1. After a third
        // it uses the last shape at radius 12 with life -1, and the circle is drawn at that radius
        // with the next pixel black.
        Explode_WHull blast(10, shapes, 3);
        EXPECT_EQ(blast.getShape(), small.get());
        // Strength 10 gives green 15 and blue 10. The last two checks show -40 holding both
        // channels at 0 and 2000000000 at 255, while red stays 153.
        EXPECT_EQ(blast.getCircleColor(), makecol(153, 15, 10));
        blast.update(0, 0, 0, 0);
        blast.update(0, 0, 0, 0);
        EXPECT_EQ(blast.getShape(), mid.get());
        EXPECT_EQ(blast.getRadius(), 9);
        EXPECT_EQ(blast.getLife(), 1.0f);
        blast.update(0, 0, 0, 0);
        EXPECT_EQ(blast.getShape(), large.get());
        EXPECT_EQ(blast.getRadius(), 12);
        EXPECT_EQ(blast.getLife(), -1.0f);
        BitmapPtr canvas = makeCanvas(40, 40, 0);
        blast.draw(canvas.get(), 20, 20);
        EXPECT_EQ(getpixel(canvas.get(), 20 + 12, 20), blast.getCircleColor());
        EXPECT_EQ(getpixel(canvas.get(), 20 + 13, 20), 0);
    }
    EXPECT_EQ(small->getBoxCount(), 1); // borrowed shapes outlive the body

    // With a single shape, one update gives radius 6 and ends the blast.
    Explode_WHull single(10, shapes, 1);
    single.update(0, 0, 0, 0);
    EXPECT_EQ(single.getRadius(), 6);
    EXPECT_EQ(single.getLife(), -1.0f);

    // No list, or an empty one: nothing is read, and the first update ends it.
    for (Explode_WHull* empty :
         { new Explode_WHull(10, nullptr, 3), new Explode_WHull(10, shapes, 0) }) {
        EXPECT_EQ(empty->getShape(), nullptr);
        empty->update(0, 0, 0, 0);
        EXPECT_EQ(empty->getRadius(), 3);
        EXPECT_EQ(empty->getLife(), -1.0f);
        delete empty;
    }

    // Channels stay in 0..255 for any strength.
    EXPECT_EQ(Explode_WHull(-40, shapes, 1).getCircleColor(), makecol(153, 0, 0));
    EXPECT_EQ(Explode_WHull(2000000000, shapes, 1).getCircleColor(), makecol(153, 255, 255));
}

TEST_F(SpareBodyTest, SlRingsPulseOutOfStep)
{
    SL_WHull rings;
    // Ring A counts 0 to 5 and then wraps to 1. Ring B starts at 3 and also wraps from 5 to 1, so
    // across these seven draws the two never match.
    const std::vector<Point> expected = { { 0, 3 }, { 1, 4 }, { 2, 5 }, { 3, 1 },
                                          { 4, 2 }, { 5, 3 }, { 1, 4 } };
    BitmapPtr canvas = makeCanvas(20, 20, 0);
    const int red = makecol(255, 0, 0);
    const int white = makecol(255, 250, 250);
    for (const Point& radii : expected) {
        EXPECT_EQ(Point(rings.getRingA(), rings.getRingB()), radii);
        clear_to_color(canvas.get(), 0);
        rings.draw(canvas.get(), 10, 10);
        // The smaller ring is drawn last, over the larger.
        const bool redInside = radii.first <= radii.second;
        // Ring A is red and ring B white: the centre shows the smaller ring, and the outer edge
        // shows the larger.
        EXPECT_EQ(getpixel(canvas.get(), 10, 10), redInside ? red : white);
        const int outer = std::max(radii.first, radii.second);
        EXPECT_EQ(getpixel(canvas.get(), 10 + outer, 10), redInside ? white : red);
    }
}

TEST_F(SpareBodyTest, SpreadArmsTurnFiveDegreesPerDraw)
{
    Spread_WHull spread(7);
    BitmapPtr canvas = makeCanvas(20, 20, 0);
    spread.draw(canvas.get(), 10, 10);
    EXPECT_EQ(spread.getAngle(), 5);
    // Dot 4 of arm 0 at angle 17 lies at (13.8, 8.8), of arm 120 at angle 137 at (7.1, 7.3):
    // the sums are truncated, not the offsets.
    EXPECT_EQ(getpixel(canvas.get(), 13, 8), makecol(0, 20, 235));
    EXPECT_EQ(getpixel(canvas.get(), 7, 7), makecol(0, 20, 235));
    EXPECT_EQ(getpixel(canvas.get(), 15, 10), makecol(235, 20, 0));
    // Each draw adds 5 degrees, so 72 draws in all bring the angle back to 0.
    for (int draw = 1; draw < 72; ++draw) {
        spread.draw(canvas.get(), 10, 10);
    }
    EXPECT_EQ(spread.getAngle(), 0);
}

TEST_F(SpareBodyTest, TwirlSpinsItsSpriteAboutItsCentre)
{
    Twirl_WHull bare(nullptr, nullptr);
    BitmapPtr canvas = makeCanvas(40, 40, 0);
    // Without a sprite, the draw leaves the canvas black and the angle unchanged.
    bare.draw(canvas.get(), 20, 20);
    EXPECT_EQ(bare.getAngle(), 0);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(getpixel(canvas.get(), x, y), 0);
        }
    }

    BitmapPtr sprite = makeCanvas(8, 8, makecol(255, 0, 255));
    putpixel(sprite.get(), 4, 4, makecol(0, 255, 0));
    putpixel(sprite.get(), 7, 4, makecol(255, 255, 0));
    Twirl_WHull twirl(sprite.get(), nullptr);
    // The first draw uses angle 0, so sprite pixel (4, 4) lands on (20, 20) and (7, 4) on (23,
    // 20). The angle then rises by 8 per draw and is back at 0 after 32 draws, so it wraps at 256.
    twirl.draw(canvas.get(), 20, 20);
    EXPECT_EQ(getpixel(canvas.get(), 20, 20), makecol(0, 255, 0));
    EXPECT_EQ(getpixel(canvas.get(), 23, 20), makecol(255, 255, 0));
    EXPECT_EQ(getpixel(canvas.get(), 19, 19), 0); // the mask colour stays out
    EXPECT_EQ(twirl.getAngle(), 8);
    for (int draw = 1; draw < 32; ++draw) {
        twirl.draw(canvas.get(), 20, 20);
    }
    EXPECT_EQ(twirl.getAngle(), 0);
    EXPECT_EQ(twirl.getPicture(), sprite.get());
}

TEST_F(SpareBodyTest, ProtectBallIsTouchedWithinEightPixels)
{
    // Twenty fresh guards check that the random start keeps the x angle in 0..359 and each
    // direction at ±1.
    for (int i = 0; i < 20; ++i) {
        ProtectHull fresh(0, 0);
        EXPECT_GE(fresh.getAngleX(), 0);
        EXPECT_LT(fresh.getAngleX(), 360);
        EXPECT_EQ(std::abs(fresh.getDirX()), 1);
        EXPECT_EQ(std::abs(fresh.getDirY()), 1);
    }
    ProtectHull guard(0, 0);
    // With angle x 0 and angle y 90, the ball about centre 100 sits at (135, 65). A point 8 pixels
    // from it touches and one 9 pixels away does not, and hasCollided follows the latest test.
    guard.setPath(0, 90, 1, -1);
    EXPECT_EQ(guard.ballX(100), 135);
    EXPECT_EQ(guard.ballY(100), 65);
    EXPECT_TRUE(guard.containsPoint(100, 100, 143, 65));
    EXPECT_TRUE(guard.hasCollided());
    EXPECT_FALSE(guard.containsPoint(100, 100, 144, 65));
    EXPECT_FALSE(guard.hasCollided());
    EXPECT_EQ(guard.getAngleX(), 0); // testing does not move the ball

    auto targetShape = boxShape(200, 200, 100, 100);
    SpaceObject target(100, 100, 0, 0, plainHull(5.0f, 1.0f, targetShape.get()), nullptr, 1, 1);
    // Against a whole target, collidesWith reports false even though the 200 × 200 box covers the
    // ball.
    EXPECT_FALSE(guard.collidesWith(100, 100, &target));

    // A draw turns each angle by 10 in its own direction, wrapping: 355 + 10 gives 5, and 5 − 10
    // gives 355.
    guard.setPath(355, 5, 1, -1);
    BitmapPtr canvas = makeCanvas(120, 120, 0);
    guard.draw(canvas.get(), 60, 60);
    EXPECT_EQ(guard.getAngleX(), 5);
    EXPECT_EQ(guard.getAngleY(), 355);
    const int bx = guard.ballX(60);
    const int by = guard.ballY(60);
    EXPECT_EQ(getpixel(canvas.get(), bx, by), makecol(186, 16, 16));
    EXPECT_EQ(getpixel(canvas.get(), bx + 9, by), makecol(40, 40, 40));
}

TEST_F(SpareBodyTest, FireTrailDarkensWithItsLife)
{
    FireTrail_WHull ember(3);
    // Red scales with life over 104 and is held at 255. Life 52 gives 255 × 52 / 104 = 127.5,
    // truncated to 127, and life 300 gives 255.
    const std::vector<std::pair<float, int>> cases = {
        { 104.0f, 255 }, { 52.0f, 127 }, { 0.0f, 0 }, { 300.0f, 255 }
    };
    for (const auto& c : cases) {
        ember.setLife(c.first);
        EXPECT_EQ(ember.getEmberColor(), makecol(c.second, 0, 0)) << "life " << c.first;
    }
}

// The two shots that carry their own bodies: a rising pulse that hits never hurt, and a
// sagging missile that any hit destroys.
TEST_F(SpareBodyTest, OwnBodiedShotsDriftAndMeetHits)
{
    struct Case {
        const char* name;
        std::function<WeaponNode*()> make;
        float drift;
        float strength;
        bool diesOnHit;
    };
    const Case cases[] = {
        { "NovaPulse", [] { return new NovaPulse(300, 400, 0.4f, -1.3f, 2); }, -0.02f, 3.0f,
          false },
        { "normalMissle", [] { return new normalMissle(300, 400, 0.4f, -1.3f, 2); }, 0.01f, 7.0f,
          true },
    };
    const int savedWidth = playfieldWidth;
    const int savedHeight = playfieldHeight;
    // The playfield is set to 960 × 480 for the updates and put back after both cases.
    playfieldWidth = 960;
    playfieldHeight = 480;
    for (const Case& c : cases) {
        std::unique_ptr<WeaponNode> shot(c.make());
        ASSERT_NE(shot->getHull(), nullptr) << c.name;
        EXPECT_EQ(shot->getHull()->getStrength(), c.strength) << c.name;
        EXPECT_EQ(shot->getCollisionMask(), 3) << c.name;
        EXPECT_EQ(shot->getSide(), 2) << c.name;

        ObjectList spawn;
        ObjectList other;
        ObjectList targets;
        RowGrid grid;
        float exactX = 300.0f;
        float exactY = 400.0f;
        float dy = -1.3f;
        // The expected position replays the drift in float. Over 40 updates the pulse's dy falls
        // to -2.1 and y to about 331.6. The missile's dy rises to -0.9 and y to about 356.2. x
        // reaches 316 for both, and each position is truncated to int for the check.
        for (int update = 1; update <= 40; ++update) {
            dy += c.drift;
            exactX += 0.4f;
            exactY += dy;
            grid.clear();
            EXPECT_FALSE(shot->update(spawn, other, targets, &grid, nullptr)) << c.name;
        }
        EXPECT_FLOAT_EQ(shot->getDY(), dy) << c.name;
        EXPECT_FLOAT_EQ(shot->getDX(), 0.4f) << c.name;
        EXPECT_EQ(shot->getX(), static_cast<int>(exactX)) << c.name;
        EXPECT_EQ(shot->getY(), static_cast<int>(exactY)) << c.name;
        EXPECT_TRUE(spawn.empty()) << c.name;

        // One point of damage destroys the missile but leaves the pulse alive.
        EXPECT_EQ(shot->takeDamage(1.0f), c.diesOnHit) << c.name;
        EXPECT_EQ(shot->getLife() <= 0.0f, c.diesOnHit) << c.name;
    }
    playfieldWidth = savedWidth;
    playfieldHeight = savedHeight;
}
