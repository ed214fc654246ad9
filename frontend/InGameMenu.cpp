/*
 * Runs the pause menu reached during play: a main page leading to a weapons page that rebinds each
 * gun's key and a keys page that rebinds the player's controls. The three MenuPages share one
 * cursor and background; InGameMenu owns every label bitmap their buttons show and frees them
 * itself. run calls open, then step until the menu closes, and step routes a clicked button by its
 * page type to onWeaponsClick or onKeysClick. Both rebind paths block in promptKey until a key
 * arrives, then swap the button's pictures through relabel.
 */
#include "frontend/InGameMenu.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/PlayerObject.h"
#include "frontend/TextBox.h"
#include "weapons/WeaponObject.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Label size used when the button picture cannot be found in the graphics datafile.
constexpr int FALLBACK_LABEL_WIDTH = 280;
constexpr int FALLBACK_LABEL_HEIGHT = 36;

// Column and row positions, in screen pixels, for the weapons and keys pages.
constexpr int COLUMN_X = 300;
constexpr int LEFT_GUN_X = 150;
constexpr int RIGHT_GUN_X = 450;
constexpr int GUN_TOP_Y = 35;
constexpr int GUN_STEP_Y = 45;
constexpr int WEAPONS_BACK_Y = 430;

// Number of shades in the prompt's gradient; rim pixels at or below shade 3 are left unpainted.
constexpr int PROMPT_STEPS = 50;
constexpr int PROMPT_DARK_RIM = 3;

const char* const BACK_LABEL = "Return to Previous Menu";

// One row of the keys page: its button id, y position, the text around the key name, the prompt
// shown while waiting and the control it rebinds.
struct KeyRow {
    int id;
    int y;
    const char* prefix;
    const char* suffix;
    const char* prompt;
    PlayerObject::Control control;
};

// The bay rows end with a break, so the text box sets them one text height higher.
const KeyRow KEY_ROWS[] = {
    { 14, 60, "Shoot Key:", "", "Press the SHOOT key", PlayerObject::CONTROL_SHOOT },
    { 12, 102, "Left Key:", "", "Press the LEFT key", PlayerObject::CONTROL_LEFT },
    { 13, 144, "Right Key:", "", "Press the RIGHT key", PlayerObject::CONTROL_RIGHT },
    { 11, 186, "Down Key:", "", "Press the DOWN key", PlayerObject::CONTROL_DOWN },
    { 10, 228, "Up Key:", "", "Press the UP key", PlayerObject::CONTROL_UP },
    { -2, 270, "Next Weapon Bay 1:", "\n", "Press Next Weapon Bay 1 Key",
      PlayerObject::CONTROL_NEXT_SLOT_1 },
    { -3, 312, "Next Weapon Bay 2:", "\n", "Press Next Weapon Bay 2 Key",
      PlayerObject::CONTROL_NEXT_SLOT_2 },
    { -4, 354, "Previous Weapon Bay 1:", "\n", "Press Previous Weapon Bay 1 Key",
      PlayerObject::CONTROL_PREV_SLOT_1 },
    { -5, 396, "Previous Weapon Bay 2:", "\n", "Press Previous Weapon Bay 2 Key",
      PlayerObject::CONTROL_PREV_SLOT_2 },
};
constexpr int KEYS_BACK_Y = 438;

// Linear lookup by button id; an id not in the table, such as the back button's, gives null and
// the click is ignored.
const KeyRow* findKeyRow(int id)
{
    for (const KeyRow& row : KEY_ROWS) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Builds the button text from the key's current scancode; a null player in buildKeysPage shows
// scancode 0.
std::string keyRowLabel(const KeyRow& row, int scancode)
{
    return std::string(row.prefix) + keyName(scancode) + row.suffix;
}

// Built by concatenation: a gun name is never read as a format.
std::string gunLabel(const WeaponObject& gun)
{
    return "Change to gun " + gun.getNameString() + ": " + keyName(gun.getKey());
}

// May be null when the nested buttons datafile or its picture is absent; makeLabel then falls back
// to a fixed-size box.
BITMAP* labelBase()
{
    return datafilePicture(nestedDatafile(graphicsDatafile, BUTTONS_ENTRY),
                           InGameMenu::LABEL_PICTURE);
}

} // namespace

