/*
 * Drives TitleMenu the way a player would, by putting the mouse on a button and polling the menu.
 * It then checks the answer finish returns, the player slot the menu was given and the globals it
 * changes. SetUp saves every global the menu touches, points the graphics at a fake intro datafile
 * and the screen at a 640 by 480 canvas, and TearDown restores them. A test opens a menu, clicks
 * through button ids and calls finish. Tests that loop over cases delete the previous player and
 * open a fresh menu for each case.
 */
#include "frontend/TitleMenu.h"

#include "core/Globals.h"
#include "core/PlayerObject.h"
#include "frontend/MenuGui.h"
#include "frontend/MessageLog.h"
#include "frontend/SaveGame.h"
#include "tests/frontend/FrontendFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testobjects;

namespace {

class TitleMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each global set or changed below is saved first so TearDown can put it back. musicVolume
        // and sfxVolume are only saved, because the sound toggle changes them.
        savedGraphics = graphicsDatafile;
        savedSound = soundDatafile;
        savedScreen = screen;
        savedDifficulty = difficultySetting;
        savedWidth = playfieldWidth;
        savedSoundOn = soundOn;
        savedMusic = musicVolume;
        savedSfx = sfxVolume;
        graphicsDatafile = intro.datafile();
        soundDatafile = nullptr;
        fakeScreen = makeCanvas(640, 480, 0);
        screen = fakeScreen.get();
        difficultySetting = 2;
        playfieldWidth = 960;
        soundOn = true;
        mouse_x = 0;
        mouse_y = 0;
        mouse_b = 0;
    }
    void TearDown() override
    {
        // The menu holds the address of player, so it is destroyed before the player it may still
        // point at.
        menu.reset();
        delete player;
        graphicsDatafile = savedGraphics;
        soundDatafile = savedSound;
        screen = savedScreen;
        difficultySetting = savedDifficulty;
        playfieldWidth = savedWidth;
        soundOn = savedSoundOn;
        musicVolume = savedMusic;
        sfxVolume = savedSfx;
        mouse_b = 0;
    }

    void open()
    {
        // The menu gets the address of the player slot, not the player itself, so a new game or a
        // load can put a different player there.
        menu = std::make_unique<TitleMenu>(&player, nullptr);
        ASSERT_TRUE(menu->build());
    }
    MenuButton* button(int id) const
    {
        // Searches only the current page and returns null when no button there has the id.
        for (MenuButton* candidate : menu->getCurrentPage()->getButtons()) {
            if (candidate->getId() == id) {
                return candidate;
            }
        }
        return nullptr;
    }
    // Release, press and handle over the button's centre (every page's origin is 0, 0).
    void click(int id)
    {
        ASSERT_TRUE(menu->isRunning());
        MenuButton* target = button(id);
        ASSERT_NE(target, nullptr) << "no button " << id;
        mouse_x = target->getX();
        mouse_y = target->getY();
        mouse_b = 0;
        // A poll with the mouse button up comes first, and its result is handled too. Only then is
        // the button pressed, and that poll must return exactly the target before it is handled.
        menu->handleClick(menu->pollOnce());
        mouse_b = 1;
        MenuButton* clicked = menu->pollOnce();
        ASSERT_EQ(clicked, target);
        menu->handleClick(clicked);
        mouse_b = 0;
    }
    std::vector<int> selectedDifficulties() const
    {
        std::vector<int> selected;
        for (MenuButton* candidate : menu->getOptionsPage()->getButtons()) {
            const int id = candidate->getId();
            // Ids 9000 to 9004 are the difficulty buttons, and a selected one shows its hover
            // picture as its normal one. With difficulty 2 that is 9001, and clicking 9003 sets
            // difficulty 4.
            if (id >= 9000 && id < 9005 && candidate->getNormal() == candidate->getHover()) {
                selected.push_back(id);
            }
        }
        return selected;
    }

    TempConfig config;
    TempWorkingDir folder;
    FakeIntro intro;
    BitmapPtr fakeScreen;
    DATAFILE* savedGraphics = nullptr;
    DATAFILE* savedSound = nullptr;
    BITMAP* savedScreen = nullptr;
    int savedDifficulty = 0;
    int savedWidth = 0;
    bool savedSoundOn = true;
    float savedMusic = 0.0f;
    float savedSfx = 0.0f;
    // Owned by the fixture and deleted in TearDown; the menu may replace it through the pointer it
    // holds.
    PlayerObject* player = nullptr;
    std::unique_ptr<TitleMenu> menu;
};

