/*
 * Runs one shop visit. run loads the background and a money box, builds the main page with its tab
 * buttons, shows the buy list with the shield button, and then polls the page until polling leaves
 * no current page. Item buttons come from the ITEM_PLACES table: each row is looked up in one
 * bay's forSale or owned list and given a tip bitmap that the ItemList holds. Bitmaps made during
 * a visit are kept in bitmaps and destroyed when it ends; datafile pictures are never put there. A
 * tab change or a shield upgrade clears the tips and adds the buttons again.
 */
#include "frontend/BuyMenu.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SafeFiles.h"
#include "frontend/MenuGui.h"
#include "frontend/ShopTips.h"
#include "frontend/TextBox.h"
#include "weapons/WeaponObject.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int PAGE_TYPE = 0;
constexpr int TIP_ALPHA = 220;
constexpr int BOX_GRADIENT_STEPS = 50;
constexpr int ANIMATION_DELAY = 30;
constexpr float FADE_STEP = 0.004f;
constexpr int MAGENTA = 0xF81F;
const char* const BACKGROUND_FILE = "data/buy-scene.pcx";
const char* const ADVERT_FILE = "data/advertisement.bmp";

// One slot per entry of a nested graphics entry, null where an entry holds no bitmap, so
// that frame numbers stay; empty when the entry is missing.
std::vector<BITMAP*> pictureSlots(int entry)
{
    const DATAFILE* nested = nestedDatafile(graphicsDatafile, entry);
    std::vector<BITMAP*> pictures;
    for (int i = 0; i < countDatafileEntries(nested); ++i) {
        pictures.push_back(datafilePicture(nested, i));
    }
    return pictures;
}

// The shop's own picture files, read with the datafile password off.
BITMAP* loadPlainPicture(const char* name)
{
    // fix_filename_slashes edits the buffer in place, and &path[0] is the string's own writable
    // storage.
    std::string path = name;
    fix_filename_slashes(&path[0]);
    return loadPictureFile(path);
}

} // namespace

// Each row gives the bay, the entry index in that bay's lists, the button position, and the
// SHOP_ITEMS_ENTRY picture indices for the normal and hover looks. Bay 0 rows cover indices 0 to 6
// and bay 1 rows cover 1 to 8, so bay 1's entry 0 has no place.
const BuyMenu::ItemPlace BuyMenu::ITEM_PLACES[] = {
    { 0, 0, 519, 267, 27, 29 }, { 0, 3, 375, 306, 1, 2 },   { 0, 4, 475, 303, 7, 8 },
    { 0, 2, 421, 297, 13, 14 }, { 0, 1, 337, 306, 4, 5 },   { 0, 5, 477, 158, 10, 11 },
    { 0, 6, 526, 166, 24, 26 }, { 1, 2, 466, 239, 45, 47 }, { 1, 3, 405, 234, 48, 50 },
    { 1, 1, 302, 240, 42, 44 }, { 1, 4, 294, 167, 39, 41 }, { 1, 5, 342, 163, 33, 35 },
    { 1, 6, 347, 236, 18, 20 }, { 1, 7, 393, 160, 30, 32 }, { 1, 8, 436, 168, 36, 38 },
};

BuyMenu::BuyMenu() = default;

BuyMenu::~BuyMenu()
{
    // The catalogue's shop-owned guns and any bitmaps still listed from a visit are released here
    // as well.
    clearCatalogue();
    destroyVisitBitmaps();
}

const ButtonLook* BuyMenu::getTabLook(int tab) const
{
    // A tab outside the list gives null rather than indexing past it.
    return tab >= 0 && tab < getTabLookCount() ? tabLooks[tab].get() : nullptr;
}

BITMAP* BuyMenu::makeDescriptionBox() const
{
    BITMAP* box = create_bitmap(BOX_WIDTH, BOX_HEIGHT);
    if (box == nullptr) {
        return nullptr;
    }
    const std::vector<int> ramp =
        makeGradient(BOX_GRADIENT_STEPS, makecol(0, 0, 30), makecol(0, 0, 136));
    for (int y = 0; y < BOX_HEIGHT; ++y) {
        for (int x = 0; x < BOX_WIDTH; ++x) {
            // The index grows with x*y. It is 0 along the top and left edges and reaches only 48
            // at the bottom-right pixel (49*143*153/22176), so it stays below BOX_GRADIENT_STEPS -
            // 1.
            putpixel(box, x, y, ramp[(BOX_GRADIENT_STEPS - 1) * x * y / (BOX_WIDTH * BOX_HEIGHT)]);
        }
    }
    return box;
}

