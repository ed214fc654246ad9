/*
 * Checks the encrypted graphics datafile against what the game reads from it. Entries are checked
 * by index and by name, including their types, the counts and sizes of nested picture sets, how
 * solid the collision frames are, mirrored level frames, the overlay's clear window, button and
 * font sizes, and shot colours. The datafile is loaded once per suite into a static
 * CountedDatafile. Each test's SetUp stops the test if that load failed, and the suite teardown
 * unloads it. The pixel helpers compare against the 16-bit mask value. expectSet applies one
 * SetRule to a nested set.
 */
#include "tests/data/DatafileLoading.h"

#include "core/DataEntries.h"
#include "core/GameWorldView.h"
#include "core/Globals.h"
#include "frontend/Credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The pixel value the checks treat as transparent in these 16-bit pictures.
const int MASK_16 = 0xF81F;

// The overlay's clear window: the teasers, the advertisement and the level-complete texts
// show through it.
const struct {
    int left;
    int top;
    int right;
    int bottom;
} OVERLAY_WINDOW = { 240, 66, 548, 473 };

class GraphicsDatafileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        loaded = loadCountedDatafile("data/velnor.dat", datafilePassword.c_str());
    }

    static void TearDownTestSuite()
    {
        if (loaded.data != nullptr) {
            unload_datafile(loaded.data);
        }
        loaded = CountedDatafile();
    }

    // Asserting here stops every test with one clear message instead of letting each one
    // dereference a null datafile.
    void SetUp() override { ASSERT_NE(loaded.data, nullptr) << "run the asset maker first"; }

    static CountedDatafile loaded;
};

// The single definition of the static shared by all tests. TearDownTestSuite resets it to an empty
// CountedDatafile.
CountedDatafile GraphicsDatafileTest::loaded;

// Yields null for anything that is not a nested datafile, so the callers' null checks also catch a
// wrong type.
const DATAFILE* nested(const DATAFILE& object)
{
    return object.type == DAT_FILE ? static_cast<const DATAFILE*>(object.dat) : nullptr;
}

// Yields null for a non-bitmap entry. The index must lie within the set, since the type is read
// without a bound check.
BITMAP* picture(const DATAFILE* set, int index)
{
    return set[index].type == DAT_BITMAP ? static_cast<BITMAP*>(set[index].dat) : nullptr;
}

// Share of the opaque pixels that lie in 3x3 cells at least threshold percent opaque: how
// much of the sprite a collision shape keeps.
float solidShare(BITMAP* sprite, float threshold)
{
    int touched = 0;
    int solid = 0;
    // The sprite is cut into 3x3 cells. A cell is solid when its opaque share of 9 reaches the
    // threshold. At 55, 5 opaque pixels give 55.6 and count, while 4 give 44.4 and do not. At 30,
    // 3 pixels give 33.3 and count.
    for (int cy = 0; cy < sprite->h; cy += 3) {
        for (int cx = 0; cx < sprite->w; cx += 3) {
            int opaque = 0;
            for (int y = cy; y < cy + 3; ++y) {
                for (int x = cx; x < cx + 3; ++x) {
                    // Cells hanging over the right or bottom edge count only their in-range pixels
                    // but are still measured against 9, so edge cells pass less easily.
                    if (x < sprite->w && y < sprite->h && getpixel(sprite, x, y) != MASK_16) {
                        ++opaque;
                    }
                }
            }
            touched += opaque;
            solid += opaque * 100.0f / 9.0f >= threshold ? opaque : 0;
        }
    }
    // A fully transparent sprite gives 0 rather than dividing by zero.
    return touched == 0 ? 0.0f : static_cast<float>(solid) / touched;
}

