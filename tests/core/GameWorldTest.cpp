/*
 * Tests the level loop of GameWorld by driving it with a ScriptedLevel, whose steps and level end
 * follow each test's callback, and a TestHost that counts tick waits, drawn frames, menus and
 * completion screens. Each fixture rebuilds the playfield size, a 100-life player and a world
 * around the scripted level. A test calls beginLevel, stores due ticks in tickCounter, then calls
 * pass until it answers true, then calls endLevel. It then checks the result, money, hull, guns,
 * kills and drops. Process-wide state, namely the key array, tickCounter and the playfield size,
 * is set by the tests and reset in TearDown.
 */
#include "core/GameWorld.h"

#include "core/Globals.h"
#include "core/LevelRewards.h"
#include "core/HullObject.h"
#include "core/PlayResults.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"
#include "core/SpawnGroup.h"
#include "frontend/SaveGame.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// A level whose schedule and releases follow the test's script. Steps count from 1.
class ScriptedLevel : public LevelLink {
public:
    // Reports the level as valid, so the world always has a level to play.
    bool isInvalid() const override { return false; }
    // Answers true once step has reached doneFromStep - 1. For doneFromStep 3 this is false at
    // steps 0 and 1 and true from step 2 on. A doneFromStep of 0 makes the first test fail, so the
    // schedule never ends.
    bool scheduleDone() override { return doneFromStep > 0 && step + 1 >= doneFromStep; }
    void update(ObjectList& enemies, ObjectList& meteors) override
    {
        // The count goes up before the callback runs, so onStep sees steps numbered from 1 and
        // never sees 0.
        ++step;
        if (onStep) {
            onStep(step, enemies, meteors);
        }
    }
    // Defined below TestObject because it builds one.
    SpaceObject* makeDrop(int x, int y, PlayerObject* player) override;
    const std::string& getName() const override { return name; }
    void drawStars(BITMAP*, int, int) override {}

    std::string name = "Script";
    int doneFromStep = 0; // 0: never
    // Runs inside every update with the step number and the world's own enemy and meteor lists, so
    // a script can add enemies or kill the player at a chosen step.
    std::function<void(int, ObjectList&, ObjectList&)> onStep;
    int step = 0;
    int drops = 0;
    // Counts only the calls that got a player, so tests can see that drops after a death come with
    // no player.
    int dropsWithPlayer = 0;
    // Stays -1 until the first drop.
    int lastDropX = -1;
};

// An object that stays put, enters no grid and holds a life of its own.
class TestObject : public SpaceObject {
public:
    // Places the object at (x, 100) with zero speed and no hull, in the given wave group if one is
    // passed.
    TestObject(float life, bool kill, SpawnGroup* group = nullptr, bool leaves = false, int x = 100)
        : SpaceObject(x, 100, 0.0f, 0.0f, nullptr, group, 1, 1), life(life), kill(kill),
          leaves(leaves)
    {}
    float getLife() const override { return life; }
    bool countsAsKill() override { return kill; }
    // Never touches the grid, so it meets nothing. The update answers leaves, which the "flies
    // off" case uses to take members out without a death.
    bool update(ObjectList&, ObjectList&, const ObjectList&, RowGrid*, const DATAFILE*) override
    {
        return leaves;
    }

    // These fields are public so a script can change them mid-level, for example setting life to 0
    // to kill an enemy at a chosen step.
    float life;
    bool kill;
    bool leaves;
};

// Records every drop and where it fell, then hands back a live object with life 1 that is not a
// kill. The world keeps it in the enemy list, which the drop test counts.
SpaceObject* ScriptedLevel::makeDrop(int x, int, PlayerObject* player)
{
    ++drops;
    lastDropX = x;
    if (player != nullptr) {
        ++dropsWithPlayer;
    }
    return new TestObject(1.0f, false);
}

