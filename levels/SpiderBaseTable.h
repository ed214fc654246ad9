#ifndef ZARN_LEVELS_SPIDERBASETABLE_H
#define ZARN_LEVELS_SPIDERBASETABLE_H

#include <allegro.h>

#include <vector>

class CollisionShape;

// The pictures of the spider bases and their shapes, made once from the nested picture set
// of the graphics datafile. The order is fixed: a wave stands a base at the playfield edge by
// its index (see standingX). A missing source picture is replaced by a blank one, so the table
// always holds BASE_COUNT pictures and shapes, index for index.
class SpiderBaseTable {
public:
    static constexpr int SOURCE_PICTURES = 9;
    static constexpr int BASE_COUNT = 13;
    static constexpr int CELL_SIZE = 3;
    static constexpr int MASK_COLOR = 0xF81F;
    static constexpr int THRESHOLD = 45;

    enum Edge {
        EDGE_NONE, // keeps the x the schedule drew
        EDGE_LEFT,
        EDGE_RIGHT
    };

    // Reads entry SPIDER_BASE_ENTRY of graphics (may be null or short).
    explicit SpiderBaseTable(const DATAFILE* graphics);
    ~SpiderBaseTable();
    SpiderBaseTable(const SpiderBaseTable&) = delete;
    SpiderBaseTable& operator=(const SpiderBaseTable&) = delete;

    // Parallel arrays, never changed after construction; shapes()[i] is the shape of
    // bitmaps()[i].
    const std::vector<CollisionShape*>* shapes() const { return &shapeList; }
    const std::vector<BITMAP*>* bitmaps() const { return &bitmapList; }
    int count() const { return static_cast<int>(bitmapList.size()); }
    // False when some source picture was missing and a blank one stands in.
    bool isComplete() const { return complete; }

    static Edge edgeOf(int index);
    // The x of a base of picture `index` and `width`: width / 2 at the left edge,
    // playfieldWidth - width / 2 at the right, else givenX.
    static int standingX(int index, int width, int givenX);

private:
    void append(BITMAP* picture);

    std::vector<CollisionShape*> shapeList;
    std::vector<BITMAP*> bitmapList;
    bool complete = true;
};

#endif
