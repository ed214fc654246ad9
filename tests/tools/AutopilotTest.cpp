#include "tools/autopilot/Pilot.h"
#include "tools/autopilot/PilotReport.h"

#include "core/EnemyGeneric.h"
#include "core/Globals.h"
#include "core/LevelRewards.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/app/LevelPak.h"
#include "frontend/BuyMenu.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/support/HardestLevel.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using levelTest::ScopedDirectory;
using levelTest::TempLevelDir;

PilotFlight flight(bool survived, int ticks, int money, int bossSeconds, bool waveAfter = false)
{
    PilotFlight f;
    f.survived = survived;
    f.ticks = ticks;
    f.money = money;
    f.released = 10;
    f.killed = survived ? 5 : 2;
    f.bossArrival = 1000;
    f.bossDown = bossSeconds < 0 ? -1 : 1000 + bossSeconds * PILOT_TICKS_PER_SECOND;
    f.bossFightTicks = bossSeconds < 0 ? 0 : bossSeconds * PILOT_TICKS_PER_SECOND;
    f.bossInViewTicks = f.bossFightTicks;
    f.waveAfterBoss = waveAfter;
    f.lastKill = f.bossDown;
    f.tally = f.bossDown + 50;
    return f;
}

// The campaigns that reached a level: `survivors` won it at the first try, `deaths` lost it.
LevelRuns runsOf(int levelIndex, int difficulty, int survivors, int deaths, int money = 90000,
                 int bossSeconds = 30, int wavesAfter = 0, int ticks = 5000)
{
    LevelRuns runs;
    runs.level = "level" + std::to_string(levelIndex + 1);
    runs.levelIndex = levelIndex;
    runs.difficulty = difficulty;
    for (int i = 0; i < survivors + deaths; ++i) {
        CampaignLevel played;
        played.levelIndex = levelIndex;
        played.tries.push_back(i < survivors
                                   ? flight(true, ticks, money, bossSeconds, i < wavesAfter)
                                   : flight(false, 2000, 0, -1));
        runs.played.push_back(played);
    }
    return runs;
}

// A pak of three levels whose survival falls from level to level and from difficulty to
// difficulty, with every other mark met.
std::vector<LevelRuns> goodPak()
{
    std::vector<LevelRuns> pak;
    for (int level = 0; level < 3; ++level) {
        for (int d = 1; d <= 5; ++d) {
            pak.push_back(runsOf(level, d, 10 - level - d / 2, level + d / 2));
        }
    }
    return pak;
}

// The boss in the window for that share of every fight.
LevelRuns bossInView(LevelRuns runs, int percent)
{
    for (CampaignLevel& played : runs.played) {
        for (PilotFlight& f : played.tries) {
            f.bossInViewTicks = f.bossFightTicks * percent / 100;
        }
    }
    return runs;
}

// Ships that the pilot left alive hold the first `count` won runs open `seconds` after the
// boss wave's death, though the tally comes soon after the last kill.
LevelRuns heldOpen(LevelRuns runs, int count, int seconds)
{
    for (CampaignLevel& played : runs.played) {
        for (PilotFlight& f : played.tries) {
            if (f.survived && count-- > 0) {
                f.lastKill = f.bossDown + seconds * PILOT_TICKS_PER_SECOND;
                f.tally = f.lastKill + 50;
            }
        }
    }
    return runs;
}

LevelRuns& entry(std::vector<LevelRuns>& pak, int levelIndex, int difficulty)
{
    return pak[static_cast<std::size_t>(levelIndex * 5 + difficulty - 1)];
}

