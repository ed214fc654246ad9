/*
 * Checks the menu pages for picking a save slot, the text drawn in a slot's box and the mapping
 * between slots, button ids and rectangles. The fixture clears the global graphicsDatafile for
 * each test and restores it afterwards, and it gives the builders a magenta background, a page and
 * a list that collects every bitmap they create. In TearDown the page is released first and the
 * collected bitmaps after it. Save files come from writeSaveFile in a temporary working folder, so
 * the builders find only the slots each test writes.
 */
#include "frontend/SlotPages.h"

#include "core/Globals.h"
#include "core/PlayerObject.h"
#include "frontend/MenuGui.h"
#include "frontend/SaveGame.h"
#include "tests/frontend/FrontendFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

using namespace testobjects;

namespace {

class SlotPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedGraphics = graphicsDatafile;
        graphicsDatafile = nullptr;
        background = makeCanvas(640, 480, makecol(255, 0, 255));
        // The page's buttons are read back through getButtons in slots().
        page = std::make_unique<MenuPage>(background.get(), 320, 240, 5, &cursor);
    }
    void TearDown() override
    {
        page.reset();
        for (BITMAP* bitmap : bitmaps) {
            destroy_bitmap(bitmap);
        }
        // The datafile is put back last, after the page and bitmaps are gone.
        graphicsDatafile = savedGraphics;
    }

    static SaveRecord record(int levelIndex, int difficulty)
    {
        // Only the level and difficulty are set, since the pages and summaries read nothing else.
        SaveRecord saved;
        saved.levelIndex = levelIndex;
        saved.difficulty = difficulty;
        return saved;
    }
    // The ids of the page's buttons with their centres and whether they keep the page.
    struct Slot {
        int id;
        int x;
        int y;
        bool keepsPage;
        bool operator==(const Slot& o) const
        {
            return id == o.id && x == o.x && y == o.y && keepsPage == o.keepsPage;
        }
    };
    std::vector<Slot> slots() const
    {
        std::vector<Slot> found;
        for (const MenuButton* button : page->getButtons()) {
            // keepsPage is true when a button's target is this same page.
            found.push_back({ button->getId(), button->getX(), button->getY(),
                              button->getTarget() == page.get() });
        }
        return found;
    }

    TempConfig config;
    TempWorkingDir folder;
    FakeIntro intro;
    DATAFILE* savedGraphics = nullptr;
    MouseCursor cursor;
    BitmapPtr background;
    std::unique_ptr<MenuPage> page;
    std::vector<BITMAP*> bitmaps;
};

TEST_F(SlotPagesTest, SavePageHasSlotsOneToFiveAndLoadPageOnlyStoredSlots)
{
    ASSERT_FALSE(folder.path.empty());
    writeSaveFile("player2.zrn", record(0, 2));
    writeSaveFile("player6.zrn", record(4, 3));

    // Nothing is in slot 1 or slot 3 here, yet the save page offers slots 1 to 5 regardless.
    buildSavePage(intro.introData(), page.get(), background.get(), bitmaps, nullptr);
    // Button 1 leaves the page, and ids 3..7 are slots 1..5, each two above its slot number.
    const std::vector<Slot> save = {
        { 1, 407, 359, false }, { 3, 329, 175, true }, { 4, 327, 233, true },
        { 5, 328, 294, true },  { 6, 491, 177, true }, { 7, 494, 234, true },
    };
    EXPECT_EQ(slots(), save);
    // The load page adds four more bitmaps to the ten made for the save page.
    EXPECT_EQ(bitmaps.size(), 10u);
    EXPECT_EQ(getpixel(background.get(), 10, 10), getpixel(intro.picture(17), 10, 10));
    const MenuButton* box = page->getButtons()[1];
    // A slot's box matches the 160 by 53 canvas that the summary test draws into.
    EXPECT_EQ(box->getNormal()->w, 160);
    EXPECT_EQ(box->getNormal()->h, 53);

    page->clearButtons();
    buildLoadPage(intro.introData(), page.get(), background.get(), bitmaps, nullptr);
    // Only the stored slots appear: slot 2 as id 4 and the autosave slot 6 as id 8.
    const std::vector<Slot> load = { { 1, 407, 359, false },
                                     { 4, 327, 233, false },
                                     { 8, 491, 294, false } };
    EXPECT_EQ(slots(), load);
    EXPECT_EQ(bitmaps.size(), 14u);
}

