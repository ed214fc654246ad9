/*
 * Builds a collision shape from a sprite by marking grid cells whose share of non-mask pixels
 * passes a threshold, growing each still-unclaimed marked cell into a rectangle of marked cells,
 * and recording for each cell the first box that took it. A shape can also be assembled by hand
 * with addBox and computeBounds. Queries place the shape by its centre pixel: containsPoint and
 * collides first reject by the bounding rectangle, then map a world point to a local cell through
 * boxAt and test that cell's box. clone relinks the copied grid to the copy's own boxes.
 */
#include "core/CollisionShape.h"

#include "core/Helpers.h"
#include "core/MediaHelpers.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

// Width is at least 1, even for a box whose x2 is not right of x1.
CollisionBox::CollisionBox(int x1, int y1, int x2, int y2)
    : x1(x1), y1(y1), x2(x2), y2(y2), width(std::max(1, x2 - x1)), flag(false)
{}

// Disjoint only when both ends of one interval lie strictly below both ends of the other.
static bool intervalsDisjoint(int a1, int a2, int b1, int b2)
{
    // Example: [2,5] and [5,9] share pixel 5, so neither max is below the other's min and they are
    // not disjoint; [2,4] and [5,9] are disjoint.
    return std::max(a1, a2) < std::min(b1, b2) || std::max(b1, b2) < std::min(a1, a2);
}

bool CollisionBox::overlaps(const CollisionBox* other, int x, int y, int ox, int oy) const
{
    if (other == nullptr) {
        return false;
    }
    // Each box is shifted by its own offset; the y extents are tested only when the x extents
    // meet.
    if (intervalsDisjoint(x + x1, x + x2, ox + other->x1, ox + other->x2)) {
        return false;
    }
    return !intervalsDisjoint(y + y1, y + y2, oy + other->y1, oy + other->y2);
}

CollisionShape::CollisionShape()
    : left(-1), top(-1), right(-1), bottom(-1), centerX(0), centerY(0), cellSize(1), cols(0),
      rows(0)
{}

CollisionShape::CollisionShape(const BITMAP* sprite, int cellSize, int maskColor, int threshold)
    : CollisionShape()
{
    this->cellSize = cellSize > 0 ? cellSize : 1;
    // At 100 no cell can pass, since a cell never counts more covered pixels than its area.
    if (threshold < 0) {
        threshold = 50;
    } else if (threshold > 100) {
        threshold = 100;
    }
    buildFromSprite(sprite, maskColor, threshold);
}

CollisionShape::~CollisionShape() = default;

void CollisionShape::setCenterX(int x)
{
    centerX = x;
}

void CollisionShape::setCenterY(int y)
{
    centerY = y;
}

void CollisionShape::setCellSize(int size)
{
    cellSize = size > 0 ? size : 1;
}

void CollisionShape::addBox(CollisionBox* box)
{
    if (box != nullptr) {
        boxes.emplace_back(box);
    }
}

void CollisionShape::computeBounds()
{
    // With no boxes the bounds are left as they were, -1 on a fresh shape, so hasBounds stays
    // false.
    if (boxes.empty()) {
        return;
    }
    left = boxes[0]->x1;
    top = boxes[0]->y1;
    right = boxes[0]->x2;
    bottom = boxes[0]->y2;
    for (const std::unique_ptr<CollisionBox>& box : boxes) {
        left = std::min(left, box->x1);
        top = std::min(top, box->y1);
        right = std::max(right, box->x2);
        bottom = std::max(bottom, box->y2);
    }
}

static int countCovered(const BITMAP* sprite, int x0, int y0, int x1, int y1, int maskColor)
{
    int count = 0;
    // 16-bit memory bitmaps are read straight from their rows; any other bitmap goes through
    // spritePixel16 pixel by pixel.
    const bool direct = is_memory_bitmap(const_cast<BITMAP*>(sprite))
                        && bitmap_color_depth(const_cast<BITMAP*>(sprite)) == 16;
    for (int y = y0; y < y1; y++) {
        if (direct) {
            const uint16_t* row = reinterpret_cast<const uint16_t*>(sprite->line[y]);
            for (int x = x0; x < x1; x++) {
                count += row[x] != maskColor ? 1 : 0;
            }
        } else {
            for (int x = x0; x < x1; x++) {
                count += spritePixel16(sprite, x, y) != maskColor ? 1 : 0;
            }
        }
    }
    return count;
}

