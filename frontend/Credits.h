#ifndef ZARN_FRONTEND_CREDITS_H
#define ZARN_FRONTEND_CREDITS_H

// The credits: 58 lines scroll up over the warp starfield in a ring of bright colours.

#include "frontend/StarWarp.h"

#include <allegro.h>
#include <aldumb.h>

#include <vector>

struct CreditLine {
    const char* text = ""; // not owned; "" for a blank line
    int y = 0; // screen y of the line's top
};

// One showing of the credits, a step and a frame at a time (runCredits drives it).
class CreditsScreen {
public:
    static constexpr int LINE_COUNT = 58;
    static constexpr int FIRST_Y = 490;
    static constexpr int LINE_STEP = 30;
    // Where a line that left the top comes back: where the last line started.
    static constexpr int WRAP_Y = FIRST_Y + (LINE_COUNT - 1) * LINE_STEP;
    static constexpr int LEAVE_Y = -50;
    static constexpr int SCROLL_STEP = 2;
    static constexpr int COLOR_COUNT = 60;
    static constexpr int TEXT_X = 20;

    CreditsScreen();

    // One tick: the lines climb, the starfield moves.
    void step();
    // The stars, then the lines in the next colour of the ring. Music may be null.
    void drawFrame(BITMAP* dest, AL_DUH_PLAYER* music);

    const std::vector<CreditLine>& getLines() const { return lines; }
    const int* getColors() const { return colors; }
    int getColorIndex() const { return colorIndex; }
    const StarWarp& getWarp() const { return warp; }
    const StarPalette& getPalette() const { return palette; }

    // The texts, LINE_COUNT of them.
    static const char* const TEXTS[LINE_COUNT];

private:
    void makeColors();

    std::vector<CreditLine> lines;
    int colors[COLOR_COUNT] = {};
    int colorIndex = 0;
    StarPalette palette;
    StarWarp warp;
    FONT* textFont = nullptr;
};

// Shows the credits until Space or Esc is held; music may be null.
void runCredits(AL_DUH_PLAYER* music);

#endif
