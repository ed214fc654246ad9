// Shots that carry or release other shots, played through the world's own logic steps.

#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "tests/core/EmptyLevel.h"
#include "tests/core/SoundLog.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/shots/SideWinder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testobjects;

namespace {

class ShotsInWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initAngleTables();
        explosionSlot = 0;
        // The player waits in the bottom corner, out of every shot's way.
        player = std::make_unique<PlayerObject>(900, 440, 2,
                                                new PlayerHull(nullptr, 0, 100, 100, nullptr));
        world = std::make_unique<GameWorld>(true, sounds.datafile(), player.get(), level, 1);
        ASSERT_TRUE(world->beginLevel(player.get()));
    }
    void TearDown() override
    {
        world.reset();
        player.reset();
    }

    // A still enemy ship of side 1 with a 10 x 10 body centred on (x, y).
    SpaceObject* addEnemy(int x, int y, float life)
    {
        auto* enemy = new SpaceObject(
            x, y, 0.0f, 0.0f,
            new HullObject(nullptr, life, 1.0f, 5, false, enemyShape.get(), nullptr), nullptr, 1,
            1);
        world->enemyList().push_back(enemy);
        return enemy;
    }

    // Logic steps until no player shot is left, at most `limit`.
    int runUntilTheShotsAreGone(int limit)
    {
        int steps = 0;
        while (steps < limit && (steps == 0 || !world->playerShotList().empty())) {
            world->logicStep();
            ++steps;
        }
        return steps;
    }

    TempConfig config; // first in, last out: the player writes its keys on deletion
    PlayfieldSize playfield;
    soundlog::SoundLog sounds;
    EmptyLevel level;
    std::unique_ptr<CollisionShape> enemyShape = boxShape(10, 10, 5, 5);
    std::unique_ptr<CollisionShape> missileShape = boxShape(6, 10, 3, 5);
    std::unique_ptr<PlayerObject> player;
    std::unique_ptr<GameWorld> world;
};

// The left missile of a SideWinder flying up from (330, 300) swings out to x = 300 after 45
// updates, 72 pixels up; the right one is 60 pixels away then and flies off to the right.
TEST_F(ShotsInWorldTest, ASideWinderMissileDealsItsStrengthOnce)
{
    const float strength = 100.0f;
    SpaceObject* enemy = addEnemy(300, 228, 1000.0f);
    world->playerShotList().push_back(
        new SideWinder(330, 300, 0.0f, -1.6f, 2, missileShape.get(), nullptr, strength));

    const int steps = runUntilTheShotsAreGone(100);

    EXPECT_LT(steps, 100) << "the missiles should have left the playfield";
    EXPECT_FLOAT_EQ(enemy->getLife(), 1000.0f - strength);
    // One hit: the world's hit sound and the missile's own death sound.
    const soundlog::Played hit{ 15, 50 };
    EXPECT_EQ(sounds.plays(), (std::vector<soundlog::Played>{ hit, hit }));
}

} // namespace
