/*
 * The menu GUI built from a shared software pointer, picture buttons and pages. The cursor keeps a
 * 20x20 save-under copy, so moving it restores the old spot, saves the new one and draws the
 * sprite on top. A button shows its normal or hover picture centred on its position and, before
 * drawing, blacks out the silhouette of the picture it showed before. A page draws its background
 * and buttons into a buffer and copies that to the screen. Each poll then updates the pointer,
 * redraws changed buttons on the screen and follows a click to the button's target page or back to
 * the parent.
 */
#include "frontend/MenuGui.h"

#include "core/CollisionShape.h"
#include "core/MediaHelpers.h"

#include <algorithm>

namespace {

constexpr float HOVER_VOLUME = 255.0f;

// The left button is bit 0 of mouse_b.
bool leftButtonDown()
{
    return (mouse_b & 1) != 0;
}

// The opaque pixels of the picture in one colour: what a lit sprite at full level under a
// black blender gives, without setting a blender over the one the menu drew with.
void paintSilhouette(BITMAP* dest, BITMAP* picture, int left, int top, int colour)
{
    // Each row is split into runs of non-mask pixels, and each run is drawn as one hline; a row
    // reading mask, A, A, mask, B gives the spans 1..2 and 4..4.
    const int mask = bitmap_mask_color(picture);
    for (int y = 0; y < picture->h; ++y) {
        int x = 0;
        while (x < picture->w) {
            while (x < picture->w && getpixel(picture, x, y) == mask) {
                ++x;
            }
            const int start = x;
            while (x < picture->w && getpixel(picture, x, y) != mask) {
                ++x;
            }
            if (x > start) {
                hline(dest, left + start, top + y, left + x - 1, colour);
            }
        }
    }
}

} // namespace

// --- MouseCursor -------------------------------------------------------------------------

MouseCursor::MouseCursor() : x(mouse_x), y(mouse_y), pressed(leftButtonDown()), sprite(mouse_sprite)
{
    // Cleared so that a restore before any save writes black and not uninitialised memory.
    under = create_bitmap(SIZE, SIZE);
    if (under != nullptr) {
        clear_bitmap(under);
    }
}

MouseCursor::~MouseCursor()
{
    if (under != nullptr) {
        destroy_bitmap(under);
    }
}

void MouseCursor::saveUnder(BITMAP* src)
{
    if (src != nullptr && under != nullptr) {
        blit(src, under, x, y, 0, 0, SIZE, SIZE);
    }
}

void MouseCursor::restoreUnder(BITMAP* dest)
{
    if (dest != nullptr && under != nullptr) {
        blit(under, dest, 0, 0, x, y, SIZE, SIZE);
    }
}

void MouseCursor::drawSprite(BITMAP* dest)
{
    if (dest != nullptr && sprite != nullptr) {
        draw_sprite(dest, sprite, x, y);
    }
}

void MouseCursor::moveTo(BITMAP* dest)
{
    // The old spot is restored before the coordinates change, or the old sprite would stay on
    // screen; the new spot is saved before the sprite is drawn, so the saved pixels never include
    // the pointer.
    restoreUnder(dest);
    x = mouse_x;
    y = mouse_y;
    saveUnder(dest);
    drawSprite(dest);
}

void MouseCursor::update(BITMAP* dest)
{
    // The button counts as released only here, so clicked cannot fire again until a pass has seen
    // the button up.
    if (mouse_x != x || mouse_y != y) {
        moveTo(dest);
    }
    if (!leftButtonDown()) {
        pressed = false;
    }
}

bool MouseCursor::clicked()
{
    // Edge detection: only the first call during a held press returns true.
    if (leftButtonDown() && !pressed) {
        pressed = true;
        return true;
    }
    return false;
}

// --- MenuButton --------------------------------------------------------------------------

MenuButton::MenuButton(BITMAP* normal, BITMAP* hover, int x, int y, int pageType, int id,
                       MenuPage* target, SAMPLE* sample)
    : normal(normal), hover(hover), current(normal), x(x), y(y), pageType(pageType), id(id),
      target(target), sample(sample)
{
    buildShape();
}

MenuButton::~MenuButton() = default;