// Opaque pixels mirror about the middle of their own columns: a ship flying level.
bool maskIsMirrored(BITMAP* sprite)
{
    int left = sprite->w;
    int right = -1;
    // The first pass finds the leftmost and rightmost opaque columns over all rows, and the mirror
    // axis lies midway between them.
    for (int y = 0; y < sprite->h; ++y) {
        for (int x = 0; x < sprite->w; ++x) {
            if (getpixel(sprite, x, y) != MASK_16) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    for (int y = 0; y < sprite->h; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool a = getpixel(sprite, x, y) != MASK_16;
            // Column x pairs with left + right - x. With left 3 and right 10, column 4 is compared
            // with column 9.
            const bool b = getpixel(sprite, left + right - x, y) != MASK_16;
            if (a != b) {
                return false;
            }
        }
    }
    // An empty sprite leaves right below left and counts as not mirrored.
    return right >= left;
}

enum Shapes { NO_SHAPE, FIRST_SHAPE, EVERY_SHAPE };

// A nested set the code relies on: how many pictures, how large, and which frames are cut
// into collision shapes (and so must be solid).
struct SetRule {
    // The index of the set in the top datafile. Sets looked up by name leave it 0, and expectSet
    // never reads it.
    int entry;
    int minCount;
    int maxCount;
    int maxW;
    int maxH;
    // NO_SHAPE skips the solidity check, FIRST_SHAPE checks frame 0 only, and EVERY_SHAPE checks
    // every frame.
    Shapes shapes;
};

void expectSet(const DATAFILE* set, const SetRule& rule)
{
    // The ASSERTs here end only this helper, so a bad set fails its own checks while the callers
    // go on to the next rule.
    ASSERT_NE(set, nullptr);
    const int count = countObjects(set);
    EXPECT_GE(count, rule.minCount);
    EXPECT_LE(count, rule.maxCount);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        BITMAP* frame = picture(set, i);
        ASSERT_NE(frame, nullptr);
        EXPECT_STRNE(get_datafile_property(&set[i], DAT_NAME), "");
        EXPECT_EQ(bitmap_color_depth(frame), 16);
        EXPECT_LE(frame->w, rule.maxW);
        EXPECT_LE(frame->h, rule.maxH);
        if (rule.shapes == EVERY_SHAPE || (rule.shapes == FIRST_SHAPE && i == 0)) {
            // At least three quarters of the opaque pixels must lie in cells that are 55 percent
            // or more opaque.
            EXPECT_GE(solidShare(frame, 55.0f), 0.75f);
        }
    }
}

} // namespace

TEST_F(GraphicsDatafileTest, CountsTheObjectsTheProgressBarExpects)
{
    // The number of load callbacks must equal the constant the progress bar uses as its total.
    EXPECT_EQ(loaded.callbacks, GRAPHICS_OBJECT_COUNT);
}

TEST_F(GraphicsDatafileTest, OpensOnlyWithThePassword)
{
    // Neither no password nor a wrong one may open the file.
    const char* wrong[] = { nullptr, "wrong" };
    for (const char* password : wrong) {
        CountedDatafile attempt = loadCountedDatafile("data/velnor.dat", password);
        EXPECT_EQ(attempt.data, nullptr);
        // If a load wrongly succeeds, it is still unloaded so the failure does not leak.
        if (attempt.data != nullptr) {
            unload_datafile(attempt.data);
        }
    }
}

TEST_F(GraphicsDatafileTest, FixedEntriesHaveTheirTypes)
{
    const DATAFILE* data = loaded.data;
    ASSERT_GE(countObjects(data), 85);
    // The top-level indices that must hold nested datafiles. Index 52 must be a font, and every
    // other index below 85 must be a bitmap.
    const int sets[] = { 9,  11, 12, 19, 20, 21, 22, 27, 39, 40, 41, 42, 43, 45, 54,
                         55, 57, 59, 62, 63, 64, 65, 66, 67, 68, 69, 71, 72, 73, 83 };
    for (int index = 0; index < 85; ++index) {
        SCOPED_TRACE(index);
        int expected = DAT_BITMAP;
        if (std::find(std::begin(sets), std::end(sets), index) != std::end(sets)) {
            expected = DAT_FILE;
        } else if (index == 52) {
            expected = DAT_FONT;
        }
        EXPECT_EQ(data[index].type, expected);
        EXPECT_STRNE(get_datafile_property(&data[index], DAT_NAME), "");
    }
}

