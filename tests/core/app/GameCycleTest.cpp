/*
 * Drives the game's main loop through its host interface and checks the exact order of host calls.
 * advanceLevel is tested alone for how the level index wraps and raises the difficulty;
 * runGameCycle is then run against ScriptedCycle, which answers menu, level and shop from queues
 * and records every call as a string, so one expected list captures order, arguments and the
 * player's index and difficulty at each save. MainCycleHost is then tested for playing a level
 * from files, autosave failures and notices, followed by the death screen's burst and its key
 * press.
 */
#include "core/app/GameCycle.h"

#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/PlayResults.h"
#include "core/app/CycleScreens.h"
#include "frontend/BuyMenu.h"
#include "frontend/TitleMenu.h"
#include "levels/SpiderBaseTable.h"
#include "tests/levels/LevelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// The player's hull draws from the given frame, so the frame must outlive the player; 480,440 is
// its starting spot, which a later test sees again after playLevel.
std::unique_ptr<PlayerObject> makePlayer(BITMAP* frame)
{
    BITMAP* frames[1] = { frame };
    return std::make_unique<PlayerObject>(480, 440, 2,
                                          new PlayerHull(frames, 1, 100, 100, nullptr));
}

TEST(GameCycleAdvanceTest, IndexAdvancesAndWrapsWithTheDifficulty)
{
    struct Case {
        int index;
        int count;
        int difficulty;
        int nextIndex;
        int nextDifficulty;
        bool wrapped;
    };
    // When index + 1 reaches the count the index returns to 0 and difficulty rises by one: 2 of 3
    // at difficulty 5 becomes 0 at 6, and a pak of one level wraps on every call.
    const Case cases[] = {
        { 0, 3, 2, 1, 2, false },
        { 1, 3, 2, 2, 2, false },
        { 2, 3, 2, 0, 3, true },
        { 0, 1, 4, 0, 5, true },
        // No upper bound on the difficulty.
        { 2, 3, 5, 0, 6, true },
    };
    BITMAP* frame = create_bitmap(20, 20);
    clear_bitmap(frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
        std::unique_ptr<PlayerObject> player = makePlayer(frame);
        player->levelIndex = c.index;
        player->difficulty = c.difficulty;
        // The return value says whether this call wrapped.
        EXPECT_EQ(advanceLevel(*player, c.count), c.wrapped);
        EXPECT_EQ(player->levelIndex, c.nextIndex);
        EXPECT_EQ(player->difficulty, c.nextDifficulty);
    }
    destroy_bitmap(frame);
}

// Plays the menu, levels and shop from scripts and writes down every call.
class ScriptedCycle : public GameCycleHost {
public:
    int runMenu() override
    {
        calls.push_back("menu");
        // An empty menu script answers MENU_QUIT, so every run ends once the scripted answers are
        // used up.
        return take(menuAnswers, MENU_QUIT);
    }
    void pauseMenuSong() override { calls.push_back("pause"); }
    int playLevel() override
    {
        // Records the index at the moment of play, so the expected lists show which level was
        // chosen.
        calls.push_back("play " + std::to_string(player()->levelIndex));
        return take(levelResults, RESULT_NOT_PLAYED);
    }
    // Pak end and autosave record index/difficulty as they stand when called, which shows whether
    // advancing happened first.
    void showPakEnd() override { calls.push_back("pak end " + state()); }
    void autosave() override { calls.push_back("autosave " + state()); }
    void showAdvertisement() override { calls.push_back("advert"); }
    void showDeath() override { calls.push_back("death"); }
    bool runShop() override
    {
        calls.push_back("shop");
        // An empty shop script answers true, which in the expected lists returns to the menu;
        // false goes on to the next level.
        return take(shopAnswers, true);
    }
    void restoreMenuVolume() override { calls.push_back("volume"); }
    void tell(const std::string& text) override { calls.push_back("tell " + text); }

    // Reads through the slot the fixture points at, so the host sees whatever player the slot
    // holds.
    PlayerObject* player() const { return *slot; }
    std::string state() const
    {
        return std::to_string(player()->levelIndex) + "/" + std::to_string(player()->difficulty);
    }

    // Hands out scripted answers front first and falls back to otherwise when the queue is empty.
    template <typename T>
    static T take(std::deque<T>& script, T otherwise)
    {
        if (script.empty()) {
            return otherwise;
        }
        const T value = script.front();
        script.pop_front();
        return value;
    }