void MenuButton::buildShape()
{
    // Dropped first so that a button with no normal picture keeps no stale shape and hitTest
    // answers false. Magenta is the colour left out of the shape.
    shape.reset();
    if (normal != nullptr) {
        shape = std::make_unique<CollisionShape>(normal, BUTTON_SHAPE_CELL_SIZE,
                                                 makecol(255, 0, 255), BUTTON_SHAPE_THRESHOLD);
    }
}

void MenuButton::setPictures(BITMAP* newNormal, BITMAP* newHover)
{
    // The old pictures may be freed once replaced; the silhouette still to erase is the new
    // look's twin.
    if (previous != nullptr && previous == normal) {
        previous = newNormal;
    } else if (previous != nullptr && previous == hover) {
        previous = newHover;
    }
    normal = newNormal;
    hover = newHover;
    // The shown picture follows the hover state, so a hovered button shows its new hover look at
    // once; dirty makes the next poll redraw it.
    current = hovered ? hover : normal;
    buildShape();
    dirty = true;
}

bool MenuButton::hoverOn()
{
    // Set on every call, even without a change, so the next draw blacks out the picture before
    // drawing it again.
    previous = current;
    current = hover;
    const bool changed = !hovered;
    hovered = true;
    return changed;
}

bool MenuButton::hoverOff()
{
    previous = current;
    current = normal;
    const bool changed = hovered;
    hovered = false;
    return changed;
}

bool MenuButton::hitTest(int originX, int originY, int px, int py) const
{
    if (shape == nullptr) {
        return false;
    }
    return shape->containsPoint(originX + x, originY + y, px, py);
}

void MenuButton::draw(BITMAP* dest, int originX, int originY)
{
    if (current == nullptr || dest == nullptr) {
        return;
    }
    // Pictures are centred on the position: with origin (20,10), button (100,50) and a 40x20
    // picture, cx=120, cy=60 and the picture is drawn at (100,50).
    const int cx = originX + x;
    const int cy = originY + y;
    if (previous != nullptr) {
        // The shop draws its tips translucent with the blender it set: leave it alone.
        paintSilhouette(dest, previous, cx - previous->w / 2, cy - previous->h / 2,
                        makecol(0, 0, 0));
        previous = nullptr;
    }
    draw_sprite(dest, current, cx - current->w / 2, cy - current->h / 2);
    dirty = false;
}

// --- MenuPage ----------------------------------------------------------------------------

MenuPage::MenuPage(BITMAP* background, int centerX, int centerY, int pageType, MouseCursor* cursor)
    : background(background), cursor(cursor), centerX(centerX), centerY(centerY), pageType(pageType)
{}

MenuPage::~MenuPage()
{
    clearButtons();
}

MenuButton* MenuPage::addButton(BITMAP* normal, BITMAP* hover, int x, int y, int id,
                                MenuPage* target, SAMPLE* sample)
{
    // The button gets the page's type, so a menu can tell from a clicked button which page it
    // belongs to.
    MenuButton* button = new MenuButton(normal, hover, x, y, pageType, id, target, sample);
    buttons.push_back(button);
    return button;
}

void MenuPage::clearButtons()
{
    while (!buttons.empty()) {
        MenuButton* button = buttons.front();
        // The button leaves the list before it is deleted, so the list never holds a freed
        // pointer.
        buttons.erase(buttons.begin());
        delete button;
    }
    // Reset so that no deleted button stays reachable through getLastHovered.
    lastHovered = nullptr;
}

void MenuPage::removeButton(MenuButton* button)
{
    const auto found = std::find(buttons.begin(), buttons.end(), button);
    // A pointer that is not on this page is ignored and not deleted.
    if (found == buttons.end()) {
        return;
    }
    buttons.erase(std::remove(buttons.begin(), buttons.end(), button), buttons.end());
    if (lastHovered == button) {
        lastHovered = nullptr;
    }
    delete button;
}

void MenuPage::lockClick()
{
    if (cursor != nullptr) {
        // Marking the button as held means the press that opened this page gives no click here
        // until it is released.
        cursor->setPressed(true);
    }
}