TEST(PilotMarksTest, EachMarkIsMissedByTheRunsThatMissIt)
{
    EXPECT_TRUE(missedMarks(goodPak(), PilotMarks()).empty())
        << testing::PrintToString(missedMarks(goodPak(), PilotMarks()));
    // A harder difficulty survived a little more often is the runs' chance.
    std::vector<LevelRuns> noisy = goodPak();
    entry(noisy, 1, 3) = runsOf(1, 3, 6, 4);
    EXPECT_TRUE(missedMarks(noisy, PilotMarks()).empty());
    LevelRuns unreached = runsOf(2, 2, 0, 0);
    const struct {
        const char* what;
        int level;
        int difficulty;
        LevelRuns runs;
        const char* missed;
    } cases[] = {
        { "level 1 lost too often", 0, 1, runsOf(0, 1, 8, 2),
          "level 1 at difficulty 1: won in 80% of the 10 campaigns that reached it, not 90%" },
        { "level 2 lost too often at Easy", 1, 1, runsOf(1, 1, 6, 4),
          "level 2 at difficulty 1: won in 60% of the 10 campaigns that reached it, not 70%" },
        { "level 2 lost too often", 1, 2, runsOf(1, 2, 4, 6),
          "level 2 at difficulty 2: won in 40% of the 10 campaigns that reached it, not 50%" },
        { "level 3 lost too often", 2, 2, runsOf(2, 2, 2, 8),
          "level 3 at difficulty 2: won in 20% of the 10 campaigns that reached it, not 30%" },
        { "level 3 never reached", 2, 2, unreached,
          "level 3 at difficulty 2: no campaign reached it" },
        { "a harder difficulty survived more", 1, 3, runsOf(1, 3, 2, 8),
          "level 2 at difficulty 3: the next difficulty is survived more often" },
        { "a slow boss", 0, 2, runsOf(0, 2, 9, 1, 90000, 50),
          "level 1 at difficulty 2: the boss fight takes 50 s (median), 50 s (worst), not 45 "
          "and 90" },
        { "waves after the boss", 1, 4, runsOf(1, 4, 8, 0, 90000, 30, 1),
          "level 2 at difficulty 4: no wave after the boss in only 88% of builds" },
        { "the boss out of the window", 1, 2, bossInView(runsOf(1, 2, 8, 2), 85),
          "level 2 at difficulty 2: the boss in the window for only 85% of its fight" },
        // Counted over the level's won runs at every difficulty: 10 + 9 + 9 + 8 + 8 of them.
        { "a level held open after the boss", 0, 3, heldOpen(runsOf(0, 3, 9, 1), 3, 20),
          "level 1: the tally within 10 s of the boss wave's death in only 93% of won runs" },
        { "too little money", 0, 2, runsOf(0, 2, 9, 1, 30000),
          "level 1 at difficulty 2: 0% of wins pay for the shield upgrade (34000 credits), not "
          "80%; median 30000" },
        { "a slow win", 0, 1, runsOf(0, 1, 10, 0, 90000, 30, 0, 6100),
          "level 1 at difficulty 1: a win takes up to 244 s, not under 240" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LevelRuns> pak = goodPak();
        entry(pak, c.level, c.difficulty) = c.runs;
        const std::vector<std::string> missed = missedMarks(pak, PilotMarks());
        EXPECT_EQ(1, std::count(missed.begin(), missed.end(), std::string(c.missed)))
            << testing::PrintToString(missed);
    }
}

// What the report says of the campaigns: how many were played, which failed to run, and
// shares taken over those played only.
TEST(PilotMarksTest, CampaignsThatFailedToRunAreNamedAndLeftOut)
{
    PilotResults results;
    results.levels = { "one.lev" };
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Campaign campaign;
        campaign.difficulty = 2;
        campaign.seed = seed;
        campaign.failed = seed == 3 || seed == 4 || seed == 6;
        if (!campaign.failed) {
            CampaignLevel played;
            played.tries.push_back(flight(true, 5000, 90000, 30));
            campaign.levels.push_back(played);
        }
        results.campaigns.push_back(campaign);
    }
    EXPECT_EQ("3 of 6 campaigns played; failed to run: difficulty 2 seeds 3-4, difficulty 2 seed 6",
              campaignCount(results));
    const std::vector<LevelRuns> levels = levelRuns(results);
    ASSERT_EQ(1u, levels.size());
    EXPECT_EQ(3u, levels[0].played.size());
    const std::vector<std::string> missed = missedMarks(results, PilotMarks());
    EXPECT_EQ(1, std::count(missed.begin(), missed.end(), campaignCount(results)))
        << testing::PrintToString(missed);
}

// The pilot in the game's own world, on levels of its own.
class AutopilotLevelTest : public testing::Test {
protected:
    static void SetUpTestSuite() { data = new hardestLevel::GameData(); }
    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
    }

    static hardestLevel::GameData* data;
    testobjects::TempConfig config;
    TempLevelDir dir;
};

hardestLevel::GameData* AutopilotLevelTest::data = nullptr;

const char* const LONE_BOSS =
    "level {\nname = Test\nlength = 1000\nmeteor_on = -1\n}\n"
    "hull {\nname = BIG\npics = BOSS_CARRIER\nexplode = NONE\nlife = 300\n}\n"
    "boss {\nname = BOSS\nhull = BIG\nvalue = 700\n}\n";

