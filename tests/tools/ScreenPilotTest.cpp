#include "tools/autopilot/PilotCompare.h"
#include "tools/autopilot/ScreenPilot.h"

#include "core/GameWorldView.h"
#include "core/app/LevelPak.h"
#include "tests/support/HardestLevel.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The reference player's eyes on a window of their own: patches of warm and of other colours,
// nothing behind the display's panels, no star, nothing of its own ship and its trail.
TEST(ScreenPilotTest, TheEyeSeesPatchesOutsideThePanelsAndTheShip)
{
    const testobjects::BitmapPtr window = testobjects::makeCanvas(VIEW_WIDTH, VIEW_HEIGHT);
    const int warm = makecol(250, 120, 20);
    const int blue = makecol(40, 80, 220);
    rectfill(window.get(), 296, 200, 311, 215, warm);
    rectfill(window.get(), 496, 296, 519, 319, blue);
    putpixel(window.get(), 200, 300, makecol(200, 200, 200));
    rectfill(window.get(), 30, 30, 50, 50, blue); // behind the radar
    rectfill(window.get(), 300, 4, 320, 20, blue); // under the gun labels
    rectfill(window.get(), 620, 200, 635, 230, warm); // the bars on the right
    rectfill(window.get(), 305, 415, 335, 445, blue); // its own ship
    rectfill(window.get(), 315, 446, 325, 460, warm); // and its trail
    std::vector<ScreenPilot::Blob> blobs;
    ScreenPilot::findBlobs(window.get(), 0, 0, 320, 430, 15, 15, blobs);
    ASSERT_EQ(2u, blobs.size());
    const ScreenPilot::Blob& fire = blobs[0];
    const ScreenPilot::Blob& thing = blobs[1];
    EXPECT_TRUE(fire.warm);
    EXPECT_FALSE(thing.warm);
    // To the eye's cells of 8 pixels.
    EXPECT_FLOAT_EQ(304.0f, fire.x);
    EXPECT_FLOAT_EQ(208.0f, fire.y);
    EXPECT_FLOAT_EQ(8.0f, fire.halfW);
    EXPECT_FLOAT_EQ(508.0f, thing.x);
    EXPECT_FLOAT_EQ(308.0f, thing.y);
    EXPECT_FLOAT_EQ(12.0f, thing.halfH);
    // The same window in a buffer, found at its corner.
    const testobjects::BitmapPtr buffer = testobjects::makeCanvas(960, 980);
    blit(window.get(), buffer.get(), 0, 0, 320, 500, VIEW_WIDTH, VIEW_HEIGHT);
    std::vector<ScreenPilot::Blob> again;
    ScreenPilot::findBlobs(buffer.get(), 320, 500, 320, 430, 15, 15, again);
    ASSERT_EQ(2u, again.size());
    EXPECT_FLOAT_EQ(fire.x, again[0].x);
    EXPECT_FLOAT_EQ(thing.y, again[1].y);
}

PilotFlight flown(int killed, int money, int bossSeconds, int bossInViewSeconds)
{
    PilotFlight f;
    f.survived = true;
    f.ticks = 5000;
    f.money = money;
    f.released = 100;
    f.killed = killed;
    f.bossArrival = 1000;
    f.bossFightTicks = bossSeconds * PILOT_TICKS_PER_SECOND;
    f.bossDown = f.bossArrival + f.bossFightTicks;
    f.bossInViewTicks = bossInViewSeconds * PILOT_TICKS_PER_SECOND;
    f.lastKill = f.bossDown;
    f.tally = f.bossDown + 50;
    return f;
}

PilotResults played(int campaigns, const PilotFlight& flight)
{
    PilotResults results;
    results.levels = { "one.lev" };
    for (int i = 0; i < campaigns; ++i) {
        Campaign campaign;
        campaign.difficulty = 2;
        campaign.seed = static_cast<unsigned>(i + 1);
        CampaignLevel level;
        level.tries = { flight };
        campaign.levels.push_back(level);
        results.campaigns.push_back(campaign);
    }
    return results;
}

// The new player stands for the reference while each figure stays within its margin.
TEST(PilotCompareTest, EachFigureOutOfItsMarginIsNamed)
{
    const PilotResults reference = played(10, flown(25, 30000, 80, 72));
    const struct {
        const char* what;
        PilotResults newPlayer;
        const char* named;
    } cases[] = {
        { "the same", played(10, flown(25, 30000, 80, 72)), nullptr },
        { "a little off everywhere", played(10, flown(29, 33000, 64, 60)), nullptr },
        { "shoots more", played(10, flown(35, 30000, 80, 72)), "shoots down 35%" },
        { "richer", played(10, flown(25, 36000, 80, 72)), "36000 credits" },
        { "quicker at the boss", played(10, flown(25, 30000, 40, 36)), "boss fight of 40.0 s" },
        { "keeps the boss in view", played(10, flown(25, 30000, 80, 80)), "window for 100%" },
        { "too few tries to judge", played(3, flown(50, 60000, 20, 20)), nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines =
            disagreements(reference, c.newPlayer, PilotMarks(), AgreementMargins());
        if (c.named == nullptr) {
            EXPECT_TRUE(lines.empty()) << (lines.empty() ? "" : lines.front());
        } else {
            ASSERT_EQ(1u, lines.size());
            EXPECT_NE(std::string::npos, lines[0].find(c.named)) << lines[0];
        }
    }
}

// The new player stands for the reference player, which sees only the pixels of the drawn
// frame, on the game's first level at Normal: the same seeded campaigns, each figure within
// its margin. The reference draws every frame and reads it, so it plays few campaigns.
TEST(ScreenPilotLevelTest, LongPlayTheNewPlayerStandsForTheReference)
{
    const hardestLevel::GameData data;
    ASSERT_TRUE(data.isLoaded());
    PilotOptions options;
    std::FILE* sink = std::tmpfile();
    readLevelPak("pak1.lev", options.levels, sink != nullptr ? sink : stderr);
    if (sink != nullptr) {
        std::fclose(sink);
    }
    ASSERT_FALSE(options.levels.empty());
    options.levels.resize(1);
    options.runs = 16;
    options.onlyDifficulty = 2;
    options.jobs = 8;
    const PilotResults newPlayer = playCampaigns(options, data.spiderBases());
    options.limits = ScreenPilot::limits();
    const PilotResults reference = playCampaigns(options, data.spiderBases());
    ASSERT_EQ(16u, reference.campaigns.size());
    for (const std::string& line :
         disagreements(reference, newPlayer, PilotMarks(), AgreementMargins())) {
        ADD_FAILURE() << line;
    }
    // Both played enough of the level for every figure to be judged.
    const std::vector<LevelRuns> levels = levelRuns(reference);
    ASSERT_EQ(1u, levels.size());
    EXPECT_GE(summarizeHabits(levels[0], PilotMarks()).bossFights, 8);
}

} // namespace
