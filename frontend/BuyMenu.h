#ifndef ZARN_FRONTEND_BUYMENU_H
#define ZARN_FRONTEND_BUYMENU_H

#include <allegro.h>
#include <aldumb.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class ButtonLook;
class ItemList;
class MenuPage;
class MouseCursor;
class PlayerObject;
class WeaponObject;

// The shop between levels: the gun catalogue of both bays as a buy and a sell list, a tip
// box for the item under the pointer, the money, the shield upgrade and a small animation.
// Only the shield upgrade spends money; a click on a gun shows the advertisement screen.
// Made once at start-up; the catalogue is rebuilt at every visit.
class BuyMenu {
public:
    static constexpr int BAY_COUNT = 2;
    static constexpr int BAY0_COUNT = 7;
    static constexpr int BAY1_COUNT = 9;

    static constexpr int NEXT_LEVEL_ID = -1;
    static constexpr int MAIN_MENU_ID = -2;
    static constexpr int BUY_TAB_ID = 1000;
    static constexpr int SELL_TAB_ID = 10000;
    static constexpr int SHIELD_ID = 20000;
    static constexpr int BUY_BAY0_ID = 1001;
    static constexpr int BUY_BAY1_ID = 1501;
    static constexpr int SELL_BAY0_ID = 10001;
    static constexpr int SELL_BAY1_ID = 10501;

    static constexpr int SHIELD_BASE_COST = 40000;
    static constexpr int ADVERT_TICKS = 60;

    static constexpr int BOX_WIDTH = 144;
    static constexpr int BOX_HEIGHT = 154;
    static constexpr int TIP_X = 61;
    static constexpr int TIP_Y = 278;
    static constexpr int MONEY_WIDTH = 143;
    static constexpr int MONEY_HEIGHT = 75;
    static constexpr int MONEY_X = 60;
    static constexpr int MONEY_Y = 48;
    static constexpr int PICTURE_X = 50;
    static constexpr int PICTURE_Y = 111;
    // Where the notices of a visit begin.
    static constexpr int NOTICE_X = 230;
    static constexpr int NOTICE_Y = 8;

    BuyMenu();
    ~BuyMenu();
    BuyMenu(const BuyMenu&) = delete;
    BuyMenu& operator=(const BuyMenu&) = delete;

    // One visit; true when the player chose the main menu, false for the next level.
    // The music may be null.
    bool run(PlayerObject* player, AL_DUH_PLAYER* music);

    // A line for the player that the next visit shows on its screen, then forgets.
    void addNotice(const std::string& text);
    const std::vector<std::string>& getNotices() const { return notices; }
    // The notices, one line each, at the top of the page.
    void drawNotices(BITMAP* dest) const;

    // Makes one gun of every catalogue row and prices them (the player's own ones too) by
    // the player's difficulty. Nothing happens without a player.
    void buildCatalogue(PlayerObject* player);
    void clearCatalogue();

    MenuPage* buildMainPage(BITMAP* background, MouseCursor* cursor);
    void addBuyButtons(MenuPage* page, ItemList* tips);
    void addSellButtons(MenuPage* page, ItemList* tips);
    void addShieldButton(MenuPage* page, ItemList* tips, PlayerObject* player);

    void upgradeShields(PlayerObject* player);
    void showAdvertisement(AL_DUH_PLAYER* music);
    void drawMoney(BITMAP* background, BITMAP* box, const PlayerObject* player) const;
    void drawPicture(int frame, BITMAP* dest, bool lit) const;
    BITMAP* makeDescriptionBox() const;

    // Whole transactions that no button of the shop calls.
    bool buy(PlayerObject* player, int id);
    bool sell(PlayerObject* player, int id);
    bool advertInsteadOfBuy(int id, AL_DUH_PLAYER* music);
    bool advertInsteadOfSell(int id, AL_DUH_PLAYER* music);

    // 0.7, 0.85, 1.0, 1.13, 1.3 for difficulties 1 to 5 (as 32-bit floats), else 1.0.
    static float priceFactor(int difficulty);
    static int shieldCost(int difficulty);
    static std::string buyText(const WeaponObject& gun, const char* description);
    static std::string sellText(const WeaponObject& gun, const char* description);
    static std::string shieldText(int level, int maxLevel, int cost);

    // Bay 0 for 0, bay 1 for any other number.
    const std::vector<WeaponObject*>& getForSale(int bay) const;
    const std::vector<WeaponObject*>& getOwned(int bay) const;
    const std::vector<const char*>& getDescriptions(int bay) const;
    int getBitmapCount() const { return static_cast<int>(bitmaps.size()); }
    int getTabLookCount() const { return static_cast<int>(tabLooks.size()); }
    const ButtonLook* getTabLook(int tab) const;

private:
    // One bay of the catalogue, its lists parallel: entry i is for sale (owned by the shop)
    // or the player's gun (not owned), the other list holding null there.
    struct Bay {
        std::vector<WeaponObject*> forSale;
        std::vector<WeaponObject*> owned;
        std::vector<const char*> descriptions;

        // Deletes the guns still for sale and empties both gun lists.
        void clearGuns();
        // Moves every player gun that matches an entry still for sale into the owned list,
        // priced again, and drops the shop's copy.
        void matchOwned(const std::vector<WeaponObject*>& playerGuns, double factor);
    };
    static constexpr int FIRST_BUY_IDS[BAY_COUNT] = { BUY_BAY0_ID, BUY_BAY1_ID };
    static constexpr int FIRST_SELL_IDS[BAY_COUNT] = { SELL_BAY0_ID, SELL_BAY1_ID };

    // Bay 0 for 0, bay 1 for any other number, the way the button ids split them.
    static int bayNumber(int bay) { return bay == 0 ? 0 : 1; }
    Bay& bayAt(int bay) { return bays[static_cast<std::size_t>(bayNumber(bay))]; }
    const Bay& bayAt(int bay) const { return bays[static_cast<std::size_t>(bayNumber(bay))]; }

    struct ItemPlace {
        int bay;
        int index;
        int x;
        int y;
        int normal;
        int hover;
    };
    static const ItemPlace ITEM_PLACES[];

    void addItemButton(MenuPage* page, ItemList* tips, int id, WeaponObject* gun,
                       const std::string& text, BITMAP* normal, BITMAP* hover, int x, int y);
    // The button of entry index of a bay's buy or sell list, when that entry is for sale
    // (buy) or the player's (sell).
    void addListedButton(MenuPage* page, ItemList* tips, bool sellList, int bay, int index,
                         BITMAP* normal, BITMAP* hover, int x, int y);
    void addListButtons(MenuPage* page, ItemList* tips, bool sellList);
    void showList(MenuPage* page, ItemList* tips, BITMAP* buffer, PlayerObject* player,
                  bool sellList);
    BITMAP* loadBackground();
    // A picture of the nested graphics entry, or a plain labelled button (kept in bitmaps
    // until the visit ends) when the datafile lacks it.
    BITMAP* buttonPicture(int index, const char* label, bool hover);
    void destroyVisitBitmaps();

    std::array<Bay, BAY_COUNT> bays;
    std::vector<BITMAP*> bitmaps;
    std::vector<std::unique_ptr<ButtonLook>> tabLooks;
    std::vector<BITMAP*> frames;
    std::vector<std::string> notices;
};

#endif