TEST_F(GraphicsDatafileTest, NestedEntriesHoldWhatTheGameReads)
{
    // Some counts are exact: entry 21 has exactly 5 frames, all solid, and entry 55 has exactly 9.
    // Entry 83 needs 51 to 80 frames of at most 36x36.
    const SetRule rules[] = {
        { 9, 1, 8, 24, 24, FIRST_SHAPE },   { 11, 1, 8, 24, 24, FIRST_SHAPE },
        { 12, 1, 8, 24, 24, FIRST_SHAPE },  { 19, 1, 8, 24, 24, FIRST_SHAPE },
        { 39, 1, 8, 24, 24, FIRST_SHAPE },  { 40, 1, 8, 24, 24, FIRST_SHAPE },
        { 41, 1, 8, 24, 24, FIRST_SHAPE },  { 42, 1, 8, 24, 24, FIRST_SHAPE },
        { 43, 1, 8, 24, 24, FIRST_SHAPE },  { 45, 1, 8, 24, 24, FIRST_SHAPE },
        { 20, 4, 12, 64, 64, NO_SHAPE },    { 21, 5, 5, 48, 48, EVERY_SHAPE },
        { 22, 1, 4, 640, 480, NO_SHAPE },   { 27, 13, 40, 290, 40, NO_SHAPE },
        { 54, 10, 20, 200, 166, NO_SHAPE }, { 55, 9, 9, 260, 160, NO_SHAPE },
        { 57, 1, 16, 24, 24, FIRST_SHAPE }, { 59, 1, 16, 16, 30, NO_SHAPE },
        { 62, 1, 16, 24, 24, EVERY_SHAPE }, { 63, 1, 16, 16, 30, NO_SHAPE },
        { 64, 1, 16, 24, 30, NO_SHAPE },    { 65, 1, 16, 20, 34, NO_SHAPE },
        { 66, 1, 16, 16, 30, NO_SHAPE },    { 67, 1, 16, 24, 24, NO_SHAPE },
        { 68, 1, 16, 24, 24, FIRST_SHAPE }, { 69, 1, 16, 16, 30, NO_SHAPE },
        { 71, 1, 16, 16, 24, NO_SHAPE },    { 72, 1, 16, 16, 24, NO_SHAPE },
        { 73, 1, 16, 24, 24, FIRST_SHAPE }, { 83, 51, 80, 36, 36, NO_SHAPE },
    };
    for (const SetRule& rule : rules) {
        SCOPED_TRACE(rule.entry);
        expectSet(nested(loaded.data[rule.entry]), rule);
    }
}

TEST_F(GraphicsDatafileTest, PlayerBanksFromLeftToLevelInTheMiddle)
{
    const DATAFILE* frames = nested(loaded.data[PLAYER_FRAMES_ENTRY]);
    ASSERT_NE(frames, nullptr);
    const int count = countObjects(frames);
    // An odd count gives one middle frame, for example index 2 of 5. That frame must be symmetric
    // while frame 0 must not be.
    ASSERT_EQ(count % 2, 1);
    EXPECT_TRUE(maskIsMirrored(picture(frames, count / 2)));
    EXPECT_FALSE(maskIsMirrored(picture(frames, 0)));
}

TEST_F(GraphicsDatafileTest, OverlayLeavesTheTeaserWindowClear)
{
    const DATAFILE* set = nested(loaded.data[OVERLAY_ENTRY]);
    ASSERT_NE(set, nullptr);
    BITMAP* overlay = picture(set, 0);
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->w, 640);
    ASSERT_EQ(overlay->h, 480);
    int masked = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool clear = getpixel(overlay, x, y) == MASK_16;
            masked += clear ? 1 : 0;
            if (x >= OVERLAY_WINDOW.left && x <= OVERLAY_WINDOW.right && y >= OVERLAY_WINDOW.top
                && y <= OVERLAY_WINDOW.bottom) {
                // ASSERT stops at the first opaque pixel in the window instead of reporting
                // thousands.
                ASSERT_TRUE(clear) << x << "," << y;
            }
        }
    }
    // More than half the sheet is transparent, yet the first check below still needs over 5000
    // drawn pixels.
    EXPECT_GT(masked, 640 * 480 / 2);
    // A frame, not a blank sheet.
    EXPECT_GT(640 * 480 - masked, 5000);
    // The frame closes the window on both sides.
    EXPECT_NE(getpixel(overlay, OVERLAY_WINDOW.left - 3, 250), MASK_16);
    EXPECT_NE(getpixel(overlay, OVERLAY_WINDOW.right + 3, 250), MASK_16);
}

