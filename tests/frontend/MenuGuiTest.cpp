/*
 * Tests the menu widgets on a memory screen: MouseCursor's click detection, MenuButton's hit test,
 * hover and drawing, and MenuPage's polling, page changes, layering and button removal. Two pages
 * share one background and one cursor. `current` holds the page being polled, and poll is handed
 * its address so a click can change it to another page or to null. pollAt sets the mouse and polls
 * once; clickAt is a released poll followed by a pressed one, so the press counts as a click.
 */
#include "frontend/MenuGui.h"

#include "tests/frontend/FrontendFixtures.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testobjects;

namespace {

// Used as the see-through colour: the tests expect pixels of this value to be skipped when a
// picture is drawn or hit-tested.
const int MAGENTA = 0xF81F;

// A memory bitmap stands in for the screen, and the mouse variables are written by hand.
class MenuGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        buffer = makeCanvas(640, 480, 0);
        background = makeCanvas(640, 480, makecol(0, 0, 80));
        normal = makeCanvas(40, 20, makecol(0, 200, 0));
        hover = makeCanvas(40, 20, makecol(200, 200, 0));
        // The cursor is built with the mouse released, so the first press in a test counts as a
        // click.
        moveMouse(5, 5, false);
        cursor = std::make_unique<MouseCursor>();
        // The pages have ids 1 and 2; buttons added to them take that id as their page type.
        page = std::make_unique<MenuPage>(background.get(), 320, 240, 1, cursor.get());
        other = std::make_unique<MenuPage>(background.get(), 320, 240, 2, cursor.get());
        current = page.get();
    }
    void TearDown() override
    {
        // The pages hold a pointer to the cursor, so they are freed before it.
        other.reset();
        page.reset();
        cursor.reset();
    }

    MenuButton* pollAt(int x, int y, bool down)
    {
        moveMouse(x, y, down);
        // poll can rewrite current: to a target page, to the parent, or to null when the menu
        // ends.
        return current->poll(&current, buffer.get());
    }
    MenuButton* clickAt(int x, int y)
    {
        pollAt(x, y, false);
        MenuButton* clicked = pollAt(x, y, true);
        // The mouse is left released without a poll, so the next clickAt starts with a release.
        moveMouse(x, y, false);
        return clicked;
    }
    MenuButton* addButton(int x, int y, int id, MenuPage* target)
    {
        return page->addButton(normal.get(), hover.get(), x, y, id, target, nullptr);
    }

    FakeScreen fakeScreen;
    BitmapPtr buffer;
    BitmapPtr background;
    BitmapPtr normal;
    BitmapPtr hover;
    std::unique_ptr<MouseCursor> cursor;
    std::unique_ptr<MenuPage> page;
    std::unique_ptr<MenuPage> other;
    MenuPage* current = nullptr;
};

TEST_F(MenuGuiTest, OnePressGivesOneClickAndAHeldButtonAtOpeningGivesNone)
{
    moveMouse(5, 5, true);
    // Built while the button is down, so that press is never seen as a click.
    MouseCursor held;
    held.update(nullptr);
    EXPECT_FALSE(held.clicked());
    moveMouse(5, 5, false);
    held.update(nullptr);
    moveMouse(5, 5, true);
    held.update(nullptr);
    EXPECT_TRUE(held.clicked());
    // A button still held on the next update is no second click.
    held.update(nullptr);
    EXPECT_FALSE(held.clicked());
}

TEST_F(MenuGuiTest, HitTestUsesTheOpaquePartOfTheNormalPicture)
{
    // Left half opaque, right half mask colour.
    BitmapPtr half = makeCanvas(40, 20, MAGENTA);
    rectfill(half.get(), 0, 0, 19, 19, makecol(0, 200, 0));
    MenuButton button(half.get(), hover.get(), 100, 50, 1, 7, nullptr, nullptr);
    struct Case {
        int px;
        int py;
        bool hit;
    };
    // Centre (110, 50): the picture spans x 90..129, y 40..59; its opaque half x 90..109.
    const Case cases[] = {
        { 100, 50, true },  { 92, 42, true }, { 120, 50, false }, // the magenta half
        { 85, 50, false }, // left of the picture
        { 100, 65, false }, // below it
    };
    for (const Case& c : cases) {
        // The offset (10, 0) moves the button's centre to (110, 50).
        EXPECT_EQ(button.hitTest(10, 0, c.px, c.py), c.hit) << c.px << "," << c.py;
    }
    button.setPictures(nullptr, nullptr);
    // With no pictures, no point hits.
    EXPECT_FALSE(button.hitTest(10, 0, 100, 50));
}

