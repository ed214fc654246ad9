/*
 * Builds 256 turned pictures and their collision shapes from the first picture in a datafile,
 * optionally shrunk to three quarters first; getShapes hands out plain pointers into shapes, and
 * every failure leaves the whole set empty.
 */
#include "weapons/player/RotatedMissile.h"

#include "core/CollisionShape.h"
#include "core/MediaHelpers.h"
#include "weapons/GunFrames.h"

#include <algorithm>

RotatedMissile::RotatedMissile(const DATAFILE* source, int cellSize, bool threeQuarters)
    : source(source)
{
    const std::vector<BITMAP*> found = datafilePictures(source);
    // With no picture, pictures and shapes stay empty, so isEmpty reports true.
    if (found.empty()) {
        return;
    }
    BITMAP* original = found.front();
    BITMAP* scaled = nullptr;
    if (threeQuarters) {
        // The shrink has a floor of 1 pixel: 20×14 becomes 15×10, and 1×1 stays 1×1.
        const int w = std::max(1, original->w * 3 / 4);
        const int h = std::max(1, original->h * 3 / 4);
        scaled = create_bitmap(w, h);
        if (scaled == nullptr) {
            return;
        }
        stretch_blit(original, scaled, 0, 0, original->w, original->h, 0, 0, w, h);
    }
    BITMAP* picture = scaled != nullptr ? scaled : original;
    const int mask = makecol(255, 0, 255);
    const int size = std::max(picture->w, picture->h);
    pictures.reserve(DIRECTIONS);
    shapes.reserve(DIRECTIONS);
    for (int i = 0; i < DIRECTIONS; ++i) {
        BITMAP* square = create_bitmap(size, size);
        if (square == nullptr) {
            break;
        }
        clear_to_color(square, mask);
        // Allegro angles run 256 to a turn, so picture i is turned 255 - i steps and each next
        // picture one step less.
        pivot_sprite(square, picture, size / 2, size / 2, picture->w / 2, picture->h / 2,
                     itofix(255 - i));
        pictures.push_back(square);
        shapes.push_back(
            std::make_unique<CollisionShape>(square, cellSize, mask, SHOT_SHAPE_THRESHOLD));
    }
    if (scaled != nullptr) {
        destroy_bitmap(scaled);
    }
    // A missile picks its picture by heading from all 256: a partial set is no set.
    if (static_cast<int>(pictures.size()) < DIRECTIONS) {
        for (BITMAP* square : pictures) {
            destroy_bitmap(square);
        }
        pictures.clear();
        shapes.clear();
        return;
    }
    // These are filled only for a full set, so an empty set also has no shape views.
    for (const std::unique_ptr<CollisionShape>& shape : shapes) {
        shapeViews.push_back(shape.get());
    }
}

RotatedMissile::~RotatedMissile()
{
    for (BITMAP* square : pictures) {
        destroy_bitmap(square);
    }
}
