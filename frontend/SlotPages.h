#ifndef ZARN_FRONTEND_SLOTPAGES_H
#define ZARN_FRONTEND_SLOTPAGES_H

// The buttons of the title menu's save and load pages: one box per slot showing the date,
// level and difficulty of the game stored there, and the flash that confirms a save.

#include <allegro.h>
#include <aldumb.h>

#include <string>
#include <vector>

class MenuPage;
class PlayerObject;

struct SlotRect {
    int x1;
    int y1;
    int x2;
    int y2;
};

constexpr int FIRST_SLOT = 1;
constexpr int LAST_SAVE_SLOT = 5;
constexpr int LAST_LOAD_SLOT = 6;
constexpr int SLOT_BACK_ID = 1;

// The screen rectangle of slot 1..6; slot 1's for any other number.
const SlotRect& slotRect(int slot);
// A slot's button id is the slot number + 2.
int slotButtonId(int slot);
int slotOfButtonId(int id);

// Both repaint the page's background from the intro datafile and add a back button and the
// slot buttons; the boxes they create go into bitmaps, which the caller destroys.
// Save page: slots 1-5, each a click that stays on the page. Load page: the slots whose
// files exist, 1-6, each a click that returns to the main page.
void buildSavePage(const DATAFILE* intro, MenuPage* page, BITMAP* background,
                   std::vector<BITMAP*>& bitmaps, SAMPLE* sample);
void buildLoadPage(const DATAFILE* intro, MenuPage* page, BITMAP* background,
                   std::vector<BITMAP*>& bitmaps, SAMPLE* sample);

// The date of the file, "AUTOSAVE" for slot 6, the level (from 1) and the difficulty.
// Without a path "No saved game"; without a player only the date.
void drawSlotSummary(BITMAP* dest, const std::string& path, const PlayerObject* saved, int colour);
// "%A %F" of the file's modification time (UTC); empty when it has none.
std::string slotDateText(const std::string& path);

// Flashes the slot's box from white to dark grey over 17 ticks; nothing without a file.
void flashSlot(int slot, AL_DUH_PLAYER* music);

// A new 640x480 dark blue-green screen.
BITMAP* makeDarkScreen();
// A new (x2 - x1) x (y2 - y1) panel of the background colour with the text wrapped on it.
BITMAP* makeTextPanel(int x1, int y1, int x2, int y2, const FONT* textFont, const std::string& text,
                      int colour, int background);

#endif
