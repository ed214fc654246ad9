/*
 * Builds the save and load pages of the title menu from the save files on disk, and paints each
 * slot's summary box. buildSlotPage repaints the page background and adds the back button. For
 * each listed slot it then creates a normal box and a hover box, writes the saved game's summary
 * on both with drawSlotSummary, and adds them as a button whose id is the slot number + 2. The
 * boxes go into the caller's vector. flashSlot redraws one slot straight onto the screen as a
 * timed fade, and the two make functions create bitmaps that the caller destroys.
 */
#include "frontend/SlotPages.h"

#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/PlayerObject.h"
#include "frontend/MenuGui.h"
#include "frontend/SaveGame.h"
#include "frontend/TextBox.h"

#include <allegro.h>

#include <cctype>
#include <ctime>

namespace {

constexpr int BACKGROUND_ENTRY = 17;
constexpr int BACK_NORMAL_ENTRY = 33;
constexpr int BACK_HOVER_ENTRY = 32;
constexpr int BACK_X = 407;
constexpr int BACK_Y = 359;
constexpr int TEXT_X = 5;
constexpr int LINE_STEP = 12;
constexpr int FLASH_START_GREY = 255;
constexpr int FLASH_STEP = 15;
constexpr int FLASH_END_GREY = 5;

// Indexed by slot - 1: slots 1-3 form the left column and slots 4-6 the right one.
const SlotRect SLOT_RECTS[LAST_LOAD_SLOT] = {
    { 249, 149, 409, 202 }, { 249, 205, 405, 262 }, { 249, 268, 408, 321 },
    { 410, 150, 572, 204 }, { 412, 206, 576, 262 }, { 410, 267, 573, 321 },
};

bool isAutosave(const std::string& path)
{
    // The path is compared with the autosave slot's file name letter by letter, ignoring case, and
    // a length mismatch fails at once.
    const std::string autosave = saveFileName(AUTOSAVE_SLOT);
    if (path.size() != autosave.size()) {
        return false;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(path[i]))
            != std::tolower(static_cast<unsigned char>(autosave[i]))) {
            return false;
        }
    }
    return true;
}

BITMAP* makeBox(const SlotRect& rect, int colour)
{
    // The box has the rect's width and height and belongs to the caller; it is null if Allegro
    // could not create it.
    BITMAP* box = create_bitmap(rect.x2 - rect.x1, rect.y2 - rect.y1);
    if (box != nullptr) {
        clear_to_color(box, colour);
    }
    return box;
}

// The summary player is read without a log and deleted again at once.
PlayerObject* readSummary(const std::string& path)
{
    PlayerObject* saved = nullptr;
    loadPlayerSummary(&saved, nullptr, path);
    return saved;
}

void paintBackground(const DATAFILE* intro, BITMAP* background)
{
    if (background == nullptr) {
        return;
    }
    // Clearing first replaces the mask-colour fill that the title menu gives a blank page, and the
    // picture is then blitted masked over it.
    clear_bitmap(background);
    if (BITMAP* picture = datafilePicture(intro, BACKGROUND_ENTRY)) {
        masked_blit(picture, background, 0, 0, 0, 0, 640, 480);
    }
}

void buildSlotPage(const DATAFILE* intro, MenuPage* page, BITMAP* background,
                   std::vector<BITMAP*>& bitmaps, SAMPLE* sample, bool savePage)
{
    if (page == nullptr) {
        return;
    }
    paintBackground(intro, background);
    page->addButton(datafilePicture(intro, BACK_NORMAL_ENTRY),
                    datafilePicture(intro, BACK_HOVER_ENTRY), BACK_X, BACK_Y, SLOT_BACK_ID, nullptr,
                    sample);
    // The save page walks slots 1-5 and keeps empty slots as blank boxes, while the load page
    // walks slots 1-6 and skips any slot without a file.
    const int lastSlot = savePage ? LAST_SAVE_SLOT : LAST_LOAD_SLOT;
    for (int slot = FIRST_SLOT; slot <= lastSlot; ++slot) {
        const std::string path = saveFileName(slot);
        const bool stored = exists(path.c_str()) != 0;
        if (!savePage && !stored) {
            continue;
        }
        const SlotRect& rect = slotRect(slot);
        BITMAP* normal = makeBox(rect, makecol(0, 0, 32));
        // On the save page the hover box is lighter; on the load page both boxes have the same
        // colour and only the yellow text marks hover.
        BITMAP* hover = makeBox(rect, savePage ? makecol(16, 16, 32) : makecol(0, 0, 32));
        if (stored) {
            // One summary read serves both boxes and is deleted once both are drawn.
            PlayerObject* saved = readSummary(path);
            drawSlotSummary(hover, path, saved, makecol(255, 255, 0));
            drawSlotSummary(normal, path, saved, makecol(255, 255, 255));
            delete saved;
        }
        bitmaps.push_back(normal);
        bitmaps.push_back(hover);
        // The button is centred in its rect, so slot 1 sits at (329, 175). A save-page button
        // targets the page itself so the page stays open, and a load-page button has no target.
        page->addButton(normal, hover, (rect.x1 + rect.x2) / 2, (rect.y1 + rect.y2) / 2,
                        slotButtonId(slot), savePage ? page : nullptr, sample);
    }
}

} // namespace

