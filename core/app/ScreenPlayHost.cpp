/*
 * Gives GameWorld's play loop its game-side services, each passed on to the world or to an
 * InGameMenu made at construction for the player.
 */
#include "core/app/ScreenPlayHost.h"

#include "frontend/InGameMenu.h"

#include <allegro.h>

ScreenPlayHost::ScreenPlayHost(GameWorld& world, PlayerObject* player)
    : world(world), menu(std::make_unique<InGameMenu>(nullptr, player))
{}

ScreenPlayHost::~ScreenPlayHost() = default;

// Waits by sleeping about one millisecond per call.
void ScreenPlayHost::waitForTick()
{
    rest(1);
}

void ScreenPlayHost::drawFrame(const ObjectList& objects, PlayerObject* player)
{
    world.draw(objects, player);
}

bool ScreenPlayHost::runMenu(PlayerObject* player)
{
    // Black drawn at alpha 128 dims the screen, which is then copied into the bitmap as the menu's
    // backdrop; without the bitmap the menu has none.
    BITMAP* background = create_bitmap(SCREEN_W, SCREEN_H);
    if (background != nullptr) {
        clear_to_color(background, makecol(0, 0, 0));
        set_trans_blender(0, 0, 0, 128);
        draw_trans_sprite(screen, background, 0, 0);
        blit(screen, background, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }
    menu->setBackground(background);
    const bool backToShop = menu->run(player, world.getSongPlayer());
    // Cleared before the bitmap is freed, so the menu keeps no pointer to it.
    menu->setBackground(nullptr);
    if (background != nullptr) {
        destroy_bitmap(background);
    }
    set_trans_blender(0, 0, 0, 100);
    return backToShop;
}

void ScreenPlayHost::pause()
{
    world.pauseScreen(world.getSongPlayer());
}

void ScreenPlayHost::levelComplete(PlayerObject* player, const LevelRewards& rewards)
{
    world.showLevelComplete(player, rewards);
}
