/*
 * Checks that SpiderBaseTable turns the pictures of graphics entry 55 into 13 bases. Each base is
 * a copy, a vertical stack or a left-right mirror of one source picture, converted to 16-bit
 * colour, with a collision shape cut from the finished picture. A fixture loads the real datafile
 * once per suite. Other tests build small in-memory datafiles with SpiderBaseGraphics to feed
 * missing, malformed, short or 24-bit sources. A separate test checks standingX, which puts a base
 * at the left edge, the right edge or the given x depending on its index and the global
 * playfieldWidth.
 */
#include "levels/SpiderBaseTable.h"

#include "core/CollisionShape.h"
#include "core/Globals.h"
#include "tests/data/DatafileLoading.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// COPY keeps the source as it is, STACK doubles its height and MIRROR flips it left to right;
// expectedPixel gives the exact pixel mapping of each.
enum Layout { COPY, STACK, MIRROR };

struct Expected {
    Layout layout;
    int source; // picture of entry 55
    bool stackedToo; // a mirror of a stacked picture
};

// Each table index as the pictures of entry 55 should make it.
constexpr std::array<Expected, SpiderBaseTable::BASE_COUNT> EXPECTED = { {
    { STACK, 0, false },
    { MIRROR, 0, true },
    { COPY, 1, false },
    { MIRROR, 1, false },
    { COPY, 2, false },
    { STACK, 3, false },
    { STACK, 4, false },
    { MIRROR, 4, true },
    { COPY, 5, false },
    { COPY, 6, false },
    { MIRROR, 6, false },
    { COPY, 7, false },
    { COPY, 8, false },
} };

// The source pixel that lands on (x, y) of a picture made by `rule` from `source`.
int expectedPixel(const Expected& rule, BITMAP* source, int x, int y)
{
    const int w = source->w;
    const int h = source->h;
    // Mirroring reverses the columns: with w = 20, x = 0 reads source column 19.
    if (rule.layout == MIRROR) {
        x = w - 1 - x;
    }
    // A stacked picture is twice the source height: the upper half is the source flipped upside
    // down and the lower half is a straight copy. With h = 10, y = 0 reads source row 9 and y = 10
    // reads row 0; a mirror with stackedToo gets both flips.
    if (rule.layout == STACK || rule.stackedToo) {
        y = y < h ? h - 1 - y : y - h;
    }
    return getpixel(source, x, y);
}

class SpiderBaseTableTest : public ::testing::Test {
protected:
    // Loads the graphics datafile once for every test of the suite; a failed load leaves graphics
    // null, which the test asserts on before any use.
    static void SetUpTestSuite()
    {
        graphics = loadCountedDatafile("data/velnor.dat", datafilePassword.c_str()).data;
    }
    static void TearDownTestSuite()
    {
        // Unloads only what was loaded and nulls the static pointer, so it never keeps pointing at
        // freed data.
        if (graphics != nullptr) {
            unload_datafile(graphics);
            graphics = nullptr;
        }
    }

    static BITMAP* source(int index)
    {
        // Entry 55 is read as a nested datafile; the test asserts that its type is DAT_FILE before
        // calling this.
        const DATAFILE* set = static_cast<const DATAFILE*>(graphics[55].dat);
        return static_cast<BITMAP*>(set[index].dat);
    }

    static DATAFILE* graphics;
};

DATAFILE* SpiderBaseTableTest::graphics = nullptr;

