#ifndef ZARN_CORE_APP_CYCLESCREENS_H
#define ZARN_CORE_APP_CYCLESCREENS_H

// The screens only the game cycle shows: the advertisement after a won level, the picture
// after the last level of the pak and the death screen, where "YOU DIED" bursts into fire.

#include "core/Explosion.h"

#include <allegro.h>
#include <aldumb.h>

class PlayerObject;

const int ADVERT_TICKS = 80;

// "data/advertisement.bmp" in the overlay's window for 80 ticks. A picture that cannot be
// loaded ends the program with status 1 after its message, so it comes after the autosave.
void showAdvertisementScreen();

// Graphics entry 84 until a key is pressed; the key stays in the buffer.
void showPakEndScreen();

// The burst of the death screen, one step at a time.
class DeathBurst {
public:
    static constexpr int RING_SIZE = 500;
    static constexpr int SAMPLES_PER_STEP = 300;
    static constexpr int TEXT_HEIGHT = 10;
    static constexpr int SCALE = 9;
    static constexpr int LEFT = 50;
    static constexpr int TOP = 200;
    static constexpr float RISE = 1.54f;

    // Resets explosionSlot for its own ring.
    DeathBurst();
    ~DeathBurst();
    DeathBurst(const DeathBurst&) = delete;
    DeathBurst& operator=(const DeathBurst&) = delete;

    // Fire at random lit pixels of the text, then every explosion moves once.
    void step();
    void draw(BITMAP* frame) const;

    const ExplosionRing& getRing() const { return ring; }
    int getTextWidth() const { return text != nullptr ? text->w : 0; }

private:
    BITMAP* text = nullptr;
    ExplosionRing ring{ RING_SIZE };
};

// A key that counts only once it has been seen up: the key that was held when a screen
// opened cannot close it.
class FreshPress {
public:
    // Fed the key's state at every look; true from the first look that finds it down again.
    bool pressed(bool down)
    {
        if (!down) {
            released = true;
        }
        return down && released;
    }

private:
    bool released = false;
};

// Shown at once, and until the shoot key is pressed anew; music may be null.
void showYouDied(PlayerObject* player, AL_DUH_PLAYER* music);

#endif