void CollisionShape::buildFromSprite(const BITMAP* sprite, int maskColor, int threshold)
{
    if (sprite == nullptr) {
        return;
    }
    const int w = sprite->w;
    const int h = sprite->h;
    // The centre rounds down: a 9 x 6 sprite has centre (4, 3).
    centerX = w / 2;
    centerY = h / 2;
    // One more column and row than whole cells, so a partial edge cell has a slot: w = 10 with
    // cellSize 4 gives cells at x 0, 4, 8 and cols 3; w = 8 also gives cols 3, the last column
    // staying empty.
    cols = w / cellSize + 1;
    rows = h / cellSize + 1;
    grid.assign(static_cast<size_t>(rows) * cols, nullptr);
    // marks holds 0 for an empty cell, 1 for a solid cell no box has taken yet, and from 2 up one
    // more than the number of boxes covering it.
    std::vector<int> marks(static_cast<size_t>(rows) * cols, 0);

    // Reverse scan order, as if each seed were pushed at the front of a list.
    std::vector<Seed> seeds;
    for (int y = 0; y < h; y += cellSize) {
        for (int x = 0; x < w; x += cellSize) {
            const int x1 = std::min(x + cellSize, w);
            const int y1 = std::min(y + cellSize, h);
            // Edge cells are clipped to the sprite and judged on their own smaller area.
            const long long area = static_cast<long long>(x1 - x) * (y1 - y);
            const long long count = countCovered(sprite, x, y, x1, y1, maskColor);
            // A 4 x 4 cell at threshold 50 needs 9 of its 16 pixels, since 8 * 100 only equals 50
            // * 16.
            if (count * 100 > threshold * area) {
                const int col = x / cellSize;
                const int row = y / cellSize;
                marks[static_cast<size_t>(row) * cols + col] = 1;
                seeds.push_back(Seed{ col, row });
            }
        }
    }
    std::reverse(seeds.begin(), seeds.end());
    riffle(seeds);
    riffle(seeds);
    for (const Seed& seed : seeds) {
        // A seed that an earlier box already covers grows nothing; every other seed claims at
        // least its own cell, so each solid cell ends up in some box.
        if (marks[static_cast<size_t>(seed.row) * cols + seed.col] == 1) {
            growBox(marks, seed.col, seed.row);
        }
    }
    computeBounds();
}

// Splits (placeholder, s1..sn) after element n/2 and interleaves the halves; the placeholder
// stays first. The box layout depends on this exact order.
void CollisionShape::riffle(std::vector<Seed>& seeds)
{
    const size_t n = seeds.size();
    if (n < 2) {
        return;
    }
    // With the placeholder at index 0: A = 0..h, B = h+1..n; the result is A0 B0 A1 B1 ...
    // and seeds[k - 1] holds element k.
    const size_t h = n / 2;
    std::vector<Seed> result;
    result.reserve(n);
    // Example: n = 4, h = 2 gives seeds[2], seeds[0], seeds[3], seeds[1]; n = 3, h = 1 gives
    // seeds[1], seeds[0], seeds[2].
    for (size_t j = 0; j <= n; j++) {
        // B has n - h elements and A, without the placeholder, h, so every seed is pushed exactly
        // once and rounds after j = n - h - 1 add nothing.
        if (h + 1 + j <= n) {
            result.push_back(seeds[h + j]);
        }
        if (j + 1 <= h) {
            result.push_back(seeds[j]);
        }
    }
    seeds.swap(result);
}

void CollisionShape::growBox(std::vector<int>& marks, int col, int row)
{
    auto mark = [&](int c, int r) -> int& { return marks[static_cast<size_t>(r) * cols + c]; };
    int l = col;
    int r = col;
    int t = row;
    int b = row;
    // The seed counts as taken by this box before any growth.
    mark(col, row) = 2;
    bool stopped[4] = { false, false, false, false };
    while (!(stopped[0] && stopped[1] && stopped[2] && stopped[3])) {
        // Directions are left, right, up, down; each grows by at most one line per round.
        for (int dir = 0; dir < 4; dir++) {
            if (stopped[dir]) {
                continue;
            }
            // Directions 2 and 3 test a row across columns l..r; 0 and 1 test a column across rows
            // t..b.
            const bool vertical = dir >= 2;
            int line;
            if (dir == 0) {
                line = l - 1;
            } else if (dir == 1) {
                line = r + 1;
            } else if (dir == 2) {
                line = t - 1;
            } else {
                line = b + 1;
            }
            const int limit = vertical ? rows : cols;
            // A line outside the grid stops the direction at once.
            bool ok = line >= 0 && line < limit;
            const int from = vertical ? l : t;
            const int to = vertical ? r : b;
            for (int i = from; ok && i <= to; i++) {
                // Any non-zero mark passes, so a box may run over cells other boxes already took;
                // only an empty cell stops it.
                ok = (vertical ? mark(i, line) : mark(line, i)) != 0;
            }
            if (!ok) {
                // A stopped direction is never tried again, even after the box widens the other
                // way.
                stopped[dir] = true;
                continue;
            }
            // Each cell of the accepted line gains one, so a first taker turns 1 into 2; the new
            // lines lie outside the current box, so no cell gains twice from one box.
            for (int i = from; i <= to; i++) {
                (vertical ? mark(i, line) : mark(line, i))++;
            }
            if (dir == 0) {
                l = line;
            } else if (dir == 1) {
                r = line;
            } else if (dir == 2) {
                t = line;
            } else {
                b = line;
            }
        }
    }
    // The corners are the top-left pixels of the first and last cells: cellSize 4 with l = 1 and r
    // = 3 gives x1 = 4 and x2 = 12.
    CollisionBox* box = new CollisionBox(cellSize * l, cellSize * t, cellSize * r, cellSize * b);
    boxes.emplace_back(box);
    for (int y = t; y <= b; y++) {
        for (int x = l; x <= r; x++) {
            const size_t cell = static_cast<size_t>(y) * cols + x;
            // A mark of exactly 2 means this box took the cell first; a cell an earlier box took
            // is now 3 or more and keeps that box.
            if (marks[cell] == 2 && grid[cell] == nullptr) {
                grid[cell] = box;
            }
        }
    }
}