TEST_F(AutopilotLevelTest, ShootsDownALoneBossAndIsPaidForIt)
{
    ASSERT_TRUE(data->isLoaded());
    dir.write("data/levels/test.lev", LONE_BOSS);
    ScopedDirectory inside(dir.path());
    ASSERT_TRUE(inside.entered());
    const std::unique_ptr<PlayerObject> player = newGamePlayer(2);
    player->setMoney(1000);
    const PilotFlight f =
        flyWithPilot("test.lev", *player, 2, 1, data->spiderBases(), expertLimits());
    EXPECT_TRUE(f.survived);
    EXPECT_FALSE(f.timedOut);
    EXPECT_EQ(1, f.released);
    EXPECT_EQ(1, f.killed);
    EXPECT_EQ(1, f.kills);
    EXPECT_GE(f.bossArrival, 0);
    EXPECT_GT(f.bossDown, f.bossArrival);
    EXPECT_FALSE(f.waveAfterBoss);
    EXPECT_GE(f.lastKill, f.bossArrival);
    EXPECT_GE(f.tally, f.lastKill);
    // Coins the boss may drop come on top; so do the level's weapon power-ups.
    EXPECT_GE(f.money, 1000 + EnemyGeneric::BOUNTY + levelBonus(1, 2));
    EXPECT_EQ(f.money, player->getMoney());
    EXPECT_GE(f.blasterPower, 1);
}

// The shop sells shield upgrades by its own rules: at its price, while the money lasts and
// the shield is not at its top.
TEST_F(AutopilotLevelTest, TheShopSellsShieldUpgradesWhileTheMoneyLasts)
{
    ASSERT_TRUE(data->isLoaded());
    const int cost = BuyMenu::shieldCost(2);
    const struct {
        int money;
        int level;
        int expectedLevel;
        int expectedMoney;
    } cases[] = {
        { cost - 1, 0, 0, cost - 1 },
        { cost, 0, 1, 0 },
        { 2 * cost + 500, 1, 3, 500 },
        { 5 * cost, PlayerHull::MAX_RECHARGE_LEVEL - 1, PlayerHull::MAX_RECHARGE_LEVEL, 4 * cost },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        const std::unique_ptr<PlayerObject> player = newGamePlayer(2);
        player->playerHull()->setRechargeLevel(c.level);
        player->setMoney(c.money);
        visitShop(*player);
        EXPECT_EQ(c.expectedLevel, player->playerHull()->getRechargeLevel());
        EXPECT_EQ(c.expectedMoney, player->getMoney());
    }
}

// A campaign carries its player: the second level starts with the money of the first's win,
// less the shield upgrades the shop sold, with the hull the first left it.
TEST_F(AutopilotLevelTest, ACampaignCarriesThePlayerThroughTheShop)
{
    ASSERT_TRUE(data->isLoaded());
    dir.write("data/levels/one.lev", LONE_BOSS);
    dir.write("data/levels/two.lev", LONE_BOSS);
    ScopedDirectory inside(dir.path());
    ASSERT_TRUE(inside.entered());
    const Campaign campaign =
        playCampaign({ "one.lev", "two.lev" }, 2, 5, data->spiderBases(), expertLimits());
    ASSERT_EQ(2u, campaign.levels.size());
    const CampaignLevel& first = campaign.levels[0];
    const CampaignLevel& second = campaign.levels[1];
    ASSERT_TRUE(first.won());
    EXPECT_EQ(1u, first.tries.size());
    EXPECT_EQ(PlayerObject::START_MONEY, first.start.money);
    const int cost = BuyMenu::shieldCost(2);
    const int bought = first.tries.back().money / cost;
    EXPECT_EQ(bought, second.start.rechargeLevel);
    EXPECT_EQ(first.tries.back().money - bought * cost, second.start.money);
    EXPECT_EQ(first.tries.back().blasterPower, second.start.blasterPower);
    EXPECT_EQ(first.tries.back().life, second.start.life);
    EXPECT_NE(trySeed(5, 0, 0), trySeed(5, 1, 0));
    EXPECT_NE(trySeed(5, 0, 1), trySeed(5, 0, 0));
}

void failOnSeedTwo(int, unsigned seed)
{
    if (seed == 2) {
        _exit(3);
    }
}