TEST_F(TitleMenuTest, MissingPicturesAnswerZeroAndLeaveTheSlot)
{
    // Without a graphics datafile, runMainMenu returns before building a page, prints one line and
    // leaves the slot as it was.
    graphicsDatafile = nullptr;
    player = buildPlayerShip(2);
    PlayerObject* kept = player;
    testing::internal::CaptureStdout();
    EXPECT_EQ(runMainMenu(&player, nullptr), MENU_NO_PICTURES);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not find intro datafile\n");
    EXPECT_EQ(player, kept);
}

TEST_F(TitleMenuTest, MainPageRowsDependOnAGameBeingThere)
{
    struct Row {
        int id;
        int x;
        int y;
        bool operator==(const Row& o) const { return id == o.id && x == o.x && y == o.y; }
    };
    struct Case {
        bool playing;
        std::vector<Row> rows;
    };
    // Rows step 30 pixels down from 150. With a game, continue (-1) comes first and save (7)
    // follows new game, which pushes the rest down by two rows.
    const Case cases[] = {
        { false,
          { { 1, 408, 150 }, { 8, 411, 180 }, { 2, 411, 210 }, { 4, 411, 240 }, { 3, 411, 270 } } },
        { true,
          { { -1, 408, 150 },
            { 1, 408, 180 },
            { 7, 408, 210 },
            { 8, 411, 240 },
            { 2, 411, 270 },
            { 4, 411, 300 },
            { 3, 411, 330 } } },
    };
    for (const Case& c : cases) {
        delete player;
        player = c.playing ? buildPlayerShip(2) : nullptr;
        open();
        std::vector<Row> rows;
        for (const MenuButton* b : menu->getMainPage()->getButtons()) {
            rows.push_back({ b->getId(), b->getX(), b->getY() });
        }
        EXPECT_EQ(rows, c.rows) << c.playing;
        menu->finish();
    }
}

TEST_F(TitleMenuTest, AnswersOfTheMainPage)
{
    struct Case {
        const char* name;
        bool playing;
        std::vector<int> clicks; // ids, each on the page the previous click left
        int answer;
        bool newGame;
        int width;
        int difficulty;
    };
    // Button ids: 1 new game, 2 options, 3 quit, 4 credits, -1 continue, 0 back to the main page,
    // 9000 difficulty 1. In "new game easy", difficulty 1 followed by new game gives a width of
    // 640. In "difficulty alone", the same choice followed by continue keeps 960 and leaves the
    // player at difficulty 2.
    const Case cases[] = {
        { "quit", false, { 3 }, MENU_QUIT, false, 960, 2 },
        { "continue", true, { -1 }, MENU_GO_ON, false, 960, 2 },
        { "new game", true, { 1 }, MENU_NEW_GAME, true, 960, 2 },
        { "new game easy", false, { 2, 9000, 0, 1 }, MENU_NEW_GAME, true, 640, 1 },
        { "difficulty alone", true, { 2, 9000, 0, -1 }, MENU_GO_ON, false, 960, 2 },
        { "credits then quit", false, { 4, 3 }, MENU_QUIT, false, 960, 2 },
    };
    for (const Case& c : cases) {
        delete player;
        // The earlier cases may have changed both values, so each case starts from difficulty 2
        // and width 960.
        difficultySetting = 2;
        playfieldWidth = 960;
        player = c.playing ? buildPlayerShip(2) : nullptr;
        PlayerObject* before = player;
        open();
        // The credits run until a leave key is held: held from the start, they end at once.
        ::key[KEY_ESC] = 1;
        for (int id : c.clicks) {
            click(id);
        }
        ::key[KEY_ESC] = 0;
        EXPECT_FALSE(menu->isRunning()) << c.name;
        EXPECT_EQ(menu->finish(), c.answer) << c.name;
        EXPECT_EQ(playfieldWidth, c.width) << c.name;
        if (c.newGame) {
            ASSERT_NE(player, nullptr) << c.name;
            EXPECT_EQ(player->difficulty, c.difficulty) << c.name;
            // A new game puts a fresh player in the slot, at level index 0 and the chosen
            // difficulty, holding only the Blaster.
            EXPECT_EQ(player->levelIndex, 0) << c.name;
            ASSERT_EQ(player->getAllGuns().size(), 1u) << c.name;
            EXPECT_STREQ(player->getAllGuns()[0]->getName(), "Blaster") << c.name;
        } else {
            EXPECT_EQ(player, before) << c.name;
            if (player != nullptr) {
                EXPECT_EQ(player->difficulty, 2) << c.name;
            }
        }
    }
}

