/*
 * Tests the drawn bodies of shots: saber and beam columns, the arc's streak colours, the laser's
 * rows of collision points, the machine bullet's colour bands, the dissipating ring, the wandering
 * massive ball and the ring spark. It also checks how a shaped body and a bare HullWeapon each
 * meet a target. Bodies are drawn onto black 16-bit canvases, and single pixels are compared with
 * the colours the bodies report.
 */
#include "weapons/HullWeapon.h"

#include "core/Helpers.h"
#include "core/SpaceObject.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/bodies/ShotBodiesBolt.h"
#include "weapons/bodies/ShotBodiesGlow.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace testobjects;

namespace {

// Records every point it is asked about.
class ShotPointProbe : public SpaceObject {
public:
    // The probe has no hull, and its containsPoint always answers no, so a body asks about every
    // point it has.
    ShotPointProbe() : SpaceObject(0, 0, 0, 0, nullptr, nullptr, 1, 1) {}
    bool containsPoint(int px, int py) override
    {
        points.emplace_back(px, py);
        return false;
    }
    std::vector<std::pair<int, int>> points;
};

class ShotBodyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The angle tables are filled before any body is built. Alpha 255 makes translucent
        // drawing write each colour unmixed, so pixels compare exactly. TearDown leaves alpha at
        // 100 for the tests that follow.
        initAngleTables();
        set_trans_blender(0, 0, 0, 255);
    }
    void TearDown() override { set_trans_blender(0, 0, 0, 100); }
};

} // namespace

// Edge lines from the outside in, then a filled core or the single centre line.
TEST_F(ShotBodyTest, BeamColumnsByWidth)
{
    struct Case {
        int width;
        std::vector<int> colorByOffset; // offsets -width/2 .. +width/2 from the centre
    };
    // Width 12 gives half 6 and 13 columns: edge colours 0–4 on each side, then a three-column
    // core of colour 5. Width 9 has edge colours 0–3 and a single centre column of 5, and widths
    // 10 and 11 both light 11 columns.
    const Case cases[] = {
        { 1, { 5 } },
        { 9, { 0, 1, 2, 3, 5, 3, 2, 1, 0 } },
        { 10, { 0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0 } },
        { 11, { 0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0 } },
        { 12, { 0, 1, 2, 3, 4, 5, 5, 5, 4, 3, 2, 1, 0 } },
    };
    for (const Case& c : cases) {
        Saber_WHull blade(4.0f, c.width, 20);
        BitmapPtr canvas = makeCanvas(40, 40, 0);
        blade.draw(canvas.get(), 20, 20);
        const int half = c.width / 2;
        for (int offset = -half; offset <= half; ++offset) {
            const int expected = c.colorByOffset[static_cast<size_t>(offset + half)];
            EXPECT_EQ(getpixel(canvas.get(), 20 + offset, 20), blade.getBeamColor(expected))
                << "width " << c.width << " offset " << offset;
        }
        // The pixel just past each side stays black, so nothing is drawn beyond ±width/2.
        EXPECT_EQ(getpixel(canvas.get(), 20 - half - 1, 20), 0) << "width " << c.width;
        EXPECT_EQ(getpixel(canvas.get(), 20 + half + 1, 20), 0) << "width " << c.width;
    }
}

TEST_F(ShotBodyTest, BeamRippleNeedsStrengthThreeAndWidth)
{
    // Counts the lit pixels down the column just left of the beam's edge, over all 240 rows.
    auto litOutside = [](float damage, int width) {
        Beam_WHull beam(damage, width, 200, 0);
        BitmapPtr canvas = makeCanvas(80, 240, 0);
        beam.draw(canvas.get(), 40, 120);
        int lit = 0;
        for (int y = 0; y < canvas->h; ++y) {
            // the dots reach one pixel beyond the column's left edge
            lit += getpixel(canvas.get(), 40 - width / 2 - 1, y) != 0 ? 1 : 0;
        }
        return lit;
    };
    // Strength below 3 draws nothing outside the column, and neither does a narrow width of 7;
    // only strength 3 at width 30 does.
    EXPECT_EQ(litOutside(2.99f, 30), 0);
    EXPECT_EQ(litOutside(3.0f, 7), 0);
    EXPECT_GT(litOutside(3.0f, 30), 0);
}

