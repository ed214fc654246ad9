/*
 * Builds the spider base pictures and their collision shapes from source pictures 0 to 8 of the
 * nested set, one RECIPES row per table entry, in row order. A row copies a source, stacks it
 * under its own vertical flip, or mirrors it horizontally, taken either from a source or from an
 * entry built earlier. Sources are first brought to 16-bit depth, and a missing one becomes a
 * blank 1x1 picture. append keeps bitmaps and shapes index for index and clears the complete flag
 * for a missing source or picture. edgeOf and standingX read the edge column of the same rows.
 */
#include "levels/SpiderBaseTable.h"

#include "core/CollisionShape.h"
#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"

#include <array>
#include <cstddef>

namespace {

// All built pictures share this depth, so draw_sprite and the collision shapes see one pixel
// format.
constexpr int DEPTH = 16;

enum Recipe {
    RECIPE_COPY,
    RECIPE_STACK,
    RECIPE_MIRROR, // of a source picture
    RECIPE_MIRROR_BUILT // of an already built table entry
};

struct BaseRecipe {
    Recipe recipe;
    int source; // source picture, or table index for RECIPE_MIRROR_BUILT
    SpiderBaseTable::Edge edge;
};

// Row i builds entry i. A RECIPE_MIRROR_BUILT source must be a smaller index, because it reads
// bitmapList while the table is still being filled: row 1 mirrors entry 0, and row 7 mirrors entry
// 6.
constexpr std::array<BaseRecipe, SpiderBaseTable::BASE_COUNT> RECIPES = { {
    { RECIPE_STACK, 0, SpiderBaseTable::EDGE_LEFT },
    { RECIPE_MIRROR_BUILT, 0, SpiderBaseTable::EDGE_RIGHT },
    { RECIPE_COPY, 1, SpiderBaseTable::EDGE_RIGHT },
    { RECIPE_MIRROR, 1, SpiderBaseTable::EDGE_LEFT },
    { RECIPE_COPY, 2, SpiderBaseTable::EDGE_NONE },
    { RECIPE_STACK, 3, SpiderBaseTable::EDGE_NONE },
    { RECIPE_STACK, 4, SpiderBaseTable::EDGE_RIGHT },
    { RECIPE_MIRROR_BUILT, 6, SpiderBaseTable::EDGE_LEFT },
    { RECIPE_COPY, 5, SpiderBaseTable::EDGE_NONE },
    { RECIPE_COPY, 6, SpiderBaseTable::EDGE_RIGHT },
    { RECIPE_MIRROR, 6, SpiderBaseTable::EDGE_LEFT },
    { RECIPE_COPY, 7, SpiderBaseTable::EDGE_NONE },
    { RECIPE_COPY, 8, SpiderBaseTable::EDGE_NONE },
} };

// Picture `index` of the nested set, or null when the entry is missing or no bitmap.
const BITMAP* sourcePicture(const DATAFILE* graphics, int index)
{
    const BITMAP* picture = datafilePicture(nestedDatafile(graphics, SPIDER_BASE_ENTRY), index);
    // Rejecting zero-sized pictures means buildPicture never creates an empty bitmap from a
    // source.
    if (picture == nullptr || picture->w <= 0 || picture->h <= 0) {
        return nullptr;
    }
    return picture;
}

// A 16-bit picture to draw from: a converted copy when the source has another depth, a
// blank 1x1 one when there is none. Owned by the caller when `owned` comes back true.
BITMAP* drawableSource(const BITMAP* source, bool& owned)
{
    // Allegro's functions take non-const BITMAP pointers, which is why the casts are here; a
    // picture already at 16-bit depth is used directly.
    if (source != nullptr && bitmap_color_depth(const_cast<BITMAP*>(source)) == DEPTH) {
        owned = false;
        return const_cast<BITMAP*>(source);
    }
    // owned is set before the new bitmap is tried, so the caller frees whatever comes back, blank
    // or converted.
    owned = true;
    if (source == nullptr) {
        BITMAP* blank = create_bitmap_ex(DEPTH, 1, 1);
        if (blank != nullptr) {
            clear_to_color(blank, SpiderBaseTable::MASK_COLOR);
        }
        return blank;
    }
    BITMAP* copy = create_bitmap_ex(DEPTH, source->w, source->h);
    if (copy != nullptr) {
        blit(const_cast<BITMAP*>(source), copy, 0, 0, 0, 0, source->w, source->h);
    }
    return copy;
}

BITMAP* buildPicture(Recipe recipe, BITMAP* source)
{
    // Stacking doubles the height: a 40x30 source gives a 40x60 picture, with the flipped copy on
    // top and the original below.
    const int height = recipe == RECIPE_STACK ? source->h * 2 : source->h;
    BITMAP* picture = create_bitmap_ex(DEPTH, source->w, height);
    if (picture == nullptr) {
        return nullptr;
    }
    switch (recipe) {
    case RECIPE_STACK:
        // draw_sprite skips mask-coloured pixels, so clearing to MASK_COLOR first leaves every
        // undrawn pixel transparent; the copy case uses blit, which writes every pixel itself.
        clear_to_color(picture, SpiderBaseTable::MASK_COLOR);
        draw_sprite_v_flip(picture, source, 0, 0);
        draw_sprite(picture, source, 0, source->h);
        break;
    case RECIPE_MIRROR:
    case RECIPE_MIRROR_BUILT:
        clear_to_color(picture, SpiderBaseTable::MASK_COLOR);
        draw_sprite_h_flip(picture, source, 0, 0);
        break;
    case RECIPE_COPY:
        blit(source, picture, 0, 0, 0, 0, source->w, source->h);
        break;
    }
    return picture;
}

} // namespace

