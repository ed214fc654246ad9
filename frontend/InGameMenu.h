#ifndef ZARN_FRONTEND_INGAMEMENU_H
#define ZARN_FRONTEND_INGAMEMENU_H

// The Esc menu of the play loop: back to the game, back to the shop, a selection key for
// each gun of the two bays and the nine control keys. A reassigned key goes to the
// configuration file at once.

#include "frontend/MenuGui.h"

#include <allegro.h>
#include <aldumb.h>

#include <memory>
#include <string>
#include <vector>

class PlayerObject;

class InGameMenu {
public:
    static constexpr int MAIN_PAGE = 1;
    static constexpr int WEAPONS_PAGE = 2;
    static constexpr int KEYS_PAGE = 3;

    static constexpr int ID_BUY_MENU = 1;
    static constexpr int ID_RETURN_TO_GAME = 2;
    static constexpr int ID_CHANGE_WEAPONS = 3;
    static constexpr int ID_CONFIGURE_KEYS = 4;
    static constexpr int ID_WEAPONS_BACK = -1;
    static constexpr int ID_KEYS_BACK = 4;

    static constexpr int LABEL_PICTURE = 4;

    static constexpr int PROMPT_WIDTH = 350;
    static constexpr int PROMPT_HEIGHT = 225;
    static constexpr int PROMPT_X = 120;
    static constexpr int PROMPT_Y = 130;

    // The pages get the background (the play loop passes none and sets one before each run).
    InGameMenu(BITMAP* background, PlayerObject* player);
    ~InGameMenu();

    InGameMenu(const InGameMenu&) = delete;
    InGameMenu& operator=(const InGameMenu&) = delete;

    // Page positions are screen pixels when the picture is screen sized.
    void setBackground(BITMAP* picture);
    // One opening, from the main page; true when it was left with "Return to Buy Menu".
    bool run(PlayerObject* player, AL_DUH_PLAYER* music);

    // A new label picture, kept until the menu is destroyed or the button it labels is
    // relabelled.
    BITMAP* makeLabel(const std::string& text, int colour);
    // Clears the page and lists the guns of both bays on it; nothing without a page.
    void buildWeaponsPage(MenuPage* page, PlayerObject* player);
    // Shows the prompt box and waits for the next key press, whichever key it is.
    int promptKey(const std::string& text, AL_DUH_PLAYER* music);

    // run in pieces, for a caller that moves the mouse between passes: open shows the main
    // page, each step polls the page shown once and acts on its click, until isOpen is false.
    void open(BITMAP* buffer);
    void step(PlayerObject* player, AL_DUH_PLAYER* music, BITMAP* buffer);
    bool isOpen() const { return current != nullptr; }
    bool getResult() const { return result; }

    MenuPage* getMainPage() const { return mainPage.get(); }
    MenuPage* getWeaponsPage() const { return weaponsPage.get(); }
    MenuPage* getKeysPage() const { return keysPage.get(); }
    MenuPage* getCurrentPage() const { return current; }
    int getHighlightColor() const { return highlightColor; }
    int getNormalColor() const { return normalColor; }
    std::size_t labelCount() const { return labels.size(); }

private:
    void buildKeysPage(PlayerObject* player);
    void buildMainPage();
    // New labels for the button; the ones it had are destroyed.
    void relabel(MenuButton* button, const std::string& text);
    void dropLabel(BITMAP* label);
    void onWeaponsClick(MenuButton* button, PlayerObject* player, AL_DUH_PLAYER* music,
                        BITMAP* buffer);
    void onKeysClick(MenuButton* button, PlayerObject* player, AL_DUH_PLAYER* music,
                     BITMAP* buffer);

    std::vector<BITMAP*> labels;
    MouseCursor cursor;
    std::unique_ptr<MenuPage> mainPage;
    std::unique_ptr<MenuPage> weaponsPage;
    std::unique_ptr<MenuPage> keysPage;
    int highlightColor = 0;
    int normalColor = 0;

    MenuPage* current = nullptr;
    bool result = false;
};

#endif
