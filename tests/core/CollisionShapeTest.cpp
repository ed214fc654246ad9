/*
 * Tests build collision shapes from sprites with opaque rectangles drawn over the mask colour and
 * check the results: the cell grid, the boxes grown over the cells, the bounds, which box a local
 * pixel maps to, point tests and shape-against-shape collisions. A shape comes either from a
 * sprite with a cell size, mask colour and threshold, or by hand by setting its centre, adding
 * boxes and then calling computeBounds. Box corners are cell starts in sprite pixels, and every
 * placement passes the world position of the shape's centre before the point or other position.
 */
#include "core/CollisionShape.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Rect {
    int x1, y1, x2, y2; // inclusive pixels
};

// A magenta sprite with opaque rectangles drawn in.
class SpriteFixture {
public:
    // Clears to the mask colour first so that only the drawn rectangles count as opaque; the grey
    // fill is any colour other than the mask.
    SpriteFixture(int w, int h, std::initializer_list<Rect> rects)
        : sprite(create_bitmap_ex(16, w, h))
    {
        clear_to_color(sprite, MASK_COLOR_16);
        for (const Rect& r : rects) {
            rectfill(sprite, r.x1, r.y1, r.x2, r.y2, makecol(200, 200, 200));
        }
    }
    ~SpriteFixture() { destroy_bitmap(sprite); }

    BITMAP* sprite;
};

// Because ASSERT_NE returns from this helper on a null box, the field checks never read through
// null.
void expectBox(const CollisionBox* box, int x1, int y1, int x2, int y2)
{
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x1, x1);
    EXPECT_EQ(box->y1, y1);
    EXPECT_EQ(box->x2, x2);
    EXPECT_EQ(box->y2, y2);
}

} // namespace

// A 9x9 sprite in cells of 3 gives 9/3+1 = 4 columns, the centre is 9/2 = 4, and the single box
// ends at pixel 6, where the third cell starts, rather than at 8.
TEST(CollisionShapeBuild, SolidSquareGrowsOneBoxToTheLastCellStart)
{
    SpriteFixture square(9, 9, { { 0, 0, 8, 8 } });
    CollisionShape shape(square.sprite, 3, MASK_COLOR_16, 50);
    EXPECT_EQ(shape.getCols(), 4);
    EXPECT_EQ(shape.getRows(), 4);
    EXPECT_EQ(shape.getCenterX(), 4);
    EXPECT_EQ(shape.getCenterY(), 4);
    ASSERT_EQ(shape.getBoxCount(), 1);
    expectBox(shape.getBox(0), 0, 0, 6, 6);
    EXPECT_EQ(shape.getLeft(), 0);
    EXPECT_EQ(shape.getBottom(), 6);

    // Centred at (100, 100): sprite pixel (px, py) sits at (96 + px, 96 + py).
    EXPECT_TRUE(shape.containsPoint(100, 100, 96, 96));
    EXPECT_TRUE(shape.containsPoint(100, 100, 102, 102));
    EXPECT_FALSE(shape.containsPoint(100, 100, 103, 103)); // sprite pixel (7, 7)
    EXPECT_FALSE(shape.containsPoint(100, 100, 95, 100));
    // Truncating division puts a point two pixels left of the sprite into column 0.
    EXPECT_EQ(shape.boxAt(-2, 0), shape.getBox(0));
    EXPECT_EQ(shape.boxAt(12, 0), nullptr);
    EXPECT_EQ(shape.boxAt(0, -3), nullptr);
}

// The corner cell at (0, 4) lies in both boxes, so boxAt(1, 5) answers with whichever box grew
// first.
TEST(CollisionShapeBuild, LShapeMapsTheCornerToTheFirstGrownBox)
{
    // Cells of 2 pixels: the left column and the bottom row of a 3x3 cell sprite.
    SpriteFixture ell(6, 6, { { 0, 0, 1, 5 }, { 0, 4, 5, 5 } });
    CollisionShape shape(ell.sprite, 2, MASK_COLOR_16, 50);
    ASSERT_EQ(shape.getBoxCount(), 2);
    // The shuffled seeds start in the middle of the upright arm.
    expectBox(shape.getBox(0), 0, 0, 0, 4);
    expectBox(shape.getBox(1), 0, 4, 4, 4);
    EXPECT_EQ(shape.boxAt(1, 5), shape.getBox(0));
    EXPECT_EQ(shape.boxAt(3, 5), shape.getBox(1));
    EXPECT_EQ(shape.boxAt(3, 1), nullptr);
    EXPECT_EQ(shape.getRight(), 4);

    // Centre (3, 3), placed at (3, 3): world equals sprite pixels.
    EXPECT_TRUE(shape.containsPoint(3, 3, 0, 2));
    EXPECT_TRUE(shape.containsPoint(3, 3, 4, 4));
    EXPECT_FALSE(shape.containsPoint(3, 3, 4, 0));
    EXPECT_FALSE(shape.containsPoint(3, 3, 1, 2)); // opaque, but past the upright box's edge
}