TEST_F(GraphicsDatafileTest, LevelCompleteTextsStandCentredInTheOverlayWindow)
{
    BITMAP* overlay = picture(nested(loaded.data[OVERLAY_ENTRY]), 0);
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(loaded.data[GAME_FONT_ENTRY].type, DAT_FONT);
    const FONT* gameFont = static_cast<const FONT*>(loaded.data[GAME_FONT_ENTRY].dat);
    // Where the level-complete screen prints its lines, with long numbers in them; the
    // title is slanted left by half a pixel a row.
    const struct {
        const char* text;
        int x;
        int y;
    } lines[] = {
        { "Completed Level 3", 291 - text_height(gameFont) / 2, 150 },
        { "Kills: 142", 290, 180 },
        { "Total Bonus: 47712", 280, 210 },
        { "Total Score: 1234567", 260, 265 },
        { "Press any key", 315, 332 },
    };
    int left = 640;
    int right = 0;
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text);
        const int end = line.x + text_length(gameFont, line.text);
        left = std::min(left, line.x);
        right = std::max(right, end);
        // Every pixel in each line's text box must be transparent in the overlay, so no text is
        // drawn over the frame.
        for (int y = line.y; y < line.y + text_height(gameFont); ++y) {
            for (int x = line.x; x < end; ++x) {
                ASSERT_EQ(getpixel(overlay, x, y), MASK_16) << x << "," << y;
            }
        }
    }
    // The window as the picture has it: the clear run of the row through the lines' middle.
    const int row = 250;
    // The search starts at the middle of the lines' span and walks out along row 250 while pixels
    // stay clear, which yields the window's own edges.
    int windowLeft = (left + right) / 2;
    while (windowLeft > 0 && getpixel(overlay, windowLeft - 1, row) == MASK_16) {
        --windowLeft;
    }
    int windowRight = (left + right) / 2;
    while (windowRight < 639 && getpixel(overlay, windowRight + 1, row) == MASK_16) {
        ++windowRight;
    }
    // The lines' centre and the window's centre may differ by at most 12 pixels.
    EXPECT_NEAR((left + right) / 2, (windowLeft + windowRight) / 2, 12);
    // Margins either side, so the lines do not touch the frame.
    EXPECT_GE(left - windowLeft, 8);
    EXPECT_GE(windowRight - right, 8);
}

TEST_F(GraphicsDatafileTest, ButtonsFitTheirPlaces)
{
    const DATAFILE* buttons = nested(loaded.data[BUTTONS_ENTRY]);
    ASSERT_NE(buttons, nullptr);
    // Tabs 0, 1, 9 and 10 must fit 86x20. Picture 4 must be exactly 280x36.
    for (int tab : { 0, 1, 9, 10 }) {
        SCOPED_TRACE(tab);
        EXPECT_LE(picture(buttons, tab)->w, 86);
        EXPECT_LE(picture(buttons, tab)->h, 20);
    }
    BITMAP* label = picture(buttons, 4);
    EXPECT_EQ(label->w, 280);
    EXPECT_EQ(label->h, 36);
    // Normal and hover pictures of one button share a size.
    const int pairs[][2] = { { 1, 0 }, { 10, 9 }, { 6, 5 }, { 8, 7 }, { 12, 11 } };
    for (const auto& pair : pairs) {
        EXPECT_EQ(picture(buttons, pair[0])->w, picture(buttons, pair[1])->w);
        EXPECT_EQ(picture(buttons, pair[0])->h, picture(buttons, pair[1])->h);
    }
}

TEST_F(GraphicsDatafileTest, GameFontIsReadableAndTakesTheTextColour)
{
    ASSERT_EQ(loaded.data[GAME_FONT_ENTRY].type, DAT_FONT);
    FONT* gameFont = static_cast<FONT*>(loaded.data[GAME_FONT_ENTRY].dat);
    EXPECT_LE(text_height(gameFont), 24);
    EXPECT_GE(text_height(gameFont), 10);
    // A longer string measuring wider than one letter shows that the glyphs have real widths.
    EXPECT_GT(text_length(gameFont, "Kills: 0"), text_length(gameFont, "K"));
    // Every text of the game font still fits where it is printed: the site line from x 300,
    // every credits line from x 20, eight digits in the shop's money box (143 wide, 24 high).
    EXPECT_LE(300 + text_length(gameFont, SITE_TEXT), 640);
    for (const char* line : CreditsScreen::TEXTS) {
        EXPECT_LE(CreditsScreen::TEXT_X + text_length(gameFont, line), 640) << line;
    }
    EXPECT_LE(text_length(gameFont, "12345678"), 143);

    BITMAP* canvas = create_bitmap(200, 30);
    clear_to_color(canvas, makecol(0, 0, 0));
    const int orange = makecol(255, 128, 0);
    // A background of -1 draws no background, so only glyph pixels change on the black canvas.
    textprintf_ex(canvas, gameFont, 0, 0, orange, -1, "%d$", 1234);
    int lit = 0;
    int other = 0;
    for (int y = 0; y < canvas->h; ++y) {
        for (int x = 0; x < canvas->w; ++x) {
            const int c = getpixel(canvas, x, y);
            lit += c == orange ? 1 : 0;
            other += c != orange && c != makecol(0, 0, 0) ? 1 : 0;
        }
    }
    destroy_bitmap(canvas);
    EXPECT_GT(lit, 50);
    // Every changed pixel must be exactly the requested orange, which a font carrying its own
    // colours would not produce. More than 50 such pixels make the text visible.
    EXPECT_EQ(other, 0);
}

