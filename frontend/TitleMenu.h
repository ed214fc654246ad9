#ifndef ZARN_FRONTEND_TITLEMENU_H
#define ZARN_FRONTEND_TITLEMENU_H

// The title menu: continue, new game, save and load slots, options (difficulty, currency
// look, sound), credits and quit.

#include <allegro.h>
#include <aldumb.h>

#include <array>
#include <memory>
#include <vector>

class MenuButton;
class MenuPage;
class MessageLog;
class MouseCursor;
class PlayerObject;

// What the game cycle does next.
constexpr int MENU_GO_ON = -1; // continue, or after a load that worked
constexpr int MENU_NO_PICTURES = 0; // "INTRO_DATAFILE" is missing
constexpr int MENU_NEW_GAME = 1; // the slot holds a new player
constexpr int MENU_QUIT = 3;

// Runs the menu until it ends; see the answers above. The slot may hold null, music too.
int runMainMenu(PlayerObject** player, AL_DUH_PLAYER* music);

// The ship of a new game with its Blaster, at level index 0.
PlayerObject* newPlayer(int difficulty);

// One stay in the title menu, a step at a time (runMainMenu drives it).
class TitleMenu {
public:
    enum PageType { MAIN_PAGE = 1, OPTIONS_PAGE = 2, LOAD_PAGE = 4, SAVE_PAGE = 5 };
    enum ButtonId {
        ID_CONTINUE = -1,
        ID_BACK = 0,
        ID_NEW_GAME = 1,
        ID_OPTIONS = 2,
        ID_QUIT = 3,
        ID_CREDITS = 4,
        ID_SAVE = 7,
        ID_LOAD = 8,
        ID_SOUND = 17,
        ID_DIFFICULTY_1 = 9000,
        ID_CURRENCY = 10000
    };
    static constexpr int DIFFICULTY_COUNT = 5;

    TitleMenu(PlayerObject** player, AL_DUH_PLAYER* music);
    ~TitleMenu();

    TitleMenu(const TitleMenu&) = delete;
    TitleMenu& operator=(const TitleMenu&) = delete;

    // False, after the message on standard output, when the pictures are missing.
    bool build();
    bool isRunning() const { return current != nullptr; }
    // One poll of the page shown (and the panel); the button clicked, or null.
    MenuButton* pollOnce();
    void handleClick(MenuButton* button);
    // Frees the pictures, hands the slot its player and answers the last id.
    int finish();

    MenuPage* getCurrentPage() const { return current; }
    MenuPage* getMainPage() const { return mainPage.get(); }
    MenuPage* getOptionsPage() const { return optionsPage.get(); }
    MenuPage* getLoadPage() const { return loadPage.get(); }
    MenuPage* getSavePage() const { return savePage.get(); }
    MessageLog* getLog() const { return log.get(); }
    int getCurrencyLook() const { return currencyLook; }
    int getLastId() const { return lastId; }

private:
    BITMAP* intro(int index) const;
    BITMAP* makeBackground(int frameEntry);
    BITMAP* makeBlankPage();
    void addMainButtons();
    void addOptionButtons();
    void showDifficulty(int setting, bool selected);
    void toggleSound();
    void toggleCurrency();
    void message(const char* text);
    void handleMainClick(int id);
    void handleOptionsClick(int id);

    PlayerObject* ownSlot = nullptr; // stands in when no slot is given
    PlayerObject** player = nullptr;
    AL_DUH_PLAYER* music = nullptr;
    const DATAFILE* introData = nullptr;
    SAMPLE* hoverSample = nullptr;
    BITMAP* buffer = nullptr;
    std::vector<BITMAP*> bitmaps;
    BITMAP* loadBackground = nullptr;
    BITMAP* saveBackground = nullptr;
    std::unique_ptr<MessageLog> log;
    std::unique_ptr<MouseCursor> cursor;
    std::unique_ptr<MenuPage> mainPage;
    std::unique_ptr<MenuPage> optionsPage;
    std::unique_ptr<MenuPage> loadPage;
    std::unique_ptr<MenuPage> savePage;
    MenuPage* current = nullptr;
    std::array<MenuButton*, DIFFICULTY_COUNT> difficultyButtons = {};
    MenuButton* currencyButton = nullptr;
    int currencyLook = 1;
    int lastId = -1;
    bool finished = false;
};

#endif
