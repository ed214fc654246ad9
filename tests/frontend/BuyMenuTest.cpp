/*
 * Checks the shop's catalogue, its prices at each difficulty, buying, selling, shield upgrades,
 * tip texts, page layout and drawing. BuyMenuTest puts a fake graphics datafile in place of
 * graphicsDatafile and gives the player a single Blaster. Its TearDown clears the catalogue before
 * it destroys the player and restores the datafile. The sound log records each sample played, and
 * the buy and shield cases compare those records. The tip-list and notice tests stand alone and
 * build their own pages and shops.
 */
#include "frontend/BuyMenu.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "frontend/MenuGui.h"
#include "frontend/ShopTips.h"
#include "tests/core/SoundLog.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/player/GunSparkle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace testobjects;

namespace {

// A graphics datafile with opaque 34x34 squares in the shop's button and item lists, so the
// page can be built and hit-tested without the asset pack.
class ShopGraphics {
public:
    // Fills 85 entries with null DAT_DATA and ends the array with DAT_END. Only BUTTONS_ENTRY and
    // SHOP_ITEMS_ENTRY point at nested lists of real bitmaps, with 13 and 51 pictures.
    ShopGraphics()
    {
        entries.resize(86);
        for (DATAFILE& entry : entries) {
            entry = DATAFILE{ nullptr, DAT_DATA, 0, nullptr };
        }
        entries.back().type = DAT_END;
        fillList(buttons, 13);
        fillList(items, 51);
        // The nested vectors' buffers are taken only after fillList has finished pushing, so no
        // later growth can move them away from these entries.
        entries[BUTTONS_ENTRY] = DATAFILE{ buttons.data(), DAT_FILE, 0, nullptr };
        entries[SHOP_ITEMS_ENTRY] = DATAFILE{ items.data(), DAT_FILE, 0, nullptr };
    }
    // The datafile entries only point at the pictures; this list is where each one is freed.
    ~ShopGraphics()
    {
        for (BITMAP* picture : pictures) {
            destroy_bitmap(picture);
        }
    }
    DATAFILE* data() { return entries.data(); }

private:
    // Each picture is an opaque 16-bit 34x34 square whose red channel runs from 10 upward, so no
    // two pictures in a list match. The list ends with its own DAT_END entry.
    void fillList(std::vector<DATAFILE>& list, int count)
    {
        for (int i = 0; i < count; ++i) {
            BITMAP* picture = create_bitmap_ex(16, 34, 34);
            clear_to_color(picture, makecol(10 + i, 100, 100));
            pictures.push_back(picture);
            list.push_back(DATAFILE{ picture, DAT_BITMAP, 0, nullptr });
        }
        list.push_back(DATAFILE{ nullptr, DAT_END, 0, nullptr });
    }

    std::vector<DATAFILE> entries;
    std::vector<DATAFILE> buttons;
    std::vector<DATAFILE> items;
    std::vector<BITMAP*> pictures;
};

// Each case starts with a player at (320, 440). The player's hull has one grey 20x20 frame, and
// its only gun is a GunSparkle. blaster keeps that gun's address so cases can compare guns by
// identity.
class BuyMenuTest : public ::testing::Test {
protected:
    // The datafile swap comes first, so any page or item list that the shop builds later reads the
    // fake pictures.
    void SetUp() override
    {
        savedGraphics = graphicsDatafile;
        graphicsDatafile = fake.data();
        frame = makeCanvas(20, 20, makecol(200, 200, 200));
        BITMAP* frames[1] = { frame.get() };
        hull = new PlayerHull(frames, 1, 100, 100, nullptr);
        player = std::make_unique<PlayerObject>(320, 440, 3, hull);
        blaster = new GunSparkle(0, -1, nullptr, 2, nullptr, nullptr);
        player->addGun(blaster);
    }
    // The catalogue is cleared while the player and its guns still exist. The mouse globals are
    // zeroed because the click test leaves them set.
    void TearDown() override
    {
        shop.clearCatalogue();
        player.reset();
        graphicsDatafile = savedGraphics;
        mouse_x = 0;
        mouse_y = 0;
        mouse_b = 0;
    }