    // Set by SetUp to the fixture's player pointer; must be set before any call that reads the
    // player.
    PlayerObject** slot = nullptr;
    std::deque<int> menuAnswers;
    std::deque<int> levelResults;
    std::deque<bool> shopAnswers;
    std::vector<std::string> calls;
};

class GameCycleTest : public ::testing::Test {
protected:
    // Building a fresh ScriptedCycle drops the scripts and calls left by an earlier case, since
    // loops call TearDown and SetUp between cases.
    void SetUp() override
    {
        frame = create_bitmap(20, 20);
        clear_bitmap(frame);
        owned = makePlayer(frame);
        slotPlayer = owned.get();
        host = ScriptedCycle();
        host.slot = &slotPlayer;
    }
    void TearDown() override
    {
        // The player goes before the frame its hull draws from.
        owned.reset();
        destroy_bitmap(frame);
    }

    // Sets the starting index only when there is a player, runs the cycle on the slot and returns
    // the full record of calls.
    std::vector<std::string> run(int levelIndex, int levelCount)
    {
        if (slotPlayer != nullptr) {
            slotPlayer->levelIndex = levelIndex;
        }
        runGameCycle(host, &slotPlayer, levelCount);
        return host.calls;
    }

    using Calls = std::vector<std::string>;

    BITMAP* frame = nullptr;
    std::unique_ptr<PlayerObject> owned;
    PlayerObject* slotPlayer = nullptr;
    ScriptedCycle host;
};