TEST_F(SpiderBaseTableTest, PicturesAreMadeFromEntry55InTableOrder)
{
    ASSERT_NE(graphics, nullptr);
    ASSERT_EQ(graphics[55].type, DAT_FILE);
    const SpiderBaseTable table(graphics);
    EXPECT_TRUE(table.isComplete());
    // Thirteen matches BASE_COUNT, the length of EXPECTED.
    ASSERT_EQ(table.bitmaps()->size(), 13u);
    ASSERT_EQ(table.shapes()->size(), 13u);
    for (int i = 0; i < SpiderBaseTable::BASE_COUNT; ++i) {
        SCOPED_TRACE(i);
        const Expected& rule = EXPECTED[static_cast<size_t>(i)];
        BITMAP* picture = (*table.bitmaps())[static_cast<size_t>(i)];
        BITMAP* from = source(rule.source);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(bitmap_color_depth(picture), 16);
        const bool doubled = rule.layout == STACK || rule.stackedToo;
        ASSERT_EQ(picture->w, from->w);
        ASSERT_EQ(picture->h, doubled ? from->h * 2 : from->h);
        // Mismatches are counted rather than asserted per pixel, so a wrong base gives one failure
        // instead of one for each pixel.
        int wrong = 0;
        for (int y = 0; y < picture->h; ++y) {
            for (int x = 0; x < picture->w; ++x) {
                wrong += getpixel(picture, x, y) != expectedPixel(rule, from, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);

        // The shape is the picture's own, cut with cells of 3 at 45 percent.
        const CollisionShape* shape = (*table.shapes())[static_cast<size_t>(i)];
        ASSERT_NE(shape, nullptr);
        // A shape cut again from the finished picture with the same cell size, key colour and
        // percentage must have the same box count, which ties the stored shape to the converted,
        // stacked or mirrored picture.
        const CollisionShape fresh(picture, 3, 0xF81F, 45);
        EXPECT_EQ(shape->getCellSize(), 3);
        EXPECT_EQ(shape->getBoxCount(), fresh.getBoxCount());
        // The centre is half the picture size with integer division, so for a stacked picture it
        // falls on the row equal to the source height.
        EXPECT_EQ(shape->getCenterX(), picture->w / 2);
        EXPECT_EQ(shape->getCenterY(), picture->h / 2);
        EXPECT_TRUE(shape->hasBounds());
    }
}

TEST(SpiderBaseStanding, EdgesFollowThePictureIndex)
{
    // playfieldWidth is a global that standingX reads; it is saved here and restored at the end so
    // other tests see the old width.
    const int saved = playfieldWidth;
    const int givenX = 123;
    const int width = 260;
    // -1 left edge, 1 right edge, 0 keeps the given x.
    const int edges[SpiderBaseTable::BASE_COUNT] = { -1, 1, 1, -1, 0, 0, 1, -1, 0, 1, -1, 0, 0 };
    for (int field : { 960, 640 }) {
        playfieldWidth = field;
        for (int i = 0; i < SpiderBaseTable::BASE_COUNT; ++i) {
            SCOPED_TRACE(testing::Message() << "width " << field << " index " << i);
            // A left-edge base stands half its width in from 0, and a right-edge base stands half
            // its width in from the field's right side: with field 960 and width 260 these are 130
            // and 830.
            const int expected = edges[i] < 0   ? width / 2
                                 : edges[i] > 0 ? field - width / 2
                                                : givenX;
            EXPECT_EQ(SpiderBaseTable::standingX(i, width, givenX), expected);
        }
    }
    // The field is still at the last loop width of 640; an odd width is halved with integer
    // division, 261 / 2 = 130, so the right edge gives 510.
    EXPECT_EQ(SpiderBaseTable::standingX(2, 261, givenX), 640 - 130);
    // Indexes outside 0 to 12 fall back to the given x.
    EXPECT_EQ(SpiderBaseTable::standingX(-1, width, givenX), givenX);
    EXPECT_EQ(SpiderBaseTable::standingX(13, width, givenX), givenX);
    playfieldWidth = saved;
}

// A made-up graphics datafile whose entry 55 holds `pictures` bitmaps of the given depth.
class SpiderBaseGraphics {
public:
    // Picture i is (20 + i) by (10 + i), filled with makecol_depth(depth, 255, 0, 255), with a 10
    // by 5 block of another colour in its top-left corner so that flips and stacks can be told
    // apart. With nested false, entry 55 is a DAT_DATA with no data instead of a nested file.
    SpiderBaseGraphics(int pictures, int depth, bool nested = true)
    {
        for (int i = 0; i < pictures; ++i) {
            BITMAP* picture = create_bitmap_ex(depth, 20 + i, 10 + i);
            clear_to_color(picture, makecol_depth(depth, 255, 0, 255));
            rectfill(picture, 0, 0, 9, 4, makecol_depth(depth, 200, 100, 50));
            owned.push_back(picture);
            set.push_back({ picture, DAT_BITMAP, 0, nullptr });
        }
        // set is complete here; entry 55 below keeps set.data(), which stays valid as long as set
        // is not resized.
        set.push_back({ nullptr, DAT_END, 0, nullptr });
        // Entries 0 to 54 are empty DAT_DATA fillers so that entry 55 exists; a single DAT_END
        // follows it.
        top.assign(56, { nullptr, DAT_DATA, 0, nullptr });
        top[55] = { nested ? static_cast<void*>(set.data()) : nullptr, nested ? DAT_FILE : DAT_DATA,
                    0, nullptr };
        top.push_back({ nullptr, DAT_END, 0, nullptr });
    }
    // Only the bitmaps are freed; the DATAFILE vectors hold borrowed pointers.
    ~SpiderBaseGraphics()
    {
        for (BITMAP* picture : owned) {
            destroy_bitmap(picture);
        }
    }
    const DATAFILE* data() const { return top.data(); }

private:
    std::vector<BITMAP*> owned;
    std::vector<DATAFILE> set;
    std::vector<DATAFILE> top;
};

TEST(SpiderBaseFaults, MissingOrShortSourcesLeaveBlankBases)
{
    // Three pictures fall short of the nine, 0 to 8, that EXPECTED draws from.
    const SpiderBaseGraphics shortSet(3, 16);
    const SpiderBaseGraphics notNested(0, 16, false);
    const DATAFILE endOnly[] = { { nullptr, DAT_END, 0, nullptr } };
    // The sources are a null datafile, one with no entry 55, one whose entry 55 is not a nested
    // file, and a short one; each must still yield 13 non-null bitmaps and shapes.
    const DATAFILE* sources[] = { nullptr, endOnly, notNested.data(), shortSet.data() };
    for (const DATAFILE* graphics : sources) {
        const SpiderBaseTable table(graphics);
        EXPECT_FALSE(table.isComplete());
        ASSERT_EQ(table.count(), 13);
        ASSERT_EQ(table.shapes()->size(), 13u);
        for (int i = 0; i < 13; ++i) {
            BITMAP* picture = (*table.bitmaps())[static_cast<size_t>(i)];
            ASSERT_NE(picture, nullptr);
            ASSERT_NE((*table.shapes())[static_cast<size_t>(i)], nullptr);
        }
    }
    // The three pictures there are still used; base 4 (picture 2) is an exact copy.
    const SpiderBaseTable partial(shortSet.data());
    // Base 4 copies picture 2, which is 20 + 2 = 22 wide; base 0 stacks picture 0, which is 10
    // rows high, into 20 rows.
    EXPECT_EQ((*partial.bitmaps())[4]->w, 22);
    EXPECT_EQ((*partial.bitmaps())[0]->h, 20);
    // A blank stand-in has nothing to stand a spider on.
    EXPECT_FALSE((*partial.shapes())[5]->containsPoint(0, 0, 0, 0));
}

TEST(SpiderBaseFaults, PicturesOfAnotherDepthAreConverted)
{
    // Nine 24-bit pictures cover every source that EXPECTED names, so the table is complete and
    // only the depth differs.
    const SpiderBaseGraphics deep(9, 24);
    const SpiderBaseTable table(deep.data());
    EXPECT_TRUE(table.isComplete());
    for (BITMAP* picture : *table.bitmaps()) {
        EXPECT_EQ(bitmap_color_depth(picture), 16);
    }
    BITMAP* stacked = (*table.bitmaps())[0];
    // Base 0 stacks picture 0, which has 10 rows. Row 19 maps to source row 9, in the background,
    // and row 10 maps to source row 0, inside the coloured block. Rows 0 and 9 map to source rows
    // 9 and 0 in the same way, so both halves show that the conversion kept each colour.
    EXPECT_EQ(getpixel(stacked, 0, stacked->h - 1), 0xF81F);
    EXPECT_EQ(getpixel(stacked, 0, 10), makecol(200, 100, 50));
    EXPECT_EQ(getpixel(stacked, 0, 0), 0xF81F);
    EXPECT_EQ(getpixel(stacked, 0, 9), makecol(200, 100, 50));
}

} // namespace