SpiderBaseTable::SpiderBaseTable(const DATAFILE* graphics)
{
    shapeList.reserve(BASE_COUNT);
    bitmapList.reserve(BASE_COUNT);
    for (const BaseRecipe& step : RECIPES) {
        BITMAP* picture = nullptr;
        if (step.recipe == RECIPE_MIRROR_BUILT) {
            // If the mirrored entry failed, picture stays null and append records the table as
            // incomplete.
            BITMAP* built = bitmapList[static_cast<std::size_t>(step.source)];
            if (built != nullptr) {
                picture = buildPicture(step.recipe, built);
            }
        } else {
            const BITMAP* found = sourcePicture(graphics, step.source);
            // A missing source still gets a blank entry, so later indices and edges stay in place.
            if (found == nullptr) {
                complete = false;
            }
            bool owned = false;
            BITMAP* source = drawableSource(found, owned);
            if (source != nullptr) {
                picture = buildPicture(step.recipe, source);
            }
            // The converted copy or blank is freed at once; buildPicture has already drawn it into
            // a picture of its own.
            if (owned) {
                destroy_bitmap(source);
            }
        }
        append(picture);
    }
}

// The table owns every shape and every non-null bitmap it built.
SpiderBaseTable::~SpiderBaseTable()
{
    for (CollisionShape* shape : shapeList) {
        delete shape;
    }
    for (BITMAP* picture : bitmapList) {
        if (picture != nullptr) {
            destroy_bitmap(picture);
        }
    }
}

void SpiderBaseTable::append(BITMAP* picture)
{
    if (picture == nullptr) {
        complete = false;
    }
    bitmapList.push_back(picture);
    // A null picture still gets a default CollisionShape, so shapes()[i] is never null and stays
    // paired with bitmaps()[i].
    shapeList.push_back(picture != nullptr
                            ? new CollisionShape(picture, CELL_SIZE, MASK_COLOR, THRESHOLD)
                            : new CollisionShape());
}

SpiderBaseTable::Edge SpiderBaseTable::edgeOf(int index)
{
    // An index outside the table keeps the given x.
    if (index < 0 || index >= BASE_COUNT) {
        return EDGE_NONE;
    }
    return RECIPES[static_cast<std::size_t>(index)].edge;
}

// For a base of width 40, a left-edge index gives x 20 and a right-edge index gives playfieldWidth
// - 20, so the base's half-width meets the edge.
int SpiderBaseTable::standingX(int index, int width, int givenX)
{
    switch (edgeOf(index)) {
    case EDGE_LEFT:
        return width / 2;
    case EDGE_RIGHT:
        return playfieldWidth - width / 2;
    case EDGE_NONE:
        break;
    }
    return givenX;
}