int MenuPage::originX() const
{
    // A 400-pixel-wide background centred at x=320 gives an origin of 120; with no background the
    // origin is the centre itself.
    return centerX - (background != nullptr ? background->w / 2 : 0);
}

int MenuPage::originY() const
{
    return centerY - (background != nullptr ? background->h / 2 : 0);
}

void MenuPage::drawTo(BITMAP* dest)
{
    if (dest == nullptr) {
        return;
    }
    const int ox = originX();
    const int oy = originY();
    if (background != nullptr) {
        masked_blit(background, dest, 0, 0, ox, oy, background->w, background->h);
    }
    for (MenuButton* button : buttons) {
        button->draw(dest, ox, oy);
    }
    if (cursor != nullptr) {
        // Saved after the page is drawn, so a later restore puts back fresh page pixels and not
        // those of an earlier page.
        cursor->saveUnder(dest);
    }
}

void MenuPage::show(BITMAP* buffer)
{
    if (buffer == nullptr) {
        return;
    }
    if (cursor != nullptr) {
        // The cursor's spot is restored in the buffer first, so a pointer drawn there earlier is
        // not copied to the screen.
        cursor->restoreUnder(buffer);
    }
    drawTo(buffer);
    if (screen != nullptr) {
        acquire_screen();
        // A screen-sized buffer on a page centred on the screen lands at (0,0).
        blit(buffer, screen, 0, 0, centerX - buffer->w / 2, centerY - buffer->h / 2, buffer->w,
             buffer->h);
        release_screen();
    }
}

void MenuPage::hideCursor()
{
    if (cursor != nullptr) {
        cursor->restoreUnder(screen);
    }
}

void MenuPage::showCursor()
{
    if (cursor != nullptr) {
        cursor->saveUnder(screen);
        cursor->moveTo(screen);
    }
}

void MenuPage::redrawOnScreen(MenuButton* button, int ox, int oy, bool moveCursor)
{
    if (cursor == nullptr) {
        button->draw(screen, ox, oy);
        return;
    }
    // The pointer is lifted off before the button is drawn and saved after it, so the saved area
    // holds the new button and the pointer ends up on top.
    cursor->restoreUnder(screen);
    button->draw(screen, ox, oy);
    cursor->saveUnder(screen);
    if (moveCursor) {
        cursor->moveTo(screen);
    } else {
        cursor->drawSprite(screen);
    }
}

void MenuPage::showAfterSwitch(BITMAP* buffer)
{
    show(buffer);
    lockClick();
}

MenuButton* MenuPage::poll(MenuPage** current, BITMAP* buffer)
{
    if (cursor == nullptr) {
        return nullptr;
    }
    // Updated before clicked, so a release since the last pass has already cleared the held flag.
    cursor->update(screen);
    lastHovered = nullptr;
    const int ox = originX();
    const int oy = originY();
    const bool click = cursor->clicked();
    MenuButton* result = nullptr;

    // Buttons are checked in list order; if a click hits several of them, the last one hit is
    // returned.
    for (size_t i = 0; i < buttons.size(); ++i) {
        MenuButton* button = buttons[i];
        if (button->isDirty()) {
            redrawOnScreen(button, ox, oy, true);
        }
        const bool hit = button->hitTest(ox, oy, cursor->getX(), cursor->getY());
        if (hit && click) {
            lastHovered = button;
            cursor->restoreUnder(screen);
            result = button;
            MenuPage* target = button->getTarget();
            if (target == this) {
                // A button targeting its own page is returned without a page change.
                continue;
            }
            if (target != nullptr) {
                // The parent is recorded on each switch, so a null-target button on the new page
                // returns here.
                target->parent = this;
                *current = target;
                target->showAfterSwitch(buffer);
            } else {
                *current = parent;
                if (parent != nullptr) {
                    parent->showAfterSwitch(buffer);
                }
            }
        } else if (hit) {
            lastHovered = button;
            // The hover sound plays only when the button was not already hovered, so once each
            // time the pointer enters.
            if (button->hoverOn()) {
                redrawOnScreen(button, ox, oy, false);
                playSoundSample(button->getSample(), HOVER_VOLUME);
            }
        } else if (button->hoverOff()) {
            redrawOnScreen(button, ox, oy, false);
        }
    }
    return result;
}