TEST_F(ShotBodyTest, BeamShapeCoversItsRectangle)
{
    // At (200, 200), width 10 and length 100 span x 195–205 and y 150–250; 206 and 251 fall
    // outside.
    Beam_WHull beam(2.0f, 10, 100, 0);
    SpaceObject shot(200, 200, 0, 0, nullptr, nullptr, 3, 2);
    EXPECT_EQ(beam.getPlane(), 19);
    ASSERT_NE(beam.getShape(), nullptr);
    EXPECT_TRUE(beam.getShape()->containsPoint(200, 200, 195, 150));
    EXPECT_TRUE(beam.getShape()->containsPoint(200, 200, 205, 250));
    EXPECT_FALSE(beam.getShape()->containsPoint(200, 200, 206, 200));
    EXPECT_FALSE(beam.getShape()->containsPoint(200, 200, 200, 251));
}

TEST_F(ShotBodyTest, ArcStreakHues)
{
    Arc_WHull arc(2.0f, nullptr);
    // Drawn at (10, 5), streak 0 lands at (8, 5) and streak 15 at (12, 20), while (10, 21) stays
    // black.
    EXPECT_EQ(arc.getStreakColor(0), hsvColor(50.0f, 1.0f, 1.0f));
    EXPECT_EQ(arc.getStreakColor(5), hsvColor(62.0f, 1.0f, 0.8f));
    BitmapPtr canvas = makeCanvas(20, 30, 0);
    arc.draw(canvas.get(), 10, 5);
    EXPECT_EQ(getpixel(canvas.get(), 8, 5), arc.getStreakColor(0));
    EXPECT_EQ(getpixel(canvas.get(), 12, 20), arc.getStreakColor(15));
    EXPECT_EQ(getpixel(canvas.get(), 10, 21), 0);
}

TEST_F(ShotBodyTest, LaserTestsPointRowsByItsLife)
{
    struct Case {
        float life;
        int rows;
        int drawnLength;
    };
    // In both drawn cases the rows equal drawn length / 5 + 1 (30 → 7, 3 → 1). At life 0 the bolt
    // still asks one row, but the draw check is skipped. Each row has three points, starting 4
    // pixels left of x, and the rows step 5 pixels downward.
    for (const Case& c : { Case{ 20.0f, 7, 30 }, Case{ 2.0f, 1, 3 }, Case{ 0.0f, 1, -1 } }) {
        Laser_WHull bolt(3.0f);
        bolt.setLife(c.life);
        ShotPointProbe probe;
        EXPECT_FALSE(bolt.collidesWith(100, 50, &probe));
        ASSERT_EQ(probe.points.size(), static_cast<size_t>(3 * c.rows)) << "life " << c.life;
        EXPECT_EQ(probe.points.front(), std::make_pair(96, 50));
        EXPECT_EQ(probe.points[2], std::make_pair(102, 50));
        EXPECT_EQ(probe.points.back().second, 50 + 5 * (c.rows - 1));
        EXPECT_FALSE(bolt.isHit());

        if (c.drawnLength < 0) {
            continue;
        }
        BitmapPtr canvas = makeCanvas(20, 60, 0);
        bolt.draw(canvas.get(), 10, 10);
        int length = 0;
        while (length < 50 && getpixel(canvas.get(), 10, 10 + length) != 0) {
            ++length;
        }
        // The lit run counts the starting pixel too, hence drawn length plus one.
        EXPECT_EQ(length, c.drawnLength + 1) << "life " << c.life;
    }
}

// The float strength meets double thresholds: 2.9f lies above 2.9, 5.6f below 5.6.
TEST_F(ShotBodyTest, MachineBulletColourByStrength)
{
    struct Case {
        float strength;
        int r;
        int g;
        int b;
    };
    // 6.0 is alone in the top band. 5.6f and 2.9f fall with 3.0 in the middle band, 2.0 and 1.7
    // share the lower one, and 0 gives grey.
    const Case cases[] = { { 6.0f, 241, 29, 55 },   { 5.6f, 216, 133, 242 },
                           { 3.0f, 216, 133, 242 }, { 2.9f, 216, 133, 242 },
                           { 2.0f, 40, 210, 95 },   { 1.7f, 40, 210, 95 },
                           { 0.0f, 200, 200, 200 } };
    for (const Case& c : cases) {
        Machine_WHull bullet(c.strength);
        EXPECT_EQ(bullet.getColor(), makecol(c.r, c.g, c.b)) << "strength " << c.strength;
    }
}

