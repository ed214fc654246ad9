/*
 * Draws a level's frames, plus its pause and level-complete screens. open makes a buffer the size
 * of the whole playfield plus WORLD_Y_OFFSET rows, along with a radar bitmap. Each draw paints
 * only the window at the camera and sorts the objects so lower planes are drawn first. It then
 * lays the explosions, banner, gauges and radar over them and copies that window to the screen.
 * The pulse index, banner counter and radar carry state from one draw to the next, while the pause
 * and level-complete screens draw straight to the screen and wait on the keyboard.
 */
#include "core/GameWorldView.h"

#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/LevelLink.h"
#include "core/LevelRewards.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"
#include "weapons/WeaponObject.h"

#include <aldumb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

const int PLANE_COUNT = HullObject::MAX_PLANE + 1;
const int PULSE_COLORS = 40;
const int BANNER_CYCLE = 30;
const int FIRE_COLORS = 100;
const int BAR_COLORS = 80;
const int FADE_STEPS = 17;

// Allegro sizes its pixel store in int: a bitmap it cannot count is refused like one that
// does not fit into memory.
BITMAP* createBitmapChecked(int width, int height)
{
    // Two bytes a pixel: 40000 by 30000 gives 2.4 billion bytes, over the int limit, so null is
    // returned as for a failed allocation.
    const long long bytes = static_cast<long long>(width) * height * 2;
    if (width <= 0 || height <= 0 || bytes > std::numeric_limits<int>::max()) {
        return nullptr;
    }
    return create_bitmap(width, height);
}

int grey(int level)
{
    return makecol(level, level, level);
}

// Money, the low-life pulse and "Godmode"; left and top are the view's corner in the buffer.
void drawPlayerText(BITMAP* buffer, int left, int top, PlayerObject& player, const int* pulseColors,
                    int& pulseIndex)
{
    FONT* game = gameFont();
    // Below LOW_LIFE, a translucent band at the top and bottom of the view takes the next of 40
    // colours on each drawn frame, pulsing from dark red to red and back.
    if (player.getLife() < PlayerObject::LOW_LIFE) {
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        const int color = pulseColors[pulseIndex];
        rectfill(buffer, left, top, left + VIEW_WIDTH - 1, top + 10, color);
        rectfill(buffer, left, top + 470, left + VIEW_WIDTH - 1, top + VIEW_HEIGHT - 1, color);
        solid_mode();
        pulseIndex = (pulseIndex + 1) % PULSE_COLORS;
    }
    // Currency look 2 shows the money with E; every other look uses $.
    const char currency = player.getCurrencyLook() == 2 ? 'E' : '$';
    textprintf_ex(buffer, game, left + 11, top + VIEW_HEIGHT - text_height(game),
                  makecol(255, 128, 0), -1, "%d%c", player.getMoney(), currency);
    const PlayerHull* hull = player.playerHull();
    if (hull != nullptr && hull->isInvincible()) {
        textout_ex(buffer, font, "Godmode", left + 11,
                   top + VIEW_HEIGHT - 1 - text_height(game) - text_height(font),
                   makecol(255, 255, 255), -1);
    }
}

// One frame of the banner; counter runs 1..BANNER_FRAMES.
void drawBanner(BITMAP* buffer, int left, int top, int counter, const std::string& title)
{
    int cycle[BANNER_CYCLE];
    makeGradient(cycle, 10, makecol(255, 0, 120), makecol(150, 220, 20));
    makeGradient(cycle + 10, 10, makecol(150, 220, 20), makecol(20, 160, 255));
    makeGradient(cycle + 20, 10, makecol(20, 160, 255), makecol(255, 0, 120));

    const int x0 = 300 - text_length(font, title.c_str()) / 2;
    char letter[2] = { 0, 0 };
    for (std::size_t i = 0; i < title.size(); ++i) {
        const int n = static_cast<int>(i);
        // Each frame moves a letter's angle 12 degrees, and neighbouring letters are 24 degrees
        // apart, so the letters ride one moving wave.
        const int angle = ((counter + 2 * n) * 12) % DEGREES_IN_CIRCLE;
        const int y = static_cast<int>(negSinDeg(angle) * 8.0f + 200.0f);
        letter[0] = title[i];
        // The colour index also shifts one entry per frame and per letter, running through the
        // 30-colour cycle.
        textout_ex(buffer, font, letter, left + x0 + 10 * n, top + y,
                   cycle[(n + counter) % BANNER_CYCLE], -1);
    }
    // The two lines brighten 4 levels a frame up to 236 at frame 59, then fade to 0 by the last
    // frame.
    const int v = counter <= 59 ? 4 * counter : 4 * (BANNER_FRAMES - counter);
    FONT* game = gameFont();
    textout_centre_ex(buffer, game, "Press ESC to change keys", left + 300, top + 100, grey(v), -1);
    textout_centre_ex(buffer, game, SITE_TEXT, left + 300, top + 130, grey(v), -1);
}