    // getAllGuns returns a GunList by value, so membership is checked by pointer identity.
    bool playerHas(const WeaponObject* gun) const
    {
        const GunList guns = player->getAllGuns();
        return std::find(guns.begin(), guns.end(), gun) != guns.end();
    }

    TempConfig config; // the guns and the player write their keys there
    soundlog::SoundLog sounds; // the sound datafile while the test runs
    ShopGraphics fake;
    DATAFILE* savedGraphics = nullptr;
    BitmapPtr frame;
    PlayerHull* hull = nullptr;
    std::unique_ptr<PlayerObject> player;
    GunSparkle* blaster = nullptr;
    BuyMenu shop;
};

struct PriceCase {
    int difficulty;
    int beam;
    int shield;
};

class BuyMenuPrices : public BuyMenuTest, public ::testing::WithParamInterface<PriceCase> {};

// The Beam sits at place 1 of bay 0. At difficulties 0 and 6 the test expects the same prices as
// at difficulty 3, 65000 and 40000. At difficulty 1 the prices are lower, at 45499 and 27999.
TEST_P(BuyMenuPrices, FollowTheDifficulty)
{
    const PriceCase& c = GetParam();
    player->difficulty = c.difficulty;
    shop.buildCatalogue(player.get());
    ASSERT_NE(shop.getForSale(0)[1], nullptr);
    EXPECT_EQ(shop.getForSale(0)[1]->getCost(), c.beam);
    EXPECT_EQ(BuyMenu::shieldCost(c.difficulty), c.shield);
}

INSTANTIATE_TEST_SUITE_P(
    BuyMenuDifficulties, BuyMenuPrices,
    ::testing::Values(PriceCase{ 1, 45499, 27999 }, PriceCase{ 2, 55250, 34000 },
                      PriceCase{ 3, 65000, 40000 }, PriceCase{ 4, 73449, 45199 },
                      PriceCase{ 5, 84499, 51999 }, PriceCase{ 6, 65000, 40000 },
                      PriceCase{ 0, 65000, 40000 }));

// scaledCost truncates the product. 1000 at difficulty 1 gives 699, not 700, so the factor must
// lie just under 0.7. 40000 at difficulty 4 gives 45199 in the same way.
TEST(BuyMenuFactor, IsTakenAsA32BitFloat)
{
    EXPECT_EQ(WeaponObject::scaledCost(1000, BuyMenu::priceFactor(1)), 699);
    EXPECT_EQ(WeaponObject::scaledCost(40000, BuyMenu::priceFactor(4)), 45199);
}

// With no difficulty set, the guns carry the base prices listed here. Bay 0 has 7 places and bay 1
// has 9. The Blaster's for-sale place is null because the player already owns it.
TEST_F(BuyMenuTest, CatalogueListsEveryGunOnce)
{
    struct Row {
        int bay;
        const char* name;
        int price;
    };
    const Row rows[] = { { 0, "Blaster", 28000 },          { 0, "Beam", 65000 },
                         { 0, "Laser", 135000 },           { 0, "Arc", 105000 },
                         { 0, "Find_Gun", 240000 },        { 0, "Fire", 45000 },
                         { 0, "Hammer_Head", 680000 },     { 1, "Missle", 180000 },
                         { 1, "Plasma_Gun", 180000 },      { 1, "Photon_Gun", 410000 },
                         { 1, "Orb_Gun", 605000 },         { 1, "Guided_Missles", 92000 },
                         { 1, "SideWinder", 165000 },      { 1, "Mine_Gun", 80000 },
                         { 1, "Dumb_Missle_Gun", 125000 }, { 1, "Large_Guided_Missles", 320000 } };
    shop.buildCatalogue(player.get());
    ASSERT_EQ(shop.getForSale(0).size(), 7u);
    ASSERT_EQ(shop.getForSale(1).size(), 9u);
    // Each bay keeps its own counter, so the rows of a bay must appear in catalogue order.
    int index[2] = { 0, 0 };
    for (const Row& row : rows) {
        const int i = index[row.bay]++;
        const WeaponObject* gun = shop.getForSale(row.bay)[i];
        if (row.bay == 0 && i == 0) {
            gun = shop.getOwned(0)[0]; // every new player has the Blaster
            EXPECT_EQ(gun, blaster);
            EXPECT_EQ(shop.getForSale(0)[0], nullptr);
        }
        ASSERT_NE(gun, nullptr) << row.name;
        EXPECT_STREQ(gun->getName(), row.name);
        EXPECT_EQ(gun->getCost(), row.price) << row.name;
        EXPECT_EQ(gun->getBay(), row.bay) << row.name;
    }
    // The Plasma_Gun description ends with a newline. The Fire description is compared byte for
    // byte, spelling included.
    const std::string plasma = shop.getDescriptions(1)[1];
    EXPECT_EQ(plasma.back(), '\n');
    EXPECT_STREQ(shop.getDescriptions(0)[5], "Flamthrower.");
}

// Each build scales the Blaster's current cost again, not a base price, so at difficulty 1 the
// cost compounds: 28000 → 19599 → 13719 → 9603.
TEST_F(BuyMenuTest, OwnedGunIsRepricedAtEveryVisit)
{
    player->difficulty = 1;
    const int expected[] = { 19599, 13719, 9603 };
    for (int cost : expected) {
        shop.buildCatalogue(player.get());
        EXPECT_EQ(blaster->getCost(), cost);
        EXPECT_EQ(shop.getForSale(0)[0], nullptr);
        shop.clearCatalogue();
    }
    EXPECT_TRUE(playerHas(blaster));
}

// At difficulty 5 each visit raises the upgraded Blaster's cost. After 40 visits the product would
// pass INT_MAX; the test expects it to stop there rather than turn negative.
TEST_F(BuyMenuTest, RepricingSaturatesInsteadOfWrapping)
{
    player->difficulty = 5;
    blaster->upgrade(GunSparkle::MAX_POWER);
    for (int visit = 0; visit < 40; ++visit) {
        shop.buildCatalogue(player.get());
        ASSERT_GT(blaster->getCost(), 0) << "visit " << visit;
    }
    EXPECT_EQ(blaster->getCost(), INT_MAX);

    // Selling adds to money that is already near INT_MAX, and the sum is expected to stop at
    // INT_MAX as well.
    player->setMoney(INT_MAX - 5);
    EXPECT_TRUE(shop.sell(player.get(), BuyMenu::SELL_BAY0_ID));
    EXPECT_EQ(player->getMoney(), INT_MAX);
}

// 64999 is one short of the Beam's 65000. The refusal keeps the gun in its place and the money
// unchanged, and records one sound entry, {14, 200}.
TEST_F(BuyMenuTest, BuyingWithTooLittleMoneyIsRefused)
{
    shop.buildCatalogue(player.get());
    player->setMoney(64999);
    WeaponObject* beam = shop.getForSale(0)[1];
    EXPECT_FALSE(shop.buy(player.get(), BuyMenu::BUY_BAY0_ID + 1));
    EXPECT_EQ(player->getMoney(), 64999);
    EXPECT_EQ(shop.getForSale(0)[1], beam);
    EXPECT_FALSE(playerHas(beam));
    EXPECT_EQ(sounds.plays(), (std::vector<soundlog::Played>{ { 14, 200 } }));
}

// The Mine_Gun costs 80000, so 100000 leaves 20000. The sale returns half its cost, 40000, and
// moves the gun back to its for-sale place.
TEST_F(BuyMenuTest, BuyingAndSellingAGun)
{
    shop.buildCatalogue(player.get());
    player->setMoney(100000);
    WeaponObject* mine = shop.getForSale(1)[6];
    ASSERT_TRUE(shop.buy(player.get(), BuyMenu::BUY_BAY1_ID + 6));
    EXPECT_EQ(sounds.plays(), (std::vector<soundlog::Played>{ { 13, 255 } }));
    EXPECT_EQ(player->getMoney(), 20000);
    EXPECT_TRUE(playerHas(mine));
    EXPECT_EQ(shop.getOwned(1)[6], mine);
    EXPECT_EQ(shop.getForSale(1)[6], nullptr);
    EXPECT_FALSE(shop.buy(player.get(), BuyMenu::BUY_BAY1_ID + 6)); // nothing left there

    // Only the purchase makes a sound. The second, refused buy of the now empty place is silent.
    EXPECT_TRUE(shop.sell(player.get(), BuyMenu::SELL_BAY1_ID + 6));
    EXPECT_EQ(player->getMoney(), 60000);
    EXPECT_FALSE(playerHas(mine));
    EXPECT_EQ(shop.getForSale(1)[6], mine); // the shop deletes it with the catalogue
    EXPECT_EQ(shop.getOwned(1)[6], nullptr);
    EXPECT_EQ(sounds.plays().size(), 1u) << "an empty place and a sale are silent";
}

// After the catalogue is cleared and built again, the bought gun is found among the player's guns
// and placed in owned place 6. Its cost is the 80000 scaled once by the difficulty 1 factor.
TEST_F(BuyMenuTest, NextVisitFindsTheBoughtGunOwnedInItsBay)
{
    shop.buildCatalogue(player.get());
    player->setMoney(100000);
    WeaponObject* mine = shop.getForSale(1)[6];
    ASSERT_TRUE(shop.buy(player.get(), BuyMenu::BUY_BAY1_ID + 6));
    shop.clearCatalogue();

    player->difficulty = 1;
    shop.buildCatalogue(player.get());
    EXPECT_EQ(shop.getOwned(0)[0], blaster);
    EXPECT_EQ(shop.getOwned(1)[6], mine);
    EXPECT_EQ(shop.getForSale(1)[6], nullptr);
    EXPECT_EQ(mine->getCost(), WeaponObject::scaledCost(80000, BuyMenu::priceFactor(1)));
    EXPECT_TRUE(playerHas(mine));
}

// Both lists hold ids of tabs (1000 and 10000), the shield button (20000), numbers between or past
// the two bays' ranges, and a negative id. The test expects buy to answer false and sell to answer
// true for these ids, with no change to money, guns or sounds.
TEST_F(BuyMenuTest, IdsOutsideTheCatalogueChangeNothing)
{
    shop.buildCatalogue(player.get());
    player->setMoney(INT_MAX);
    for (int id : { 1000, 1008, 1499, 1500, 1510, 5000, -1 }) {
        EXPECT_FALSE(shop.buy(player.get(), id)) << id;
    }
    for (int id : { 10000, 10008, 10501, 10510, 20000, 0 }) {
        EXPECT_TRUE(shop.sell(player.get(), id)) << id;
    }
    EXPECT_EQ(player->getMoney(), INT_MAX);
    EXPECT_EQ(player->getAllGuns().size(), 1u);
    EXPECT_TRUE(sounds.plays().empty());
}

// One shield case: difficulty, money and recharge level before the upgrade, the expected level and
// money after it, and the one sound expected.
struct ShieldCase {
    int difficulty;
    int money;
    int level;
    int levelAfter;
    int moneyAfter;
    soundlog::Played sound;
};

class BuyMenuShields : public BuyMenuTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(BuyMenuShields, UpgradeWhenAffordableAndBelowMaximum)
{
    const ShieldCase& c = GetParam();
    player->difficulty = c.difficulty;
    player->setMoney(c.money);
    hull->setRechargeLevel(c.level);
    shop.upgradeShields(player.get());
    EXPECT_EQ(hull->getRechargeLevel(), c.levelAfter);
    EXPECT_EQ(player->getMoney(), c.moneyAfter);
    EXPECT_EQ(sounds.plays(), (std::vector<soundlog::Played>{ c.sound }));
}

// At difficulty 3, 40000 buys exactly one level and 39999 is refused. At difficulty 1, 30000 -
// 27999 leaves 2001 and lifts level 9 to 10. Level 10 is refused even with a million, with the
// same sound as too little money.
INSTANTIATE_TEST_SUITE_P(BuyMenuShieldCases, BuyMenuShields,
                         ::testing::Values(ShieldCase{ 3, 40000, 0, 1, 0, { 13, 255 } },
                                           ShieldCase{ 3, 39999, 0, 0, 39999, { 14, 200 } },
                                           ShieldCase{ 1, 30000, 9, 10, 2001, { 13, 255 } },
                                           ShieldCase{ 5, 1000000, 10, 10, 1000000, { 14, 200 } }));

// For a cost of 1000 the buy text shows 1040 and the sell text shows 520. The sell text has a
// space before "Bay". At level 10 of 10 the shield text is only the maximum message.
TEST(BuyMenuTexts, TipsReadAsShown)
{
    GunSparkle gun(2, -1, nullptr, 2, nullptr, nullptr);
    gun.setCost(1000);
    EXPECT_EQ(BuyMenu::buyText(gun, "Desc"), "Blaster\nCost:1040\nBay:1\nDesc");
    EXPECT_EQ(BuyMenu::sellText(gun, "Desc"), "Blaster\nCost:520\nPower:3\n Bay:1\nDesc");
    EXPECT_EQ(BuyMenu::shieldText(3, 10, 40000),
              "Upgrade Shields\n\nCurrent Shield Strength:3\n\nCost to Upgrade:40000");
    EXPECT_EQ(BuyMenu::shieldText(10, 10, 40000), "Shields at maximum power");
}

// Gives the page's button ids in the page's own order.
std::vector<int> buttonIds(const MenuPage& page)
{
    std::vector<int> ids;
    for (const MenuButton* button : page.getButtons()) {
        ids.push_back(button->getId());
    }
    return ids;
}

// The main page has four buttons: -1, the two tabs 1000 and 10000, and -2. Tab look 0's button
// targets the page itself, and the first button has no target.
TEST_F(BuyMenuTest, TabsSwitchBetweenTheTwoLists)
{
    shop.buildCatalogue(player.get());
    BitmapPtr background = makeCanvas(640, 480);
    MouseCursor cursor;
    std::unique_ptr<MenuPage> page(shop.buildMainPage(background.get(), &cursor));
    ItemList tips(nullptr);
    EXPECT_EQ(buttonIds(*page), (std::vector<int>{ -1, 1000, 10000, -2 }));
    ASSERT_EQ(shop.getTabLookCount(), 2);
    EXPECT_EQ(shop.getTabLook(0)->getButton()->getTarget(), page.get());
    EXPECT_EQ(page->getButtons()[0]->getTarget(), nullptr);

    // The owned Blaster and the button-less Missle are missing from the buy list.
    shop.addBuyButtons(page.get(), &tips);
    EXPECT_EQ(buttonIds(*page),
              (std::vector<int>{ -1, 1000, 10000, -2, 1004, 1005, 1003, 1002, 1006, 1007, 1503,
                                 1504, 1502, 1505, 1506, 1507, 1508, 1509 }));
    // The 14 tips are 6 guns from bay 0 and 8 from bay 1.
    EXPECT_EQ(tips.size(), 14);
    // The loop starts at 4 to skip the main page's own buttons, which have no tips.
    for (std::size_t i = 4; i < page->getButtons().size(); ++i) {
        const BITMAP* tip = tips.findByKey(page->getButtons()[i]);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->w, BuyMenu::BOX_WIDTH);
        EXPECT_EQ(tip->h, BuyMenu::BOX_HEIGHT);
    }
    EXPECT_EQ(tips.findByKey(page->getButtons()[1]), nullptr);

