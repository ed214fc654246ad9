/*
 * Checks the credits screen and its star field. The credit lines scroll upward and wrap round, and
 * their colour comes from a ring. StarPoint projects a point onto the screen and StarLine draws a
 * streak. StarWarp keeps its star count, centre and speed within bounds as it updates. SetUp
 * prepares the angle tables and the playfield height and seeds rand with 11, so the random colours
 * and stars are the same on every run.
 */
#include "frontend/Credits.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "frontend/StarWarp.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class CreditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initAngleTables();
        playfieldHeight = 480;
        srand(11);
    }
};

// Counts the pixels of the given colour in the half-open rectangle [x0, x1) × [y0, y1).
int countColor(BITMAP* bitmap, int x0, int y0, int x1, int y1, int color)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += getpixel(bitmap, x, y) == color ? 1 : 0;
        }
    }
    return n;
}

// The 58 lines start 30 apart from 490, so the last one starts at 490 + 30*57 = 2200.
TEST_F(CreditsTest, LinesClimbAndComeBackBelowTheLast)
{
    CreditsScreen credits;
    const std::vector<CreditLine>& lines = credits.getLines();
    ASSERT_EQ(lines.size(), 58u);
    int blank = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].y, 490 + 30 * static_cast<int>(i));
        blank += lines[i].text[0] == '\0' ? 1 : 0;
    }
    EXPECT_EQ(blank, 21);

    struct Mark {
        int steps; // total steps taken so far
        int firstY;
        int secondY;
    };
    // Every step moves each line up 2 pixels, so after 259 steps the first line is at 490 - 518 =
    // -28.
    const Mark marks[] = {
        { 1, 488, 518 },
        { 6, 478, 508 },
        { 259, -28, 2 },
        { 270, -50, -20 },
        // At -52 the first line jumps to where the last one started.
        { 271, 2200, -22 },
        { 272, 2198, -24 },
    };
    int taken = 0;
    for (const Mark& mark : marks) {
        while (taken < mark.steps) {
            credits.step();
            ++taken;
        }
        SCOPED_TRACE(mark.steps);
        EXPECT_EQ(lines[0].y, mark.firstY);
        EXPECT_EQ(lines[1].y, mark.secondY);
    }
    // The last line keeps its place in the column; a gap of 542 follows it.
    EXPECT_EQ(lines[57].y, 2200 - 2 * 272);
}

// The modulo compares the last colour with the first, so the ring must close without a jump.
TEST_F(CreditsTest, ColourRingIsBrightAndCloses)
{
    CreditsScreen credits;
    const int* colors = credits.getColors();
    for (int i = 0; i < CreditsScreen::COLOR_COUNT; ++i) {
        SCOPED_TRACE(i);
        const int here = colors[i];
        const int next = colors[(i + 1) % CreditsScreen::COLOR_COUNT];
        for (int (*channel)(int) : { getr, getg, getb }) {
            EXPECT_GE(channel(here), 118);
            // Twelve steps between two random colours of 127..253, and back to the start.
            EXPECT_LE(std::abs(channel(next) - channel(here)), 20);
        }
    }
}

// Each drawFrame moves the colour index forward by one, so after i+1 frames the index is i+1.
TEST_F(CreditsTest, FrameDrawsTheVisibleLinesInTheNextColour)
{
    CreditsScreen credits;
    BITMAP* frame = create_bitmap(640, 480);
    for (int i = 0; i < 6; ++i) {
        clear_bitmap(frame);
        credits.step();
        credits.drawFrame(frame, nullptr);
        const int color = credits.getColors()[credits.getColorIndex()];
        EXPECT_EQ(credits.getColorIndex(), i + 1);
        // The title's top enters the screen at the sixth step (y 478).
        const int title = countColor(frame, 20, 470, 200, 480, color);
        if (i < 5) {
            EXPECT_EQ(title, 0) << "step " << i + 1;
        } else {
            EXPECT_GT(title, 0);
        }
    }
    // After COLOR_COUNT frames in all, the index wraps back to 0.
    for (int i = 6; i < CreditsScreen::COLOR_COUNT; ++i) {
        credits.step();
        credits.drawFrame(frame, nullptr);
    }
    EXPECT_EQ(credits.getColorIndex(), 0);
    destroy_bitmap(frame);
}

// Each case expects the screen position center + world*1000/depth, truncated toward zero. For
// example, -1*1000/3 = -333.3 gives 400 - 333, not 400 - 334, and 44*1000/550 = 80.
TEST_F(CreditsTest, ProjectionTruncatesTowardZero)
{
    struct Case {
        int world;
        int depth;
        int center;
        int screen;
    };
    const Case cases[] = {
        { 10, 500, 100, 120 },
        { -7, 1000, 50, 43 },
        { -1, 3, 400, 400 - 333 },
        { 44, 550, 0, 80 },
    };
    for (const Case& c : cases) {
        StarPoint point;
        point.worldX = c.world;
        point.worldY = c.world;
        point.centerX = c.center;
        point.centerY = c.center;
        point.depth = c.depth;
        point.projectX();
        point.projectY();
        EXPECT_EQ(point.screenX, c.screen);
        EXPECT_EQ(point.screenY, c.screen);
    }
}