BITMAP* BuyMenu::buttonPicture(int index, const char* label, bool hover)
{
    // A datafile picture is returned as is and never destroyed by this class. Only the generated
    // fallback goes into bitmaps.
    BITMAP* picture = datafilePicture(nestedDatafile(graphicsDatafile, BUTTONS_ENTRY), index);
    if (picture != nullptr) {
        return picture;
    }
    // The fallback is the label's width plus 8 pixels, 16 high, with the text 4 pixels down.
    const int width = text_length(font, label) + 8;
    picture = create_bitmap(width, 16);
    if (picture == nullptr) {
        return nullptr;
    }
    clear_to_color(picture, hover ? makecol(90, 90, 160) : makecol(40, 40, 90));
    textout_centre_ex(picture, font, label, width / 2, 4, makecol(255, 255, 255), -1);
    bitmaps.push_back(picture);
    return picture;
}

MenuPage* BuyMenu::buildMainPage(BITMAP* background, MouseCursor* cursor)
{
    MenuPage* page =
        new MenuPage(background, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2, PAGE_TYPE, cursor);
    // Next Level and Main Menu get no page to go to; the two tabs get this page.
    page->addButton(buttonPicture(8, "Next Level", false), buttonPicture(7, "Next Level", true),
                    132, 453, NEXT_LEVEL_ID, nullptr, nullptr);
    BITMAP* buyNormal = buttonPicture(1, "Buy", false);
    BITMAP* buyHover = buttonPicture(0, "Buy", true);
    MenuButton* buyTab = page->addButton(buyNormal, buyHover, 86, 101, BUY_TAB_ID, page, nullptr);
    // tabLooks holds buy at 0 and sell at 1; showList depends on this order.
    tabLooks.push_back(std::make_unique<ButtonLook>(buyTab, buyNormal, buyHover, 0));
    BITMAP* sellNormal = buttonPicture(10, "Sell", false);
    BITMAP* sellHover = buttonPicture(9, "Sell", true);
    MenuButton* sellTab =
        page->addButton(sellNormal, sellHover, 174, 101, SELL_TAB_ID, page, nullptr);
    tabLooks.push_back(std::make_unique<ButtonLook>(sellTab, sellNormal, sellHover, 0));
    page->addButton(buttonPicture(6, "Main Menu", false), buttonPicture(5, "Main Menu", true), 554,
                    446, MAIN_MENU_ID, nullptr, nullptr);
    return page;
}

void BuyMenu::addItemButton(MenuPage* page, ItemList* tips, int id, WeaponObject* gun,
                            const std::string& text, BITMAP* normal, BITMAP* hover, int x, int y)
{
    // Without a page, a gun or a normal picture no button is made. A missing hover picture reuses
    // the normal one.
    if (page == nullptr || gun == nullptr || normal == nullptr) {
        return;
    }
    MenuButton* button =
        page->addButton(normal, hover != nullptr ? hover : normal, x, y, id, page, nullptr);
    BITMAP* box = makeDescriptionBox();
    if (box != nullptr) {
        drawTextBox(box, font, makecol(255, 255, 255), text);
    }
    // The tip box belongs to tips once appended. Without a list it is destroyed here so it is not
    // lost.
    if (tips != nullptr) {
        tips->append(new ItemEntry(button, box, nullptr));
    } else if (box != nullptr) {
        destroy_bitmap(box);
    }
}