    // clearAll removes only the buttons that have tips. The sell list then adds the owned Blaster
    // (10001) and the shield button (20000).
    tips.clearAll(page.get());
    shop.addSellButtons(page.get(), &tips);
    shop.addShieldButton(page.get(), &tips, player.get());
    EXPECT_EQ(buttonIds(*page), (std::vector<int>{ -1, 1000, 10000, -2, 10001, 20000 }));

    tips.clearAll(page.get());
    EXPECT_EQ(buttonIds(*page), (std::vector<int>{ -1, 1000, 10000, -2 }));
}

// While the test runs, screen points at a canvas, so any drawing to screen lands off the display.
// Only EXPECTs sit before the restore, so the restore always runs.
TEST_F(BuyMenuTest, ClicksHitTheItemsAtTheirPlaces)
{
    shop.buildCatalogue(player.get());
    BitmapPtr background = makeCanvas(640, 480);
    BitmapPtr fakeScreen = makeCanvas(640, 480);
    BitmapPtr buffer = makeCanvas(640, 480);
    BITMAP* savedScreen = screen;
    screen = fakeScreen.get();
    MouseCursor cursor;
    std::unique_ptr<MenuPage> page(shop.buildMainPage(background.get(), &cursor));
    ItemList tips(nullptr);
    shop.addBuyButtons(page.get(), &tips);

    struct Click {
        int x;
        int y;
        int id;
    };
    const Click clicks[] = { { 337, 306, 1002 }, { 466, 239, 1503 },  { 436, 168, 1509 },
                             { 86, 101, 1000 },  { 174, 101, 10000 }, { 20, 20, 0 } };
    MenuPage* current = page.get();
    // Each spot is polled once with the button up and then once pressed, so the press is new at
    // that spot. A miss is counted as id 0. No click may move current away from the page.
    for (const Click& click : clicks) {
        mouse_x = click.x;
        mouse_y = click.y;
        mouse_b = 0;
        current->poll(&current, buffer.get());
        mouse_b = 1;
        const MenuButton* hit = current->poll(&current, buffer.get());
        EXPECT_EQ(hit != nullptr ? hit->getId() : 0, click.id) << click.x << "," << click.y;
        EXPECT_EQ(current, page.get());
    }
    screen = savedScreen;
}

