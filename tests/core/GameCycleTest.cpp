/*
 * Tests the level-advance rule, the game cycle and the death screen's burst of fire. runGameCycle
 * calls a GameCycleHost for each screen and reaches the player through a pointer slot.
 * ScriptedCycle answers from queued scripts and logs every call as a string, so each test can
 * state the whole expected sequence of screens. The fixture builds a new player, frame bitmap and
 * host for each test, and TearDown frees the player before the frame its hull was built from.
 */
#include "core/GameCycle.h"

#include "core/CycleScreens.h"
#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "frontend/TitleMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// The caller keeps the frame and destroys it only after the player is gone.
std::unique_ptr<PlayerObject> makePlayer(BITMAP* frame)
{
    BITMAP* frames[1] = { frame };
    return std::make_unique<PlayerObject>(480, 440, 2, new PlayerHull(frames, 1, 100, 100, nullptr));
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
    // advanceLevel moves to the next index; past the last one it wraps to 0, raises the difficulty
    // by one and returns true. For example, index 2 of 3 at difficulty 2 becomes index 0 at
    // difficulty 3.
    const Case cases[] = {
        { 0, 3, 2, 1, 2, false },
        { 1, 3, 2, 2, 2, false },
        { 2, 3, 2, 0, 3, true },
        { 0, 1, 4, 0, 5, true },
        // No upper bound on the difficulty.
        { 2, 3, 5, 0, 6, true },
    };
    // One frame serves the player of every case, so it is destroyed only after the loop.
    BITMAP* frame = create_bitmap(20, 20);
    clear_bitmap(frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
        std::unique_ptr<PlayerObject> player = makePlayer(frame);
        player->levelIndex = c.index;
        player->difficulty = c.difficulty;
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
        return take(menuAnswers, MENU_QUIT);
    }
    void pauseMenuSong() override { calls.push_back("pause"); }
    int playLevel() override
    {
        calls.push_back("play " + std::to_string(player()->levelIndex));
        return take(levelResults, RESULT_NOT_PLAYED);
    }
    void showPakEnd() override { calls.push_back("pak end " + state()); }
    void autosave() override { calls.push_back("autosave " + state()); }
    void showDeath() override { calls.push_back("death"); }
    bool runShop() override
    {
        calls.push_back("shop");
        return take(shopAnswers, true);
    }
    void restoreMenuVolume() override { calls.push_back("volume"); }

    // This dereferences the slot, so it sees whichever player the cycle holds and needs one to be
    // there.
    PlayerObject* player() const { return *slot; }
    std::string state() const
    {
        return std::to_string(player()->levelIndex) + "/" + std::to_string(player()->difficulty);
    }

    // Hands out the next scripted answer. Once a script is empty it returns the fallback: an
    // unscripted menu quits, a level counts as not played, and the shop sends the player back to
    // the menu.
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

    // Points at the fixture's player pointer, which runGameCycle is given as well.
    PlayerObject** slot = nullptr;
    std::deque<int> menuAnswers;
    std::deque<int> levelResults;
    std::deque<bool> shopAnswers;
    std::vector<std::string> calls;
};

class GameCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = create_bitmap(20, 20);
        clear_bitmap(frame);
        owned = makePlayer(frame);
        slotPlayer = owned.get();
        // A new host drops the scripts and calls of any earlier case.
        host = ScriptedCycle();
        host.slot = &slotPlayer;
    }
    void TearDown() override
    {
        owned.reset();
        destroy_bitmap(frame);
    }

    // Without a player the start index cannot be set, so the cycle runs from the menu alone.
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
        Calls between;   // the calls after "play" and before "shop"
        int nextIndex;
    };
    // The player starts at difficulty 2. A win advances before the autosave, so winning level 0
    // saves 1/2, and winning the last of 3 wraps to 0/3 before the pak end and the save. Every
    // other result leaves the index where it was.
    const Case cases[] = {
        { "won", 0, RESULT_WON, { "autosave 1/2" }, 1 },
        { "won the last level", 2, RESULT_WON, { "pak end 0/3", "autosave 0/3" }, 0 },
        { "died", 1, RESULT_DIED, { "death" }, 1 },
        { "no playable level", 1, RESULT_NO_LEVEL, {}, 1 },
        { "back to the shop", 1, RESULT_TO_SHOP, {}, 1 },
        { "not played", 1, RESULT_NOT_PLAYED, {}, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new player and host, as each test does from the fixture.
        TearDown();
        SetUp();
        host.menuAnswers = { MENU_NEW_GAME, MENU_QUIT };
        host.levelResults = { c.result };
        Calls expected = { "menu", "pause", "play " + std::to_string(c.levelIndex) };
        expected.insert(expected.end(), c.between.begin(), c.between.end());
        // The empty shop script returns true, which goes back to the menu, and the menu's next
        // answer quits.
        expected.insert(expected.end(), { "shop", "volume", "menu" });
        EXPECT_EQ(run(c.levelIndex, 3), expected);
        EXPECT_EQ(slotPlayer->levelIndex, c.nextIndex);
        EXPECT_EQ(slotPlayer->difficulty, c.result == RESULT_WON && c.levelIndex == 2 ? 3 : 2);
    }
}

