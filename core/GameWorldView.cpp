// Stand-in for the world view: the playfield and its objects only, no HUD, radar or banner.

#include "core/GameWorld.h"

#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/SpaceObject.h"

#include <aldumb.h>

#include <algorithm>

namespace {

const int VIEW_W = 640;
const int VIEW_H = 480;
const int PLANE_COUNT = HullObject::MAX_PLANE + 1;
const int GAME_FONT = 52;

FONT* gameFont()
{
    if (graphicsDatafile != nullptr && graphicsDatafile[GAME_FONT].type == DAT_FONT) {
        return static_cast<FONT*>(graphicsDatafile[GAME_FONT].dat);
    }
    return font;
}

} // namespace

void GameWorld::draw(const ObjectList& objects, PlayerObject* /*player*/)
{
    if (buffer == nullptr) {
        return;
    }
    cameraX = std::max(0, std::min(cameraX, playfieldWidth - VIEW_W));
    rectfill(buffer, cameraX, WORLD_Y_OFFSET, cameraX + VIEW_W, WORLD_Y_OFFSET + VIEW_H,
             makecol(0, 0, 0));
    if (level != nullptr) {
        level->drawStars(buffer, cameraX, WORLD_Y_OFFSET);
    }
    set_trans_blender(255, 0, 0, 255);
    for (int plane = 0; plane < PLANE_COUNT; ++plane) {
        for (SpaceObject* object : objects) {
            if (object != nullptr && object->getPlane() == plane) {
                object->draw(buffer, &explosions, plane, WORLD_Y_OFFSET);
            }
        }
    }
    explosions.draw(buffer, WORLD_Y_OFFSET);
    if (screen != nullptr) {
        acquire_screen();
        blit(buffer, screen, cameraX, WORLD_Y_OFFSET, 0, 0, VIEW_W, VIEW_H);
        release_screen();
    }
}

void GameWorld::pauseScreen(AL_DUH_PLAYER* musicPlayer)
{
    BITMAP* shade = create_bitmap(VIEW_W, VIEW_H);
    if (shade != nullptr) {
        clear_to_color(shade, makecol(0, 0, 0));
        set_trans_blender(0, 0, 0, 128);
        draw_trans_sprite(screen, shade, 0, 0);
        destroy_bitmap(shade);
    }
    textout_ex(screen, gameFont(), "Paused", 200, 200, makecol(255, 50, 10), -1);
    auto waitWhile = [musicPlayer](bool down) {
        while ((::key[KEY_P] != 0) == down) {
            if (musicPlayer != nullptr) {
                al_poll_duh(musicPlayer);
            }
            rest(1);
        }
    };
    waitWhile(true);
    waitWhile(false);
    waitWhile(true);
    set_trans_blender(0, 0, 0, 100);
}

void GameWorld::showLevelComplete(PlayerObject* /*player*/)
{
}
