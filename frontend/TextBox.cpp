/*
 * Breaks text into lines that fit a pixel width and draws them centred on a bitmap. drawTextBox
 * works on a copy because wrapText empties the string it is given.
 */
#include "frontend/TextBox.h"

const char* const TEXT_BREAK_MARKER = "\n";

namespace {

void wrapPlain(std::string text, std::vector<std::string>& lines, const FONT* font, int width)
{
    while (!text.empty()) {
        std::string line = text;
        std::string rest;
        // Words are taken off the end into rest until the line is narrower than width, and a
        // single word that is too wide stays whole. For example, if "the quick fox" is too wide,
        // "fox" moves to rest and "the quick" becomes a line.
        while (text_length(font, line.c_str()) >= width) {
            const std::string::size_type space = line.rfind(' ');
            if (space == std::string::npos) {
                break;
            }
            const std::string word = line.substr(space + 1);
            rest = rest.empty() ? word : word + " " + rest;
            line.erase(space);
        }
        lines.push_back(line);
        text.swap(rest);
    }
}

} // namespace

void wrapText(std::string& text, std::vector<std::string>& lines, const FONT* font, int width)
{
    if (font == nullptr) {
        font = ::font;
    }
    std::string::size_type start = 0;
    std::string::size_type brk;
    while ((brk = text.find('\n', start)) != std::string::npos) {
        wrapPlain(text.substr(start, brk - start), lines, font, width);
        lines.emplace_back(TEXT_BREAK_MARKER);
        start = brk + 1;
    }
    // Each "\n" adds a marker line, and an empty piece adds no line, so "a\n\nb" yields a, marker,
    // marker, b.
    wrapPlain(text.substr(start), lines, font, width);
    text.clear();
}

void drawTextBox(BITMAP* dest, const FONT* font, int colour, const std::string& text)
{
    if (dest == nullptr) {
        return;
    }
    if (font == nullptr) {
        font = ::font;
    }
    int width = dest->w - 5;
    // A bitmap narrower than 5 pixels uses its width minus 1 instead.
    if (width < 0) {
        width = dest->w - 1;
    }
    std::string copy = text;
    std::vector<std::string> lines;
    wrapText(copy, lines, font, width);

    const int rowHeight = text_height(font);
    const int count = static_cast<int>(lines.size());
    // The block starts half the line count in rows above the middle, measured without the 2-pixel
    // gap: 5 rows of height 8 in a height of 100 start at 50 - 2 * 8 = 34.
    int y = dest->h / 2 - (count / 2) * rowHeight;
    if (y <= 0) {
        y = 1;
    }
    for (const std::string& line : lines) {
        if (line != TEXT_BREAK_MARKER) {
            textout_centre_ex(dest, font, line.c_str(), dest->w / 2, y, colour, -1);
        }
        y += rowHeight + 2;
    }
}