// The life, shield and special-weapon gauges and the selected guns' entries.
void drawHullGauges(BITMAP* buffer, int left, int top, int cameraX, PlayerObject& player)
{
    PlayerHull* hull = player.playerHull();
    if (hull == nullptr) {
        return;
    }
    int fire[FIRE_COLORS];
    makeGradient(fire, 60, makecol(0, 0, 0), makecol(240, 100, 0));
    makeGradient(fire + 60, 20, makecol(240, 100, 0), makecol(240, 220, 0));
    makeGradient(fire + 80, 20, makecol(240, 220, 0), makecol(254, 254, 254));
    int blue[BAR_COLORS];
    makeGradient(blue, BAR_COLORS, makecol(18, 24, 130), makecol(178, 213, 243));

    // The bars use the last 80 of the 100 fire colours, skipping the first 20, which lie nearest
    // black.
    const int* barFire = fire + (FIRE_COLORS - BAR_COLORS);
    PlayerHull::drawBar(buffer, static_cast<int>(hull->getLife()), hull->maxValue(0), left + 630,
                        top, barFire, BAR_COLORS);
    PlayerHull::drawBar(buffer, static_cast<int>(hull->getShields()), hull->maxValue(1), left + 1,
                        top, barFire, BAR_COLORS);
    PlayerHull::drawBar(buffer, hull->getSpecialTimer(), hull->maxValue(2), left + 615, top, blue,
                        BAR_COLORS);
    hull->drawGunHud(buffer, cameraX, top);
}

// Prints the line 17 times, one game tick apart, brighter each time.
void fadeInLine(const std::string& text, int x, int y)
{
    FONT* game = gameFont();
    for (int step = 0; step < FADE_STEPS; ++step) {
        // The grey rises by 10 each step, from 80 to 240 over the 17 steps.
        textout_ex(screen, game, text.c_str(), x, y, grey(80 + 10 * step), -1);
        holdTicks(1);
    }
}

// The title of the level-complete screen, its text slanted by shifting each row.
void drawCompletedTitle(BITMAP* overlay, int levelNumber)
{
    BITMAP* picture = create_bitmap(VIEW_WIDTH, VIEW_HEIGHT);
    if (picture == nullptr) {
        return;
    }
    clear_bitmap(picture);
    if (overlay != nullptr) {
        masked_blit(overlay, picture, 0, 0, 0, 0, VIEW_WIDTH, VIEW_HEIGHT);
    }
    rectfill(picture, 315, 143, 501, 327, makecol(0, 0, 0));
    FONT* game = gameFont();
    const int rows = text_height(game);
    BITMAP* strip = create_bitmap(VIEW_WIDTH, rows);
    if (strip != nullptr) {
        // Magenta is Allegro's mask colour, so masked_blit copies only the letters.
        clear_to_color(strip, makecol(255, 0, 255));
        textprintf_ex(strip, game, 0, 0, makecol(250, 250, 250), -1, "Completed Level %d",
                      levelNumber);
        for (int i = 0; i < rows; ++i) {
            // Row i lands i/2 columns further left (rows 0 and 1 at 291, rows 2 and 3 at 290),
            // which slants the text.
            masked_blit(strip, picture, 0, i, 291 - i / 2, 150 + i, VIEW_WIDTH, 1);
        }
        destroy_bitmap(strip);
    }
    // The picture is built off screen and shown in one blit, so the screen never shows it half
    // drawn.
    blit(picture, screen, 0, 0, 0, 0, VIEW_WIDTH, VIEW_HEIGHT);
    destroy_bitmap(picture);
}

} // namespace

