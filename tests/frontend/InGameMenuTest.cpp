/*
 * Tests the in-game menu on a memory screen, with the mouse variables written by hand and keys fed
 * in through Allegro's keyboard hooks. The fixture gives the player a hull with three named guns
 * across both bays, then builds the menu over a 640x480 background. Most tests open the menu,
 * click at fixed screen points and check the current page, the result, the player's keys, the
 * unflushed config text and the exact pixels of button labels. Any prompt a click raises reads the
 * next scancode from FakeKeys, so a test queues each key before the click that needs it.
 */
#include "frontend/InGameMenu.h"

#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "tests/frontend/FrontendFixtures.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace testobjects;

namespace {

// A gun of either bay with a name, so its key lives in the "guns" section.
class NamedGun : public WeaponObject {
public:
    // Only the name and the bay differ between guns; every other constructor argument is the same.
    NamedGun(const char* name, int bayNumber) : WeaponObject(-1, name, 100, 2, 0, 1, bayNumber) {}
};

// Key presses for the prompt, through Allegro's keyboard hooks. Each key arrives only after
// the prompt has emptied the buffer, as a key pressed while the prompt is shown would.
struct FakeKeys {
    // Scancodes still to hand out, oldest first.
    static std::deque<int> queue;
    // Whether keypressed has answered FALSE once since the last readkey.
    static bool drained;
    // Polls that found the queue empty; it is reset only in SetUp, so it counts across a whole
    // test.
    static int emptyPolls;