// Each wait is one timer tick; frames and menus are counted, not shown.
class TestHost : public PlayHost {
public:
    void waitForTick() override
    {
        ++waits;
        // The wait itself makes a tick due. In a pass with 0 ticks due, this leaves the counter at
        // 1, as the first test checks.
        tickCounter.fetch_add(1);
    }
    // Stores the pass number the test loop set, so a test can compare the exact list of drawn
    // passes.
    void drawFrame(const ObjectList&, PlayerObject*) override { drawnPasses.push_back(passes); }
    bool runMenu(PlayerObject* player) override
    {
        if (onMenu) {
            onMenu(player);
        }
        // The answer decides the menu's outcome. The tests set it to true when the level should
        // end as RESULT_TO_SHOP.
        return menuAnswer;
    }
    void pause() override {}
    void levelComplete(PlayerObject*, const LevelRewards& rewards) override
    {
        ++completeScreens;
        // shownBonus stays -1 when no completion screen is shown.
        shownBonus = rewards.bonus;
    }

    int passes = 0; // the number of the pass being run, from 1
    std::vector<int> drawnPasses;
    bool menuAnswer = false;
    std::function<void(PlayerObject*)> onMenu; // what the player does in the Esc menu
    int completeScreens = 0;
    int shownBonus = -1;
    int waits = 0;
};

class GameWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The playfield size is process-wide, and one test sets it elsewhere, so every case starts
        // from 960 by 480.
        playfieldWidth = 960;
        playfieldHeight = 480;
        // Assigning fresh objects clears counters and scripts, which matters when a test loops
        // TearDown and SetUp per case.
        level = ScriptedLevel();
        host = TestHost();
        frame = create_bitmap(20, 20);
        clear_bitmap(frame);
        BITMAP* frames[1] = { frame };
        // The raw hull pointer is kept so tests can check whether the player still has this same
        // hull after the level.
        hull = new PlayerHull(frames, 1, 100, 100, nullptr);
        player = std::make_unique<PlayerObject>(480, 440, 2, hull);
        // The world gets a reference to level, so doneFromStep and onStep set after SetUp still
        // reach the running level.
        world = std::make_unique<GameWorld>(true, nullptr, player.get(), level, 1);
    }

    void TearDown() override
    {
        // The world was built with player.get(), so it is destroyed before the player.
        world.reset();
        player.reset();
        destroy_bitmap(frame);
        ::key[KEY_ESC] = 0;
        // The key array is global. A key left pressed would give the next case or test a cheat or
        // an Esc press.
        for (int scancode : CHEAT_CHORD_KEYS) {
            ::key[scancode] = 0;
        }
        ::key[KEY_L] = 0;
        ::key[KEY_R] = 0;
    }

    // One tick is due at every pass, so pass n runs logic step n. Answers the passes run.
    int playToEnd(int limit = 1000)
    {
        // beginLevel must succeed before any pass runs.
        EXPECT_TRUE(world->beginLevel(player.get()));
        // One store is enough because every pass leaves exactly one tick due, as the first test
        // checks.
        tickCounter.store(1);
        bool ending = false;
        // The limit stops a level that would never end. The returned count is what tests compare
        // against their expected pass numbers.
        while (!ending && host.passes < limit) {
            ++host.passes;
            ending = world->pass(host);
        }
        return host.passes;
    }

    // Plays the level to its end or, when backToShop, runs a few steps and presses Esc for the
    // in-game menu (whose answer is the host's menuAnswer).
    void playToEndOrBackToShop(bool backToShop)
    {
        if (!backToShop) {
            playToEnd();
            return;
        }
        // ASSERT inside a void helper only returns from the helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(world->beginLevel(player.get()));
        // Three plain steps, none of which may end the level, come before the menu.
        for (int pass = 1; pass <= 3; ++pass) {
            tickCounter.store(1);
            ASSERT_FALSE(world->pass(host));
        }
        ::key[KEY_ESC] = 1;
        // With Esc held, this pass opens the host's menu. These tests expect the pass to answer
        // true, ending the level.
        EXPECT_TRUE(world->pass(host));
    }

    BITMAP* frame = nullptr;
    PlayerHull* hull = nullptr;
    std::unique_ptr<PlayerObject> player;
    // Held by value so the world's reference to it outlives every pass.
    ScriptedLevel level;
    TestHost host;
    std::unique_ptr<GameWorld> world;
};

