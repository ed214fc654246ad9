/*
 * Tests the text box helpers against the built-in font, which is 8 by 8: wrapText moves a string
 * into wrapped lines, and drawTextBox draws those lines into a bitmap. Each wrap case runs under a
 * watchdog and expects the source string to end up empty. Each drawing case clears a 144 by 154
 * bitmap to 0 and reads which pixel rows carry ink, which shows the vertical start, the empty row
 * a break takes and the horizontal centring.
 */
#include "frontend/TextBox.h"

#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The built-in font is 8 pixels per character and 8 high.
struct WrapCase {
    const char* text;
    int width;
    // Expected lines in order: a line break is its own "\n" entry, and a cut between two spaces
    // can leave an empty string.
    std::vector<std::string> lines;
};

class TextBoxWrap : public ::testing::TestWithParam<WrapCase> {};

// A wrap that never ends takes the test binary down instead of hanging it.
using testSystem::Watchdog;

TEST_P(TextBoxWrap, BreaksIntoFittingLines)
{
    const WrapCase& c = GetParam();
    std::string text = c.text;
    std::vector<std::string> lines;
    {
        // The watchdog lives only for the wrap call, so a wrap that never ends aborts the run, and
        // it is gone before the checks.
        Watchdog watchdog(2);
        wrapText(text, lines, font, c.width);
    }
    EXPECT_EQ(lines, c.lines);
    // wrapText consumes its input: every case, the empty one included, leaves nothing in text.
    EXPECT_TRUE(text.empty());
}

// Widths are in pixels at 8 per character: "aa bb" is 40 and fits in 48, but "aa bb cc" is 64 and
// does not. At width 8 not even one character fits, so every word is too long and stands alone.
INSTANTIATE_TEST_SUITE_P(
    TextBoxTexts, TextBoxWrap,
    ::testing::Values(
        WrapCase{ "", 100, {} }, WrapCase{ "hello world", 100, { "hello world" } },
        WrapCase{ "abcd efgh", 72, { "abcd", "efgh" } }, // an exact fit does not fit
        WrapCase{ "abcd efgh", 73, { "abcd efgh" } },
        WrapCase{ "aa bb cc dd ee", 48, { "aa bb", "cc dd", "ee" } },
        WrapCase{ "abcdefghijkl x", 40, { "abcdefghijkl", "x" } }, // a long word stays whole
        WrapCase{ "abcdefghijkl", 40, { "abcdefghijkl" } },
        WrapCase{ "one\ntwo", 100, { "one", "\n", "two" } },
        WrapCase{ "end\n", 100, { "end", "\n" } }, WrapCase{ "\n\n", 100, { "\n", "\n" } },
        WrapCase{ "aa bb\ncc dd ee", 48, { "aa bb", "\n", "cc dd", "ee" } },
        // Spaces at the end or side by side: a cut at an empty word moves nothing, so the text
        // still shrinks on every line.
        WrapCase{ "abcd ", 72, { "abcd " } }, WrapCase{ "abcd efgh ", 72, { "abcd", "efgh" } },
        WrapCase{ "abcd  efgh", 72, { "abcd ", "efgh" } },
        WrapCase{ "ab  cd", 8, { "ab", "", "cd" } }, WrapCase{ "  ", 8, { "" } },
        WrapCase{ "a \nb ", 8, { "a", "\n", "b" } }));

TEST(TextBoxWrap, AppendsToExistingLines)
{
    std::string text = "b";
    std::vector<std::string> lines = { "a" };
    // lines already holds "a", and the wrapped text is appended after it, not in its place.
    wrapText(text, lines, font, 100);
    EXPECT_EQ(lines, (std::vector<std::string>{ "a", "b" }));
}

class TextBoxDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = create_bitmap(144, 154);
        // Cleared to 0, so any non-zero pixel read later is ink.
        clear_to_color(box, 0);
        white = makecol(255, 255, 255);
    }
    void TearDown() override { destroy_bitmap(box); }

    bool inkInRows(int y0, int y1) const
    {
        // Scans the half-open range [y0, y1) over the full width and returns at the first non-zero
        // pixel.
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < box->w; ++x) {
                if (getpixel(box, x, y) != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    BITMAP* box = nullptr;
    int white = 0;
};

TEST_F(TextBoxDraw, EmptyTextDrawsNothing)
{
    drawTextBox(box, font, white, "");
    EXPECT_FALSE(inkInRows(0, box->h));
}

TEST_F(TextBoxDraw, OneLineStartsAtTheMiddle)
{
    drawTextBox(box, font, white, "Hi");
    EXPECT_FALSE(inkInRows(0, 77));
    EXPECT_TRUE(inkInRows(77, 85));
    EXPECT_FALSE(inkInRows(85, box->h));
}

TEST_F(TextBoxDraw, BreakLeavesAnEmptyRow)
{
    // Three rows of 10 pixels from 77 - 8 = 69; the marker row stays empty.
    drawTextBox(box, font, white, "Top\nEnd");
    EXPECT_FALSE(inkInRows(0, 69));
    EXPECT_TRUE(inkInRows(69, 77));
    EXPECT_FALSE(inkInRows(77, 89));
    EXPECT_TRUE(inkInRows(89, 97));
    EXPECT_FALSE(inkInRows(97, box->h));
}

TEST_F(TextBoxDraw, TrailingBreakAddsARowAtTheEnd)
{
    // Two rows: the text moves up one height although the second row shows nothing.
    drawTextBox(box, font, white, "Top\n");
    EXPECT_TRUE(inkInRows(69, 77));
    EXPECT_FALSE(inkInRows(77, box->h));
}

TEST_F(TextBoxDraw, TallTextStartsAtRowOne)
{
    std::string text;
    for (int i = 0; i < 30; ++i) {
        text += "x\n";
    }
    // Thirty "x\n" pairs make 60 rows, far taller than the box, so the text is not centred and
    // starts at row 1.
    drawTextBox(box, font, white, text);
    EXPECT_FALSE(inkInRows(0, 1));
    EXPECT_TRUE(inkInRows(1, 9));
}

TEST_F(TextBoxDraw, PercentSignsAreDrawnAsTheyAre)
{
    BITMAP* expected = create_bitmap(box->w, box->h);
    clear_to_color(expected, 0);
    // The reference draws the same string centred at x = w / 2 on row 77 with a transparent
    // background (-1). drawTextBox must match it pixel for pixel, so it draws the percent signs as
    // text.
    textout_centre_ex(expected, font, "50%d %s", box->w / 2, 77, white, -1);
    drawTextBox(box, font, white, "50%d %s");
    for (int y = 0; y < box->h; ++y) {
        for (int x = 0; x < box->w; ++x) {
            ASSERT_EQ(getpixel(box, x, y), getpixel(expected, x, y)) << x << "," << y;
        }
    }
    destroy_bitmap(expected);
}

TEST_F(TextBoxDraw, NarrowBoxStillShowsEveryWordOnARowOfItsOwn)
{
    // A 4-pixel box wraps at 3 pixels: three rows of 10 from 50 - 8 = 42.
    BITMAP* narrow = create_bitmap(4, 100);
    clear_to_color(narrow, 0);
    // Each word is 8 pixels wide, wider than the wrap width, so "a", "b" and "c" each get a row of
    // their own.
    drawTextBox(narrow, font, white, "a b c");
    std::vector<int> inkedRows;
    for (int y = 0; y < narrow->h; ++y) {
        for (int x = 0; x < narrow->w; ++x) {
            if (getpixel(narrow, x, y) != 0) {
                inkedRows.push_back(y);
                break;
            }
        }
    }
    destroy_bitmap(narrow);
    ASSERT_FALSE(inkedRows.empty());
    EXPECT_GE(inkedRows.front(), 42);
    EXPECT_LT(inkedRows.back(), 70);
    // Rows are 10 apart and glyphs 8 high, so 50, 51, 60 and 61 fall between glyphs and must stay
    // empty.
    for (int gap : { 50, 51, 60, 61 }) {
        EXPECT_EQ(std::count(inkedRows.begin(), inkedRows.end(), gap), 0) << gap;
    }
    for (int row : { 42, 52, 62 }) {
        EXPECT_TRUE(std::any_of(inkedRows.begin(), inkedRows.end(), [row](int y) {
            return y >= row && y < row + 8;
        })) << row;
    }
    // A null bitmap is passed last, and the test only requires that the call returns.
    drawTextBox(nullptr, font, white, "ignored");
}

} // namespace
