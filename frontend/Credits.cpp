/*
 * Runs the credits screen: a fixed list of text lines climbs over the warp starfield, wrapping
 * back to the bottom once it leaves the top. runCredits owns the loop and the back buffer; each
 * tick of the shared tickCounter calls step once to move lines and stars, then drawFrame paints
 * the stars and every visible line in the next colour of a 60-entry ring. The loop ends only when
 * Space or Escape is held.
 */
#include "frontend/Credits.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/KeyState.h"
#include "core/MediaHelpers.h"
#include "core/Music.h"

namespace {

constexpr int COLOR_FADE_STEPS = 12;
constexpr int RANDOM_COLORS = 4;

// Each channel starts at 127, so the colour never falls into the dark half of any channel.
int randomBrightColor()
{
    const int r = 127 + randomInt(127);
    const int g = 127 + randomInt(127);
    const int b = 127 + randomInt(127);
    return makecol(r, g, b);
}

// Polled once per loop pass, so a key has to be held while the loop checks it rather than merely
// tapped between checks.
bool leaveHeld()
{
    return isKeyDown(KEY_SPACE) || isKeyDown(KEY_ESC);
}

} // namespace

const char* const CreditsScreen::TEXTS[LINE_COUNT] = {
    "Z A R N",
    "",
    "",
    "The idea",
    "Mara Lindqvist",
    "Tobias Renn",
    "",
    "",
    "Programming",
    "Tobias Renn",
    "",
    "",
    "Level design",
    "Mara Lindqvist",
    "Oskar Vell",
    "Ida Brannock",
    "Jules Ferrant",
    "",
    "",
    "Artwork",
    "Ida Brannock",
    "Petra Sollum",
    "100% hand-set pixels by Oskar Vell",
    "",
    "",
    "Sound",
    "Jules Ferrant",
    "",
    "",
    "Fonts",
    "Petra Sollum",
    "",
    "",
    "Music library: DUMB",
    "by Ben Davis",
    "http://dumb.sourceforge.net",
    "",
    "",
    "Game library: Allegro",
    "by Shawn Hargreaves and many others",
    "http://alleg.sourceforge.net",
    "",
    "",
    "Thanks to everyone who flew the early builds",
    "Consulting and help",
    "Hanne Okafor",
    "Lev Marchetti",
    "the night shift at the pixel mill",
    "",
    "",
    "Dedicated to",
    "our families",
    "and every pilot who never gave up",
    "",
    "Zarn is an original game by the Zarn team.",
    "Share it freely and change it kindly.",
    "zarn-team@example.org",
    "http://zarn.example.org",
};

CreditsScreen::CreditsScreen() : warp(&palette)
{
    lines.resize(LINE_COUNT);
    for (int i = 0; i < LINE_COUNT; ++i) {
        lines[static_cast<size_t>(i)].text = TEXTS[i];
        lines[static_cast<size_t>(i)].y = FIRST_Y + i * LINE_STEP;
    }
    makeColors();
    textFont = gameFont();
}

// Four random bright colours in a ring that closes on its start.
void CreditsScreen::makeColors()
{
    // The ring has four 12-entry blocks starting at indices 1, 13, 25 and 37, each fading from the
    // entry just before it toward a new random colour.
    colors[0] = randomBrightColor();
    for (int k = 0; k < RANDOM_COLORS; ++k) {
        const int next = randomBrightColor();
        makeGradient(&colors[COLOR_FADE_STEPS * k + 1], COLOR_FADE_STEPS,
                     colors[COLOR_FADE_STEPS * k], next);
    }
    // The last block fills indices 48 to 59 and fades back toward colors[0], so stepping the index
    // modulo 60 wraps without a jump.
    const int last = COLOR_FADE_STEPS * RANDOM_COLORS;
    makeGradient(&colors[last], COLOR_FADE_STEPS, colors[last], colors[0]);
}

void CreditsScreen::step()
{
    for (CreditLine& line : lines) {
        line.y -= SCROLL_STEP;
        // Every y stays even, so a line leaves at -52 and restarts at WRAP_Y, 2200; the climb back
        // to the top then takes 1126 ticks.
        if (line.y < LEAVE_Y) {
            line.y = WRAP_Y;
        }
    }
    warp.update();
}

void CreditsScreen::drawFrame(BITMAP* dest, AL_DUH_PLAYER* music)
{
    warp.draw(dest);
    pollMusic(music);
    // The colour moves on once per frame and all lines share it, so the whole text pulses through
    // the ring together.
    colorIndex = (colorIndex + 1) % COLOR_COUNT;
    for (const CreditLine& line : lines) {
        // Lines are drawn only when partly on screen, between -30 and 20 below the bottom edge;
        // blank texts are skipped. A background of -1 draws the text without a box behind it.
        if (line.y > -30 && line.y < SCREEN_HEIGHT + 20 && line.text[0] != '\0') {
            textout_ex(dest, textFont, line.text, TEXT_X, line.y, colors[colorIndex], -1);
        }
    }
}

void runCredits(AL_DUH_PLAYER* music)
{
    // Without a keyboard nothing could ever end them.
    if (screen == nullptr || keyboard_driver == nullptr) {
        return;
    }
    BITMAP* buffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (buffer == nullptr) {
        return;
    }
    clear_bitmap(buffer);
    CreditsScreen credits;
    // Ticks counted before this point are dropped so the screen does not start by catching up.
    tickCounter.store(0);

    while (!leaveHeld()) {
        // Each pass handles at most one tick: it steps, spends that tick, and draws a full frame,
        // so a backlog is worked off one frame per pass.
        const bool stepped = tickCounter.load() > 0;
        if (stepped) {
            credits.step();
            tickCounter.fetch_sub(1);
            credits.drawFrame(buffer, music);
            blit(buffer, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
            clear_bitmap(buffer);
        }
        // Sleeps only when no tick is waiting, so the loop neither spins nor falls behind.
        if (tickCounter.load() == 0) {
            rest(1);
        }
        pollMusic(music);
    }
    destroy_bitmap(buffer);
}