TEST_F(ShotBodyTest, DissipateStrengthFallsWithItsLife)
{
    // Built with 200, the ring starts at strength 0 and colour index 24. One update at full life
    // makes strength 171, and one at life 0 makes strength 4 with index 0. A ring built with 0
    // also reports index 0.
    Dissipate_WHull ring(200, nullptr);
    EXPECT_EQ(ring.getStrength(), 0.0f);
    EXPECT_EQ(ring.colorIndex(), 24);
    ring.update(0, 0, 0, 0);
    EXPECT_EQ(ring.getStrength(), 171.0f);
    ring.setLife(0.0f);
    ring.update(0, 0, 0, 0);
    EXPECT_EQ(ring.getStrength(), 4.0f);
    EXPECT_EQ(ring.colorIndex(), 0);
    Dissipate_WHull empty(0, nullptr);
    EXPECT_EQ(empty.colorIndex(), 0);
}

TEST_F(ShotBodyTest, MassiveBallRadiiWander)
{
    // The radii start at the base of 1, and over 40 draws every corner stays within one pixel of
    // it.
    Massive_WHull ball(1, 5, nullptr);
    EXPECT_EQ(ball.getBaseRadius(), 1);
    for (int corner = 0; corner < Massive_WHull::CORNERS; ++corner) {
        EXPECT_EQ(ball.getRadius(corner), 1);
    }
    BitmapPtr canvas = makeCanvas(20, 20, 0);
    for (int frame = 0; frame < 40; ++frame) {
        ball.draw(canvas.get(), 10, 10);
        for (int corner = 0; corner < Massive_WHull::CORNERS; ++corner) {
            EXPECT_GE(ball.getRadius(corner), 0);
            EXPECT_LE(ball.getRadius(corner), 2);
        }
    }
}

TEST_F(ShotBodyTest, RingSparkFadesAndDiesOnContact)
{
    // The first draw leaves the centre black. After one update the centre shows spark colour 9,
    // and a collision sets life to -1, after which nothing is drawn.
    Ring_WHull spark(10, 2.0f, nullptr);
    EXPECT_EQ(spark.getPlane(), 19);
    BitmapPtr canvas = makeCanvas(20, 20, 0);
    spark.draw(canvas.get(), 10, 10);
    EXPECT_EQ(getpixel(canvas.get(), 10, 10), 0);
    spark.update(0, 0, 0, 0);
    spark.draw(canvas.get(), 10, 10);
    EXPECT_EQ(getpixel(canvas.get(), 10, 10), spark.getSparkColor(9));
    spark.onCollide();
    EXPECT_EQ(spark.getLife(), -1.0f);
    clear_to_color(canvas.get(), 0);
    spark.draw(canvas.get(), 10, 10);
    EXPECT_EQ(getpixel(canvas.get(), 10, 10), 0);
}

TEST_F(ShotBodyTest, HullWeaponTestsWithItsShapeOrItsPoint)
{
    // The target's 10 × 10 box is centred on (100, 100), so the shaped bullet at (103, 103)
    // overlaps it and at (120, 100) does not.
    auto targetShape = boxShape(10, 10, 5, 5);
    SpaceObject target(100, 100, 0, 0, plainHull(5.0f, 1.0f, targetShape.get()), nullptr, 1, 1);

    Machine_WHull bullet(1.0f); // a one-box shape
    EXPECT_TRUE(bullet.collidesWith(103, 103, &target));
    EXPECT_TRUE(bullet.isHit());
    EXPECT_FALSE(bullet.collidesWith(120, 100, &target));

    // A HullWeapon without a shape tests only its own point: (104, 96) lies inside the box and
    // (106, 96) does not. Unlike the shaped bullet, it is never marked hit, and a null target
    // gives false.
    HullWeapon point(1.0f, 1.0f);
    EXPECT_TRUE(point.collidesWith(104, 96, &target));
    EXPECT_FALSE(point.isHit());
    EXPECT_FALSE(point.collidesWith(106, 96, &target));
    EXPECT_FALSE(point.collidesWith(100, 100, nullptr));
}