TEST_F(TitleMenuTest, OptionsSelectOneDifficultyToggleTheLookAndTheSound)
{
    player = buildPlayerShip(2);
    // The player's currency look is the menu's starting value. Button 10000 toggles it between 1
    // and 2 and shows picture 5 of the intro for look 2.
    player->setCurrencyLook(1);
    open();
    EXPECT_EQ(selectedDifficulties(), std::vector<int>({ 9001 }));
    click(2);
    click(9003);
    EXPECT_EQ(difficultySetting, 4);
    EXPECT_EQ(selectedDifficulties(), std::vector<int>({ 9003 }));
    click(9000);
    EXPECT_EQ(selectedDifficulties(), std::vector<int>({ 9000 }));

    click(10000);
    EXPECT_EQ(menu->getCurrencyLook(), 2);
    EXPECT_EQ(button(10000)->getNormal(), intro.picture(5));
    click(10000);
    EXPECT_EQ(menu->getCurrencyLook(), 1);
    // Three toggles from 1 leave look 2, which the player has after finish.
    click(10000);

    // Button 17 switches sound off and zeroes both volumes. Switching it on again brings back 0.5
    // for music and 1.0 for effects.
    click(17);
    EXPECT_FALSE(soundOn);
    EXPECT_EQ(musicVolume, 0.0f);
    EXPECT_EQ(sfxVolume, 0.0f);
    click(17);
    EXPECT_TRUE(soundOn);
    EXPECT_EQ(musicVolume, 0.5f);
    EXPECT_EQ(sfxVolume, 1.0f);

    click(0);
    EXPECT_EQ(menu->getCurrentPage(), menu->getMainPage());
    click(-1);
    EXPECT_EQ(menu->finish(), MENU_GO_ON);
    EXPECT_EQ(player->getCurrencyLook(), 2);
    EXPECT_EQ(player->difficulty, 2); // the choice waits for the next new game
}

// A load that worked ends the menu; a failed one leaves the player on the main page, where
// the message stays on the screen until the next click.
TEST_F(TitleMenuTest, AGoodLoadEndsTheMenuAFailedOneStaysWithItsMessage)
{
    ASSERT_FALSE(folder.path.empty());
    SaveRecord stored;
    stored.levelIndex = 1;
    stored.difficulty = 4;
    // player3.zrn is a whole save and player2.zrn is five bytes of text. Slot 5 loads the first
    // and slot 4 the second.
    writeSaveFile("player3.zrn", stored);
    if (std::FILE* out = std::fopen("player2.zrn", "wb")) {
        std::fputs("short", out);
        std::fclose(out);
    }
    struct Case {
        const char* name;
        bool playing;
        int slotId;
        bool loaded;
        const char* message;
        int nextClick;
        int answer;
    };
    const Case cases[] = {
        { "damaged file", true, 4, false, "Could not read player2.zrn", -1, MENU_GO_ON },
        { "damaged file, no game yet", false, 4, false, "Could not read player2.zrn", 3,
          MENU_QUIT },
        { "good file", true, 5, true, "Player loaded", 0, MENU_GO_ON },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete player;
        player = c.playing ? buildPlayerShip(2) : nullptr;
        PlayerObject* before = player;
        open();
        click(8);
        EXPECT_EQ(menu->getCurrentPage(), menu->getLoadPage());
        click(c.slotId);
        EXPECT_EQ(*menu->getLog()->getMessages().front(), c.message);
        if (c.loaded) {
            EXPECT_FALSE(menu->isRunning());
            EXPECT_EQ(player->levelIndex, 1);
            EXPECT_EQ(player->difficulty, 4);
        } else {
            ASSERT_TRUE(menu->isRunning());
            EXPECT_EQ(menu->getCurrentPage(), menu->getMainPage());
            // Polls with the pointer away from every button. The failure message must still be on
            // screen, as more than 100 lit pixels in the top left, and the slot must be untouched.
            mouse_x = 600;
            mouse_y = 20;
            for (int pass = 0; pass < 5; ++pass) {
                menu->handleClick(menu->pollOnce());
            }
            EXPECT_GT(litPixels(screen, 0, 0, 300, 60), 100);
            EXPECT_EQ(player, before);
            // With a game, continue (-1) ends the menu. Without one there is no continue button,
            // so quit (3) does.
            click(c.nextClick);
            EXPECT_FALSE(menu->isRunning());
        }
        EXPECT_EQ(menu->finish(), c.answer);
    }
}