    // With a key queued, the first poll after each readkey answers FALSE and only the next one
    // answers TRUE. So a prompt that first reads until keypressed is FALSE finds nothing, and only
    // later sees the key. Example: queue {KEY_A}, drained false: poll one gives FALSE, poll two
    // gives TRUE, readkey hands out KEY_A and clears drained.
    static int keypressed()
    {
        if (queue.empty()) {
            // A prompt nobody answers would wait forever: end it with a key no case uses.
            if (++emptyPolls > 2000) {
                // Setting drained as well makes the very next poll answer TRUE, so the prompt
                // reads F12 at once.
                queue.push_back(KEY_F12);
                drained = true;
                ADD_FAILURE() << "the menu prompted for a key the test did not give";
            }
            return FALSE;
        }
        if (!drained) {
            drained = true;
            return FALSE;
        }
        return TRUE;
    }
    static int readkey()
    {
        // An empty queue gives scancode 0 rather than failing.
        const int scancode = queue.empty() ? 0 : queue.front();
        if (!queue.empty()) {
            queue.pop_front();
        }
        drained = false;
        // The scancode goes in the high byte with no character in the low byte, the form Allegro's
        // readkey uses; KEY_A comes out as KEY_A << 8.
        return scancode << 8;
    }
};
std::deque<int> FakeKeys::queue;
bool FakeKeys::drained = false;
int FakeKeys::emptyPolls = 0;

// True only when both bitmaps exist, have the same size and match pixel by pixel; getpixel takes a
// non-const bitmap, hence the casts.
bool samePixels(const BITMAP* a, const BITMAP* b)
{
    if (a == nullptr || b == nullptr || a->w != b->w || a->h != b->h) {
        return false;
    }
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            if (getpixel(const_cast<BITMAP*>(a), x, y) != getpixel(const_cast<BITMAP*>(b), x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The menu on a memory screen with a screen-sized background, so button positions are
// screen pixels; the mouse variables are written by hand.
class InGameMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        background = makeCanvas(640, 480, makecol(0, 0, 40));
        buffer = makeCanvas(640, 480, 0);
        frame = makeCanvas(20, 20, makecol(200, 200, 200));
        // The FakeKeys state is static and outlives each test, so it is reset before the hooks are
        // installed.
        FakeKeys::queue.clear();
        FakeKeys::drained = false;
        FakeKeys::emptyPolls = 0;
        install_keyboard_hooks(FakeKeys::keypressed, FakeKeys::readkey);

        BITMAP* frames[1] = { frame.get() };
        PlayerHull* hull = new PlayerHull(frames, 1, 100, 100, nullptr);
        hull->addGun(new NamedGun("Alpha", 0));
        hull->addGun(new NamedGun("Gamma", 1));
        hull->addGun(new NamedGun("Beta", 0));
        player = std::make_unique<PlayerObject>(480, 240, 2, hull);
        // The mouse rests released at (5,5), away from every point the tests click, before the
        // menu is built around it.
        moveMouse(5, 5, false);
        menu = std::make_unique<InGameMenu>(nullptr, player.get());
        menu->setBackground(background.get());
    }
    void TearDown() override
    {
        // The menu holds a pointer to the player, so it goes first; null hooks give the keyboard
        // back to Allegro's own routines.
        menu.reset();
        player.reset();
        install_keyboard_hooks(nullptr, nullptr);
    }

    // One menu step at the given mouse state, drawn into the buffer.
    void stepAt(int x, int y, bool down)
    {
        moveMouse(x, y, down);
        menu->step(player.get(), nullptr, buffer.get());
    }
    // A released step and then a pressed step, so the press is a fresh edge. The mouse is left
    // released without another step, so the next click's first step sees the release.
    void click(int x, int y)
    {
        stepAt(x, y, false);
        stepAt(x, y, true);
        moveMouse(x, y, false);
    }
    // The first button on the page with that id, or null when none has it.
    MenuButton* buttonWithId(MenuPage* page, int id) const
    {
        for (MenuButton* button : page->getButtons()) {
            if (button->getId() == id) {
                return button;
            }
        }
        return nullptr;
    }
    // The button must show exactly the label that text makes, white and yellow.
    void expectLabel(const MenuButton* button, const std::string& text)
    {
        // A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_NE(button, nullptr);
        const BITMAP* white = menu->makeLabel(text, menu->getNormalColor());
        const BITMAP* yellow = menu->makeLabel(text, menu->getHighlightColor());
        EXPECT_TRUE(samePixels(button->getNormal(), white)) << text;
        EXPECT_TRUE(samePixels(button->getHover(), yellow)) << text;
    }

    TempConfig config; // first in, last out: the player and the guns write on deletion
    FakeScreen fakeScreen;
    BitmapPtr background;
    BitmapPtr buffer;
    BitmapPtr frame;
    std::unique_ptr<PlayerObject> player;
    std::unique_ptr<InGameMenu> menu;
};

// Screen points of the buttons used to move between pages.
const int RETURN_TO_GAME_Y = 110;
// Every one of these is clicked at x 300.
const int CHANGE_WEAPONS_Y = 180;
const int CONFIGURE_KEYS_Y = 250;
const int BUY_MENU_Y = 320;
// The two Back buttons sit at different heights: 438 on the keys page, 430 on the weapons page.
const int KEYS_BACK_Y = 438;
const int WEAPONS_BACK_Y = 430;

} // namespace

TEST_F(InGameMenuTest, RunAnswersTrueOnlyForTheBuyMenu)
{
    struct Case {
        int y;
        bool backToShop;
    };
    const Case cases[] = { { RETURN_TO_GAME_Y, false }, { BUY_MENU_Y, true } };
    for (const Case& c : cases) {
        // The presses come while run waits, as from Allegro's mouse thread. They repeat
        // until run returns: on a loaded machine the first may land before the menu opens,
        // where a held button rightly does not click.
        moveMouse(300, c.y, false);
        // Set once run has returned, so the pressing thread stops and can be joined.
        std::atomic<bool> returned{ false };
        std::thread hand([&returned] {
            while (!returned) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                // mouse_b is written directly, with no step in between, so the menu only sees a
                // press when run polls it.
                mouse_b = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                mouse_b = 0;
            }
        });
        // run blocks until a button closes the menu; only "Buy Menu" makes it answer true.
        EXPECT_EQ(menu->run(player.get(), nullptr), c.backToShop) << c.y;
        returned = true;
        hand.join();
        EXPECT_FALSE(menu->isOpen());
    }
}

TEST_F(InGameMenuTest, WaysOutThroughTheOtherPages)
{
    struct Case {
        const char* name;
        std::vector<int> clicks; // y of each click at x 300
        bool backToShop;
    };
    const Case cases[] = {
        { "weapons and back, then shop", { CHANGE_WEAPONS_Y, WEAPONS_BACK_Y, BUY_MENU_Y }, true },
        { "keys and back, then game", { CONFIGURE_KEYS_Y, KEYS_BACK_Y, RETURN_TO_GAME_Y }, false },
        { "both pages, then game",
          { CONFIGURE_KEYS_Y, KEYS_BACK_Y, CHANGE_WEAPONS_Y, WEAPONS_BACK_Y, RETURN_TO_GAME_Y },
          false },
        { "both pages, then shop",
          { CHANGE_WEAPONS_Y, WEAPONS_BACK_Y, CONFIGURE_KEYS_Y, KEYS_BACK_Y, BUY_MENU_Y },
          true },
    };
    for (const Case& c : cases) {
        // Each case reopens the same menu, which relies on every opening starting on the main
        // page.
        menu->open(buffer.get());
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            // The menu must stay open until the last click of the case.
            EXPECT_TRUE(menu->isOpen()) << c.name << ", before click " << i;
            click(300, c.clicks[i]);
        }
        EXPECT_FALSE(menu->isOpen()) << c.name;
        EXPECT_EQ(menu->getResult(), c.backToShop) << c.name;
    }
}