TEST_F(GameCycleTest, EachLevelResultHasItsEffect)
{
    struct Case {
        const char* name;
        int levelIndex;
        int result;
        Calls between; // the calls after "play" and before "shop"
        int nextIndex;
    };
    // Worked cases: winning level 0 of 3 saves as 1/2, so the index moves on before the autosave;
    // winning the last level wraps to 0 and raises difficulty to 3, and pak end comes after the
    // advert. A death keeps the index. Messages count levels from 1, so index 1 is Level 2.
    const Case cases[] = {
        { "won", 0, RESULT_WON, { "autosave 1/2", "advert" }, 1 },
        { "won the last level", 2, RESULT_WON, { "autosave 0/3", "advert", "pak end 0/3" }, 0 },
        { "died", 1, RESULT_DIED, { "death" }, 1 },
        { "no playable level", 1, RESULT_NO_LEVEL, { "tell Level 2 could not be started" }, 1 },
        { "back to the shop", 1, RESULT_TO_SHOP, {}, 1 },
        // Skipped for the next level: no bonus, no autosave.
        { "not played",
          1,
          RESULT_NOT_PLAYED,
          { "tell Level 2 could not be loaded: on to level 3" },
          2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the fixture so each case starts with a fresh player at difficulty 2 and an empty
        // record.
        TearDown();
        SetUp();
        // The menu starts a new game, the scripted level result follows, and with no shop script
        // the shop returns to the menu, which then quits.
        host.menuAnswers = { MENU_NEW_GAME, MENU_QUIT };
        host.levelResults = { c.result };
        Calls expected = { "menu", "pause", "play " + std::to_string(c.levelIndex) };
        expected.insert(expected.end(), c.between.begin(), c.between.end());
        expected.insert(expected.end(), { "shop", "volume", "menu" });
        EXPECT_EQ(run(c.levelIndex, 3), expected);
        EXPECT_EQ(slotPlayer->levelIndex, c.nextIndex);
        EXPECT_EQ(slotPlayer->difficulty, c.result == RESULT_WON && c.levelIndex == 2 ? 3 : 2);
    }
}

TEST_F(GameCycleTest, ShopStartsTheNextLevelUntilItSendsThePlayerBack)
{
    host.menuAnswers = { MENU_NEW_GAME, MENU_QUIT };
    host.levelResults = { RESULT_WON, RESULT_DIED, RESULT_WON };
    // The first two false answers each go straight to the next pause and level without the menu;
    // the death keeps level 1, so it is played again, and the final true returns to the menu.
    host.shopAnswers = { false, false, true };
    const Calls expected = {
        "menu",         "pause",  "play 0", "autosave 1/2", "advert", "shop",  "volume",
        "pause",        "play 1", "death",  "shop",         "volume", "pause", "play 1",
        "autosave 2/2", "advert", "shop",   "volume",       "menu",
    };
    EXPECT_EQ(run(0, 3), expected);
}

TEST_F(GameCycleTest, ContinueGoesToTheShopBeforeAnyLevel)
{
    // Continuing opens the shop before any level: its false plays level 1, whose RESULT_TO_SHOP
    // goes back to the shop, and the second MENU_GO_ON starts at the shop again.
    host.menuAnswers = { MENU_GO_ON, MENU_GO_ON, MENU_QUIT };
    host.levelResults = { RESULT_TO_SHOP };
    host.shopAnswers = { false, true, true };
    const Calls expected = {
        "menu",   "pause", "shop",  "volume", "pause",  "play 1", "shop",
        "volume", "menu",  "pause", "shop",   "volume", "menu",
    };
    EXPECT_EQ(run(1, 3), expected);
}

TEST_F(GameCycleTest, WithoutAPlayerOnlyTheMenuRuns)
{
    // With an empty slot the cycle must not touch a player: run skips setting the index and only
    // menu calls appear.
    slotPlayer = nullptr;
    struct Case {
        const char* name;
        std::deque<int> answers;
        Calls expected;
    };
    const Case cases[] = {
        { "quit", { MENU_QUIT }, { "menu" } },
        // A failed load goes back to the menu.
        { "failed load", { MENU_GO_ON, MENU_GO_ON, MENU_QUIT }, { "menu", "menu", "menu" } },
        // The menu without its pictures answers at once every time: the cycle ends.
        { "no pictures", { MENU_NO_PICTURES, MENU_NO_PICTURES }, { "menu" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        host.menuAnswers = c.answers;
        // In the no-pictures case the second queued answer is never asked for.
        EXPECT_EQ(run(0, 3), c.expected);
    }
}

// A level that cannot be played moves the index on without any reward, also past the pak's
// end, and every pass says so: the shop never sends the player round in silence.
TEST_F(GameCycleTest, SkippedLevelsMoveOnWithoutReward)
{
    struct Case {
        const char* name;
        int levelIndex;
        int levelCount;
        std::deque<int> results;
        Calls expected;
        int nextIndex;
        int nextDifficulty;
    };
    // Skipping past the end wraps the index to 0 but, unlike a win, leaves difficulty at 2, as
    // autosave 1/2 in the second case shows. In the last case level 2 of 2 is skipped on to level
    // 1, then level 1 is skipped too; with every level skipped in a row the message becomes the
    // no-level one.
    const Case cases[] = {
        { "missing level, then a real one",
          0,
          2,
          { RESULT_NOT_PLAYED, RESULT_WON },
          { "menu", "pause", "play 0", "tell Level 1 could not be loaded: on to level 2", "shop",
            "volume", "pause", "play 1", "autosave 0/3", "advert", "pak end 0/3", "shop", "volume",
            "menu" },
          0,
          3 },
        { "last level of the pak missing",
          2,
          3,
          { RESULT_NOT_PLAYED, RESULT_WON },
          { "menu", "pause", "play 2", "tell Level 3 could not be loaded: on to level 1", "shop",
            "volume", "pause", "play 0", "autosave 1/2", "advert", "shop", "volume", "menu" },
          1,
          2 },
        { "the only level missing",
          0,
          1,
          { RESULT_NOT_PLAYED, RESULT_NOT_PLAYED },
          { "menu", "pause", "play 0", "tell No level of this pak could be loaded", "shop",
            "volume", "pause", "play 0", "tell No level of this pak could be loaded", "shop",
            "volume", "menu" },
          0,
          2 },
        { "every level missing",
          1,
          2,
          { RESULT_NOT_PLAYED, RESULT_NOT_PLAYED },
          { "menu", "pause", "play 1", "tell Level 2 could not be loaded: on to level 1", "shop",
            "volume", "pause", "play 0", "tell No level of this pak could be loaded", "shop",
            "volume", "menu" },
          1,
          2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        host.menuAnswers = { MENU_NEW_GAME, MENU_QUIT };
        host.levelResults = c.results;
        // False after the first level sends the player straight on; true then returns to the menu.
        host.shopAnswers = { false, true };
        EXPECT_EQ(run(c.levelIndex, c.levelCount), c.expected);
        EXPECT_EQ(slotPlayer->levelIndex, c.nextIndex);
        EXPECT_EQ(slotPlayer->difficulty, c.nextDifficulty);
    }
}

// A saved game from a longer pak goes on at the first level; a pak without levels says so.
TEST_F(GameCycleTest, AnIndexPastThePakGoesOnAtItsFirstLevel)
{
    struct Case {
        const char* name;
        int menuAnswer;
        int levelIndex;
        int levelCount;
        Calls expected;
    };
    // An index at or past the count is reset to 0 with a notice: after continuing the shop opens
    // first, after a new game level 0 plays at once; with a count of 0 nothing is played and each
    // pass through the shop repeats the notice.
    const Case cases[] = {
        { "continued",
          MENU_GO_ON,
          5,
          3,
          { "menu", "pause", "tell Level 6 is not in this pak: back to level 1", "shop", "volume",
            "pause", "play 0", "autosave 1/2", "advert", "shop", "volume", "menu" } },
        { "played at once",
          MENU_NEW_GAME,
          3,
          3,
          { "menu", "pause", "tell Level 4 is not in this pak: back to level 1", "play 0",
            "autosave 1/2", "advert", "shop", "volume", "pause", "play 1", "autosave 2/2", "advert",
            "shop", "volume", "menu" } },
        { "no levels at all",
          MENU_NEW_GAME,
          0,
          0,
          { "menu", "pause", "tell This level pak names no level", "shop", "volume", "pause",
            "tell This level pak names no level", "shop", "volume", "menu" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        host.menuAnswers = { c.menuAnswer, MENU_QUIT };
        host.levelResults = { RESULT_WON, RESULT_WON };
        host.shopAnswers = { false, true };
        EXPECT_EQ(run(c.levelIndex, c.levelCount), c.expected);
    }
}

TEST_F(GameCycleTest, ShortPakWrapsAtOnce)
{
    host.menuAnswers = { MENU_NEW_GAME, MENU_QUIT };
    host.levelResults = { RESULT_WON, RESULT_WON };
    host.shopAnswers = { false, true };
    // With one level each win wraps: the index stays 0, difficulty climbs from 2 to 3 to 4, and
    // pak end follows every advert.
    const Calls expected = {
        "menu",        "pause",  "play 0", "autosave 0/3", "advert",       "pak end 0/3",
        "shop",        "volume", "pause",  "play 0",       "autosave 0/4", "advert",
        "pak end 0/4", "shop",   "volume", "menu",
    };
    EXPECT_EQ(run(0, 1), expected);
}

// The game's own host with the song and the timer left out: what it does is written down.
class RecordingMainHost : public MainCycleHost {
public:
    using MainCycleHost::MainCycleHost;

    std::vector<std::string> calls;
    int worldResult = RESULT_DIED;

protected:
    // Recording in place of the song and world calls leaves playLevel, autosave and tell as
    // MainCycleHost has them.
    void setSongAside(bool fade) override { calls.push_back(fade ? "song faded" : "song"); }
    void takeSongUp() override { calls.push_back("song back"); }
    int runWorld(GameWorld& world, PlayerObject* player) override
    {
        // Records where the player stands and whether the world got a drawing buffer, then returns
        // the scripted result without running the world.
        calls.push_back("world at " + std::to_string(player->getX()) + ","
                        + std::to_string(player->getY())
                        + (world.hasBuffer() ? "" : " without a buffer"));
        return worldResult;
    }
};

// playLevel builds the level of the player's index and runs the world only when the level can
// be played; the menu song is set aside around it whatever happens.
TEST_F(GameCycleTest, MainHostPlaysOnlyPlayableLevelsOfThePak)
{
    levelTest::TempLevelDir dir;
    ASSERT_FALSE(dir.path().empty());
    // One file holds a level record and one only a trigger; gone.lev is never written, giving
    // three ways a named level can fail beside an index out of range.
    dir.write("data/levels/real.lev", "level {\nname = Real\nlength = 100\n}\n");
    dir.write("data/levels/nolevel.lev", "trigger {\nname = T\n}\n");
    // Level names are bare file names; with the current directory inside the temporary folder, the
    // files written under data/levels there are the ones found.
    levelTest::ScopedDirectory inside(dir.path());
    // Playfield globals for the world the playable case builds.
    playfieldWidth = 960;
    playfieldHeight = 480;

    GameRun run;
    run.levelNames = { "real.lev", "gone.lev", "nolevel.lev" };
    run.player = slotPlayer;
    const Calls played = { "song faded", "world at 480,440", "song back" };
    const Calls skipped = { "song faded", "song back" };
    struct Case {
        const char* name;
        int levelIndex;
        int result;
        Calls calls;
    };
    const Case cases[] = {
        { "playable", 0, RESULT_DIED, played },
        { "missing file", 1, RESULT_NOT_PLAYED, skipped },
        { "no level record", 2, RESULT_NOT_PLAYED, skipped },
        { "past the end", 3, RESULT_NOT_PLAYED, skipped },
        { "below the start", -1, RESULT_NOT_PLAYED, skipped },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMainHost main(run);
        slotPlayer->levelIndex = c.levelIndex;
        // The player is moved away before each case; the 480,440 in the played list shows
        // playLevel puts the player at its start before the world runs.
        slotPlayer->setPosition(10, 10);
        int result = -1;
        // Output printed while loading is captured so only the result and the calls are checked.
        levelTest::captureStdout([&]() { result = main.playLevel(); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(main.calls, c.calls);
    }
    // The player is owned by the fixture, so the run's pointer is cleared before the run goes out
    // of scope.
    run.player = nullptr;
}

// An autosave that cannot be written (a folder where the file should be; a full disk fails
// the same way) is told on standard output and on the shop's screen; a good one says nothing.
TEST_F(GameCycleTest, MainHostTellsAFailedAutosave)
{
    levelTest::TempLevelDir dir;
    ASSERT_FALSE(dir.path().empty());
    levelTest::ScopedDirectory inside(dir.path());
    GameRun run;
    run.shop = std::make_unique<BuyMenu>();
    run.player = slotPlayer;
    MainCycleHost main(run);
    // A successful autosave prints nothing and adds no notice.
    EXPECT_EQ(levelTest::captureStdout([&]() { main.autosave(); }), "");
    EXPECT_TRUE(run.shop->getNotices().empty());

    // The first autosave left player6.zrn as a file; removing it lets a folder of that name take
    // its place so the next write fails.
    std::remove("player6.zrn");
    ASSERT_TRUE(testSystem::makeFolder("player6.zrn"));
    const std::string said = levelTest::captureStdout([&]() { main.autosave(); });
    // The failure is given with the same text on standard output, ending in a newline, and as a
    // single shop notice.
    EXPECT_EQ(said, "Could not save player6.zrn: the older save stays\n");
    EXPECT_EQ(run.shop->getNotices(),
              (std::vector<std::string>{ "Could not save player6.zrn: the older save stays" }));
    testSystem::removeTree("player6.zrn");
    run.player = nullptr;
}

TEST_F(GameCycleTest, MainHostTellsThroughTheShop)
{
    GameRun run;
    run.shop = std::make_unique<BuyMenu>();
    // No player is set: tell needs only the shop.
    MainCycleHost main(run);
    const std::string said = levelTest::captureStdout([&]() {
        main.tell("Level 1 could not be loaded: on to level 2");
        main.tell("No level of this pak could be loaded");
    });
    EXPECT_EQ(said, "Level 1 could not be loaded: on to level 2\n"
                    "No level of this pak could be loaded\n");
    // Each message is printed on its own line and kept as a shop notice in the order told.
    EXPECT_EQ(run.shop->getNotices(),
              (std::vector<std::string>{ "Level 1 could not be loaded: on to level 2",
                                         "No level of this pak could be loaded" }));
}

// The burst of the death screen: fire nine times the size of the text, upper rows rising,
// lower rows falling.
TEST(DeathBurstTest, FireFollowsTheLitPixelsOfTheText)
{
    // Constructing a DeathBurst resets the global explosion slot to 0, which the preset 123 makes
    // visible.
    explosionSlot = 123;
    DeathBurst burst;
    EXPECT_EQ(explosionSlot, 0);
    ASSERT_EQ(burst.getTextWidth(), text_length(font, "YOU DIED"));

    // A reference copy of the text, drawn white on black, tells the loop below which pixels are
    // lit.
    BITMAP* text = create_bitmap(burst.getTextWidth(), DeathBurst::TEXT_HEIGHT);
    clear_to_color(text, makecol(0, 0, 0));
    textout_ex(text, font, "YOU DIED", 0, 0, makecol(255, 255, 255), -1);

    // A fixed seed makes the random sampling of the first step repeat on every run.
    srand(7);
    burst.step();
    const ExplosionRing& ring = burst.getRing();
    ASSERT_EQ(ring.getSize(), DeathBurst::RING_SIZE);
    const int count = ring.countOccupied();
    // 300 samples over a text about a third lit.
    EXPECT_GT(count, 30);
    EXPECT_LT(count, 200);
    int rising = 0;
    int falling = 0;
    for (int i = 0; i < ring.getSize(); ++i) {
        const ExplosionClass* fire = ring.getSlot(i);
        if (fire == nullptr) {
            continue;
        }
        // Each fire's row is recovered from its speed: dy is (row - 4.5) * RISE, so row 2 gets
        // -2.5 * RISE and row 6 gets 1.5 * RISE; the checks demand a whole row, and rows 0 to 4
        // rise while the rest fall.
        const float row = fire->getDy() / DeathBurst::RISE + 4.5f;
        const int ry = static_cast<int>(std::lround(row));
        // The column comes from x, which must sit a whole multiple of SCALE right of LEFT.
        const int rx = (fire->getX() - DeathBurst::LEFT) / DeathBurst::SCALE;
        ASSERT_NEAR(row, static_cast<float>(ry), 1e-3f);
        ASSERT_GE(ry, 0);
        ASSERT_LT(ry, DeathBurst::TEXT_HEIGHT);
        ASSERT_EQ((fire->getX() - DeathBurst::LEFT) % DeathBurst::SCALE, 0);
        EXPECT_EQ(getpixel(text, rx, ry), makecol(255, 255, 255)) << rx << "," << ry;
        EXPECT_FLOAT_EQ(fire->getDx(), 0.0f);
        // Born at the text's place and moved once.
        EXPECT_NEAR(fire->getExactY(), DeathBurst::TOP + DeathBurst::SCALE * ry + fire->getDy(),
                    1e-3f);
        // Max life lies in 7 to 9, and the one step taken has already spent one unit of it.
        EXPECT_GE(fire->getMaxLife(), 7);
        EXPECT_LE(fire->getMaxLife(), 9);
        EXPECT_EQ(fire->getLife(), fire->getMaxLife() - 1);
        (ry <= 4 ? rising : falling) += 1;
        EXPECT_EQ(fire->getDy() < 0.0f, ry <= 4);
    }
    EXPECT_GT(rising, 0);
    EXPECT_GT(falling, 0);

    // After 40 more steps any fire still in the ring has life left, so spent fires are gone from
    // their slots rather than kept at zero.
    for (int i = 0; i < 40; ++i) {
        burst.step();
    }
    for (int i = 0; i < ring.getSize(); ++i) {
        if (const ExplosionClass* fire = ring.getSlot(i)) {
            EXPECT_GT(fire->getLife(), 0);
        }
    }

    // The fire palette is set up before drawing; lit pixels are counted over rows 150 to 329
    // across the full width.
    initFirePalette();
    BITMAP* drawn = create_bitmap(640, 480);
    clear_bitmap(drawn);
    burst.draw(drawn);
    int lit = 0;
    for (int y = 150; y < 330; ++y) {
        for (int x = 0; x < 640; ++x) {
            lit += getpixel(drawn, x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 100);
    destroy_bitmap(drawn);
    destroy_bitmap(text);
}

} // namespace

// The death screen closes on the first look that finds the shoot key down after it was seen
// up: a key held through the death cannot close it, however long it is held.
TEST(FreshPressTest, OnlyAPressAfterARelease)
{
    const struct {
        const char* what;
        std::vector<bool> looks;
        int closesAt; // the look that closes the screen; -1 for none
    } cases[] = {
        { "held through the death, then let go", { true, true, true, false, false }, -1 },
        { "held, let go, pressed again", { true, true, false, true }, 3 },
        { "up at once, then pressed", { false, false, true }, 2 },
        { "never touched", { false, false, false }, -1 },
        { "held for ever", { true, true, true, true, true, true }, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh FreshPress per case, so no look from an earlier case counts as a release.
        FreshPress press;
        int closedAt = -1;
        // The loop stops at the first close, as the screen would.
        for (std::size_t i = 0; i < c.looks.size() && closedAt < 0; ++i) {
            // pressed is true only for a down look after an up look: in true, true, false, true
            // the first two downs are ignored, the up arms it, and look 3 closes.
            if (press.pressed(c.looks[i])) {
                closedAt = static_cast<int>(i);
            }
        }
        EXPECT_EQ(c.closesAt, closedAt);
    }
}