// showSelected puts the highlight in both the normal and the hover picture. showUnselected puts
// the normal picture back.
TEST_F(BuyMenuTest, TabLooksShowTheSelection)
{
    BitmapPtr background = makeCanvas(640, 480);
    MouseCursor cursor;
    std::unique_ptr<MenuPage> page(shop.buildMainPage(background.get(), &cursor));
    const ButtonLook* buy = shop.getTabLook(0);
    buy->showSelected();
    EXPECT_EQ(buy->getButton()->getNormal(), buy->getHighlight());
    EXPECT_EQ(buy->getButton()->getHover(), buy->getHighlight());
    buy->showUnselected();
    EXPECT_EQ(buy->getButton()->getNormal(), buy->getNormal());
    EXPECT_NE(buy->getNormal(), buy->getHighlight());
}

TEST_F(BuyMenuTest, DescriptionBoxBrightensTowardTheLowerRight)
{
    BITMAP* box = shop.makeDescriptionBox();
    ASSERT_NE(box, nullptr);
    const std::vector<int> ramp = makeGradient(50, makecol(0, 0, 30), makecol(0, 0, 136));
    EXPECT_EQ(getpixel(box, 0, 0), ramp[0]);
    EXPECT_EQ(getpixel(box, 143, 0), ramp[0]);
    // In the 144x154 box, the ramp index is 49*x*y/(144*154). The middle pixel gives
    // 49*72*77/22176 = 12.25, truncated to ramp[12]. The corner pixel gives 48.3, truncated to
    // ramp[48].
    EXPECT_EQ(getpixel(box, 72, 77), ramp[49 * 72 * 77 / (144 * 154)]);
    EXPECT_EQ(getpixel(box, 143, 153), ramp[48]);
    destroy_bitmap(box);
}