TEST_F(SlotPagesTest, SummaryShowsTheDateTheLevelFromOneAndTheDifficulty)
{
    ASSERT_FALSE(folder.path.empty());
    writeSaveFile("player6.zrn", record(0, 4));
    writeSaveFile("player1.zrn", record(2, 5));
    // Noon of 2026-12-16, UTC, on the file system's own clock.
    const auto noon = std::chrono::system_clock::from_time_t(1797422400);
    // Moves a fixed system-clock instant onto the file clock by its offset from now, since the two
    // clocks need not share an epoch.
    const auto stamp = std::filesystem::file_time_type::clock::now()
                       + std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                           noon - std::chrono::system_clock::now());
    std::error_code error;
    std::filesystem::last_write_time("player6.zrn", stamp, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(slotDateText("player6.zrn"), "Wednesday 2026-12-16");

    // A null date is not checked (the file named in capitals does not exist here).
    struct Case {
        const char* path;
        const char* file;
        std::vector<const char*> lines;
    };
    // A capitalised path still earns the AUTOSAVE title, but its date comes from a file that does
    // not exist. Level text is the stored index plus one.
    const Case cases[] = {
        { "player6.zrn",
          "player6.zrn",
          { "AUTOSAVE", "Wednesday 2026-12-16", "Level: 1", "Difficulty: 4" } },
        { "PLAYER6.ZRN", "player6.zrn", { "AUTOSAVE", nullptr, "Level: 1", "Difficulty: 4" } },
        { "player1.zrn", "player1.zrn", { nullptr, nullptr, "Level: 3", "Difficulty: 5" } },
    };
    for (const Case& c : cases) {
        PlayerObject* saved = nullptr;
        ASSERT_TRUE(loadPlayerSummary(&saved, nullptr, c.file));
        BitmapPtr drawn = makeCanvas(160, 53, 0);
        drawSlotSummary(drawn.get(), c.path, saved, makecol(255, 255, 0));
        delete saved;

        BitmapPtr expected = makeCanvas(160, 53, 0);
        const std::string date = slotDateText(c.path);
        // Without a title the date starts at y 5. With one it moves down to 17, and each later
        // line sits 12 pixels lower, all at x 5.
        int y = 5;
        if (c.lines[0] != nullptr) {
            textout_ex(expected.get(), font, c.lines[0], 5, 5, makecol(255, 255, 0), -1);
            y = 17;
        }
        if (c.lines[1] != nullptr) {
            EXPECT_EQ(date, c.lines[1]);
        }
        textout_ex(expected.get(), font, date.c_str(), 5, y, makecol(255, 255, 0), -1);
        textout_ex(expected.get(), font, c.lines[2], 5, y + 12, makecol(255, 255, 0), -1);
        textout_ex(expected.get(), font, c.lines[3], 5, y + 24, makecol(255, 255, 0), -1);
        // Counts every differing pixel instead of stopping at the first.
        int differing = 0;
        for (int py = 0; py < 53; ++py) {
            for (int px = 0; px < 160; ++px) {
                differing += getpixel(drawn.get(), px, py) != getpixel(expected.get(), px, py);
            }
        }
        EXPECT_EQ(differing, 0) << c.path;
    }
}

TEST_F(SlotPagesTest, SlotIdsAndRectangles)
{
    for (int slot = 1; slot <= 6; ++slot) {
        // Ids are assigned so that slotOfButtonId undoes slotButtonId for every slot from 1 to 6.
        EXPECT_EQ(slotOfButtonId(slotButtonId(slot)), slot);
    }
    EXPECT_EQ(slotButtonId(6), 8);
    // Slots 0 and 99 are out of range and take slot 1's rectangle.
    EXPECT_EQ(slotRect(4).x1, 410);
    EXPECT_EQ(slotRect(0).x1, slotRect(1).x1); // out of range falls back, never past the table
    EXPECT_EQ(slotRect(99).y2, slotRect(1).y2);
}

} // namespace
