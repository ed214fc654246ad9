/*
 * Checks the message panel: each test draws a MessageLog onto a white 320 by 100 target and
 * compares its panel, pixel by pixel, with a bitmap drawn by hand from the expected lines.
 * Messages are kept newest first. Only as many lines as fit in 10-pixel rows are shown, and the
 * panel is copied to the target only when it has changed or the draw is forced.
 */
#include "frontend/MessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MessageLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dest = create_bitmap(320, 100);
        clear_to_color(dest, makecol(255, 255, 255));
    }
    void TearDown() override { destroy_bitmap(dest); }

    // The panel the log should show: the given lines from the bottom row upward.
    bool panelShows(const MessageLog& log, const std::vector<std::string>& newestFirst) const
    {
        const BITMAP* panel = log.getPanel();
        BITMAP* expected = create_bitmap(panel->w, panel->h);
        clear_bitmap(expected);
        // Rows are 10 pixels high and text starts at x 1. For a 60-pixel panel the newest line
        // sits at y 50 and the sixth at y 0.
        int ty = panel->h - 10;
        for (const std::string& line : newestFirst) {
            textout_ex(expected, font, line.c_str(), 1, ty, makecol(255, 255, 255), -1);
            ty -= 10;
        }
        bool same = true;
        for (int y = 0; y < panel->h && same; ++y) {
            for (int x = 0; x < panel->w && same; ++x) {
                // The loops stop at the first pixel that differs; getpixel takes a non-const
                // bitmap, hence the cast.
                same = getpixel(const_cast<BITMAP*>(panel), x, y) == getpixel(expected, x, y);
            }
        }
        destroy_bitmap(expected);
        return same;
    }

    BITMAP* dest = nullptr;
};

TEST_F(MessageLogTest, EmptyLogDrawsABlackPanel)
{
    MessageLog log(10, 20, 300, 60);
    log.drawTo(dest, false);
    EXPECT_TRUE(panelShows(log, {}));
    // The panel covers x 10..309 and y 20..79, so the pixel just past its lower-right corner must
    // keep the white fill.
    EXPECT_EQ(getpixel(dest, 10, 20), 0);
    EXPECT_EQ(getpixel(dest, 309, 79), 0);
    EXPECT_EQ(getpixel(dest, 310, 80), makecol(255, 255, 255));
}

TEST_F(MessageLogTest, FormatCharactersShowLiterally)
{
    MessageLog log(0, 0, 300, 60);
    // A message holding printf directives must be drawn as its own text, never used as a format.
    log.add(new std::string("Saved %d%s%n"));
    log.drawTo(dest, false);
    EXPECT_TRUE(panelShows(log, { "Saved %d%s%n" }));
}

TEST_F(MessageLogTest, ShowsTheSixNewestAndScrollsUp)
{
    MessageLog log(0, 0, 300, 60);
    for (int i = 0; i < 7; ++i) {
        log.add("m" + std::to_string(i));
    }
    log.drawTo(dest, false);
    // Six 10-pixel rows fill the 60-pixel panel, so m0 is already out of view.
    EXPECT_TRUE(panelShows(log, { "m6", "m5", "m4", "m3", "m2", "m1" }));

    log.add("m7");
    log.drawTo(dest, false);
    EXPECT_TRUE(panelShows(log, { "m7", "m6", "m5", "m4", "m3", "m2" }));
    ASSERT_EQ(log.getMessages().size(), 8u); // older ones are kept, only not shown
    EXPECT_EQ(*log.getMessages()[7], "m0");
}

TEST_F(MessageLogTest, RedrawsOnlyWhenChangedOrForced)
{
    MessageLog log(0, 0, 300, 60);
    log.add("first");
    log.drawTo(dest, false);
    EXPECT_FALSE(log.isDirty());

    clear_to_color(dest, makecol(255, 255, 255));
    // Nothing has changed since the last draw and the draw is not forced, so the white fill must
    // survive.
    log.drawTo(dest, false);
    EXPECT_EQ(getpixel(dest, 0, 0), makecol(255, 255, 255));

    log.drawTo(dest, true);
    EXPECT_EQ(getpixel(dest, 0, 0), 0);
}

TEST_F(MessageLogTest, DrawGoesToTheScreen)
{
    BITMAP* saved = screen;
    // draw() writes to the global screen, which is borrowed here and put back before the checks.
    screen = dest;
    MessageLog log(5, 5, 300, 60);
    log.draw(false);
    screen = saved;
    EXPECT_EQ(getpixel(dest, 5, 5), 0);
    EXPECT_EQ(getpixel(dest, 4, 4), makecol(255, 255, 255));
}

TEST_F(MessageLogTest, LowPanelShowsNoText)
{
    // At 9 pixels high even the bottom row (y -1) does not fit, so no text is drawn. The null
    // message is expected to be dropped, which leaves one entry.
    MessageLog log(0, 0, 50, 9);
    log.add("x");
    log.add(nullptr);
    log.drawTo(dest, false);
    EXPECT_EQ(log.getMessages().size(), 1u);
    EXPECT_TRUE(panelShows(log, {}));
}

} // namespace