// The stem box starts at row 0 and so covers the bar's middle, but boxAt(3, 1) still answers with
// the bar, which grew first; only row 3 reaches the stem alone.
TEST(CollisionShapeBuild, TShapeOfFourSeedsGrowsInScanOrder)
{
    // Two shuffles of four seeds undo their reversal: the top bar grows first.
    SpriteFixture tee(6, 4, { { 0, 0, 5, 1 }, { 2, 2, 3, 3 } });
    CollisionShape shape(tee.sprite, 2, MASK_COLOR_16, 50);
    ASSERT_EQ(shape.getBoxCount(), 2);
    expectBox(shape.getBox(0), 0, 0, 4, 0);
    expectBox(shape.getBox(1), 2, 0, 2, 2);
    EXPECT_EQ(shape.boxAt(3, 1), shape.getBox(0));
    EXPECT_EQ(shape.boxAt(3, 3), shape.getBox(1));
}

// With no bounds, getLeft and getBottom both answer -1, and point tests fail even at the sprite's
// own pixels.
TEST(CollisionShapeBuild, EmptySpriteHasNoBoxesAndHitsNothing)
{
    SpriteFixture empty(8, 8, {});
    SpriteFixture solid(8, 8, { { 0, 0, 7, 7 } });
    CollisionShape none(empty.sprite, 2, MASK_COLOR_16, 50);
    CollisionShape full(solid.sprite, 2, MASK_COLOR_16, 50);
    EXPECT_EQ(none.getBoxCount(), 0);
    EXPECT_FALSE(none.hasBounds());
    EXPECT_EQ(none.getLeft(), -1);
    EXPECT_EQ(none.getBottom(), -1);
    for (int p = -4; p <= 12; p += 2) {
        EXPECT_FALSE(none.containsPoint(4, 4, p, p));
    }
    // Every one of the repeated calls must agree in both directions.
    for (int i = 0; i < 50; i++) {
        EXPECT_FALSE(none.collides(&full, 0, 0, 0, 0));
        EXPECT_FALSE(full.collides(&none, 0, 0, 0, 0));
    }
}

// A cell counts only when its opaque share is above the threshold: the full cell (100) fails at
// 100 and 150, and the half cell passes at 0 but not at -5.
TEST(CollisionShapeBuild, ThresholdIsStrictAndClamped)
{
    // One 2x2 cell with half its pixels opaque: a share of exactly 50.
    SpriteFixture half(2, 2, { { 0, 0, 1, 0 } });
    SpriteFixture solid(2, 2, { { 0, 0, 1, 1 } });
    struct Case {
        BITMAP* sprite;
        int threshold;
        int boxes;
    };
    const Case cases[] = {
        { half.sprite, 50, 0 },   { half.sprite, 49, 1 },  { half.sprite, -5, 0 },
        { half.sprite, 0, 1 },    { solid.sprite, 99, 1 }, { solid.sprite, 100, 0 },
        { solid.sprite, 150, 0 },
    };
    for (const Case& c : cases) {
        CollisionShape shape(c.sprite, 2, MASK_COLOR_16, c.threshold);
        EXPECT_EQ(shape.getBoxCount(), c.boxes) << "threshold " << c.threshold;
    }
}

// With cells of 1 pixel, a 4-wide sprite gives 4/1+1 = 5 columns, and the box reaches pixel 3, the
// last pixel.
TEST(CollisionShapeBuild, CellSizeOfZeroOrLessIsOne)
{
    SpriteFixture square(4, 4, { { 0, 0, 3, 3 } });
    for (int size : { 0, -3 }) {
        CollisionShape shape(square.sprite, size, MASK_COLOR_16, 50);
        EXPECT_EQ(shape.getCellSize(), 1);
        EXPECT_EQ(shape.getCols(), 5);
        ASSERT_EQ(shape.getBoxCount(), 1);
        expectBox(shape.getBox(0), 0, 0, 3, 3);
        EXPECT_TRUE(shape.containsPoint(2, 2, 0, 0));
    }
}

