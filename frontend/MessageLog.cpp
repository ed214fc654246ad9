/*
 * Keeps messages newest first in a deque and redraws the whole panel only when a message was added
 * or a redraw is forced. The panel is painted from the bottom line upward: a 35-pixel panel gets
 * lines at 25, 15 and 5, and the fourth would start at -5, so only the three newest show. The
 * dirty flag is cleared even when the panel could not be created.
 */
#include "frontend/MessageLog.h"

MessageLog::MessageLog(int x, int y, int w, int h) : panel(create_bitmap(w, h)), x(x), y(y)
{}

MessageLog::~MessageLog()
{
    if (panel != nullptr) {
        destroy_bitmap(panel);
    }
    for (std::string* message : messages) {
        delete message;
    }
}

void MessageLog::add(std::string* message)
{
    if (message == nullptr) {
        return;
    }
    messages.push_front(message);
    dirty = true;
}

void MessageLog::add(const std::string& message)
{
    add(new std::string(message));
}

void MessageLog::draw(bool force)
{
    drawTo(screen, force);
}

void MessageLog::drawTo(BITMAP* dest, bool force)
{
    if (!dirty && !force) {
        return;
    }
    dirty = false;
    if (panel == nullptr) {
        return;
    }
    repaint();
    if (dest != nullptr) {
        blit(panel, dest, 0, 0, x, y, panel->w, panel->h);
    }
}

void MessageLog::repaint()
{
    clear_bitmap(panel);
    const int white = makecol(255, 255, 255);
    int ty = panel->h - LINE_HEIGHT;
    for (const std::string* message : messages) {
        // Stops at the first line that would start above the panel's top edge.
        if (ty < 0) {
            break;
        }
        // A background of -1 draws the text without filling behind it.
        textprintf_ex(panel, font, 1, ty, white, -1, "%s", message->c_str());
        ty -= LINE_HEIGHT;
    }
}