int clampCamera(int cameraX, int width)
{
    // Keeps the view inside the playfield; a playfield narrower than the view pins the camera to 0
    // through the outer max.
    return std::max(0, std::min(cameraX, width - VIEW_WIDTH));
}

GameWorldView::GameWorldView(ExplosionRing& explosions) : explosions(explosions)
{}

GameWorldView::~GameWorldView()
{
    if (buffer != nullptr) {
        destroy_bitmap(buffer);
    }
    if (radar != nullptr) {
        destroy_bitmap(radar);
    }
}

bool GameWorldView::open(LevelLink* link, int levelNumber)
{
    this->levelNumber = levelNumber;
    // The buffer holds the whole playfield, so objects draw at their own coordinates and only the
    // window at cameraX is copied out.
    buffer = createBitmapChecked(playfieldWidth, playfieldHeight + WORLD_Y_OFFSET);
    if (buffer == nullptr) {
        std::puts("Could not allocate memory for double buffer");
        return false;
    }
    clear_bitmap(buffer);
    level = link;
    // pauseScreen puts this same blender setting back when it ends.
    set_trans_blender(0, 0, 0, 100);
    cameraX = playfieldWidth / 4;
    makeGradient(pulseColors, 20, makecol(85, 0, 0), makecol(255, 0, 0));
    makeGradient(pulseColors + 20, 20, makecol(255, 0, 0), makecol(85, 0, 0));

    radar = create_bitmap(RADAR_W, RADAR_H);
    if (radar == nullptr) {
        // The level plays on; the view leaves the radar out.
        std::puts("Could not allocate memory for radar bitmap");
        return true;
    }
    clear_to_color(radar, makecol(10, 40, 10));
    return true;
}

void GameWorldView::sortByPlane(const ObjectList& objects)
{
    // Drawing changes no plane, so each is read once; a plane outside 0..19 is never drawn.
    objectPlanes.clear();
    // planeStarts has one entry more than there are planes. Counts go one place up, and the
    // running sum below turns each entry into the index where its plane begins.
    planeStarts.assign(PLANE_COUNT + 1, 0);
    for (const SpaceObject* object : objects) {
        const int plane = object != nullptr ? object->getPlane() : -1;
        objectPlanes.push_back(plane);
        if (plane >= 0 && plane < PLANE_COUNT) {
            ++planeStarts[static_cast<std::size_t>(plane) + 1];
        }
    }
    for (int plane = 0; plane < PLANE_COUNT; ++plane) {
        planeStarts[static_cast<std::size_t>(plane) + 1] +=
            planeStarts[static_cast<std::size_t>(plane)];
    }
    drawOrder.resize(planeStarts[PLANE_COUNT]);
    planeFill.assign(planeStarts.begin(), planeStarts.end() - 1);
    // Objects keep their list order within a plane: planes 2, 0, 2 give the order second, first,
    // third.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const int plane = objectPlanes[i];
        if (plane >= 0 && plane < PLANE_COUNT) {
            drawOrder[planeFill[static_cast<std::size_t>(plane)]++] = objects[i];
        }
    }
}

