#ifndef ZARN_FRONTEND_TEXTBOX_H
#define ZARN_FRONTEND_TEXTBOX_H

#include <allegro.h>

#include <string>
#include <vector>

// A line made of this single character marks an explicit break: it takes a row, shows nothing.
extern const char* const TEXT_BREAK_MARKER;

// Appends the lines of text, each strictly narrower than width pixels in font (a word wider
// than that stays whole), to lines. Explicit "\n" breaks become marker lines. The text is
// consumed: it is empty afterwards.
void wrapText(std::string& text, std::vector<std::string>& lines, const FONT* font, int width);

// Draws the wrapped text centred in dest, the block starting around its vertical middle, in
// colour on a transparent background. The lines are drawn as they are, never as a format.
void drawTextBox(BITMAP* dest, const FONT* font, int colour, const std::string& text);

#endif