TEST_F(InGameMenuTest, EveryOpeningStartsOnTheMainPageAndAHeldButtonDoesNotClick)
{
    menu->open(buffer.get());
    click(300, CONFIGURE_KEYS_Y);
    EXPECT_EQ(menu->getCurrentPage(), menu->getKeysPage());

    // The button is down as the menu opens again, right over "Return to Game".
    moveMouse(300, RETURN_TO_GAME_Y, true);
    menu->open(buffer.get());
    EXPECT_EQ(menu->getCurrentPage(), menu->getMainPage());
    // The button has been down since the menu opened, so this press is not a click even though it
    // lies over a button.
    stepAt(300, RETURN_TO_GAME_Y, true);
    EXPECT_TRUE(menu->isOpen());
    // A release and then a press is a click, which closes the menu with a false result.
    click(300, RETURN_TO_GAME_Y);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(menu->getResult());
}

TEST_F(InGameMenuTest, ReassigningAControlTakesEffectAndIsWrittenAtOnce)
{
    struct Case {
        int y;
        int scancode;
        PlayerObject::Control control;
        const char* configLine;
        const char* label;
    };
    // Rows are 42 pixels apart from y 60. The config line holds the scancode number, and each
    // label is the exact text passed to makeLabel, trailing newline included.
    const Case cases[] = {
        { 60, KEY_ESC, PlayerObject::CONTROL_SHOOT, "key_shoot = 59", "Shoot Key:" },
        { 102, KEY_A, PlayerObject::CONTROL_LEFT, "key_left = 1", "Left Key:A" },
        { 144, KEY_D, PlayerObject::CONTROL_RIGHT, "key_right = 4", "Right Key:D" },
        { 186, KEY_S, PlayerObject::CONTROL_DOWN, "key_down = 19", "Down Key:S" },
        { 228, KEY_F1, PlayerObject::CONTROL_UP, "key_up = 47", "Up Key:" },
        { 270, KEY_1, PlayerObject::CONTROL_NEXT_SLOT_1, "key_next_slot_1 = 28",
          "Next Weapon Bay 1:1\n" },
        { 312, KEY_TAB, PlayerObject::CONTROL_NEXT_SLOT_2, "key_next_slot_2 = 64",
          "Next Weapon Bay 2:Tab\n" },
        { 354, KEY_ENTER, PlayerObject::CONTROL_PREV_SLOT_1, "key_prev_slot_1 = 67",
          "Previous Weapon Bay 1:Enter\n" },
        { 396, KEY_LSHIFT, PlayerObject::CONTROL_PREV_SLOT_2, "key_prev_slot_2 = 115",
          "Previous Weapon Bay 2:Left Shift\n" },
    };
    menu->open(buffer.get());
    click(300, CONFIGURE_KEYS_Y);
    for (const Case& c : cases) {
        // The key is queued before the click, so the prompt the click opens finds it waiting.
        FakeKeys::queue.push_back(c.scancode);
        // A relabelled button's old pictures are freed at once.
        const std::size_t labels = menu->labelCount();
        click(300, c.y);
        EXPECT_EQ(menu->labelCount(), labels) << c.label;
        EXPECT_TRUE(FakeKeys::queue.empty()) << c.label;
        EXPECT_EQ(player->getKey(c.control), c.scancode) << c.label;
        // The text is read unflushed, so the line must already be written when the click returns.
        EXPECT_NE(config.readUnflushed().find(c.configLine), std::string::npos) << c.configLine;
        EXPECT_EQ(menu->getCurrentPage(), menu->getKeysPage()) << c.label;
        MenuButton* row = nullptr;
        // The row is found by its height; if several rows share a y, the last one wins.
        for (MenuButton* button : menu->getKeysPage()->getButtons()) {
            if (button->getY() == c.y) {
                row = button;
            }
        }
        expectLabel(row, c.label);
    }
    click(300, KEYS_BACK_Y);
    EXPECT_EQ(menu->getCurrentPage(), menu->getMainPage());
}

