/*
 * Shows a collected value as a number that grows and shifts colour: the constructor builds a
 * colour ramp and a magenta-cleared text bitmap once, and each draw prints, stretches and ages it.
 */
#include "core/HullShow.h"

#include "core/Helpers.h"
#include "core/MediaHelpers.h"

#include <algorithm>
#include <string>

HullShow::HullShow(int value)
    : HullObject(nullptr, static_cast<float>(AGE_COUNT - 1), 0.0f, 20, false, nullptr, nullptr),
      value(value)
{
    if (value > RAINBOW_ABOVE) {
        const int red = makecol(242, 2, 2);
        const int green = makecol(49, 244, 19);
        const int yellow = makecol(234, 242, 4);
        const int orange = makecol(255, 139, 7);
        // Each ramp starts where the last one ended and overwrites that entry, so indexes 4, 8 and
        // 12 are exact green, yellow and orange.
        makeGradient(colors, 5, red, green);
        makeGradient(colors + 4, 5, green, yellow);
        makeGradient(colors + 8, 5, yellow, orange);
        makeGradient(colors + 12, 8, orange, red);
    } else {
        makeGradient(colors, AGE_COUNT, makecol(255, 255, 255), makecol(30, 30, 30));
    }
    const std::string text = intToString(value);
    textBitmap = create_bitmap(text_length(font, text.c_str()), TEXT_HEIGHT);
    if (textBitmap != nullptr) {
        clear_to_color(textBitmap, makecol(255, 0, 255));
    }
}

HullShow::~HullShow()
{
    if (textBitmap != nullptr) {
        destroy_bitmap(textBitmap);
        textBitmap = nullptr;
    }
}

void HullShow::draw(BITMAP* dest, int x, int y)
{
    if (dest != nullptr && textBitmap != nullptr) {
        textprintf_ex(textBitmap, font, 0, 0, colors[age], -1, "%d", value);
        // Stretched age pixels wider and taller than the text, drawn from its top-left corner.
        masked_stretch_blit(textBitmap, dest, 0, 0, textBitmap->w, textBitmap->h, x, y,
                            textBitmap->w + age, textBitmap->h + age);
    }
    takeDamage(1.0f);
    age = std::min(age + 1, AGE_COUNT - 1);
}
