// The graphics datafile "data/velnor.dat": fixed entries 0-84, the title menu's pictures and
// the picture sets the level files name. Packed in the scratch folder and checked before it
// replaces the old file.

#include "tools/assets/AssetTool.h"
#include "tools/assets/GraphicsArt.h"
#include "tools/assets/GraphicsPack.h"
#include "tools/assets/GraphicsSheet.h"

#include "core/Globals.h"

#include <cstdio>

using namespace gfx;

namespace {

int loadedObjects = 0;

void countObject(DATAFILE* object)
{
    (void)object;
    ++loadedObjects;
}

} // namespace

bool makeGraphicsDatafile(const AssetPaths& paths)
{
    ArtPack pack;
    makeShipArt(pack);
    makeRockArt(pack);
    makeShotArt(pack);
    makePowerUpArt(pack);
    makeScreenArt(pack);
    makeBackdropArt(pack);
    for (int index = 0; index < ArtPack::FIXED_COUNT; ++index) {
        if (!pack.isFixedFilled(index)) {
            pack.setPicture(index, makePlaceholder(index));
        }
    }
    // Tumbling debris fills the count up: the set itself and its frames.
    const int spare = GRAPHICS_OBJECT_COUNT - pack.objectCount() - 1;
    if (spare < 1) {
        std::fprintf(stderr, "graphics: %d objects before the debris, more than %d\n",
                     pack.objectCount(), GRAPHICS_OBJECT_COUNT);
        return false;
    }
    pack.addNamedSet("DEBRIS", makeDebrisFrames(spare));

    const std::string packed = paths.scratch + "/velnor.dat";
    if (!pack.pack(paths.scratch, datafilePassword, packed)) {
        std::fprintf(stderr, "graphics: dat could not pack %s\n", packed.c_str());
        return false;
    }

    packfile_password(datafilePassword.c_str());
    loadedObjects = 0;
    DATAFILE* datafile = load_datafile_callback(packed.c_str(), countObject);
    packfile_password(nullptr);
    if (datafile == nullptr || loadedObjects != GRAPHICS_OBJECT_COUNT) {
        std::fprintf(stderr, "graphics: %s holds %d objects, not %d\n", packed.c_str(),
                     loadedObjects, GRAPHICS_OBJECT_COUNT);
        if (datafile != nullptr) {
            unload_datafile(datafile);
        }
        return false;
    }
    const bool sheet = writeContactSheet(datafile, paths.data("contact-sheet.bmp"));
    unload_datafile(datafile);
    if (!sheet || !packedFitsTheGame(packed, GRAPHICS_DATAFILE_NAME)) {
        return false;
    }
    return std::rename(packed.c_str(), paths.data(GRAPHICS_DATAFILE_NAME).c_str()) == 0;
}