TEST_F(InGameMenuTest, WeaponsPageListsBayZeroLeftAndBayOneRight)
{
    struct Expected {
        int id;
        int x;
        int y;
    };
    // getAllGuns lists bay 0 (Alpha, Beta), then bay 1 (Gamma).
    const Expected expected[] = {
        { 0, 150, 35 }, { 1, 150, 80 }, { 2, 450, 35 }, { -1, 300, 430 }
    };
    const std::vector<MenuButton*>& buttons = menu->getWeaponsPage()->getButtons();
    ASSERT_EQ(buttons.size(), 4u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->getId(), expected[i].id) << i;
        EXPECT_EQ(buttons[i]->getX(), expected[i].x) << i;
        EXPECT_EQ(buttons[i]->getY(), expected[i].y) << i;
    }
    expectLabel(buttons[1], "Change to gun Beta: W");
    expectLabel(buttons[3], "Return to Previous Menu");

    menu->buildWeaponsPage(nullptr, player.get()); // no page: nothing happens
    // Without a player only the Back button is built.
    menu->buildWeaponsPage(menu->getWeaponsPage(), nullptr);
    EXPECT_EQ(menu->getWeaponsPage()->getButtons().size(), 1u);
}

TEST_F(InGameMenuTest, AssigningAGunKeyWritesTheGunsSectionAtOnce)
{
    menu->open(buffer.get());
    click(300, CHANGE_WEAPONS_Y);
    const struct {
        int x;
        int y;
        int gun;
        int scancode;
        const char* configLine;
        const char* label;
    } cases[] = {
        { 150, 80, 1, KEY_B, "Beta = 2", "Change to gun Beta: B" },
        { 450, 35, 2, KEY_G, "Gamma = 7", "Change to gun Gamma: G" },
    };
    for (const auto& c : cases) {
        FakeKeys::queue.push_back(c.scancode);
        const std::size_t labels = menu->labelCount();
        click(c.x, c.y);
        EXPECT_EQ(menu->labelCount(), labels) << c.label;
        EXPECT_TRUE(FakeKeys::queue.empty()) << c.label;
        // Only the clicked gun changes its key; Alpha, never clicked, is checked after the loop.
        EXPECT_EQ(player->getAllGuns()[c.gun]->getKey(), c.scancode) << c.label;
        const std::string text = config.readUnflushed();
        EXPECT_NE(text.find("[guns]"), std::string::npos);
        EXPECT_NE(text.find(c.configLine), std::string::npos) << c.configLine;
        EXPECT_EQ(menu->getCurrentPage(), menu->getWeaponsPage());
        expectLabel(buttonWithId(menu->getWeaponsPage(), c.gun), c.label);
    }
    EXPECT_EQ(player->getAllGuns()[0]->getKey(), WeaponObject::DEFAULT_KEY);
    // Leaving through "Buy Menu" from the main page still gives a true result after the weapons
    // changes.
    click(300, WEAPONS_BACK_Y);
    click(300, BUY_MENU_Y);
    EXPECT_TRUE(menu->getResult());
}

TEST_F(InGameMenuTest, PromptDrawsAPillowOfRedsAndAnswersTheNextKey)
{
    // The screen is cleared to black first, so any pixel the prompt does not draw reads as black.
    clear_to_color(screen, makecol(0, 0, 0));
    FakeKeys::queue.push_back(KEY_K);
    // The prompt returns the next key pressed, here taken from FakeKeys.
    EXPECT_EQ(menu->promptKey("Press the SHOOT key", nullptr), KEY_K);
    // The rim of the box stays transparent; the middle is a bright red.
    EXPECT_EQ(getpixel(screen, InGameMenu::PROMPT_X, InGameMenu::PROMPT_Y), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(screen, InGameMenu::PROMPT_X + 8, InGameMenu::PROMPT_Y + 112),
              makecol(0, 0, 0));
    const int middle = getpixel(screen, InGameMenu::PROMPT_X + 175, InGameMenu::PROMPT_Y + 82);
    EXPECT_GE(getr(middle), 150);
    EXPECT_GT(getr(middle), getg(middle));
}