// All three pages share the same background and cursor, so cursor state and page switching carry
// across them.
InGameMenu::InGameMenu(BITMAP* background, PlayerObject* player)
    : mainPage(std::make_unique<MenuPage>(background, SCREEN_CENTER_X, SCREEN_CENTER_Y, MAIN_PAGE,
                                          &cursor)),
      weaponsPage(std::make_unique<MenuPage>(background, SCREEN_CENTER_X, SCREEN_CENTER_Y,
                                             WEAPONS_PAGE, &cursor)),
      keysPage(std::make_unique<MenuPage>(background, SCREEN_CENTER_X, SCREEN_CENTER_Y, KEYS_PAGE,
                                          &cursor)),
      highlightColor(makecol(255, 255, 0)), normalColor(makecol(255, 255, 255))
{
    buildKeysPage(player);
    buildWeaponsPage(weaponsPage.get(), player);
    buildMainPage();
}

// The pages go first so no button is left holding a label bitmap that has already been destroyed.
InGameMenu::~InGameMenu()
{
    mainPage.reset();
    weaponsPage.reset();
    keysPage.reset();
    for (BITMAP* label : labels) {
        destroy_bitmap(label);
    }
}

void InGameMenu::setBackground(BITMAP* picture)
{
    mainPage->setBackground(picture);
    weaponsPage->setBackground(picture);
    keysPage->setBackground(picture);
}

// Returns null if the bitmap cannot be made; otherwise the label is kept in labels, and the
// destructor or dropLabel frees it.
BITMAP* InGameMenu::makeLabel(const std::string& text, int colour)
{
    BITMAP* base = labelBase();
    const int w = base != nullptr ? base->w : FALLBACK_LABEL_WIDTH;
    const int h = base != nullptr ? base->h : FALLBACK_LABEL_HEIGHT;
    BITMAP* label = create_bitmap(w, h);
    if (label == nullptr) {
        return nullptr;
    }
    if (base != nullptr) {
        blit(base, label, 0, 0, 0, 0, w, h);
    } else {
        // Without the datafile a plain opaque box still gives the button its hit shape.
        clear_to_color(label, makecol(14, 20, 52));
    }
    drawTextBox(label, font, colour, text);
    labels.push_back(label);
    return label;
}

// Each row gets a normal and a highlighted label and names the keys page as its own target, so
// clicking keeps the page open.
void InGameMenu::buildKeysPage(PlayerObject* player)
{
    for (const KeyRow& row : KEY_ROWS) {
        const int scancode = player != nullptr ? player->getKey(row.control) : 0;
        const std::string text = keyRowLabel(row, scancode);
        keysPage->addButton(makeLabel(text, normalColor), makeLabel(text, highlightColor), COLUMN_X,
                            row.y, row.id, keysPage.get(), nullptr);
    }
    keysPage->addButton(makeLabel(BACK_LABEL, normalColor), makeLabel(BACK_LABEL, highlightColor),
                        COLUMN_X, KEYS_BACK_Y, ID_KEYS_BACK, nullptr, nullptr);
}