// The money box covers x 60..203 and y 48..72 of the green background. The text is white on black,
// and the pixels just outside the box's right and left edges stay green.
TEST_F(BuyMenuTest, MoneyIsPaintedOntoTheBackground)
{
    BitmapPtr background = makeCanvas(640, 480, makecol(0, 255, 0));
    BITMAP* box = create_bitmap(BuyMenu::MONEY_WIDTH, BuyMenu::MONEY_HEIGHT);
    player->setMoney(12345);
    shop.drawMoney(background.get(), box, player.get());
    int white = 0;
    int black = 0;
    for (int y = 48; y <= 72; ++y) {
        for (int x = 60; x <= 203; ++x) {
            const int pixel = getpixel(background.get(), x, y);
            white += pixel == makecol(255, 255, 255);
            black += pixel == makecol(0, 0, 0);
        }
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 1000);
    EXPECT_EQ(getpixel(background.get(), 204, 48), makecol(0, 255, 0));
    EXPECT_EQ(getpixel(background.get(), 59, 72), makecol(0, 255, 0));
    destroy_bitmap(box);
}

// --- the tip list ---------------------------------------------------------------------------
class BuyMenuTips : public ::testing::Test {
protected:
    // Four 10x10 buttons with ids 0 to 3 stand 20 pixels apart at the top of the page.
    void SetUp() override
    {
        picture = makeCanvas(10, 10, makecol(255, 255, 255));
        page = std::make_unique<MenuPage>(nullptr, 320, 240, 0, &cursor);
        for (int id = 0; id < 4; ++id) {
            buttons.push_back(
                page->addButton(picture.get(), picture.get(), 20 * id, 0, id, nullptr, nullptr));
        }
    }