// A save that cannot be written whole keeps the slot's old file and does not flash the slot
// as saved; one that can flashes it (17 ticks, fed here from another thread).
TEST_F(TitleMenuTest, AFailedSaveKeepsTheOldFileAndDoesNotFlash)
{
    ASSERT_FALSE(folder.path.empty());
    struct Case {
        const char* name;
        bool limited;
        const char* message;
        bool flashed;
    };
    const std::vector<Case> cases = {
#ifndef _WIN32
        // Linux only, as the limit is.
        { "under a file-size limit", true, "Cannot save file!", false },
#endif
        { "free to write", false, "Saved game", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete player;
        player = buildPlayerShip(3);
        player->levelIndex = 2;
        // The slot's file holds level index 2 before the menu saves level index 5 over it, so an
        // unchanged file shows that the save failed.
        ASSERT_TRUE(saveGame(&player, nullptr, "player2.zrn"));
        const std::vector<unsigned char> old = readBytes("player2.zrn");
        player->levelIndex = 5;
        open();
        click(7);
        ASSERT_EQ(menu->getCurrentPage(), menu->getSavePage());
        int feeds = 0;
        {
#ifndef _WIN32
            std::unique_ptr<FileSizeLimit> limit;
            if (c.limited) {
                // While this lives the save cannot be written whole. The limit ends with the
                // scope, before the file is read back.
                limit = std::make_unique<FileSizeLimit>(1024);
                ASSERT_TRUE(limit->isActive());
            }
#endif
            TickFeeder feeder;
            // Button 7 opened the save page, and button 4 there is the slot for player2.zrn.
            click(4);
            feeds = feeder.stop();
        }
        EXPECT_EQ(*menu->getLog()->getMessages().front(), c.message);
        EXPECT_EQ(readBytes("player2.zrn") == old, c.limited);
        if (c.flashed) {
            EXPECT_GE(feeds, 17);
        } else {
            EXPECT_LE(feeds, 1);
        }
        menu->finish();
        menu.reset();
    }
}

// The pack's own pictures: every button is hit at its centre and no other button is.
TEST_F(TitleMenuTest, ThePacksPicturesGiveSeparateButtons)
{
    // The real pack is read with the game's password; if it is absent the test is skipped.
    const std::string pack = folder.previous + "/data/velnor.dat";
    if (!exists(pack.c_str())) {
        GTEST_SKIP() << "no asset pack";
    }
    packfile_password(datafilePassword.c_str());
    DATAFILE* graphics = load_datafile(pack.c_str());
    packfile_password(nullptr);
    ASSERT_NE(graphics, nullptr);
    graphicsDatafile = graphics;
    player = buildPlayerShip(2);
    open();
    // Each button on the main and options pages is hit-tested at its own position against every
    // button on the page, itself included, and only itself may answer.
    for (MenuPage* page : { menu->getMainPage(), menu->getOptionsPage() }) {
        for (const MenuButton* b : page->getButtons()) {
            for (const MenuButton* other : page->getButtons()) {
                EXPECT_EQ(other->hitTest(0, 0, b->getX(), b->getY()), other == b)
                    << b->getId() << " against " << other->getId();
            }
        }
    }
    // The menu and the player go before the pack they drew on is unloaded. player is set to null,
    // so TearDown's delete does nothing.
    menu->finish();
    menu.reset();
    delete player;
    player = nullptr;
    graphicsDatafile = nullptr;
    unload_datafile(graphics);
}

TEST_F(TitleMenuTest, NewPlayerStartsWithTheBlasterAtLevelOne)
{
    // newPlayer builds the player a new game gives: level index 0, START_MONEY, and one gun at
    // power 0.
    player = newPlayer(3);
    EXPECT_EQ(player->difficulty, 3);
    EXPECT_EQ(player->levelIndex, 0);
    EXPECT_EQ(player->getMoney(), PlayerObject::START_MONEY);
    ASSERT_EQ(player->getAllGuns().size(), 1u);
    EXPECT_EQ(player->getAllGuns()[0]->getPower(), 0);
}

} // namespace