// A process that fails loses its campaigns, and the report says so instead of taking its
// shares over fewer campaigns than it names.
TEST_F(AutopilotLevelTest, ACampaignWhoseProcessFailsIsNamed)
{
    ASSERT_TRUE(data->isLoaded());
    dir.write("data/levels/one.lev", LONE_BOSS);
    ScopedDirectory inside(dir.path());
    ASSERT_TRUE(inside.entered());
    PilotOptions options;
    options.levels = { "one.lev" };
    options.runs = 3;
    options.onlyDifficulty = 2;
    options.jobs = 3;
    options.limits = expertLimits();
    options.beforeCampaign = failOnSeedTwo;
    const PilotResults results = playCampaigns(options, data->spiderBases());
    ASSERT_EQ(3u, results.campaigns.size());
    EXPECT_FALSE(results.campaigns[0].failed);
    EXPECT_TRUE(results.campaigns[1].failed);
    EXPECT_FALSE(results.campaigns[2].failed);
    EXPECT_EQ("2 of 3 campaigns played; failed to run: difficulty 2 seed 2",
              campaignCount(results));
    const std::vector<LevelRuns> levels = levelRuns(results);
    ASSERT_EQ(1u, levels.size());
    EXPECT_EQ(2u, levels[0].played.size());
    const std::vector<std::string> missed = missedMarks(results, PilotMarks());
    EXPECT_NE(missed.end(), std::find(missed.begin(), missed.end(), campaignCount(results)));
}

// The campaigns come out the same however many processes play them. The new player follows an
// object from one look to the next by its serial number: by its address, it took a new shot
// for a dead one whose memory it was given, and what a campaign played depended on the
// campaigns played before it in the same process.
TEST_F(AutopilotLevelTest, TheCampaignsAreTheSameWhateverTheProcesses)
{
    ASSERT_TRUE(data->isLoaded());
    PilotOptions options;
    options.levels = { "frontier.lev" };
    options.runs = 6;
    options.onlyDifficulty = 1;
    options.jobs = 1;
    const PilotResults inOne = playCampaigns(options, data->spiderBases());
    options.jobs = 3;
    const PilotResults inThree = playCampaigns(options, data->spiderBases());
    ASSERT_EQ(6u, inOne.campaigns.size());
    ASSERT_EQ(inOne.campaigns.size(), inThree.campaigns.size());
    for (std::size_t c = 0; c < inOne.campaigns.size(); ++c) {
        const Campaign& one = inOne.campaigns[c];
        const Campaign& three = inThree.campaigns[c];
        ASSERT_EQ(1u, one.levels.size()) << "campaign " << c;
        ASSERT_EQ(1u, three.levels.size()) << "campaign " << c;
        const std::vector<PilotFlight>& a = one.levels[0].tries;
        const std::vector<PilotFlight>& b = three.levels[0].tries;
        ASSERT_EQ(a.size(), b.size()) << "campaign " << c;
        EXPECT_TRUE(one.levels[0].won()) << "campaign " << c;
        for (std::size_t t = 0; t < a.size(); ++t) {
            EXPECT_EQ(a[t].ticks, b[t].ticks) << "campaign " << c << " try " << t;
            EXPECT_EQ(a[t].money, b[t].money) << "campaign " << c << " try " << t;
            EXPECT_EQ(a[t].habits.shotsFired, b[t].habits.shotsFired)
                << "campaign " << c << " try " << t;
        }
    }
}

// The game's pak played by the pilot with a new player's limits, as campaigns from a new game,
// meets every mark over the tool's own 40 campaigns at each difficulty: the seeds make every
// run the same on every machine, and processes side by side keep the test short.
TEST_F(AutopilotLevelTest, LongPlayTheGamePakMeetsTheMarks)
{
    ASSERT_TRUE(data->isLoaded());
    PilotOptions options;
    std::FILE* sink = std::tmpfile();
    readLevelPak("pak1.lev", options.levels, sink != nullptr ? sink : stderr);
    if (sink != nullptr) {
        std::fclose(sink);
    }
    ASSERT_EQ(3u, options.levels.size());
    options.jobs = 8;
    const PilotResults results = playCampaigns(options, data->spiderBases());
    ASSERT_EQ(static_cast<std::size_t>(options.runs * PILOT_DIFFICULTIES),
              results.campaigns.size());
    const std::vector<LevelRuns> levels = levelRuns(results);
    ASSERT_EQ(15u, levels.size());
    for (const std::string& missed : missedMarks(results, PilotMarks())) {
        ADD_FAILURE() << missed;
    }
    // A harder setting is harder from the first level on, whatever the noise between two
    // neighbouring settings.
    ASSERT_EQ(1, levels.front().difficulty);
    ASSERT_EQ(PILOT_DIFFICULTIES, levels[PILOT_DIFFICULTIES - 1].difficulty);
    const RunSummary easiest = summarize(levels.front(), PilotMarks());
    const RunSummary hardest = summarize(levels[PILOT_DIFFICULTIES - 1], PilotMarks());
    EXPECT_LT(hardest.survived, easiest.survived) << "level 1 at the hardest and easiest setting";
}

} // namespace
