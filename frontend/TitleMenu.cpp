/*
 * Runs the title menu. The main, options, load and save pages share one cursor and an off-screen
 * buffer. A loop polls the current page, passes each click to the handler for its page type, and
 * ends with finish. Clicks rebuild the slot pages, save or load through the player pointer, and
 * change difficulty, sound and currency look. build must succeed before polling; the bitmaps
 * vector owns every background and slot box until finish or destruction, and finish replaces the
 * player for a new game.
 */
#include "frontend/TitleMenu.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/PlayerObject.h"
#include "frontend/Credits.h"
#include "frontend/MenuGui.h"
#include "frontend/MessageLog.h"
#include "frontend/SaveGame.h"
#include "frontend/SlotPages.h"

#include <cstdio>
#include <string>

namespace {

constexpr int BACKDROP_ENTRY = 1;
constexpr int BACKDROP_X = 240;
constexpr int BACKDROP_Y = 68;
constexpr int MAIN_FRAME_ENTRY = 0;
constexpr int OPTIONS_FRAME_ENTRY = 28;
constexpr int FIRST_ROW_Y = 150;
constexpr int ROW_STEP = 30;
constexpr int NARROW_X = 408;
constexpr int WIDE_X = 411;
constexpr int NARROW_PLAYFIELD = 640;

struct PicturePair {
    int normal;
    int hover;
};

// Datafile entries of each difficulty button's normal and hover pictures, in difficulty order.
// DIFFICULTY_Y holds the button rows, and CURRENCY_ENTRY holds the pictures for currency looks 1
// and 2.
const PicturePair DIFFICULTY_PICTURES[TitleMenu::DIFFICULTY_COUNT] = {
    { 37, 36 }, { 14, 13 }, { 21, 20 }, { 16, 15 }, { 39, 38 },
};
const int DIFFICULTY_Y[TitleMenu::DIFFICULTY_COUNT] = { 155, 180, 204, 228, 254 };
const int CURRENCY_ENTRY[2] = { 4, 5 };

} // namespace

PlayerObject* newPlayer(int difficulty)
{
    PlayerObject* player = buildPlayerShip(difficulty);
    player->addGun(makeStartingGun());
    // levelIndex 0 is the first level, which the slot boxes show as "Level: 1".
    player->levelIndex = 0;
    return player;
}

int runMainMenu(PlayerObject** player, AL_DUH_PLAYER* music)
{
    TitleMenu menu(player, music);
    if (!menu.build()) {
        // Without the intro pictures no page exists, so the loop is skipped.
        return MENU_NO_PICTURES;
    }
    while (menu.isRunning()) {
        MenuButton* clicked = menu.pollOnce();
        rest(1);
        pollMusic(music);
        menu.handleClick(clicked);
    }
    return menu.finish();
}

TitleMenu::TitleMenu(PlayerObject** player, AL_DUH_PLAYER* music)
    : player(player != nullptr ? player : &ownSlot), music(music)
{}

TitleMenu::~TitleMenu()
{
    // After finish the buffer is null and bitmaps is empty, so nothing is destroyed twice.
    delete ownSlot;
    if (buffer != nullptr) {
        destroy_bitmap(buffer);
    }
    for (BITMAP* bitmap : bitmaps) {
        if (bitmap != nullptr) {
            destroy_bitmap(bitmap);
        }
    }
}

BITMAP* TitleMenu::intro(int index) const
{
    return datafilePicture(introData, index);
}

BITMAP* TitleMenu::makeBackground(int frameEntry)
{
    BITMAP* background = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (background == nullptr) {
        return nullptr;
    }
    clear_bitmap(background);
    if (BITMAP* backdrop = intro(BACKDROP_ENTRY)) {
        draw_sprite(background, backdrop, BACKDROP_X, BACKDROP_Y);
    }
    if (BITMAP* frame = intro(frameEntry)) {
        draw_sprite(background, frame, 0, 0);
    }
    bitmaps.push_back(background);
    return background;
}

BITMAP* TitleMenu::makeBlankPage()
{
    BITMAP* background = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (background != nullptr) {
        // Filled with magenta, Allegro's mask colour in hi- and true-colour modes, until
        // buildSavePage or buildLoadPage paints the page.
        clear_to_color(background, makecol(255, 0, 255));
        bitmaps.push_back(background);
    }
    return background;
}