TEST_F(MenuGuiTest, HoverChangesOnlyOnEnteringAndLeaving)
{
    MenuButton* button = addButton(320, 240, 5, page.get());
    page->show(buffer.get());
    pollAt(320, 240, false);
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(page->getLastHovered(), button);
    // (305, 235) lies inside the 40x20 button centred on (320, 240), which spans x 300..339 and y
    // 230..249.
    EXPECT_EQ(getpixel(screen, 305, 235), makecol(200, 200, 0));
    // hoverOn and hoverOff answer whether the state changed, so a second call in the same
    // direction gives false.
    EXPECT_FALSE(button->hoverOn()); // staying on it is no new hover
    pollAt(10, 10, false);
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(page->getLastHovered(), nullptr);
    EXPECT_EQ(getpixel(screen, 305, 235), makecol(0, 200, 0));
    EXPECT_TRUE(button->hoverOn());
    EXPECT_TRUE(button->hoverOff());
    EXPECT_FALSE(button->hoverOff());
}

TEST_F(MenuGuiTest, AClickOnAnEmptySpotIsConsumedAndCannotBeDraggedOntoAButton)
{
    MenuButton* button = addButton(320, 240, 5, page.get());
    EXPECT_EQ(clickAt(10, 10), nullptr);
    // The button stays down from the consumed click and is dragged onto the button.
    pollAt(10, 10, true);
    EXPECT_EQ(pollAt(320, 240, true), nullptr);
    pollAt(320, 240, false);
    // After a release, a new press over the button is a click; holding it on the next poll gives
    // nothing.
    EXPECT_EQ(pollAt(320, 240, true), button);
    EXPECT_EQ(pollAt(320, 240, true), nullptr);
}

TEST_F(MenuGuiTest, OverlappingButtonsBothFireAndTheLaterIsReturned)
{
    addButton(320, 240, 5, page.get());
    MenuButton* later = addButton(330, 240, 6, page.get());
    // The buttons span x 300..339 and 310..349, so x 325 hits both; the one added later is
    // returned.
    EXPECT_EQ(clickAt(325, 240), later);
}

TEST_F(MenuGuiTest, TargetsSwitchPagesAndNullGoesBackToTheParent)
{
    addButton(320, 240, 5, other.get());
    other->addButton(normal.get(), hover.get(), 100, 100, 9, nullptr, nullptr);
    page->show(buffer.get());

    EXPECT_NE(clickAt(320, 240), nullptr);
    EXPECT_EQ(current, other.get());
    EXPECT_EQ(other->getParent(), page.get());
    // The cursor still records the press, because clickAt released the mouse without another poll.
    EXPECT_TRUE(cursor->isPressed());

    MenuButton* back = clickAt(100, 100);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getId(), 9);
    // The Back button has a null target, so the click returns to the parent set by the earlier
    // page change.
    EXPECT_EQ(current, page.get());

    page->addButton(normal.get(), hover.get(), 100, 100, 3, nullptr, nullptr);
    clickAt(100, 100);
    // Only a button with a null target on a page with no parent ends the menu.
    EXPECT_EQ(current, nullptr); // no parent: the menu ends
}

TEST_F(MenuGuiTest, AClickThatKeepsThePageTakesThePointerOffTheScreen)
{
    addButton(320, 240, 5, page.get());
    page->show(buffer.get());
    pollAt(320, 240, false);
    pollAt(321, 241, false);
    // The 8x8 white pointer from FakeScreen is drawn at the mouse, so (322, 243) falls inside it.
    EXPECT_EQ(getpixel(screen, 322, 243), makecol(255, 255, 255)); // pointer drawn
    moveMouse(321, 241, true);
    EXPECT_NE(current->poll(&current, buffer.get()), nullptr);
    EXPECT_EQ(current, page.get());
    // After a click that keeps the page, that pixel is no longer the pointer's white.
    EXPECT_NE(getpixel(screen, 322, 243), makecol(255, 255, 255));
}

