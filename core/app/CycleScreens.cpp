/*
 * Draws the game cycle's screens straight to the screen bitmap. The advert is composed off-screen,
 * and the pak's end picture waits for a key. On the death screen, DeathBurst fires explosions at
 * the lit pixels of a small "YOU DIED" bitmap, and showYouDied steps it by the tick counter until
 * a fresh shoot press.
 */
#include "core/app/CycleScreens.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/KeyState.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"
#include "core/PlayerObject.h"
#include "core/SafeFiles.h"
#include "core/app/Startup.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int STEPS_PER_PASS = 3;
const char* const DEATH_TEXT = "YOU DIED";

// A shoot key from a hand-edited configuration may be no key at all: the screen must
// still close.
int shootKeyOf(const PlayerObject* player)
{
    const int scancode = player != nullptr ? player->getKeyShoot() : KEY_SPACE;
    // A scancode outside 1..KEY_MAX-1 names no key, so it falls back to space, as a null player
    // does.
    return scancode > 0 && scancode < KEY_MAX ? scancode : KEY_SPACE;
}

} // namespace

void showAdvertisementScreen()
{
    std::string path = "data/advertisement.bmp";
    fix_filename_slashes(&path[0]);
    BITMAP* advert = loadPictureFile(path);
    if (advert == nullptr) {
        allegro_message("Could not load data/advertisement.bmp");
        std::exit(1);
    }
    BITMAP* picture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (picture != nullptr) {
        clear_bitmap(picture);
        // The advert sits at (267, 88) of a cleared full-screen bitmap, under the overlay drawn at
        // the origin.
        blit(advert, picture, 0, 0, 267, 88, advert->w, advert->h);
        if (BITMAP* overlay = findTeaserOverlay(graphicsDatafile)) {
            draw_sprite(picture, overlay, 0, 0);
        }
        blit(picture, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        destroy_bitmap(picture);
    }
    holdTicks(ADVERT_TICKS);
    destroy_bitmap(advert);
}

void showPakEndScreen()
{
    if (BITMAP* picture = datafilePicture(graphicsDatafile, PAK_END_ENTRY)) {
        blit(picture, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    clear_keybuf();
    while (keypressed()) {
        rest(1);
    }
    while (!keypressed()) {
        rest(1);
    }
}

DeathBurst::DeathBurst()
{
    explosionSlot = 0;
    text = create_bitmap(text_length(font, DEATH_TEXT), TEXT_HEIGHT);
    if (text != nullptr) {
        clear_to_color(text, makecol(0, 0, 0));
        // Text is drawn white on black, so step tells lit pixels by comparing them with white.
        textout_ex(text, font, DEATH_TEXT, 0, 0, makecol(255, 255, 255), -1);
    }
}

DeathBurst::~DeathBurst()
{
    if (text != nullptr) {
        destroy_bitmap(text);
    }
}

void DeathBurst::step()
{
    if (text != nullptr) {
        const int white = makecol(255, 255, 255);
        for (int i = 0; i < SAMPLES_PER_STEP; ++i) {
            const int rx = randomInt(text->w);
            const int ry = randomInt(TEXT_HEIGHT);
            if (getpixel(text, rx, ry) == white) {
                // Each text pixel maps to a 9-by-9 cell from (50, 200). For example, pixel (10, 2)
                // bursts at (140, 218) with a vertical speed of (2 - 4.5) * 1.54 = -3.85. Rows
                // 0..4 get negative speeds and rows 5..9 positive ones.
                ring.addExplosion(new ExplosionClass(
                    static_cast<float>(LEFT + SCALE * rx), static_cast<float>(TOP + SCALE * ry),
                    0.0f, (static_cast<float>(ry) - 4.5f) * RISE, randomInt(3) + 7));
            }
        }
    }
    ring.update();
}

void DeathBurst::draw(BITMAP* frame) const
{
    ring.draw(frame, 0);
}

void showYouDied(PlayerObject* player, AL_DUH_PLAYER* music)
{
    DeathBurst burst;
    BITMAP* frame = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (frame == nullptr) {
        return;
    }
    clear_bitmap(frame);
    const int shootKey = shootKeyOf(player);
    const int white = makecol(255, 255, 255);

    // The fire key is usually still held when the ship dies: the screen shows while it waits
    // for the key to come up, and only a new press closes it.
    FreshPress shoot;
    // Zeroing the counter keeps ticks gathered before the screen opened from running as one sudden
    // burst.
    tickCounter.store(0);
    bool drawn = false;
    while (!shoot.pressed(isKeyDown(shootKey))) {
        pollMusic(music);
        int steps = 0;
        // At most three steps per pass, so a backlog of ticks cannot keep the loop from drawing
        // and checking the key.
        while (tickCounter.load() != 0 && steps < STEPS_PER_PASS) {
            pollMusic(music);
            burst.step();
            tickCounter.fetch_sub(1);
            ++steps;
        }
        // The frame is redrawn only after steps ran, or once at the start so the screen appears at
        // once.
        if (steps > 0 || !drawn) {
            pollMusic(music);
            burst.draw(frame);
            textout_ex(frame, gameFont(), "Press the SHOOT key", 200, 400, white, -1);
            blit(frame, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
            clear_bitmap(frame);
            drawn = true;
        }
        rest(1);
    }
    destroy_bitmap(frame);
}