void BuyMenu::addListedButton(MenuPage* page, ItemList* tips, bool sellList, int bay, int index,
                              BITMAP* normal, BITMAP* hover, int x, int y)
{
    const int number = bayNumber(bay);
    const Bay& shelf = bayAt(number);
    const std::vector<WeaponObject*>& list = sellList ? shelf.owned : shelf.forSale;
    // The buy list holds null where the player owns the gun, and the sell list holds null where
    // the shop does, so those entries get no button.
    if (index < 0 || index >= static_cast<int>(list.size()) || list[index] == nullptr) {
        return;
    }
    // Descriptions may be shorter than the gun list; the text is then built with a null
    // description.
    const char* description =
        index < static_cast<int>(shelf.descriptions.size()) ? shelf.descriptions[index] : nullptr;
    const std::string text =
        sellList ? sellText(*list[index], description) : buyText(*list[index], description);
    // The button id is the bay's first id plus the index. For example, bay 1 index 3 on the sell
    // list gives 10501 + 3 = 10504.
    const int firstId = sellList ? FIRST_SELL_IDS[number] : FIRST_BUY_IDS[number];
    addItemButton(page, tips, firstId + index, list[index], text, normal, hover, x, y);
}

void BuyMenu::addListButtons(MenuPage* page, ItemList* tips, bool sellList)
{
    const DATAFILE* items = nestedDatafile(graphicsDatafile, SHOP_ITEMS_ENTRY);
    const auto picture = [items](int index) { return datafilePicture(items, index); };
    for (const ItemPlace& place : ITEM_PLACES) {
        addListedButton(page, tips, sellList, place.bay, place.index, picture(place.normal),
                        picture(place.hover), place.x, place.y);
    }
}

void BuyMenu::addBuyButtons(MenuPage* page, ItemList* tips)
{
    addListButtons(page, tips, false);
}

void BuyMenu::addSellButtons(MenuPage* page, ItemList* tips)
{
    addListButtons(page, tips, true);
}

void BuyMenu::addShieldButton(MenuPage* page, ItemList* tips, PlayerObject* player)
{
    if (page == nullptr || player == nullptr) {
        return;
    }
    const PlayerHull* hull = player->playerHull();
    // Without a hull, both the level and the maximum read as MAX_RECHARGE_LEVEL.
    const int level = hull != nullptr ? hull->getRechargeLevel() : PlayerHull::MAX_RECHARGE_LEVEL;
    const int maxLevel =
        hull != nullptr ? hull->maxRechargeLevel() : PlayerHull::MAX_RECHARGE_LEVEL;
    MenuButton* button = page->addButton(buttonPicture(12, "Upgrade Shields", false),
                                         buttonPicture(11, "Upgrade Shields", true), 408, 354,
                                         SHIELD_ID, page, nullptr);
    BITMAP* box = makeDescriptionBox();
    if (box != nullptr) {
        drawTextBox(box, font, makecol(255, 255, 255),
                    shieldText(level, maxLevel, shieldCost(player->difficulty)));
    }
    if (tips != nullptr) {
        tips->append(new ItemEntry(button, box, nullptr));
    } else if (box != nullptr) {
        destroy_bitmap(box);
    }
}

void BuyMenu::drawMoney(BITMAP* background, BITMAP* box, const PlayerObject* player) const
{
    if (background == nullptr || box == nullptr || player == nullptr) {
        return;
    }
    // The old number is blacked out from (60,48) to (203,72). The box is filled with 0xF81F, the
    // 16-bit mask colour, so draw_sprite copies only the digits.
    rectfill(background, MONEY_X, MONEY_Y, 203, 72, makecol(0, 0, 0));
    clear_to_color(box, MAGENTA);
    textprintf_ex(box, gameFont(), 0, 0, makecol(255, 255, 255), -1, "%d", player->getMoney());
    draw_sprite(background, box, MONEY_X, MONEY_Y);
}

void BuyMenu::addNotice(const std::string& text)
{
    notices.push_back(text);
}

void BuyMenu::drawNotices(BITMAP* dest) const
{
    if (dest == nullptr) {
        return;
    }
    // Each line gets a black backing 2 pixels wider on each side, and lines are text_height + 2
    // apart.
    int y = NOTICE_Y;
    for (const std::string& text : notices) {
        const int width = text_length(font, text.c_str());
        rectfill(dest, NOTICE_X - 2, y - 2, NOTICE_X + width + 1, y + text_height(font) + 1,
                 makecol(0, 0, 0));
        textout_ex(dest, font, text.c_str(), NOTICE_X, y, makecol(255, 255, 0), -1);
        y += text_height(font) + 2;
    }
}