// Clears and rebuilds the page from the player's current gun list; with no player only the back
// button remains.
void InGameMenu::buildWeaponsPage(MenuPage* page, PlayerObject* player)
{
    if (page == nullptr) {
        return;
    }
    page->clearButtons();
    if (player != nullptr) {
        const GunList guns = player->getAllGuns();
        int leftY = GUN_TOP_Y;
        int rightY = GUN_TOP_Y;
        // The button id is the gun's index in the full list, nulls included, so onWeaponsClick can
        // look it up again.
        for (size_t i = 0; i < guns.size(); ++i) {
            const WeaponObject* gun = guns[i];
            if (gun == nullptr) {
                continue;
            }
            // Bay 0 guns stack down the left column and all others down the right, each column
            // starting at y 35 and stepping 45: guns in bays 0, 1, 0 sit at left 35 and 80 and
            // right 35.
            const bool left = gun->getBay() == 0;
            int& y = left ? leftY : rightY;
            const std::string text = gunLabel(*gun);
            page->addButton(makeLabel(text, normalColor), makeLabel(text, highlightColor),
                            left ? LEFT_GUN_X : RIGHT_GUN_X, y, static_cast<int>(i), page, nullptr);
            y += GUN_STEP_Y;
        }
    }
    page->addButton(makeLabel(BACK_LABEL, normalColor), makeLabel(BACK_LABEL, highlightColor),
                    COLUMN_X, WEAPONS_BACK_Y, ID_WEAPONS_BACK, nullptr, nullptr);
}

void InGameMenu::buildMainPage()
{
    struct Row {
        const char* text;
        int id;
        int y;
        MenuPage* target;
    };
    // Only the weapons and keys rows switch pages; the return and buy-menu rows have no target.
    const Row rows[] = {
        { "Return to Game", ID_RETURN_TO_GAME, 110, nullptr },
        { "Change Weapons", ID_CHANGE_WEAPONS, 180, weaponsPage.get() },
        { "Configure Keys", ID_CONFIGURE_KEYS, 250, keysPage.get() },
        { "Return to Buy Menu", ID_BUY_MENU, 320, nullptr },
    };
    for (const Row& row : rows) {
        mainPage->addButton(makeLabel(row.text, normalColor), makeLabel(row.text, highlightColor),
                            COLUMN_X, row.y, row.id, row.target, nullptr);
    }
}

// The new pictures are made and set before the old ones are freed, so the button never points at a
// destroyed bitmap.
void InGameMenu::relabel(MenuButton* button, const std::string& text)
{
    BITMAP* oldNormal = button->getNormal();
    BITMAP* oldHover = button->getHover();
    button->setPictures(makeLabel(text, normalColor), makeLabel(text, highlightColor));
    // Every rebinding would otherwise keep two pictures until the level ends.
    dropLabel(oldNormal);
    dropLabel(oldHover);
}

void InGameMenu::dropLabel(BITMAP* label)
{
    const auto found = std::find(labels.begin(), labels.end(), label);
    // Only bitmaps this menu made and still holds are destroyed; null or unknown pointers are left
    // alone.
    if (label != nullptr && found != labels.end()) {
        labels.erase(found);
        destroy_bitmap(label);
    }
}

// Returns true only when the menu was left through Return to Buy Menu; false also when the back
// buffer cannot be made.
bool InGameMenu::run(PlayerObject* player, AL_DUH_PLAYER* music)
{
    BITMAP* buffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (buffer == nullptr) {
        return false;
    }
    clear_bitmap(buffer);
    open(buffer);
    while (isOpen()) {
        step(player, music, buffer);
    }
    destroy_bitmap(buffer);
    return result;
}

// Every opening starts on the main page with the result reset.
void InGameMenu::open(BITMAP* buffer)
{
    current = mainPage.get();
    result = false;
    // The cursor lives as long as the level: a button held as the menu opens must not click.
    cursor.setPressed((mouse_b & 1) != 0);
    mainPage->show(buffer);
}

void InGameMenu::step(PlayerObject* player, AL_DUH_PLAYER* music, BITMAP* buffer)
{
    if (current == nullptr) {
        return;
    }
    // poll may change current through the pointer it is handed, which is how page-to-page
    // navigation happens.
    MenuButton* clicked = current->poll(&current, buffer);
    rest(1);
    pollMusic(music);
    if (clicked == nullptr) {
        return;
    }
    switch (clicked->getPageType()) {
    case WEAPONS_PAGE:
        onWeaponsClick(clicked, player, music, buffer);
        break;
    case MAIN_PAGE:
        // Any main-page click sets the result, true only for the buy-menu button, so the last
        // main-page choice decides what run returns.
        result = clicked->getId() == ID_BUY_MENU;
        break;
    case KEYS_PAGE:
        onKeysClick(clicked, player, music, buffer);
        break;
    default:
        break;
    }
}

