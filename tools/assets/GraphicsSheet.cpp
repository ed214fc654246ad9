/*
 * Renders a loaded datafile as one review image. collect walks the objects depth-first, recursing
 * into nested datafiles, and turns each bitmap or font into a cell with its index path, name and
 * drawn size; other object types are skipped. writeContactSheet then places the cells in rows
 * within a fixed width. It draws each picture scaled, or a text sample for a font, with two
 * caption lines under each cell, and saves the result.
 */
#include "tools/assets/GraphicsSheet.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int SHEET_WIDTH = 1600;
const int GAP = 6;
// Leaves room for the two caption lines drawn 2 and 11 pixels below each cell.
const int CAPTION_HEIGHT = 20;

struct SheetCell {
    BITMAP* picture = nullptr;
    FONT* font = nullptr;
    std::string path;
    std::string name;
    int w = 0;
    int h = 0;
    int drawW = 0;
    int drawH = 0;
};

void collect(DATAFILE* datafile, const std::string& prefix, const std::string& setName,
             std::vector<SheetCell>& cells)
{
    // Walks until the DAT_END marker, so a datafile with no objects adds no cells.
    for (int i = 0; datafile[i].type != DAT_END; ++i) {
        DATAFILE* object = &datafile[i];
        // The path lists indices from the top down, e.g. "4/2" for the third object inside the
        // fifth.
        const std::string path = prefix + std::to_string(i);
        std::string name = get_datafile_property(object, DAT_NAME);
        // Inside a nested datafile every object takes its parent's name, so all frames of a set
        // are captioned with the set's name.
        if (!setName.empty()) {
            name = setName;
        }
        if (object->type == DAT_FILE) {
            collect(static_cast<DATAFILE*>(object->dat), path + "/", name, cells);
            continue;
        }
        SheetCell cell;
        cell.path = path;
        cell.name = name;
        if (object->type == DAT_BITMAP) {
            cell.picture = static_cast<BITMAP*>(object->dat);
            // Big screens at half size, small sprites doubled so they can be judged.
            const int shrink = cell.picture->w > 320 ? 2 : 1;
            const int grow = std::max(cell.picture->w, cell.picture->h) <= 48 ? 2 : 1;
            cell.drawW = cell.picture->w * grow / shrink;
            cell.drawH = cell.picture->h * grow / shrink;
            cell.w = cell.drawW;
            cell.h = cell.drawH;
        } else if (object->type == DAT_FONT) {
            cell.font = static_cast<FONT*>(object->dat);
            cell.w = 300;
            cell.h = text_height(cell.font) * 2 + 4;
        } else {
            continue;
        }
        // Cells are widened so neither caption, set in the global font, spills past them.
        cell.w = std::max(cell.w, text_length(font, cell.name.c_str()));
        cell.w = std::max(cell.w, text_length(font, cell.path.c_str()));
        cells.push_back(cell);
    }
}

} // namespace

bool writeContactSheet(DATAFILE* datafile, const std::string& path)
{
    std::vector<SheetCell> cells;
    collect(datafile, "", "", cells);

    // Shelf layout: cells left to right, a new row when the next one does not fit.
    std::vector<int> xs(cells.size());
    std::vector<int> ys(cells.size());
    int x = GAP;
    int y = GAP;
    int rowHeight = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A cell that would cross the right margin starts a new row below the tallest cell plus
        // caption so far.
        if (x + cells[i].w + GAP > SHEET_WIDTH) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        xs[i] = x;
        ys[i] = y;
        x += cells[i].w + GAP;
        rowHeight = std::max(rowHeight, cells[i].h + CAPTION_HEIGHT);
    }
    // The last row's height closes the sheet, so an empty datafile gives a sheet only a few pixels
    // tall.
    const int height = y + rowHeight + GAP;

    BITMAP* sheet = create_bitmap_ex(24, SHEET_WIDTH, height);
    // Returns false when the bitmap cannot be made; no file is written.
    if (sheet == nullptr) {
        return false;
    }
    clear_to_color(sheet, makecol_depth(24, 40, 40, 48));
    const int backdrop = makecol_depth(24, 24, 24, 28);
    const int white = makecol_depth(24, 230, 230, 230);
    const int grey = makecol_depth(24, 150, 150, 170);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const SheetCell& cell = cells[i];
        rectfill(sheet, xs[i], ys[i], xs[i] + cell.w - 1, ys[i] + cell.h - 1, backdrop);
        if (cell.picture != nullptr) {
            // The masked blit lets transparent pixels show the backdrop behind the sprite.
            masked_stretch_blit(cell.picture, sheet, 0, 0, cell.picture->w, cell.picture->h, xs[i],
                                ys[i], cell.drawW, cell.drawH);
        } else if (cell.font != nullptr) {
            // A background of -1 draws the sample text without a box behind it.
            textout_ex(sheet, cell.font, "Zarn 0123456789", xs[i], ys[i], white, -1);
            textout_ex(sheet, cell.font, "Kills: 42 $!?", xs[i], ys[i] + text_height(cell.font) + 4,
                       makecol_depth(24, 255, 128, 0), -1);
        }
        textout_ex(sheet, font, cell.path.c_str(), xs[i], ys[i] + cell.h + 2, white, -1);
        textout_ex(sheet, font, cell.name.c_str(), xs[i], ys[i] + cell.h + 11, grey, -1);
    }
    // The sheet is destroyed whether or not saving worked; the cells only point into the datafile,
    // which is left alone.
    const bool ok = save_bitmap(path.c_str(), sheet, nullptr) == 0;
    destroy_bitmap(sheet);
    return ok;
}
