#ifndef ZARN_FRONTEND_MENUGUI_H
#define ZARN_FRONTEND_MENUGUI_H

// The mouse-driven GUI every menu is built from: pages of picture buttons and a software
// pointer. The GUI knows no menu logic; a menu polls the page shown and dispatches on the
// clicked button's page type and id.

#include <allegro.h>

#include <memory>
#include <vector>

class CollisionShape;

// The pointer, drawn by hand with a save-under area so that only 20x20 pixels are touched
// when it moves. The pages of one menu share one cursor.
class MouseCursor {
public:
    static constexpr int SIZE = 20;

    // A button already held now gives no click until it is released.
    MouseCursor();
    ~MouseCursor();

    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

    void saveUnder(BITMAP* src);
    void restoreUnder(BITMAP* dest);
    void drawSprite(BITMAP* dest);
    void moveTo(BITMAP* dest);
    void update(BITMAP* dest);
    // One press of the left button gives exactly one click.
    bool clicked();
    void setPressed(bool isPressed) { pressed = isPressed; }

    int getX() const { return x; }
    int getY() const { return y; }
    bool isPressed() const { return pressed; }
    const BITMAP* getUnder() const { return under; }

private:
    int x = 0;
    int y = 0;
    bool pressed = false;
    BITMAP* under = nullptr;
    BITMAP* sprite = nullptr;
};

class MenuPage;

// A clickable picture; it is hit on the opaque part of its normal picture.
class MenuButton {
public:
    // (x, y) is the centre relative to the page origin. The pictures stay their owner's.
    MenuButton(BITMAP* normal, BITMAP* hover, int x, int y, int pageType, int id, MenuPage* target,
               SAMPLE* sample);
    ~MenuButton();

    MenuButton(const MenuButton&) = delete;
    MenuButton& operator=(const MenuButton&) = delete;

    SAMPLE* getSample() const { return sample; }
    int getPageType() const { return pageType; }
    int getId() const { return id; }
    MenuPage* getTarget() const { return target; }
    bool isDirty() const { return dirty; }
    bool isHovered() const { return hovered; }
    int getX() const { return x; }
    int getY() const { return y; }
    BITMAP* getCurrent() const { return current; }
    BITMAP* getNormal() const { return normal; }
    BITMAP* getHover() const { return hover; }
    void setTarget(MenuPage* page) { target = page; }

    // Relabels the button (a hover picture given as both looks selected). Rebuilds the shape.
    void setPictures(BITMAP* newNormal, BITMAP* newHover);
    // Both answer whether the hover state changed.
    bool hoverOn();
    bool hoverOff();
    bool hitTest(int originX, int originY, int px, int py) const;
    // Blacks out the picture shown before the last change, then draws the current one.
    void draw(BITMAP* dest, int originX, int originY);

private:
    void buildShape();

    BITMAP* normal = nullptr;
    BITMAP* hover = nullptr;
    BITMAP* current = nullptr;
    BITMAP* previous = nullptr;
    int x = 0;
    int y = 0;
    int pageType = 0;
    int id = 0;
    MenuPage* target = nullptr;
    std::unique_ptr<CollisionShape> shape;
    bool hovered = false;
    bool dirty = true;
    SAMPLE* sample = nullptr;
};

// A background with an ordered list of buttons. A button's target is the page a click
// opens: this page keeps it, null goes back to the parent (and ends the menu without one).
class MenuPage {
public:
    MenuPage(BITMAP* background, int centerX, int centerY, int pageType, MouseCursor* cursor);
    ~MenuPage();

    MenuPage(const MenuPage&) = delete;
    MenuPage& operator=(const MenuPage&) = delete;

    // Owned by the page; the returned pointer lets a menu change the pictures later.
    MenuButton* addButton(BITMAP* normal, BITMAP* hover, int x, int y, int id, MenuPage* target,
                          SAMPLE* sample);
    void clearButtons();
    void removeButton(MenuButton* button);

    void setBackground(BITMAP* picture) { background = picture; }
    MenuButton* getLastHovered() const { return lastHovered; }
    void setParent(MenuPage* page) { parent = page; }
    MenuPage* getParent() const { return parent; }
    void lockClick();
    const std::vector<MenuButton*>& getButtons() const { return buttons; }
    int getPageType() const { return pageType; }
    int originX() const;
    int originY() const;

    // Magenta parts of the background let the destination's old content show through.
    void drawTo(BITMAP* dest);
    void show(BITMAP* buffer);
    void hideCursor();
    void showCursor();
    // One pass of mouse handling on this page, which *current must name. Returns the last
    // button clicked in the pass, or null; *current then holds the page now shown.
    MenuButton* poll(MenuPage** current, BITMAP* buffer);

private:
    void redrawOnScreen(MenuButton* button, int ox, int oy, bool moveCursor);
    void showAfterSwitch(BITMAP* buffer);

    BITMAP* background = nullptr;
    std::vector<MenuButton*> buttons;
    MenuPage* parent = nullptr;
    MenuButton* lastHovered = nullptr;
    MouseCursor* cursor = nullptr;
    int centerX = 0;
    int centerY = 0;
    int pageType = 0;
};

#endif