const SlotRect& slotRect(int slot)
{
    // Any slot outside 1-6 falls back to slot 1's rect instead of indexing past the table.
    if (slot < FIRST_SLOT || slot > LAST_LOAD_SLOT) {
        return SLOT_RECTS[0];
    }
    return SLOT_RECTS[slot - FIRST_SLOT];
}

int slotButtonId(int slot)
{
    // Slot 1 gets id 3, which keeps slot ids above 2 and clear of the back button's id 1;
    // slotOfButtonId undoes the shift.
    return slot + 2;
}

int slotOfButtonId(int id)
{
    return id - 2;
}

void buildSavePage(const DATAFILE* intro, MenuPage* page, BITMAP* background,
                   std::vector<BITMAP*>& bitmaps, SAMPLE* sample)
{
    buildSlotPage(intro, page, background, bitmaps, sample, true);
}

void buildLoadPage(const DATAFILE* intro, MenuPage* page, BITMAP* background,
                   std::vector<BITMAP*>& bitmaps, SAMPLE* sample)
{
    buildSlotPage(intro, page, background, bitmaps, sample, false);
}

std::string slotDateText(const std::string& path)
{
    const std::time_t stamp = file_time(path.c_str());
    // file_time gives the file's modification time, and gmtime splits it into UTC fields or
    // returns null when it cannot.
    const std::tm* when = std::gmtime(&stamp);
    if (when == nullptr) {
        return std::string();
    }
    char text[64];
    // "%F" spelt out: Windows' runtime has no such conversion.
    if (std::strftime(text, sizeof text, "%A %Y-%m-%d", when) == 0) {
        return std::string();
    }
    return text;
}

void drawSlotSummary(BITMAP* dest, const std::string& path, const PlayerObject* saved, int colour)
{
    if (dest == nullptr) {
        return;
    }
    if (path.empty()) {
        textout_ex(dest, font, "No saved game", TEXT_X, 5, colour, -1);
        return;
    }
    int y = 5;
    if (isAutosave(path)) {
        textout_ex(dest, font, "AUTOSAVE", TEXT_X, y, colour, -1);
        // An autosave puts its label on the first row and moves every other row down by 12, giving
        // the date at 17, the level at 29 and the difficulty at 41.
        y = 17;
    }
    textprintf_ex(dest, font, TEXT_X, y, colour, -1, "%s", slotDateText(path).c_str());
    if (saved == nullptr) {
        return;
    }
    textprintf_ex(dest, font, TEXT_X, y + LINE_STEP, colour, -1, "Level: %d",
                  saved->levelIndex + 1);
    textprintf_ex(dest, font, TEXT_X, y + 2 * LINE_STEP, colour, -1, "Difficulty: %d",
                  saved->difficulty);
}

void flashSlot(int slot, AL_DUH_PLAYER* music)
{
    const std::string path = saveFileName(slot);
    // The file name is built before the range check, but only an existing file in slots 1-6 is
    // flashed.
    if (slot < FIRST_SLOT || slot > LAST_LOAD_SLOT || !exists(path.c_str())) {
        return;
    }
    const SlotRect& rect = slotRect(slot);
    // Music is polled before and after the file read and once in each step of the fade.
    pollMusic(music);
    PlayerObject* saved = readSummary(path);
    pollMusic(music);
    // One box serves every step of the fade.
    BITMAP* box = makeBox(rect, makecol(FLASH_START_GREY, FLASH_START_GREY, FLASH_START_GREY));
    // Something outside this loop must raise tickCounter, since the loop only reads it. Zeroing it
    // here makes the first step wait for a fresh tick.
    tickCounter = 0;
    // Grey runs 255, 240, ... 15, which is 17 steps; each step draws the yellow summary on a
    // darker box and blits it straight to the screen.
    for (int grey = FLASH_START_GREY; grey > FLASH_END_GREY; grey -= FLASH_STEP) {
        if (box != nullptr) {
            clear_to_color(box, makecol(grey, grey, grey));
            drawSlotSummary(box, path, saved, makecol(255, 255, 0));
            if (screen != nullptr) {
                blit(box, screen, 0, 0, rect.x1, rect.y1, box->w, box->h);
            }
        }
        pollMusic(music);
        // Rests 1 ms at a time until at least one tick has passed, so each step lasts about one
        // tick.
        while (tickCounter < 1) {
            rest(1);
        }
        tickCounter = 0;
    }
    if (box != nullptr) {
        destroy_bitmap(box);
    }
    delete saved;
}

BITMAP* makeDarkScreen()
{
    BITMAP* dark = create_bitmap(640, 480);
    if (dark != nullptr) {
        clear_to_color(dark, makecol(0, 12, 19));
    }
    return dark;
}

BITMAP* makeTextPanel(int x1, int y1, int x2, int y2, const FONT* textFont, const std::string& text,
                      int colour, int background)
{
    // A zero or negative width or height gives null instead of an empty bitmap.
    if (x2 - x1 <= 0 || y2 - y1 <= 0) {
        return nullptr;
    }
    BITMAP* panel = create_bitmap(x2 - x1, y2 - y1);
    if (panel != nullptr) {
        clear_to_color(panel, background);
        drawTextBox(panel, textFont, colour, text);
    }
    return panel;
}
