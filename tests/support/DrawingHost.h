#ifndef ZARN_TESTS_SUPPORT_DRAWINGHOST_H
#define ZARN_TESTS_SUPPORT_DRAWINGHOST_H

#include "core/GameWorld.h"
#include "core/Globals.h"

// Every pass has one tick due; its frame goes through the real view into the world's buffer.
// No menu, no pause, no level-complete screen.
class DrawingHost : public PlayHost {
public:
    explicit DrawingHost(GameWorld& world) : world(world) {}
    void waitForTick() override { tickCounter.fetch_add(1); }
    void drawFrame(const ObjectList& objects, PlayerObject* player) override
    {
        world.draw(objects, player);
    }
    bool runMenu(PlayerObject*) override { return false; }
    void pause() override {}
    void levelComplete(PlayerObject*, const LevelRewards&) override {}

private:
    GameWorld& world;
};

#endif
