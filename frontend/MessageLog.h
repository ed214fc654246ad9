#ifndef ZARN_FRONTEND_MESSAGELOG_H
#define ZARN_FRONTEND_MESSAGELOG_H

#include <allegro.h>

#include <deque>
#include <string>

// The status panel of the main menu: one-line messages, the newest at the bottom, drawn into
// an off-screen panel and copied to the screen. Every message stays until the log goes.
class MessageLog {
public:
    static constexpr int LINE_HEIGHT = 10;

    MessageLog(int x, int y, int w, int h);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // Takes ownership: callers allocate a new string for every message. Null is ignored.
    void add(std::string* message);
    void add(const std::string& message);

    // Repaints the panel and copies it to the screen when something changed or when forced.
    void draw(bool force);
    // The same onto another bitmap; a null destination only repaints the panel.
    void drawTo(BITMAP* dest, bool force);

    // Newest first.
    const std::deque<std::string*>& getMessages() const { return messages; }
    const BITMAP* getPanel() const { return panel; }
    bool isDirty() const { return dirty; }

private:
    void repaint();

    std::deque<std::string*> messages;
    BITMAP* panel = nullptr;
    bool dirty = true;
    int x = 0;
    int y = 0;
};

#endif