const CollisionBox* CollisionShape::boxAt(int lx, int ly) const
{
    // A shape built by hand has no grid, so every point maps to its first box and the caller
    // checks that box's own rectangle.
    if (grid.empty()) {
        return boxes.empty() ? nullptr : boxes[0].get();
    }
    const int size = cellSize > 0 ? cellSize : 1;
    // Division truncates toward zero, so a local coordinate from -size + 1 to -1 also lands in
    // column or row 0.
    const int col = lx / size;
    const int row = ly / size;
    if (col < 0 || col >= cols || row < 0 || row >= rows) {
        return nullptr;
    }
    return grid[static_cast<size_t>(row) * cols + col];
}

bool CollisionShape::containsPoint(int ox, int oy, int px, int py) const
{
    // With bounds, the point is first tested against the bounding rectangle shifted so the centre
    // pixel sits at (ox, oy).
    if (left != -1) {
        if (px < ox + left - centerX || px > ox + right - centerX) {
            return false;
        }
        if (py < oy + top - centerY || py > oy + bottom - centerY) {
            return false;
        }
    }
    // Example: ox = 100, centerX = 8 and px = 103 give local x 11.
    const CollisionBox* box = boxAt(px - ox + centerX, py - oy + centerY);
    if (box == nullptr) {
        return false;
    }
    // The cell's box must hold the point too, because box edges are cell corners and need not span
    // the whole cell.
    return ox + box->x1 - centerX <= px && px <= ox + box->x2 - centerX
           && oy + box->y1 - centerY <= py && py <= oy + box->y2 - centerY;
}

ReachBox CollisionShape::boundsAt(int x, int y) const
{
    if (!hasBounds() && !boxes.empty()) {
        return ReachBox::everywhere();
    }
    return ReachBox{ x + left - centerX, y + top - centerY, x + right - centerX,
                     y + bottom - centerY };
}

bool CollisionShape::collides(const CollisionShape* other, int x, int y, int ox, int oy) const
{
    if (other == nullptr) {
        return false;
    }
    // l, t, r and b are the overlap of both bounding rectangles in world pixels, each shifted by
    // its position minus its centre.
    const int l = std::max(x + left - centerX, ox + other->left - other->centerX);
    const int r = std::min(x + right - centerX, ox + other->right - other->centerX);
    const int t = std::max(y + top - centerY, oy + other->top - other->centerY);
    const int b = std::min(y + bottom - centerY, oy + other->bottom - other->centerY);
    if (r < l || b < t) {
        return false;
    }
    // Each sample is offset from (l, t) by randomInt of the overlap's width and height; a hit
    // needs a box under the point in both shapes and those two boxes to overlap once placed.
    for (int attempt = 0; attempt < 2; attempt++) {
        const int px = l + randomInt(r - l);
        const int py = t + randomInt(b - t);
        const CollisionBox* mine = boxAt(px - x + centerX, py - y + centerY);
        const CollisionBox* theirs =
            other->boxAt(px - ox + other->centerX, py - oy + other->centerY);
        if (mine != nullptr && theirs != nullptr
            && mine->overlaps(theirs, x - centerX, y - centerY, ox - other->centerX,
                              oy - other->centerY)) {
            return true;
        }
    }
    return false;
}

CollisionShape* CollisionShape::clone() const
{
    CollisionShape* copy = new CollisionShape();
    copy->centerX = centerX;
    copy->centerY = centerY;
    copy->cellSize = cellSize;
    copy->cols = cols;
    copy->rows = rows;
    copy->boxes.reserve(boxes.size());
    for (const std::unique_ptr<CollisionBox>& box : boxes) {
        // Boxes are copied member by member, width and flag included.
        copy->boxes.emplace_back(new CollisionBox(*box));
    }
    // Maps each original box to its copy so the grid can point at the copy's own boxes.
    std::unordered_map<const CollisionBox*, const CollisionBox*> copyOf;
    for (size_t i = 0; i < boxes.size(); i++) {
        copyOf[boxes[i].get()] = copy->boxes[i].get();
    }
    copy->grid.assign(grid.size(), nullptr);
    for (size_t cell = 0; cell < grid.size(); cell++) {
        if (grid[cell] != nullptr) {
            copy->grid[cell] = copyOf[grid[cell]];
        }
    }
    // Bounds are recomputed from the copied boxes, so the copy of a shape with boxes but no
    // computed bounds does have bounds.
    copy->computeBounds();
    return copy;
}