TEST_F(GameCycleTest, ShopStartsTheNextLevelUntilItSendsThePlayerBack)
{
    // A false from the shop starts the next level at once, and true goes back to the menu. Dying
    // keeps the index, so level 1 is played twice.
    host.menuAnswers = { MENU_NEW_GAME, MENU_QUIT };
    host.levelResults = { RESULT_WON, RESULT_DIED, RESULT_WON };
    host.shopAnswers = { false, false, true };
    const Calls expected = {
        "menu",
        "pause", "play 0", "autosave 1/2", "shop", "volume",
        "pause", "play 1", "death", "shop", "volume",
        "pause", "play 1", "autosave 2/2", "shop", "volume",
        "menu",
    };
    EXPECT_EQ(run(0, 3), expected);
}

TEST_F(GameCycleTest, ContinueGoesToTheShopBeforeAnyLevel)
{
    // Continue goes through the pause straight to the shop without playing. A false from the shop
    // then plays level 1, whose back-to-shop result returns to the shop.
    host.menuAnswers = { MENU_GO_ON, MENU_GO_ON, MENU_QUIT };
    host.levelResults = { RESULT_TO_SHOP };
    host.shopAnswers = { false, true, true };
    const Calls expected = {
        "menu", "pause", "shop", "volume", "pause", "play 1", "shop", "volume",
        "menu", "pause", "shop", "volume",
        "menu",
    };
    EXPECT_EQ(run(1, 3), expected);
}

TEST_F(GameCycleTest, WithoutAPlayerOnlyTheMenuRuns)
{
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
        EXPECT_EQ(run(0, 3), c.expected);
    }
}

TEST_F(GameCycleTest, ShortPakWrapsAtOnce)
{
    // With a single level every win wraps, so the difficulty rises from 2 to 3 and then to 4.
    host.menuAnswers = { MENU_NEW_GAME, MENU_QUIT };
    host.levelResults = { RESULT_WON, RESULT_WON };
    host.shopAnswers = { false, true };
    const Calls expected = {
        "menu",
        "pause", "play 0", "pak end 0/3", "autosave 0/3", "shop", "volume",
        "pause", "play 0", "pak end 0/4", "autosave 0/4", "shop", "volume",
        "menu",
    };
    EXPECT_EQ(run(0, 1), expected);
}

// The burst of the death screen: fire nine times the size of the text, upper rows rising,
// lower rows falling.
TEST(DeathBurstTest, FireFollowsTheLitPixelsOfTheText)
{
    // Building the burst resets the global slot index to 0.
    explosionSlot = 123;
    DeathBurst burst;
    EXPECT_EQ(explosionSlot, 0);
    ASSERT_EQ(burst.getTextWidth(), text_length(font, "YOU DIED"));

    // The test draws the same text itself, so it can check each fire against a lit pixel.
    BITMAP* text = create_bitmap(burst.getTextWidth(), DeathBurst::TEXT_HEIGHT);
    clear_to_color(text, makecol(0, 0, 0));
    textout_ex(text, font, "YOU DIED", 0, 0, makecol(255, 255, 255), -1);

    // A fixed seed makes the burst's sampling repeatable.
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
        // Each fire's dy is RISE times its text row minus 4.5: row 0 gets -4.5 RISE and row 5 gets
        // 0.5 RISE. Undoing that must give a whole row inside the text.
        const float row = fire->getDy() / DeathBurst::RISE + 4.5f;
        const int ry = static_cast<int>(std::lround(row));
        // x is LEFT plus SCALE times the column, and the check below allows no remainder.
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
        // Lives run from 7 to 9, and the one step has spent one of them.
        EXPECT_GE(fire->getMaxLife(), 7);
        EXPECT_LE(fire->getMaxLife(), 9);
        EXPECT_EQ(fire->getLife(), fire->getMaxLife() - 1);
        (ry <= 4 ? rising : falling) += 1;
        EXPECT_EQ(fire->getDy() < 0.0f, ry <= 4);
    }
    EXPECT_GT(rising, 0);
    EXPECT_GT(falling, 0);

    // After 40 more steps, every fire still held has life left, so finished fires were freed.
    for (int i = 0; i < 40; ++i) {
        burst.step();
    }
    for (int i = 0; i < ring.getSize(); ++i) {
        if (const ExplosionClass* fire = ring.getSlot(i)) {
            EXPECT_GT(fire->getLife(), 0);
        }
    }

    initFirePalette();
    BITMAP* drawn = create_bitmap(640, 480);
    clear_bitmap(drawn);
    burst.draw(drawn);
    int lit = 0;
    // Counts lit pixels in rows 150 to 329 of the drawn screen.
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