TEST_F(GraphicsDatafileTest, PakEndPictureFillsTheScreen)
{
    // Top-level entry 84 must be a full-screen bitmap.
    BITMAP* end = picture(loaded.data, 84);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->w, 640);
    EXPECT_EQ(end->h, 480);
}

TEST_F(GraphicsDatafileTest, IntroDatafileHoldsTheTitleMenuPictures)
{
    const DATAFILE* object = find_datafile_object(loaded.data, "INTRO_DATAFILE");
    ASSERT_NE(object, nullptr);
    const DATAFILE* intro = nested(*object);
    ASSERT_NE(intro, nullptr);
    // The first 40 intro entries must all be pictures, and entries 0, 17 and 28 must be full
    // screen.
    ASSERT_GE(countObjects(intro), 40);
    for (int i = 0; i < 40; ++i) {
        ASSERT_NE(picture(intro, i), nullptr) << i;
    }
    for (int screen : { 0, 17, 28 }) {
        EXPECT_EQ(picture(intro, screen)->w, 640);
        EXPECT_EQ(picture(intro, screen)->h, 480);
    }
    // The backdrop is drawn at (240, 68) and must stay on the screen.
    EXPECT_LE(240 + picture(intro, 1)->w, 640);
    EXPECT_LE(68 + picture(intro, 1)->h, 480);
    // Buttons are hit through their opaque pixels, normal and hover alike sized.
    const int pairs[][2] = { { 7, 6 },   { 25, 24 }, { 35, 34 }, { 19, 18 }, { 27, 26 }, { 10, 9 },
                             { 31, 30 }, { 37, 36 }, { 14, 13 }, { 21, 20 }, { 16, 15 }, { 39, 38 },
                             { 23, 22 }, { 12, 11 }, { 33, 32 }, { 4, 5 } };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        BITMAP* normal = picture(intro, pair[0]);
        BITMAP* hover = picture(intro, pair[1]);
        EXPECT_EQ(normal->w, hover->w);
        EXPECT_EQ(normal->h, hover->h);
        EXPECT_LE(normal->h, 24);
        // Buttons use the lower 30 percent threshold, but 90 percent of their opaque pixels must
        // pass it.
        EXPECT_GE(solidShare(normal, 30.0f), 0.9f);
    }
}