// Ticks due are capped at 5 steps per pass, and the counter is left at 1. For example, 9 due gives
// 5 steps and a counter of 1. With 0 due, the pass waits once instead of stepping.
TEST_F(GameWorldTest, PassTakesAtMostFiveStepsAndKeepsOneTick)
{
    struct Case {
        const char* name;
        int ticksDue;
        bool cheatL;
        int steps;
        int ticksAfter;
        int waits;
    };
    const Case cases[] = {
        { "piled-up ticks are dropped", 9, false, 5, 1, 0 },
        { "no tick: no step, a wait", 0, false, 0, 1, 1 },
        { "cheat L runs flat out", 2, true, 2, 3, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the world, player and host so counts from the last case don't carry over.
        TearDown();
        SetUp();
        ASSERT_TRUE(world->beginLevel(player.get()));
        for (int scancode : CHEAT_CHORD_KEYS) {
            ::key[scancode] = c.cheatL ? 1 : 0;
        }
        ::key[KEY_L] = c.cheatL ? 1 : 0;
        tickCounter.store(c.ticksDue);
        EXPECT_FALSE(world->pass(host));
        EXPECT_EQ(level.step, c.steps);
        EXPECT_EQ(tickCounter.load(), c.ticksAfter);
        EXPECT_EQ(host.waits, c.waits);
        // A pass draws one frame only when it ran at least one step.
        EXPECT_EQ(host.drawnPasses.size(), c.steps > 0 ? 1u : 0u);
    }
}

TEST_F(GameWorldTest, EndCountdowns)
{
    struct Case {
        const char* name;
        int doneFromStep;
        int deathStep; // 0: the player lives
        int enemyKillStep; // 0: no enemy; else one enemy holds the level until this step
        int result;
        int passes;
        int undrawnPass; // 0: every pass draws
    };
    const Case cases[] = {
        // levelDone in step 3, the countdown of 20 starts in step 4 (not drawn).
        { "win", 3, 0, 0, RESULT_WON, 23, 4 },
        { "enemy holds the level open", 3, 0, 6, RESULT_WON, 27, 8 },
        // 80 passes counted from the death pass, that pass drawn.
        { "death", 0, 2, 0, RESULT_DIED, 81, 0 },
        { "death in the step that finds the level done", 3, 3, 0, RESULT_DIED, 82, 0 },
        { "no death once the win countdown runs", 3, 5, 0, RESULT_WON, 23, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        level.doneFromStep = c.doneFromStep;
        TestObject* enemy = nullptr;
        // Steps start at 1, so with enemyKillStep 0 the kill branch never runs, and with deathStep
        // 0 the player never dies.
        level.onStep = [&](int step, ObjectList& enemies, ObjectList&) {
            if (step == 1 && c.enemyKillStep > 0) {
                enemy = new TestObject(5.0f, true);
                enemies.push_back(enemy);
            }
            if (step == c.enemyKillStep) {
                enemy->life = 0.0f;
            }
            if (step == c.deathStep) {
                player->getHull()->setLife(0.0f);
            }
        };

        EXPECT_EQ(playToEnd(), c.passes);
        EXPECT_EQ(world->getResult(), c.result);
        // undrawnPass 0 matches no pass, so every pass from 1 to passes is expected drawn.
        std::vector<int> expectedDrawn;
        for (int pass = 1; pass <= c.passes; ++pass) {
            if (pass != c.undrawnPass) {
                expectedDrawn.push_back(pass);
            }
        }
        EXPECT_EQ(host.drawnPasses, expectedDrawn);
        EXPECT_EQ(world->endLevel(host), c.result);
        // Only a win shows the completion screen.
        EXPECT_EQ(host.completeScreens, c.result == RESULT_WON ? 1 : 0);
    }
}

// R ends the level as won, but a dead player cannot win: after the death it does nothing and
// the level's money is given back.
TEST_F(GameWorldTest, CheatRWinsOnlyWhileThePlayerLives)
{
    // Money starts at 500, and step 1 adds 1000. A win keeps the 1500. After a death, the level's
    // 1000 is taken back, leaving 500.
    for (const bool dead : { false, true }) {
        SCOPED_TRACE(dead ? "after the death" : "alive");
        TearDown();
        SetUp();
        player->setMoney(500);
        level.onStep = [&](int step, ObjectList&, ObjectList&) {
            if (step == 1) {
                player->addMoney(1000);
                if (dead) {
                    player->getHull()->setLife(0.0f);
                }
            }
        };
        ASSERT_TRUE(world->beginLevel(player.get()));
        // The chord is held through the first pass but R is not, so step 1 runs without the cheat
        // ending anything.
        for (int scancode : CHEAT_CHORD_KEYS) {
            ::key[scancode] = 1;
        }
        tickCounter.store(1);
        ++host.passes;
        EXPECT_FALSE(world->pass(host));
        ::key[KEY_R] = 1;
        tickCounter.store(1);
        ++host.passes;
        // For a dead player the R pass does not end the level, and the result stays RESULT_DIED.
        EXPECT_EQ(!dead, world->pass(host));
        EXPECT_EQ(dead ? RESULT_DIED : RESULT_WON, world->getResult());
        EXPECT_EQ(dead ? RESULT_DIED : RESULT_WON, world->endLevel(host));
        EXPECT_EQ(dead ? 500 : 1500, player->getMoney());
    }
}

TEST_F(GameWorldTest, LevelStartLifeFloorAndRestore)
{
    struct Case {
        const char* name;
        bool dies;
        bool backToShop;
        int result;
        bool restored;
    };
    const Case cases[] = {
        { "died", true, false, RESULT_DIED, true },
        { "back to the shop", false, true, RESULT_TO_SHOP, true },
        { "won", false, false, RESULT_WON, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The player enters with 20 life, but step 1 sees 50, so the level start raises a low life
        // to 50.
        hull->setLife(20.0f);
        player->setMoney(1234);
        // A doneFromStep of 1 makes scheduleDone true from step 0, so the won case finds its level
        // done in its first step.
        level.doneFromStep = c.dies || c.backToShop ? 0 : 1;
        level.onStep = [&](int step, ObjectList&, ObjectList&) {
            // The checks run only in steps 1 and 2. Step 2 sees the 30 that step 1 set, or the
            // death case sets 0 there.
            if (step > 2) {
                return;
            }
            EXPECT_FLOAT_EQ(player->getLife(), step == 1 ? 50.0f : 30.0f);
            player->addMoney(100);
            hull->setLife(c.dies && step == 2 ? 0.0f : 30.0f);
        };
        host.menuAnswer = c.backToShop;
        ASSERT_NO_FATAL_FAILURE(playToEndOrBackToShop(c.backToShop));

        EXPECT_EQ(world->endLevel(host), c.result);
        ASSERT_NE(player->getHull(), nullptr);
        EXPECT_NE(player->playerHull(), nullptr);
        // After a death or a return to the shop, the player gets a different hull with the start's
        // life of 20 and the start's money of 1234. A win keeps the played hull, its life and the
        // money earned.
        if (c.restored) {
            EXPECT_NE(player->getHull(), hull);
            EXPECT_FLOAT_EQ(player->getLife(), 20.0f);
            EXPECT_EQ(player->getMoney(), 1234);
        } else {
            EXPECT_EQ(player->getHull(), hull);
            EXPECT_FLOAT_EQ(player->getLife(), 30.0f);
            EXPECT_GT(player->getMoney(), 1234);
        }
    }
}

// A won level pays its bonus into the money and upgrades the guns before its screen shows
// them; a death or a return to the shop pays nothing.
TEST_F(GameWorldTest, OnlyAWonLevelPaysItsRewards)
{
    struct Case {
        const char* name;
        bool dies;
        bool backToShop;
        bool paid;
    };
    const Case cases[] = {
        { "won", false, false, true },
        { "died", true, false, false },
        { "back to the shop", false, true, false },
    };
    const int kills = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        player->setMoney(1000);
        // The gun's power starts at 2. A won level raises it to 3, and the other results leave it
        // at 2.
        WeaponObject* gun = new WeaponObject(1, "", 0, 2, 2, 5, 0);
        player->addGun(gun);
        // A doneFromStep of 0 keeps the level open until the death countdown or the menu ends it.
        level.doneFromStep = c.dies || c.backToShop ? 0 : 3;
        level.onStep = [&](int step, ObjectList& enemies, ObjectList&) {
            if (step == 1) {
                for (int i = 0; i < kills; ++i) {
                    // Three enemies with life 0 that count as kills die in the step after they
                    // join, so each case counts 3 kills.
                    enemies.push_back(new TestObject(0.0f, true));
                }
            }
            if (step == 2 && c.dies) {
                hull->setLife(0.0f);
            }
        };
        host.menuAnswer = c.backToShop;
        ASSERT_NO_FATAL_FAILURE(playToEndOrBackToShop(c.backToShop));
        ASSERT_EQ(kills, world->getKills());

        world->endLevel(host);
        // The bonus is computed as levelBonus computes it for 3 kills at the player's difficulty,
        // and it must be above 0 for the money check to tell paid from unpaid.
        const int bonus = levelBonus(kills, player->difficulty);
        ASSERT_GT(bonus, 0);
        EXPECT_EQ(c.paid ? 1000 + bonus : 1000, player->getMoney());
        // shownBonus stays -1 when no completion screen ran.
        EXPECT_EQ(c.paid ? bonus : -1, host.shownBonus);
        // A restored hull holds copies of the guns of the level's start.
        const GunList guns = player->getAllGuns();
        ASSERT_EQ(1u, guns.size());
        EXPECT_EQ(c.paid ? 3 : 2, guns.front()->getPower());
    }
}

TEST_F(GameWorldTest, DropOnlyForTheLastKilledMemberOfAWave)
{
    struct Case {
        const char* name;
        int groupSize; // 0: no group
        int dying; // members that die in the step (the others live on)
        bool kill;
        bool leaves; // the members fly off instead of dying
        bool playerDead;
        bool dropChance; // one 1/3 chance per wave
    };
    const Case cases[] = {
        { "last of its wave", 1, 1, true, false, false, true },
        { "a wave dying together", 3, 3, true, false, false, true },
        { "after the player's death", 1, 1, true, false, true, true },
        { "not a kill", 1, 1, false, false, false, false },
        { "others of the wave live", 2, 1, true, false, false, false },
        { "no wave", 0, 1, true, false, false, false },
        { "flies off", 1, 0, true, true, false, false },
    };
    // With no level end, playToEnd(maxWaves + 3) gives steps 3 to 303, one wave each, capped at
    // 300 waves.
    const int maxWaves = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // A fixed seed makes the 1/3 drop chance repeat the same draws each run.
        std::srand(1234);
        // A dead player ends the level after 80 passes, so fewer waves come.
        int waves = 0;
        level.onStep = [&](int step, ObjectList& enemies, ObjectList&) {
            if (c.playerDead && step == 1) {
                player->getHull()->setLife(0.0f);
            }
            // Waves start at step 3 and stop at 300.
            if (step < 3 || waves == maxWaves) {
                return;
            }
            ++waves;
            // Each wave gets its own group, so a drop can depend on the death of that group's last
            // member.
            SpawnGroup* group = c.groupSize > 0 ? new SpawnGroup(0) : nullptr;
            const int members = std::max(c.groupSize, 1);
            for (int i = 0; i < members; ++i) {
                const float life = i < c.dying ? 0.0f : 1.0f;
                enemies.push_back(new TestObject(life, c.kill, group, c.leaves));
            }
        };
        playToEnd(maxWaves + 3);

        if (c.dropChance) {
            // A third of the waves, give or take the luck of a fixed seed.
            EXPECT_GT(level.drops, waves / 5);
            EXPECT_LT(level.drops, waves / 2);
        } else {
            EXPECT_EQ(level.drops, 0);
        }
        // A drop after the player's death is still made, but with no player passed.
        EXPECT_EQ(level.dropsWithPlayer, c.playerDead ? 0 : level.drops);
        EXPECT_EQ(world->getKills(), c.kill && !c.leaves ? waves * c.dying : 0);
        // Drops join the enemies; survivors stay.
        const int survivors = c.leaves ? 0 : waves * (std::max(c.groupSize, 1) - c.dying);
        EXPECT_EQ(static_cast<int>(world->enemyList().size()), survivors + level.drops);
    }
}

// A ship that dies partly off the side drops its power-up where the player can reach it.
TEST_F(GameWorldTest, ADropFallsInsideThePlayfield)
{
    struct Case {
        int deathX;
        int dropX;
    };
    // The drop's x is held within 0 to playfieldWidth - 1. For example, -60 gives 0 and 1000 gives
    // 959 on the 960-wide field.
    const Case cases[] = { { -60, 0 }, { 0, 0 }, { 480, 480 }, { 959, 959 }, { 1000, 959 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deathX);
        TearDown();
        SetUp();
        std::srand(99);
        // Lone ships die one a step until the 1/3 chance gives a drop.
        level.onStep = [&](int, ObjectList& enemies, ObjectList&) {
            if (level.drops == 0) {
                // A new group per ship makes each ship the last of its wave, so each death gets
                // the drop chance.
                enemies.push_back(new TestObject(0.0f, true, new SpawnGroup(0), false, c.deathX));
            }
        };
        playToEnd(200);
        ASSERT_GT(level.drops, 0);
        EXPECT_EQ(level.lastDropX, c.dropX);
    }
}

class GameWorldKeysTest : public GameWorldTest {
protected:
    testobjects::TempConfig config; // built before the fixture's player, gone after it
};

// A gun key set in the Esc menu stays the gun's and the file's through every way a level
// ends, through the levels after it and into the next game's Blaster.
TEST_F(GameWorldKeysTest, AGunKeySetInALevelSurvivesEveryLevelEnd)
{
    // One player runs through every case, so a key set in one case must still be there in the
    // later ones.
    player->addGun(makeStartingGun());
    struct Case {
        const char* name;
        int result;
        int keySet; // 0: the menu is not opened
        int key;
    };
    const Case cases[] = {
        { "set, then won", RESULT_WON, KEY_B, KEY_B },
        { "set, then died", RESULT_DIED, KEY_C, KEY_C },
        { "set, then back to the shop", RESULT_TO_SHOP, KEY_D, KEY_D },
        { "won after", RESULT_WON, 0, KEY_D },
        { "died after", RESULT_DIED, 0, KEY_D },
        { "back to the shop after", RESULT_TO_SHOP, 0, KEY_D },
        { "won once more", RESULT_WON, 0, KEY_D },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the level, host and world are rebuilt per case, not the fixture's player or config.
        level = ScriptedLevel();
        host = TestHost();
        world = std::make_unique<GameWorld>(true, nullptr, player.get(), level, 1);
        // Won cases end via scheduleDone. Died and shop cases keep the level open until the death
        // countdown or the menu ends it.
        level.doneFromStep = c.result == RESULT_WON ? 4 : 0;
        host.menuAnswer = c.result == RESULT_TO_SHOP;
        host.onMenu = [&c](PlayerObject* p) {
            if (c.keySet != 0) {
                p->getAllGuns()[0]->setKey(c.keySet);
            }
        };
        ASSERT_TRUE(world->beginLevel(player.get()));
        tickCounter.store(1);
        ASSERT_FALSE(world->pass(host));
        ::key[KEY_ESC] = c.keySet != 0 || c.result == RESULT_TO_SHOP ? 1 : 0;
        bool ending = world->pass(host);
        ::key[KEY_ESC] = 0;
        if (c.result == RESULT_DIED) {
            // The death comes after the menu pass. The 200-pass loop covers the 80-pass death
            // countdown.
            player->getHull()->setLife(0.0f);
        }
        for (int pass = 0; !ending && pass < 200; ++pass) {
            ending = world->pass(host);
        }
        ASSERT_TRUE(ending);
        ASSERT_EQ(world->endLevel(host), c.result);
        world.reset();

        ASSERT_EQ(player->getAllGuns().size(), 1u);
        EXPECT_EQ(player->getAllGuns()[0]->getKey(), c.key);
        // The key is checked in three places: on the gun, in the config read back, and in the
        // config's text before flushing.
        EXPECT_EQ(get_config_int("guns", "Blaster", 0), c.key);
        EXPECT_NE(config.readUnflushed().find("Blaster = " + std::to_string(c.key)),
                  std::string::npos);
    }
    // Destroying the player lets the config reach the file. A new starting gun then reads the last
    // key set, KEY_D, from the config.
    player.reset();
    std::unique_ptr<WeaponObject> nextGame(makeStartingGun());
    EXPECT_EQ(nextGame->getKey(), KEY_D);
    EXPECT_NE(config.readFile().find("Blaster = " + std::to_string(KEY_D)), std::string::npos);
}

// Stands in its grid where it is, meets every partner there and counts the meetings.
class GridObject : public TestObject {
public:
    GridObject() : TestObject(1000.0f, false) {}
    // Enters the grid at its own place on every update and never leaves. It accepts every partner,
    // so any other grid object at its place is met.
    bool update(ObjectList&, ObjectList&, const ObjectList&, RowGrid* grid,
                const DATAFILE*) override
    {
        grid->add(this, x, y);
        return false;
    }
    bool collidesWith(SpaceObject*) override { return true; }
    void onCollide(SpaceObject* other) override
    {
        ++meetings;
        SpaceObject::onCollide(other);
    }

    int meetings = 0;
};

// A leftover enemy is put in the grid by one step and then cleared by endLevel. In the next level,
// a shot at the same place must meet nothing, so the grid is emptied between levels.
TEST_F(GameWorldTest, ALevelBegunAgainMeetsNothingOfTheLastOne)
{
    ASSERT_TRUE(world->beginLevel(player.get()));
    GridObject* leftover = new GridObject;
    world->enemyList().push_back(leftover);
    world->logicStep();
    EXPECT_EQ(world->endLevel(host), RESULT_WON);
    EXPECT_TRUE(world->enemyList().empty());

    ASSERT_TRUE(world->beginLevel(player.get()));
    GridObject* shot = new GridObject;
    world->playerShotList().push_back(shot);
    world->logicStep();
    EXPECT_EQ(leftover->meetings, 0);
    EXPECT_EQ(shot->meetings, 0);
}

TEST_F(GameWorldTest, UnplayableWorldsAnswerTwoAndDestructSafely)
{
    // A world built with no level answers RESULT_NO_LEVEL from run.
    EXPECT_EQ(GameWorld(true, nullptr, player.get(), static_cast<LevelLink*>(nullptr), 1)
                  .run(player.get(), host),
              RESULT_NO_LEVEL);

    // A 40000 by 40000 playfield gets no buffer. Such a world also answers RESULT_NO_LEVEL and
    // leaves the player's life at 100, unlike a level start, which raises a low life to 50.
    playfieldWidth = 40000;
    playfieldHeight = 40000;
    GameWorld noBuffer(true, nullptr, player.get(), level, 1);
    EXPECT_FALSE(noBuffer.hasBuffer());
    EXPECT_EQ(noBuffer.run(player.get(), host), RESULT_NO_LEVEL);
    EXPECT_FLOAT_EQ(player->getLife(), 100.0f);
    // The playfield size is process-wide, so it is reset before the fixture's TearDown.
    playfieldWidth = 960;
    playfieldHeight = 480;
}

} // namespace
