#ifndef ZARN_CORE_APP_SCREENPLAYHOST_H
#define ZARN_CORE_APP_SCREENPLAYHOST_H

// The game's side of a pass: the real timer, the Esc menu and the screen.

#include "core/GameWorld.h"

#include <memory>

class InGameMenu;
class PlayerObject;

class ScreenPlayHost : public PlayHost {
public:
    ScreenPlayHost(GameWorld& world, PlayerObject* player);
    ~ScreenPlayHost() override;

    ScreenPlayHost(const ScreenPlayHost&) = delete;
    ScreenPlayHost& operator=(const ScreenPlayHost&) = delete;

    void waitForTick() override;
    void drawFrame(const ObjectList& objects, PlayerObject* player) override;
    bool runMenu(PlayerObject* player) override;
    void pause() override;
    void levelComplete(PlayerObject* player, const LevelRewards& rewards) override;

private:
    GameWorld& world;
    std::unique_ptr<InGameMenu> menu;
};

#endif