void GameWorldView::draw(const ObjectList& objects, PlayerObject* player)
{
    if (buffer == nullptr) {
        return;
    }
    cameraX = clampCamera(cameraX, playfieldWidth);
    const int left = cameraX;
    const int top = WORLD_Y_OFFSET;
    // Only the view's area of the buffer is wiped each frame; the rest keeps whatever was drawn
    // there before.
    rectfill(buffer, left, top, left + VIEW_WIDTH, top + VIEW_HEIGHT, makecol(0, 0, 0));
    textout_ex(buffer, gameFont(), SITE_TEXT, left + 300, top, makecol(220, 220, 220), -1);
    if (level != nullptr) {
        level->drawStars(buffer, cameraX, top);
    }
    if (player != nullptr) {
        // Text and stars go down before the objects, which therefore cover them.
        drawPlayerText(buffer, left, top, *player, pulseColors, pulseIndex);
    }

    // Objects drawn lit show in red.
    set_trans_blender(255, 0, 0, 255);
    // Columns left and right of the view are never shown: the library clips their pixels
    // away, while every draw still runs for what it changes. The rows above stay drawn, so a
    // line crossing the top edge keeps its pixels.
    set_clip_rect(buffer, left, 0, left + VIEW_WIDTH - 1, buffer->h - 1);
    sortByPlane(objects);
    for (int plane = 0; plane < PLANE_COUNT; ++plane) {
        const std::size_t end = planeStarts[static_cast<std::size_t>(plane) + 1];
        for (std::size_t k = planeStarts[static_cast<std::size_t>(plane)]; k < end; ++k) {
            SpaceObject* object = drawOrder[k];
            object->draw(buffer, &explosions, plane, top);
            if (radar != nullptr) {
                object->drawRadar(radar);
            }
        }
    }
    // Explosions are drawn after every plane, so they show over all objects.
    explosions.draw(buffer, top);
    set_clip_rect(buffer, 0, 0, buffer->w - 1, buffer->h - 1);

    // The banner lasts only for the first BANNER_FRAMES frames this view draws.
    if (introCounter < BANNER_FRAMES) {
        ++introCounter;
        const std::string name = level != nullptr ? level->getName() : std::string();
        drawBanner(buffer, left, top, introCounter, intToString(levelNumber) + ": " + name);
    }
    if (player != nullptr) {
        drawHullGauges(buffer, left, top, cameraX, *player);
    }
    if (radar != nullptr) {
        set_trans_blender(0, 0, 0, 200);
        draw_trans_sprite(buffer, radar, left, top);
        // The radar is laid over the view at 200 and then wiped, so each frame's radar shows only
        // the objects drawn in that frame.
        clear_to_color(radar, makecol(10, 60, 30));
        rect(radar, 0, 0, RADAR_W - 1, RADAR_H - 1, makecol(200, 200, 200));
    }
    if (screen != nullptr) {
        acquire_screen();
        blit(buffer, screen, cameraX, top, 0, 0, VIEW_WIDTH, VIEW_HEIGHT);
        release_screen();
    }
}

void GameWorldView::pauseScreen(AL_DUH_PLAYER* musicPlayer)
{
    BITMAP* shade = create_bitmap(VIEW_WIDTH, VIEW_HEIGHT);
    if (shade != nullptr) {
        clear_to_color(shade, makecol(0, 0, 0));
        set_trans_blender(0, 0, 0, 128);
        // Half-transparent black darkens the frame left on the screen beneath the Paused text.
        draw_trans_sprite(screen, shade, 0, 0);
        destroy_bitmap(shade);
    }
    textout_ex(screen, gameFont(), "Paused", 200, 200, makecol(255, 50, 10), -1);
    auto waitWhile = [musicPlayer](bool down) {
        while ((::key[KEY_P] != 0) == down) {
            pollMusic(musicPlayer);
            rest(1);
        }
    };
    // Three waits: for the P that paused to be released, for P to be pressed again, and for that
    // press to end. Pause therefore ends on the release of the second press, and the song is
    // polled throughout.
    waitWhile(true);
    waitWhile(false);
    waitWhile(true);
    set_trans_blender(0, 0, 0, 100);
}

void GameWorldView::showLevelComplete(const PlayerObject* player, const LevelRewards& rewards)
{
    BITMAP* overlay = findTeaserOverlay(graphicsDatafile);
    // The number shown is the player's level index plus one; without a player, the view's own
    // number is used.
    drawCompletedTitle(overlay, player != nullptr ? player->levelIndex + 1 : levelNumber);

    fadeInLine("Kills: " + intToString(rewards.kills), 290, 180);
    fadeInLine("Total Bonus: " + intToString(rewards.bonus), 280, 210);
    if (player != nullptr) {
        fadeInLine("Total Score: " + intToString(player->getMoney()), 260, 265);
    }

    textout_ex(screen, gameFont(), "Press any key", 315, 332, makecol(255, 255, 255), -1);
    // Keys pressed before this screen are dropped, so only a fresh press leaves it.
    clear_keybuf();
    while (!keypressed()) {
        rest(1);
    }
    // The advertisement follows once the cycle has saved the win.
}