TEST_F(GraphicsDatafileTest, LevelPictureSetsAreFoundByName)
{
    struct NamedRule {
        const char* name;
        SetRule rule;
    };
    // These are found by name, so the entry field is 0. SHIP_RAPTOR_TILT must have exactly 5
    // frames.
    const NamedRule rules[] = {
        { "SHIP_DART", { 0, 1, 16, 48, 48, FIRST_SHAPE } },
        { "SHIP_WASP", { 0, 1, 16, 48, 48, FIRST_SHAPE } },
        { "SHIP_MANTA", { 0, 1, 16, 48, 48, FIRST_SHAPE } },
        { "ship_hornet", { 0, 1, 16, 48, 48, FIRST_SHAPE } },
        { "SHIP_RAPTOR_TILT", { 0, 5, 5, 48, 48, FIRST_SHAPE } },
        { "BOSS_DREADNOUGHT", { 0, 1, 8, 200, 200, FIRST_SHAPE } },
        { "BOSS_CARRIER", { 0, 1, 8, 200, 200, FIRST_SHAPE } },
        { "BOSS_CITADEL", { 0, 1, 8, 240, 200, FIRST_SHAPE } },
        { "BOSS_ESCORT", { 0, 1, 8, 200, 200, FIRST_SHAPE } },
        { "CITADEL_CORE", { 0, 1, 8, 40, 40, NO_SHAPE } },
        { "CITADEL_PLUME", { 0, 1, 8, 100, 40, NO_SHAPE } },
        { "SCENE_PLANET", { 0, 1, 1, 320, 400, NO_SHAPE } },
        { "SCENE_MOON", { 0, 1, 1, 320, 400, NO_SHAPE } },
        { "SCENE_NEBULA", { 0, 1, 1, 320, 400, NO_SHAPE } },
        { "SCENE_ASTEROID", { 0, 1, 1, 320, 400, NO_SHAPE } },
        { "SCENE_STATION", { 0, 1, 1, 320, 400, NO_SHAPE } },
        { "SCENE_WRECK", { 0, 1, 1, 320, 400, NO_SHAPE } },
        { "TURRET_SMALL", { 0, 1, 8, 40, 40, FIRST_SHAPE } },
        { "TURRET_LARGE", { 0, 1, 8, 40, 40, FIRST_SHAPE } },
        { "SPIDER_TURRET", { 0, 1, 8, 40, 40, NO_SHAPE } },
        { "SPIDER_CANNON", { 0, 1, 8, 40, 40, NO_SHAPE } },
        { "METEOR_SMALL", { 0, 2, 64, 64, 64, FIRST_SHAPE } },
        { "METEOR_LARGE", { 0, 2, 64, 64, 64, FIRST_SHAPE } },
        { "SHOT_PELLET", { 0, 1, 8, 16, 16, FIRST_SHAPE } },
        { "SHOT_ORB", { 0, 1, 8, 16, 16, FIRST_SHAPE } },
        { "SHOT_NEEDLE", { 0, 1, 8, 16, 16, FIRST_SHAPE } },
        { "SHOT_PLASMA", { 0, 1, 8, 16, 16, FIRST_SHAPE } },
        { "EXPLODE_SMALL", { 0, 6, 10, 160, 160, NO_SHAPE } },
        { "EXPLODE_LARGE", { 0, 6, 10, 160, 160, NO_SHAPE } },
        { "EXPLODE_BOSS", { 0, 6, 10, 160, 160, NO_SHAPE } },
    };
    for (const NamedRule& named : rules) {
        SCOPED_TRACE(named.name);
        const DATAFILE* object = find_datafile_object(loaded.data, named.name);
        ASSERT_NE(object, nullptr);
        expectSet(nested(*object), named.rule);
    }
    // This runs only if every lookup above passed, since a failed ASSERT_NE returns from the test,
    // so the lookup is not null here.
    const DATAFILE* tilt = nested(*find_datafile_object(loaded.data, "SHIP_RAPTOR_TILT"));
    // With 5 frames the middle frame is index 2, and it must be symmetric.
    EXPECT_TRUE(maskIsMirrored(picture(tilt, countObjects(tilt) / 2)));
}

namespace {

// The mean colour of a picture's drawn pixels.
void meanColour(BITMAP* picture, double& red, double& green, double& blue)
{
    // Transparent pixels are skipped. A fully transparent picture leaves all three means at 0.
    red = green = blue = 0.0;
    int count = 0;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            const int pixel = getpixel(picture, x, y);
            if (pixel == MASK_16) {
                continue;
            }
            red += getr16(pixel);
            green += getg16(pixel);
            blue += getb16(pixel);
            ++count;
        }
    }
    if (count > 0) {
        red /= count;
        green /= count;
        blue /= count;
    }
}

bool looksBlue(BITMAP* picture)
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    meanColour(picture, red, green, blue);
    // Blue must strictly exceed both other means, so an empty picture is never blue.
    return blue > red && blue > green;
}

} // namespace

TEST_F(GraphicsDatafileTest, PlayerShotsAreBlueAndEnemyShotsAreNot)
{
    // Frame 0 of entries 71 and 72 must lean blue.
    for (int entry : { 71, 72 }) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(looksBlue(picture(nested(loaded.data[entry]), 0)));
    }
    for (const char* name : { "SHOT_PELLET", "SHOT_ORB", "SHOT_NEEDLE", "SHOT_PLASMA" }) {
        SCOPED_TRACE(name);
        const DATAFILE* found = find_datafile_object(loaded.data, name);
        ASSERT_NE(found, nullptr);
        const DATAFILE* frames = nested(*found);
        ASSERT_NE(frames, nullptr);
        // Every frame of each named shot set must not lean blue.
        for (int i = 0; i < countObjects(frames); ++i) {
            EXPECT_FALSE(looksBlue(picture(frames, i))) << "frame " << i;
        }
    }
}