    BITMAP* tip() const { return create_bitmap(5, 5); }

    BitmapPtr picture;
    MouseCursor cursor;
    std::unique_ptr<MenuPage> page;
    std::vector<MenuButton*> buttons;
};

// A second entry for the same button is counted, but the first one wins the lookup. A null append
// is not counted. A key missing here is looked up in the parent, and a null key finds nothing.
TEST_F(BuyMenuTips, LooksUpHereThenInTheParent)
{
    ItemList* parent = new ItemList(nullptr);
    BITMAP* parentTip = tip();
    parent->append(new ItemEntry(buttons[2], parentTip, nullptr));
    ItemList tips(parent);
    BITMAP* first = tip();
    tips.append(new ItemEntry(buttons[1], first, nullptr));
    tips.append(new ItemEntry(buttons[1], tip(), nullptr));
    tips.append(nullptr);

    EXPECT_EQ(tips.size(), 2);
    EXPECT_EQ(tips.findByKey(buttons[1]), first);
    EXPECT_EQ(tips.findByKey(buttons[2]), parentTip);
    EXPECT_EQ(tips.findByKey(buttons[0]), nullptr);
    EXPECT_EQ(tips.findByKey(nullptr), nullptr);
}

// clearAll removes from the page the buttons tipped in both this list and its parent. It empties
// both lists but keeps the link to the parent.
TEST_F(BuyMenuTips, ClearingRemovesOnlyTheTippedButtons)
{
    ItemList* parent = new ItemList(nullptr);
    parent->append(new ItemEntry(buttons[3], tip(), nullptr));
    ItemList tips(parent);
    tips.append(new ItemEntry(buttons[1], tip(), nullptr));
    tips.clearAll(page.get());
    ASSERT_EQ(page->getButtons().size(), 2u);
    EXPECT_EQ(page->getButtons()[0], buttons[0]);
    EXPECT_EQ(page->getButtons()[1], buttons[2]);
    EXPECT_EQ(tips.size(), 0);
    EXPECT_EQ(parent->size(), 0);
    EXPECT_EQ(tips.getParent(), parent);
}