void InGameMenu::onWeaponsClick(MenuButton* button, PlayerObject* player, AL_DUH_PLAYER* music,
                                BITMAP* buffer)
{
    // Gun buttons carry the gun's list index; the back button's negative id returns here.
    const int index = button->getId();
    if (index < 0 || player == nullptr) {
        return;
    }
    // The list is read again: a button whose gun has gone since the page was built is ignored.
    const GunList guns = player->getAllGuns();
    if (index >= static_cast<int>(guns.size()) || guns[index] == nullptr) {
        return;
    }
    WeaponObject* gun = guns[index];
    // The gun writes the configuration file itself.
    gun->setKey(promptKey("Press the " + gun->getNameString() + " key", music));
    relabel(button, gunLabel(*gun));
    if (current != nullptr) {
        current->show(buffer);
    }
}

// Looks up the clicked row, waits for a key, stores it on the player, and relabels the button with
// the key read back from the player.
void InGameMenu::onKeysClick(MenuButton* button, PlayerObject* player, AL_DUH_PLAYER* music,
                             BITMAP* buffer)
{
    const KeyRow* row = findKeyRow(button->getId());
    if (row == nullptr || player == nullptr) {
        return;
    }
    // The setter writes the configuration file itself.
    player->setKey(row->control, promptKey(row->prompt, music));
    // The label uses the key read back from the player, not the raw scancode, so it shows what was
    // actually stored.
    relabel(button, keyRowLabel(*row, player->getKey(row->control)));
    if (current != nullptr) {
        current->show(buffer);
    }
}

// Draws the prompt straight onto the screen, then blocks until a nonzero scancode is read, polling
// music meanwhile; there is no timeout or cancel.
int InGameMenu::promptKey(const std::string& text, AL_DUH_PLAYER* music)
{
    BITMAP* box = create_bitmap(PROMPT_WIDTH, PROMPT_HEIGHT);
    if (box != nullptr) {
        // Magenta is Allegro's mask colour, so pixels left in it are skipped by draw_sprite and
        // the box gets an uneven transparent rim.
        clear_to_color(box, makecol(255, 0, 255));
        const int cx = PROMPT_WIDTH / 2;
        const int cy = PROMPT_HEIGHT / 2;
        const int blue = 5 + randomInt(100);
        const int green = 10 + randomInt(100);
        const int red = 220 + randomInt(30);
        int ramp[PROMPT_STEPS];
        makeGradient(ramp, PROMPT_STEPS, makecol(15, 0, 0), makecol(red, green, blue));
        // A pillow: dark at the rim, bright red in the middle.
        for (int y = 0; y < PROMPT_HEIGHT; ++y) {
            for (int x = 0; x < PROMPT_WIDTH; ++x) {
                // The shade is the product of the distances to the nearest vertical and horizontal
                // edges, scaled to 50: the centre gives 50, clamped to 49, a point halfway to the
                // side on the middle row gives 25, and any edge gives 0.
                int i =
                    ((cx - std::abs(cx - x)) * (cy - std::abs(y - cy)) * PROMPT_STEPS) / (cx * cy);
                if (i > PROMPT_STEPS - 1) {
                    i = PROMPT_STEPS - 1;
                }
                if (i > PROMPT_DARK_RIM) {
                    putpixel(box, x, y, ramp[i]);
                }
            }
        }
        drawTextBox(box, gameFont(), makecol(255, 255, 255), text);
        if (screen != nullptr) {
            draw_sprite(screen, box, PROMPT_X, PROMPT_Y);
        }
    }
    // Keys pressed before the prompt appeared are discarded so they cannot be taken as the answer.
    clear_keybuf();
    int scancode = 0;
    while ((scancode = readScancode()) == 0) {
        rest(1);
        pollMusic(music);
    }
    if (box != nullptr) {
        destroy_bitmap(box);
    }
    return scancode;
}