TEST_F(MenuGuiTest, MagentaBackgroundShowsThePageDrawnBefore)
{
    BitmapPtr overlay = makeCanvas(640, 480, MAGENTA);
    rectfill(overlay.get(), 0, 0, 99, 99, makecol(255, 0, 0));
    MenuPage top(overlay.get(), 320, 240, 3, cursor.get());
    page->drawTo(buffer.get());
    top.drawTo(buffer.get());
    // The top page's own pixels cover the page beneath.
    EXPECT_EQ(getpixel(buffer.get(), 50, 50), makecol(255, 0, 0));
    // Where the top background is magenta, the first page's colour stays.
    EXPECT_EQ(getpixel(buffer.get(), 300, 300), makecol(0, 0, 80));
}

TEST_F(MenuGuiTest, DrawBlacksOutThePreviousPicture)
{
    BitmapPtr wide = makeCanvas(60, 20, makecol(0, 0, 255));
    rectfill(wide.get(), 0, 0, 4, 19, MAGENTA); // a see-through strip at the left end
    MenuButton* button = page->addButton(wide.get(), hover.get(), 100, 100, 1, nullptr, nullptr);
    BitmapPtr canvas = makeCanvas(200, 200, makecol(90, 90, 90));
    // The wide 60x20 picture spans x 70..129; the narrow hover picture spans x 80..119.
    button->draw(canvas.get(), 0, 0);
    button->hoverOn(); // the wide picture is blacked out, the narrow hover drawn
    button->draw(canvas.get(), 0, 0);
    // x 75 was covered only by the wide picture and is now black.
    EXPECT_EQ(getpixel(canvas.get(), 75, 100), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(canvas.get(), 100, 100), makecol(200, 200, 0));
    EXPECT_EQ(getpixel(canvas.get(), 10, 10), makecol(90, 90, 90));
    // x 72 lay in the magenta strip, so the blackout follows the picture's mask and leaves the
    // grey.
    EXPECT_EQ(getpixel(canvas.get(), 72, 100), makecol(90, 90, 90));
    // Drawing leaves the button clean.
    EXPECT_FALSE(button->isDirty());
}

// The shop sets alpha 220 for its tips and its buttons are redrawn between the tips: the
// tips must still come out translucent.
TEST_F(MenuGuiTest, DrawingAButtonLeavesTheBlenderAsItWas)
{
    const int tipColour = makecol(255, 255, 255);
    BitmapPtr tip = makeCanvas(4, 4, tipColour);
    auto tipOverBlack = [&] {
        BitmapPtr canvas = makeCanvas(4, 4, 0);
        draw_trans_sprite(canvas.get(), tip.get(), 0, 0);
        return getpixel(canvas.get(), 1, 1);
    };
    // A tip drawn at alpha 220 must come out other than pure white, or the check below would prove
    // nothing.
    set_trans_blender(0, 0, 0, 220);
    const int translucent = tipOverBlack();
    ASSERT_NE(translucent, tipColour);

    MenuButton* button = addButton(100, 100, 1, nullptr);
    BitmapPtr canvas = makeCanvas(200, 200, 0);
    button->draw(canvas.get(), 0, 0);
    button->hoverOn();
    button->draw(canvas.get(), 0, 0); // blacks out the normal picture first
    button->hoverOff();
    button->draw(canvas.get(), 0, 0);
    // After the button has been blacked out and redrawn, a tip is drawn with the same blend as
    // before.
    EXPECT_EQ(tipOverBlack(), translucent);
}

TEST_F(MenuGuiTest, RemovingAndClearingButtons)
{
    MenuButton* a = addButton(100, 100, 1, nullptr);
    addButton(200, 100, 2, nullptr);
    MenuButton stranger(normal.get(), hover.get(), 0, 0, 1, 3, nullptr, nullptr);
    // A button that is not on the page is ignored, and the list stays as it was.
    page->removeButton(&stranger);
    EXPECT_EQ(page->getButtons().size(), 2u);
    page->removeButton(a);
    ASSERT_EQ(page->getButtons().size(), 1u);
    EXPECT_EQ(page->getButtons()[0]->getId(), 2);
    // A button added through a page takes the page's id, here 1, as its page type.
    EXPECT_EQ(page->getButtons()[0]->getPageType(), 1);
    page->clearButtons();
    EXPECT_TRUE(page->getButtons().empty());
}

} // namespace