bool TitleMenu::build()
{
    introData = namedDatafile(graphicsDatafile, INTRO_DATAFILE_NAME);
    if (introData == nullptr) {
        std::puts("Could not find intro datafile");
        return false;
    }
    hoverSample = datafileSample(soundDatafile, HOVER_SAMPLE);
    // Without a player, currencyLook keeps its initial value and the options page may get no
    // currency button.
    if (*player != nullptr) {
        currencyLook = (*player)->getCurrencyLook();
    }
    set_trans_blender(0, 0, 0, 255);

    BITMAP* mainBackground = makeBackground(MAIN_FRAME_ENTRY);
    BITMAP* optionsBackground = makeBackground(OPTIONS_FRAME_ENTRY);
    loadBackground = makeBlankPage();
    saveBackground = makeBlankPage();

    log = std::make_unique<MessageLog>(0, 0, 300, 60);
    cursor = std::make_unique<MouseCursor>();
    mainPage = std::make_unique<MenuPage>(mainBackground, SCREEN_CENTER_X, SCREEN_CENTER_Y,
                                          MAIN_PAGE, cursor.get());
    optionsPage = std::make_unique<MenuPage>(optionsBackground, SCREEN_CENTER_X, SCREEN_CENTER_Y,
                                             OPTIONS_PAGE, cursor.get());
    loadPage = std::make_unique<MenuPage>(loadBackground, SCREEN_CENTER_X, SCREEN_CENTER_Y,
                                          LOAD_PAGE, cursor.get());
    savePage = std::make_unique<MenuPage>(saveBackground, SCREEN_CENTER_X, SCREEN_CENTER_Y,
                                          SAVE_PAGE, cursor.get());
    buffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (buffer != nullptr) {
        clear_bitmap(buffer);
    }
    if (screen != nullptr) {
        clear_bitmap(screen);
    }

    // The pages must exist before buttons are added, because main buttons target the save, load
    // and options pages.
    addMainButtons();
    addOptionButtons();
    current = mainPage.get();
    current->show(buffer);
    // Until a click sets it, finish returns ID_CONTINUE.
    lastId = ID_CONTINUE;
    return true;
}

void TitleMenu::addMainButtons()
{
    // Continue and Save appear only when there is a player, and each row moves the next one down
    // 30. Without a player, New Game is at 150 and Load at 180; with one, Continue is at 150, New
    // Game 180, Save 210 and Load 240.
    const bool playing = *player != nullptr;
    int y = FIRST_ROW_Y;
    auto row = [&](int normal, int hover, int x, int id, MenuPage* target) {
        mainPage->addButton(intro(normal), intro(hover), x, y, id, target, hoverSample);
        y += ROW_STEP;
    };
    if (playing) {
        row(7, 6, NARROW_X, ID_CONTINUE, nullptr);
    }
    row(25, 24, NARROW_X, ID_NEW_GAME, nullptr);
    if (playing) {
        row(35, 34, NARROW_X, ID_SAVE, savePage.get());
    }
    row(19, 18, WIDE_X, ID_LOAD, loadPage.get());
    row(27, 26, WIDE_X, ID_OPTIONS, optionsPage.get());
    row(10, 9, WIDE_X, ID_CREDITS, mainPage.get());
    row(31, 30, WIDE_X, ID_QUIT, nullptr);
}

void TitleMenu::addOptionButtons()
{
    MenuPage* options = optionsPage.get();
    // The currency button exists only for look 1 or 2, and it shows CURRENCY_ENTRY[look - 1] in
    // both states.
    if (currencyLook == 1 || currencyLook == 2) {
        BITMAP* look = intro(CURRENCY_ENTRY[currencyLook - 1]);
        currencyButton =
            options->addButton(look, look, WIDE_X, 294, ID_CURRENCY, options, hoverSample);
    }
    options->addButton(intro(12), intro(11), WIDE_X, 352, ID_BACK, nullptr, hoverSample);
    for (int i = 0; i < DIFFICULTY_COUNT; ++i) {
        difficultyButtons[static_cast<size_t>(i)] = options->addButton(
            intro(DIFFICULTY_PICTURES[i].normal), intro(DIFFICULTY_PICTURES[i].hover), WIDE_X,
            DIFFICULTY_Y[i], ID_DIFFICULTY_1 + i, options, hoverSample);
    }
    // The current difficulty is marked as soon as its buttons exist.
    showDifficulty(difficultySetting, true);
    options->addButton(intro(23), intro(22), WIDE_X, 322, ID_SOUND, options, hoverSample);
}

void TitleMenu::showDifficulty(int setting, bool selected)
{
    if (setting < 1 || setting > DIFFICULTY_COUNT) {
        return;
    }
    const PicturePair& pair = DIFFICULTY_PICTURES[setting - 1];
    BITMAP* hover = intro(pair.hover);
    // A selected button shows its hover picture at all times; an unselected one gets its normal
    // picture back.
    difficultyButtons[static_cast<size_t>(setting - 1)]->setPictures(
        selected ? hover : intro(pair.normal), hover);
}

void TitleMenu::toggleSound()
{
    if (soundOn) {
        // Turning sound off zeroes both global volumes, and turning it on restores music to 0.5
        // and effects to 1.0. Only the music player's volume is applied here.
        musicVolume = 0.0f;
        sfxVolume = 0.0f;
        soundOn = false;
    } else {
        musicVolume = 0.5f;
        sfxVolume = 1.0f;
        soundOn = true;
    }
    if (music != nullptr) {
        al_duh_set_volume(music, musicVolume);
    }
}