// The last two arguments offset the other box: at -4 it spans -4..0 and touches column 0, while at
// -5 it ends at -1.
TEST(CollisionShapeBoxes, OverlapIncludesTouchingEdges)
{
    const CollisionBox a(0, 0, 4, 4);
    struct Case {
        CollisionBox other;
        int ox, oy;
        bool overlaps;
    };
    const Case cases[] = {
        { CollisionBox(0, 0, 4, 4), 0, 0, true },
        { CollisionBox(4, 4, 8, 8), 0, 0, true }, // corners touch
        { CollisionBox(5, 0, 8, 4), 0, 0, false },
        { CollisionBox(0, 5, 4, 8), 0, 0, false },
        { CollisionBox(0, 0, 4, 4), -4, 0, true },
        { CollisionBox(0, 0, 4, 4), -5, 0, false },
        { CollisionBox(1, 1, 2, 2), 0, 0, true }, // inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.overlaps(&c.other, 0, 0, c.ox, c.oy), c.overlaps)
            << c.other.x1 << "," << c.other.y1 << " at " << c.ox << "," << c.oy;
    }
    // Placed at (10, 10), the box spans 10..14; the copy at (14, 6) spans 14..18 by 6..10, so they
    // share only the corner (14, 10).
    EXPECT_TRUE(a.overlaps(&a, 10, 10, 14, 6));
    EXPECT_FALSE(a.overlaps(nullptr, 0, 0, 0, 0));
}

// A shape built by hand answers boxAt with its box for any point, even one far outside it; the
// local coordinate is the world coordinate minus the shape's position plus its centre, so (45, 48)
// maps to (0, 0) and 56 maps to 11, past the box's right edge at 10.
TEST(CollisionShapeBoxes, BuiltBoxByBoxAnswersWithItsBox)
{
    CollisionShape shape;
    EXPECT_EQ(shape.boxAt(0, 0), nullptr);
    shape.setCenterX(5);
    shape.setCenterY(2);
    CollisionBox* box = new CollisionBox(0, 0, 10, 4);
    shape.addBox(box);
    shape.computeBounds();
    EXPECT_EQ(shape.boxAt(0, 0), box);
    EXPECT_EQ(shape.boxAt(-100, 999), box);
    EXPECT_EQ(shape.getRight(), 10);
    EXPECT_EQ(shape.toLocalY(7), 5);
    EXPECT_TRUE(shape.containsPoint(50, 50, 45, 48));
    EXPECT_TRUE(shape.containsPoint(50, 50, 55, 52));
    EXPECT_FALSE(shape.containsPoint(50, 50, 56, 52));
}

// Both shapes come from one sprite in different cell sizes; at 50, a's box covers 46..52, while b
// moved to y 58 covers 54..62, so the two never meet.
TEST(CollisionShapeTests, CollidesOnlyWhenPlacedOverEachOther)
{
    SpriteFixture square(9, 9, { { 0, 0, 8, 8 } });
    CollisionShape a(square.sprite, 3, MASK_COLOR_16, 50);
    CollisionShape b(square.sprite, 1, MASK_COLOR_16, 50);
    for (int i = 0; i < 100; i++) {
        ASSERT_TRUE(a.collides(&b, 50, 50, 50, 50));
        ASSERT_TRUE(b.collides(&a, 50, 50, 52, 47));
        ASSERT_FALSE(a.collides(&b, 50, 50, 80, 50));
        ASSERT_FALSE(a.collides(&b, 50, 50, 50, 58));
    }
    EXPECT_FALSE(a.collides(nullptr, 0, 0, 0, 0));
}

// After the original is destroyed, the copy's boxes, its grid, centre and bounds still give the
// same answers, and boxAt points into the copy's own boxes.
TEST(CollisionShapeTests, CloneOwnsItsOwnBoxes)
{
    SpriteFixture ell(6, 6, { { 0, 0, 1, 5 }, { 0, 4, 5, 5 } });
    std::unique_ptr<CollisionShape> original(new CollisionShape(ell.sprite, 2, MASK_COLOR_16, 50));
    std::unique_ptr<CollisionShape> copy(original->clone());
    ASSERT_EQ(copy->getBoxCount(), 2);
    EXPECT_NE(copy->getBox(0), original->getBox(0));
    EXPECT_EQ(copy->boxAt(1, 5), copy->getBox(0));
    EXPECT_EQ(copy->boxAt(3, 5), copy->getBox(1));
    original.reset();
    expectBox(copy->getBox(1), 0, 4, 4, 4);
    EXPECT_EQ(copy->getCols(), 4);
    EXPECT_EQ(copy->getCenterX(), 3);
    EXPECT_EQ(copy->getRight(), 4);
    EXPECT_TRUE(copy->containsPoint(3, 3, 4, 4));
}
