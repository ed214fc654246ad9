#ifndef ZARN_CORE_COLLISIONSHAPE_H
#define ZARN_CORE_COLLISIONSHAPE_H

// The opaque part of a sprite as a set of axis-aligned boxes plus a grid of square cells that
// names the box covering each cell. Coordinates are sprite pixels, (0,0) the top-left corner;
// a shape is placed in the world by where its centre pixel lies.

#include "core/ReachBox.h"

#include <allegro.h>

#include <memory>
#include <vector>

// The shape a menu button is clicked by, cut from its face: a click finds the button only on
// it. A face of 1 x 1, or one all mask, leaves a button that no player finds on the screen.
const int BUTTON_SHAPE_CELL_SIZE = 2;
const int BUTTON_SHAPE_THRESHOLD = 30;
// The fewest pixels a button answers a click on: one letter of the library's font, 8 x 8.
const int BUTTON_SMALLEST_AREA = 8 * 8;

class CollisionBox {
public:
    // Both edges count as inside.
    CollisionBox(int x1, int y1, int x2, int y2);

    // This box offset by (x, y) against the other offset by (ox, oy); touching edges overlap.
    // False for a null other.
    bool overlaps(const CollisionBox* other, int x, int y, int ox, int oy) const;

    int x1;
    int y1;
    int x2;
    int y2;
    int width;
    bool flag;
};

class CollisionShape {
public:
    // Cells whose share of non-mask pixels is strictly above threshold percent are solid
    // (a threshold below 0 is 50, above 100 is 100). A cell size of 0 or less is taken as 1.
    CollisionShape(const BITMAP* sprite, int cellSize, int maskColor, int threshold);
    // An empty shape to build box by box: setCenterX/Y, addBox..., computeBounds.
    CollisionShape();
    ~CollisionShape();

    CollisionShape(const CollisionShape&) = delete;
    CollisionShape& operator=(const CollisionShape&) = delete;

    void setCenterX(int x);
    void setCenterY(int y);
    void setCellSize(int size);
    // The shape takes ownership.
    void addBox(CollisionBox* box);
    void computeBounds();

    // The box of the cell holding sprite pixel (lx, ly); without a grid, the first box.
    const CollisionBox* boxAt(int lx, int ly) const;

    // Shape centred at (ox, oy) against the world point (px, py).
    bool containsPoint(int ox, int oy, int px, int py) const;

    // This shape centred at (x, y) against the other at (ox, oy). Samples two points of the
    // overlap of the bounding rectangles, so it may miss; no allocation.
    bool collides(const CollisionShape* other, int x, int y, int ox, int oy) const;

    int toLocalY(int y) const { return y - centerY; }

    // The bounding rectangle centred at (x, y): collides and containsPoint look at nothing
    // outside it. A shape without boxes answers the single pixel that collides reads from
    // its -1s; one whose bounds were never computed, everywhere.
    ReachBox boundsAt(int x, int y) const;

    // A deep copy, owned by the caller.
    CollisionShape* clone() const;

    // All four are -1 while the shape has no boxes.
    int getLeft() const { return left; }
    int getTop() const { return top; }
    int getRight() const { return right; }
    int getBottom() const { return bottom; }
    bool hasBounds() const { return left != -1; }
    int getCenterX() const { return centerX; }
    int getCenterY() const { return centerY; }
    int getCellSize() const { return cellSize; }
    int getCols() const { return cols; }
    int getRows() const { return rows; }
    int getBoxCount() const { return static_cast<int>(boxes.size()); }
    const CollisionBox* getBox(int index) const { return boxes[static_cast<size_t>(index)].get(); }

private:
    struct Seed {
        int col;
        int row;
    };

    void buildFromSprite(const BITMAP* sprite, int maskColor, int threshold);
    static void riffle(std::vector<Seed>& seeds);
    void growBox(std::vector<int>& marks, int col, int row);

    int left;
    int top;
    int right;
    int bottom;
    int centerX;
    int centerY;
    std::vector<const CollisionBox*> grid; // rows x cols, row by row; empty without a grid
    int cellSize;
    int cols;
    int rows;
    std::vector<std::unique_ptr<CollisionBox>> boxes;
};

#endif