// Each palette entry gets its own colour, so a pixel shows which shade was chosen. Both ends of
// the streak must use the shade set by points[0], the deeper end.
TEST_F(CreditsTest, StreakTakesTheColourOfItsFarEndsDepth)
{
    int colors[StarPalette::COUNT];
    for (int i = 0; i < StarPalette::COUNT; ++i) {
        colors[i] = makecol(8 * i, 255 - 8 * i, 100);
    }
    struct Case {
        int depth;
        int shade;
    };
    const Case cases[] = { { 550, 29 }, { 541, 28 }, { 275, 14 }, { 10, 0 } };
    BITMAP* frame = create_bitmap(640, 480);
    for (const Case& c : cases) {
        clear_bitmap(frame);
        StarLine star;
        for (int end = 0; end < 2; ++end) {
            StarPoint& point = star.points[end];
            point.worldX = 2;
            point.worldY = 0;
            point.centerX = 300;
            point.centerY = 200;
            point.depth = end == 0 ? c.depth : c.depth - 1;
        }
        star.draw(frame, colors, StarPalette::COUNT);
        // With worldX 2, projection puts the far end at 300 + 2*1000/depth.
        EXPECT_EQ(star.points[0].screenX, 300 + 2000 / c.depth);
        EXPECT_EQ(getpixel(frame, star.points[0].screenX, 200), colors[c.shade]) << c.depth;
        EXPECT_EQ(getpixel(frame, star.points[1].screenX, 200), colors[c.shade]) << c.depth;
    }
    destroy_bitmap(frame);
}

// Over 3000 updates there are never more than 2000 stars, and at most 60 are added per update. The
// centre stays on screen, the speed stays within 5..44, and in every star points[1] is nearer than
// points[0], with both depths positive.
TEST_F(CreditsTest, FieldStaysBoundedAndItsCentreOnScreen)
{
    StarPalette palette;
    StarWarp warp(&palette);
    size_t before = 0;
    // The centre starts anywhere on the screen; once within 10 pixels of no edge it stays so.
    bool inside = false;
    for (int step = 0; step < 3000; ++step) {
        warp.update();
        ASSERT_LE(warp.stars.size(), 2000u);
        ASSERT_LE(warp.stars.size(), before + 60) << step;
        before = warp.stars.size();
        ASSERT_GE(warp.centerX, 0) << step;
        ASSERT_LT(warp.centerX, 640) << step;
        ASSERT_GE(warp.centerY, 0) << step;
        ASSERT_LT(warp.centerY, 480) << step;
        const bool nowInside =
            warp.centerX >= 10 && warp.centerX <= 630 && warp.centerY >= 10 && warp.centerY <= 470;
        ASSERT_TRUE(nowInside || !inside) << step;
        inside = nowInside;
        ASSERT_GE(warp.speed, 5);
        ASSERT_LE(warp.speed, 44);
        for (const StarLine& star : warp.stars) {
            ASSERT_GT(star.points[0].depth, 0);
            ASSERT_GT(star.points[1].depth, 0);
            ASSERT_LT(star.points[1].depth, star.points[0].depth);
        }
    }
    EXPECT_GT(warp.stars.size(), 100u);
    EXPECT_TRUE(inside);
}

// Each centre starts within 20 pixels of an edge, with the integer and float positions set alike.
// One update must point the heading at (320, 240) and bring the centre more than 7 pixels closer.
TEST_F(CreditsTest, CentreNearAnEdgeHeadsForTheMiddle)
{
    struct Case {
        int x;
        int y;
    };
    const Case cases[] = { { 19, 240 }, { 320, 19 }, { 621, 240 }, { 320, 461 }, { 5, 470 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        StarPalette palette;
        StarWarp warp(&palette);
        warp.centerX = c.x;
        warp.centerY = c.y;
        warp.exactCenterX = static_cast<float>(c.x);
        warp.exactCenterY = static_cast<float>(c.y);
        const int before = distance(c.x, c.y, 320, 240);
        warp.update();
        EXPECT_EQ(warp.heading, angleBetween(c.x, c.y, 320, 240));
        EXPECT_LT(distance(warp.centerX, warp.centerY, 320, 240), before - 7);
    }
}

// The stars at depths 400 and 500 would have reached 391 and 491 had they lived, so finding only
// one survivor below 530 shows they died. The depth-300 star shows that this update moved 9.
TEST_F(CreditsTest, StarsDieAtTheViewerOrOffScreen)
{
    StarPalette palette;
    StarWarp warp(&palette);
    // Far depths mark the test's stars apart from the 60 born in the update.
    auto add = [&](int depth, int screenX) {
        StarLine star;
        for (int end = 0; end < 2; ++end) {
            StarPoint& point = star.points[end];
            point.depth = depth - end;
            point.screenX = screenX;
            point.screenY = 240;
        }
        warp.stars.push_back(star);
    };
    add(9, 320); // reaches depth 0
    add(400, 0); // left the screen
    add(500, 640);
    add(300, 320); // lives on
    warp.update();
    int survivors = 0;
    for (const StarLine& star : warp.stars) {
        if (star.points[0].depth < 530) {
            ++survivors;
            EXPECT_EQ(star.points[0].depth, 291);
            EXPECT_EQ(star.points[1].depth, 290);
        }
    }
    EXPECT_EQ(survivors, 1);
}

} // namespace