// Destroying the entry deletes the gun it holds. hasButton matches by identity.
TEST_F(BuyMenuTips, EntryDeletesItsObject)
{
    bool deleted = false;
    {
        ItemEntry entry(buttons[0], nullptr, new CountingGun(0, false, &deleted));
        EXPECT_TRUE(entry.hasButton(buttons[0]));
        EXPECT_FALSE(entry.hasButton(buttons[1]));
    }
    EXPECT_TRUE(deleted);
}

} // namespace

namespace {

// Notices stand one under the other on black at the top of the page, in yellow.
TEST(BuyMenuNotices, StandOneUnderTheOtherAtTheTop)
{
    // Each notice line starts NOTICE_Y + line*(lineHeight + 2) from the top. The third slot must
    // hold no yellow. The page is grey, so black just left of NOTICE_X shows a background painted
    // behind the text.
    BuyMenu shop;
    shop.addNotice("Level 1 could not be loaded: on to level 2");
    shop.addNotice("No level of this pak could be loaded");
    ASSERT_EQ(shop.getNotices().size(), 2u);
    BITMAP* page = create_bitmap(640, 480);
    clear_to_color(page, makecol(90, 90, 90));
    shop.drawNotices(page);
    const int yellow = makecol(255, 255, 0);
    const int lineHeight = text_height(font);
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const int top = BuyMenu::NOTICE_Y + line * (lineHeight + 2);
        int lit = 0;
        for (int y = top; y < top + lineHeight; ++y) {
            for (int x = 0; x < 640; ++x) {
                lit += getpixel(page, x, y) == yellow ? 1 : 0;
            }
        }
        if (line < 2) {
            EXPECT_GT(lit, 50);
            EXPECT_EQ(getpixel(page, BuyMenu::NOTICE_X - 1, top), makecol(0, 0, 0));
        } else {
            EXPECT_EQ(lit, 0);
        }
    }
    destroy_bitmap(page);
}

} // namespace
