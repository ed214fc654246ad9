/*
 * Tests the hull variants that change picture on update. HullAnimation cycles pictures and, when
 * given them, collision shapes, while HullTilt banks through pictures toward the horizontal speed
 * passed to update. HullShow draws a number that grows, changes colour and dies after 19 draws,
 * and RotateHull draws a spark whose two angles wander. The fixture makes pictures of distinct
 * colours so the one shown can be identified by pointer. countNonBlack tells whether anything was
 * drawn onto a black canvas.
 */
#include "core/HullAnimation.h"
#include "core/HullShow.h"
#include "core/RotateHull.h"

#include "core/CollisionShape.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace testobjects;

namespace {

// Pictures of distinct colours on a black canvas, so a drawn frame can be told apart.
class HullVariantsTest : public ::testing::Test {
protected:
    // Each picture's red channel is 40 + 20 * i, so up to 11 frames stay within 255 and all
    // differ. owned keeps the bitmaps alive while frames hands out the raw pointers.
    void makeFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            owned.push_back(makeCanvas(6, 6, makecol(40 + 20 * i, 200, 10)));
            frames.push_back(owned.back().get());
        }
    }

    std::vector<BitmapPtr> owned;
    std::vector<BITMAP*> frames;
};

int countNonBlack(BITMAP* canvas)
{
    int count = 0;
    for (int y = 0; y < canvas->h; ++y) {
        for (int x = 0; x < canvas->w; ++x) {
            // Every pixel other than 0, the canvas background, counts as drawn.
            if (getpixel(canvas, x, y) != 0) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

TEST_F(HullVariantsTest, AnimationCyclesPicturesAndShapes)
{
    makeFrames(4);
    std::vector<std::unique_ptr<CollisionShape>> shapes;
    std::vector<const CollisionShape*> shapeList;
    for (int i = 0; i < 4; ++i) {
        shapes.push_back(boxShape(6, 6, 3, 3));
        shapeList.push_back(shapes.back().get());
    }
    // With one shape per picture, the shape advances together with the picture.
    HullAnimation hull(frames, shapeList, 5.0f, 2.0f, 9, false, nullptr);
    EXPECT_EQ(hull.getPicture(), frames[0]);
    EXPECT_EQ(hull.getShape(), shapeList[0]);

    const int shown[] = { 0, 1, 2, 3, 0, 1 };
    for (int expected : shown) {
        // Each update shows the current frame and then advances. The first update therefore still
        // shows picture 0, and the sequence wraps after picture 3.
        hull.update(0, 0, 0, 0);
        EXPECT_EQ(hull.getPicture(), frames[static_cast<size_t>(expected)]);
        EXPECT_EQ(hull.getShape(), shapeList[static_cast<size_t>(expected)]);
    }

    // Picture 1 is showing: the copy keeps that shape for good and starts at picture 0.
    std::unique_ptr<HullObject> copy(hull.copy());
    auto* animation = dynamic_cast<HullAnimation*>(copy.get());
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getFrameIndex(), 0);
    EXPECT_EQ(copy->getLife(), 5.0f);
    // The shape stays at shapeList[1] while the pictures run 0, 1, 2, so three updates end on
    // picture 2.
    for (int i = 0; i < 3; ++i) {
        copy->update(0, 0, 0, 0);
        EXPECT_EQ(copy->getShape(), shapeList[1]);
    }
    EXPECT_EQ(copy->getPicture(), frames[2]);
}

TEST_F(HullVariantsTest, EmptyPictureSetHasNoPictureAndDrawsNothing)
{
    BitmapPtr canvas = makeCanvas(20, 20);
    const std::vector<BITMAP*> none;
    // Both constructors accept empty lists. update, draw and copy must then leave picture and
    // shape null and draw nothing.
    HullAnimation animation(none, 1.0f, 1.0f, 5, false, nullptr, nullptr);
    HullAnimation perShape(none, std::vector<const CollisionShape*>(), 1.0f, 1.0f, 5, false,
                           nullptr);
    HullTilt tilt(none, 1.0f, 1.0f, 5, false, nullptr, nullptr);
    for (HullObject* hull :
         { static_cast<HullObject*>(&animation), static_cast<HullObject*>(&perShape),
           static_cast<HullObject*>(&tilt) }) {
        hull->update(3.0f, 0, 0, 0);
        hull->draw(canvas.get(), 10, 10);
        EXPECT_EQ(hull->getPicture(), nullptr);
        EXPECT_EQ(hull->getShape(), nullptr);
        std::unique_ptr<HullObject> copy(hull->copy());
        copy->update(1.0f, 0, 0, 0);
        copy->draw(canvas.get(), 10, 10);
    }
    EXPECT_EQ(countNonBlack(canvas.get()), 0);
}

TEST_F(HullVariantsTest, TiltBanksOnePicturePerUpdateTowardTheSpeed)
{
    struct Case {
        int pictures;
        float dx;
        std::vector<int> shown; // picture after each update
    };
    // The level picture is count / 2, and each update moves one picture toward a target and stops
    // at the ends. The cases fit a target of level + 2 * dx: 9 pictures with dx 1 give 4 + 2 = 6,
    // reached after two updates.
    const Case cases[] = {
        { 5, 0.0f, { 2, 2 } },          { 5, 3.0f, { 3, 4, 4 } },        { 5, -3.0f, { 1, 0, 0 } },
        { 9, 2.0f, { 5, 6, 7, 8, 8 } }, { 9, -2.0f, { 3, 2, 1, 0, 0 } }, { 9, 1.0f, { 5, 6, 6 } },
        { 9, -0.5f, { 3, 3 } }, // 4 - 1 = 3
        { 1, 5.0f, { 0, 0 } },
    };
    for (const Case& c : cases) {
        // Both lists are rebuilt so that frame indices match this case's picture count.
        owned.clear();
        frames.clear();
        makeFrames(c.pictures);
        HullTilt hull(frames, 1.0f, 1.0f, 5, false, nullptr, nullptr);
        EXPECT_EQ(hull.getFrameIndex(), c.pictures / 2);
        EXPECT_EQ(hull.getPicture(), frames[static_cast<size_t>(c.pictures / 2)]);
        for (size_t step = 0; step < c.shown.size(); ++step) {
            hull.update(c.dx, 0, 0, 0);
            EXPECT_EQ(hull.getFrameIndex(), c.shown[step])
                << c.pictures << " pictures, dx " << c.dx << ", update " << step;
            EXPECT_EQ(hull.getPicture(), frames[static_cast<size_t>(hull.getFrameIndex())]);
        }
    }
}

TEST_F(HullVariantsTest, TiltCopyStartsLevel)
{
    makeFrames(5);
    HullTilt hull(frames, 3.0f, 1.0f, 5, false, nullptr, nullptr);
    // Two updates at dx 3 bank 5 pictures to the end, index 4.
    hull.update(3.0f, 0, 0, 0);
    hull.update(3.0f, 0, 0, 0);
    // The copy starts level at 5 / 2 = 2, not at the banked index.
    std::unique_ptr<HullObject> copy(hull.copy());
    auto* tilt = dynamic_cast<HullTilt*>(copy.get());
    ASSERT_NE(tilt, nullptr);
    EXPECT_EQ(tilt->getFrameIndex(), 2);
}

TEST(HullShow, NumberLivesNineteenFramesAndGrows)
{
    BitmapPtr canvas = makeCanvas(80, 60);
    // The number is rendered once into a text bitmap as wide as the font draws "1000".
    HullShow show(1000);
    EXPECT_EQ(show.getPlane(), HullObject::MAX_PLANE);
    ASSERT_NE(show.getTextBitmap(), nullptr);
    const int w = show.getTextBitmap()->w;
    EXPECT_EQ(w, text_length(font, "1000"));

    int frames = 0;
    // Each draw ages the show by one, and life runs out after 19 draws. The cap of 100 ends the
    // loop if it never does.
    while (show.getLife() > 0.0f && frames < 100) {
        show.draw(canvas.get(), 5, 5);
        ++frames;
    }
    EXPECT_EQ(frames, 19);
    EXPECT_EQ(show.getAge(), 19);
    // The last draw was stretched by 18 pixels each way from the top-left corner (5, 5).
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < canvas->h; ++y) {
        for (int x = 0; x < canvas->w; ++x) {
            if (getpixel(canvas.get(), x, y) != 0) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The right edge must lie past the unstretched width but within the 18 extra pixels.
    EXPECT_LE(right, 5 + w + 18 - 1);
    EXPECT_GT(right, 5 + w);
    EXPECT_LE(bottom, 5 + 10 + 18 - 1);
}

TEST(HullShow, ColoursByValue)
{
    HullShow rich(1000);
    // A value of 1000 gives an age-driven colour sequence that ends red; 800 starts white and ends
    // dark.
    EXPECT_EQ(rich.getAgeColor(0), makecol(242, 2, 2));
    EXPECT_EQ(rich.getAgeColor(4), makecol(49, 244, 19));
    EXPECT_EQ(rich.getAgeColor(8), makecol(234, 242, 4));
    EXPECT_EQ(rich.getAgeColor(12), makecol(255, 139, 7));
    EXPECT_GT(getr(rich.getAgeColor(19)), 200);
    EXPECT_LT(getg(rich.getAgeColor(19)), 60);

    HullShow plain(800);
    EXPECT_EQ(plain.getAgeColor(0), makecol(255, 255, 255));
    EXPECT_LT(getr(plain.getAgeColor(19)), 50);
    EXPECT_GT(getr(plain.getAgeColor(19)), 20);
}

// A new speed is 15..22 either way; on its way to a new target a speed steps through the
// values between, so only the upper bound holds at every draw.
TEST(RotateHull, SpeedsWanderWithinBaseAndSparkStaysInItsBox)
{
    // The angle tables are filled before use, and srand(7) makes the wandering speeds the same on
    // every run.
    initAngleTables();
    srand(7);
    const int colors[3] = { 0, 0, makecol(255, 255, 255) };
    BitmapPtr canvas = makeCanvas(100, 100);
    RotateHull ring(2, 40, 20, 15, colors);
    EXPECT_GE(std::abs(ring.getSpeedX()), 15);
    EXPECT_GE(std::abs(ring.getSpeedY()), 15);
    EXPECT_EQ(ring.getSpanY(), 40);
    EXPECT_EQ(ring.getSpanX(), 20);
    for (int i = 0; i < 300; ++i) {
        const int oldX = ring.getAngleX();
        const int speed = ring.getSpeedX();
        EXPECT_LE(std::abs(speed), 22);
        ring.draw(canvas.get(), 50, 50);
        // Each draw adds the speed to the x angle and wraps into 0..359, also for a negative
        // speed: 10 + (-15) gives 355.
        EXPECT_EQ(ring.getAngleX(), ((oldX + speed) % 360 + 360) % 360);
        EXPECT_LE(std::abs(ring.getSpeedY()), 22);
    }
    for (int y = 0; y < canvas->h; ++y) {
        for (int x = 0; x < canvas->w; ++x) {
            if (getpixel(canvas.get(), x, y) != 0) {
                // Drawn pixels stay within half the x span (20 / 2) and half the y span (40 / 2)
                // of the centre at 50, 50.
                EXPECT_LE(std::abs(x - 50), 10) << x << "," << y;
                EXPECT_LE(std::abs(y - 50), 20) << x << "," << y;
            }
        }
    }
    EXPECT_GT(countNonBlack(canvas.get()), 0);
}