void BuyMenu::drawPicture(int frame, BITMAP* dest, bool lit) const
{
    // Frames out of range, or null slots from pictureSlots, draw nothing.
    if (dest == nullptr || frame < 0 || frame >= static_cast<int>(frames.size())
        || frames[frame] == nullptr) {
        return;
    }
    if (lit) {
        // The lit draw uses the blender colour set by run's set_trans_blender call.
        draw_lit_sprite(dest, frames[frame], PICTURE_X, PICTURE_Y, 255);
    } else {
        draw_sprite(dest, frames[frame], PICTURE_X, PICTURE_Y);
    }
}

BITMAP* BuyMenu::loadBackground()
{
    BITMAP* background = loadPlainPicture(BACKGROUND_FILE);
    if (background == nullptr) {
        std::printf("Error loading background image %s\n", BACKGROUND_FILE);
        // With no file, a screen-sized dark red fill stands in. Either picture is listed for
        // destruction at the end of the visit.
        background = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
        if (background != nullptr) {
            clear_to_color(background, makecol(40, 0, 0));
        }
    }
    if (background != nullptr) {
        bitmaps.push_back(background);
    }
    return background;
}

void BuyMenu::showAdvertisement(AL_DUH_PLAYER* music)
{
    BITMAP* advert = loadPlainPicture(ADVERT_FILE);
    if (advert == nullptr) {
        // A broken install: the level-complete screen ends the game the same way.
        allegro_message("Could not load %s", ADVERT_FILE);
        std::exit(1);
    }
    BITMAP* picture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (picture != nullptr) {
        clear_bitmap(picture);
        // The advert sits at (267,88) on a black screen-sized picture, and the teaser overlay is
        // masked over it from the origin.
        blit(advert, picture, 0, 0, 267, 88, advert->w, advert->h);
        BITMAP* overlay = findTeaserOverlay(graphicsDatafile);
        if (overlay != nullptr) {
            draw_sprite(picture, overlay, 0, 0);
        }
        if (screen != nullptr) {
            blit(picture, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        }
        destroy_bitmap(picture);
    }
    destroy_bitmap(advert);
    // The screen is held for ADVERT_TICKS with the music still polled.
    holdTicks(ADVERT_TICKS, music);
}

bool BuyMenu::advertInsteadOfBuy(int /*id*/, AL_DUH_PLAYER* music)
{
    // Nothing is bought; the advert is shown and the result is false.
    showAdvertisement(music);
    return false;
}

bool BuyMenu::advertInsteadOfSell(int /*id*/, AL_DUH_PLAYER* music)
{
    showAdvertisement(music);
    return false;
}

void BuyMenu::destroyVisitBitmaps()
{
    // Only bitmaps this object created are in the list, never datafile pictures.
    for (BITMAP* picture : bitmaps) {
        destroy_bitmap(picture);
    }
    bitmaps.clear();
}

void BuyMenu::showList(MenuPage* page, ItemList* tips, BITMAP* buffer, PlayerObject* player,
                       bool sellList)
{
    // Both tabs must exist, which buildMainPage provides by pushing two looks.
    if (tabLooks.size() >= 2) {
        if (sellList) {
            tabLooks[1]->showSelected();
            tabLooks[0]->showUnselected();
        } else {
            tabLooks[0]->showSelected();
            tabLooks[1]->showUnselected();
        }
    }
    // Old tips go first, so the list's buttons and boxes are rebuilt for the chosen tab.
    tips->clearAll(page);
    addListButtons(page, tips, sellList);
    page->show(buffer);
    addShieldButton(page, tips, player);
}

bool BuyMenu::run(PlayerObject* player, AL_DUH_PLAYER* music)
{
    // Without a player the visit ends at once, reported as a main menu choice.
    if (player == nullptr) {
        return true;
    }
    float fade = 0.0f;
    if (music != nullptr) {
        // The volume starts at 0 and fades up in the loop.
        al_duh_set_volume(music, 0.0f);
    }
    buildCatalogue(player);

    BITMAP* background = loadBackground();
    BITMAP* moneyBox = create_bitmap(MONEY_WIDTH, MONEY_HEIGHT);
    if (moneyBox != nullptr) {
        clear_to_color(moneyBox, MAGENTA);
        bitmaps.push_back(moneyBox);
    }
    drawMoney(background, moneyBox, player);
    drawNotices(background);

    ItemList* tips = new ItemList(nullptr);
    MouseCursor* cursor = new MouseCursor();
    MenuPage* page = buildMainPage(background, cursor);
    addShieldButton(page, tips, player);

    BITMAP* buffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    clear_bitmap(buffer);
    // The animation frames are read again at every visit and released at its end.
    frames = pictureSlots(SHOP_ANIMATION_ENTRY);
    int frame = 0;
    drawPicture(frame, screen, false);

    // TIP_ALPHA 220 is the opacity the tip boxes are later blended with.
    set_trans_blender(0, 0, 0, TIP_ALPHA);
    if (music != nullptr) {
        al_resume_duh(music);
    }
    int lastId = MAIN_MENU_ID;
    MenuButton* shownTip = nullptr;

    showList(page, tips, buffer, player, false);

    MenuPage* current = page;
    while (current != nullptr) {
        MenuButton* clicked = current->poll(&current, buffer);

        // Every ANIMATION_DELAY ticks at most, a random pass swaps the frame. tickCounter is reset
        // so the next change waits again, and the cursor is hidden around the direct screen draws.
        if (tickCounter > ANIMATION_DELAY && randomInt(20) == 0 && !frames.empty()) {
            tickCounter = 0;
            page->hideCursor();
            drawPicture(frame, screen, true);
            const int count = static_cast<int>(frames.size());
            // A 0 from randomInt(2) steps back one frame and a 1 steps forward, wrapping. With 5
            // frames, frame 0 goes to 4 or to 1.
            frame = (frame + count - 1 + 2 * randomInt(2)) % count;
            drawPicture(frame, screen, false);
            page->showCursor();
        }

        // rest(1) gives up the processor for each pass of the loop.
        rest(1);
        pollMusic(music);

        if (tickCounter > 0) {
            if (fade < musicVolume) {
                // The fade rises by 0.004 on passes where ticks have passed, capped at
                // musicVolume. A volume of 1.0 takes 250 such passes.
                fade += FADE_STEP;
            }
            if (fade > musicVolume) {
                fade = musicVolume;
            }
            if (music != nullptr) {
                al_duh_set_volume(music, fade);
            }
        }

        if (current != nullptr) {
            MenuButton* hovered = page->getLastHovered();
            BITMAP* tip = tips->findByKey(hovered);
            // The tip is redrawn only when a different button with a tip is hovered. Resetting
            // shownTip to null elsewhere forces the next redraw.
            if (tip != nullptr && hovered != shownTip) {
                page->drawTo(buffer);
                // The page is redrawn into the buffer first, so the tip blends over clean art and
                // not over the last tip.
                draw_trans_sprite(buffer, tip, TIP_X, TIP_Y);
                if (screen != nullptr) {
                    blit(buffer, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
                }
                shownTip = hovered;
            }
        }

        if (clicked != nullptr) {
            lastId = clicked->getId();
            if ((lastId >= BUY_BAY0_ID && lastId <= 1999)
                || (lastId >= SELL_BAY0_ID && lastId <= 11000)) {
                showAdvertisement(music);
                page->show(buffer);
            } else if (lastId == BUY_TAB_ID || lastId == SELL_TAB_ID) {
                shownTip = nullptr;
                showList(page, tips, buffer, player, lastId == SELL_TAB_ID);
            } else if (lastId == SHIELD_ID) {
                // After the upgrade the money is redrawn and the shield tip rebuilt with the new
                // level and cost.
                upgradeShields(player);
                shownTip = nullptr;
                tips->clearAll(page);
                drawMoney(background, moneyBox, player);
                page->show(buffer);
                addShieldButton(page, tips, player);
            }
        }

        // The current frame is drawn again on every pass.
        drawPicture(frame, screen, false);
    }

    destroy_bitmap(buffer);
    // Tips are cleared with the page while it still exists, and the tab looks go before the page
    // they refer to is deleted.
    tips->clearAll(page);
    destroyVisitBitmaps();
    tabLooks.clear();
    delete page;
    delete tips;
    clearCatalogue();
    delete cursor;
    frames.clear();
    // Notices are shown on one visit only.
    notices.clear();
    // Any other last button, such as Next Level, reports false.
    return lastId == MAIN_MENU_ID;
}