void TitleMenu::toggleCurrency()
{
    // Any look other than 1 becomes 1.
    currencyLook = currencyLook == 1 ? 2 : 1;
    if (currencyButton != nullptr) {
        BITMAP* look = intro(CURRENCY_ENTRY[currencyLook - 1]);
        currencyButton->setPictures(look, look);
    }
}

void TitleMenu::message(const char* text)
{
    log->add(new std::string(text));
    log->draw(false);
}

MenuButton* TitleMenu::pollOnce()
{
    if (current == nullptr) {
        return nullptr;
    }
    // poll receives the address of current so that a click can switch pages.
    MenuButton* clicked = current->poll(&current, buffer);
    log->draw(false);
    return clicked;
}

void TitleMenu::handleMainClick(int id)
{
    switch (id) {
    case ID_SAVE:
        message("Save menu..");
        // Clearing first drops the old slot buttons, so the rebuilt boxes match the files now on
        // disk; their bitmaps stay in bitmaps until finish.
        savePage->clearButtons();
        buildSavePage(introData, savePage.get(), saveBackground, bitmaps, hoverSample);
        if (current != nullptr) {
            current->show(buffer);
        }
        break;
    case ID_LOAD:
        message("Load menu..");
        loadPage->clearButtons();
        buildLoadPage(introData, loadPage.get(), loadBackground, bitmaps, hoverSample);
        if (current != nullptr) {
            current->show(buffer);
        }
        break;
    case ID_CREDITS:
        runCredits(music);
        if (current != nullptr) {
            current->show(buffer);
        }
        break;
    default:
        break;
    }
}

void TitleMenu::handleOptionsClick(int id)
{
    if (id == ID_SOUND) {
        toggleSound();
    } else if (id >= ID_DIFFICULTY_1 && id < ID_DIFFICULTY_1 + DIFFICULTY_COUNT) {
        showDifficulty(difficultySetting, false);
        // ID_DIFFICULTY_1 maps to setting 1 and the fifth button to 5, and the old button is
        // unmarked before the new one is marked.
        difficultySetting = id - (ID_DIFFICULTY_1 - 1);
        showDifficulty(difficultySetting, true);
    } else if (id == ID_CURRENCY) {
        toggleCurrency();
    }
}

void TitleMenu::handleClick(MenuButton* button)
{
    if (button == nullptr) {
        return;
    }
    const int id = button->getId();
    // Every click's id is kept for finish.
    lastId = id;
    switch (button->getPageType()) {
    case MAIN_PAGE:
        handleMainClick(id);
        break;
    case OPTIONS_PAGE:
        handleOptionsClick(id);
        break;
    case LOAD_PAGE:
        // A failed load stays on the main page, where its message can be read.
        if (id > 2 && loadGame(player, log.get(), saveFileName(slotOfButtonId(id)))) {
            // With current null, no page is polled again, and finish returns MENU_GO_ON.
            current = nullptr;
            lastId = MENU_GO_ON;
        }
        break;
    case SAVE_PAGE:
        // Ids 1 and 2 are not slots; slot buttons start at 3.
        if (id > 2) {
            const int slot = slotOfButtonId(id);
            const bool saved = saveGame(player, log.get(), saveFileName(slot));
            // The load page is cleared as well and is rebuilt the next time it is opened from the
            // main page.
            loadPage->clearButtons();
            savePage->clearButtons();
            buildSavePage(introData, savePage.get(), saveBackground, bitmaps, hoverSample);
            // The old save is still there after a failure: it must not look saved.
            if (saved) {
                flashSlot(slot, music);
            }
            if (current != nullptr) {
                current->show(buffer);
            }
        }
        break;
    default:
        break;
    }
    // The log is drawn with true after every click on a button.
    log->draw(true);
}

int TitleMenu::finish()
{
    // A second call returns the same id without freeing anything again.
    if (finished) {
        return lastId;
    }
    finished = true;
    if (buffer != nullptr) {
        destroy_bitmap(buffer);
        buffer = nullptr;
    }
    // The pages point at these pictures; they must not be drawn again.
    current = nullptr;
    for (BITMAP* bitmap : bitmaps) {
        if (bitmap != nullptr) {
            destroy_bitmap(bitmap);
        }
    }
    bitmaps.clear();
    if (lastId == ID_NEW_GAME) {
        // For a new game the old player is deleted and replaced by a fresh ship at the chosen
        // difficulty, and difficulty 1 narrows the playfield to 640.
        delete *player;
        *player = newPlayer(difficultySetting);
        playfieldWidth = difficultySetting == 1 ? NARROW_PLAYFIELD : WIDE_PLAYFIELD_WIDTH;
    }
    // The chosen currency look is written back to whatever player is now held.
    if (*player != nullptr) {
        (*player)->setCurrencyLook(currencyLook);
    }
    return lastId;
}
