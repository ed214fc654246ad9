#ifndef ZARN_TOOLS_ASSETS_ASSETTOOL_H
#define ZARN_TOOLS_ASSETS_ASSETTOOL_H

// Shared pieces of the asset maker: every maker draws or synthesises its files under
// data/ (or a scratch folder beside it) and packs datafiles with the `dat` tool.

#include <allegro.h>

#include <string>
#include <vector>

struct AssetPaths {
    std::string root; // project root: data/ lies below it
    std::string scratch; // scratch folder for loose pictures and samples before packing

    std::string data(const std::string& name) const { return root + "/data/" + name; }
};

// Runs the `dat` tool with these arguments (no shell involved); true on exit status 0.
bool runDat(const std::vector<std::string>& args);

// Saves a bitmap as a 24-bit BMP (any source depth); true on success.
bool saveBitmap24(BITMAP* bitmap, const std::string& path);

// True when the datafile packed under that name is one the game's trial passes: its headers,
// and every entry the game reads as the rules of core/DataEntries.h give; says why not on
// standard error.
bool packedFitsTheGame(const std::string& packed, const char* name);

// Creates a folder and its parents; true when it exists afterwards.
bool makeFolder(const std::string& path);

// The makers, one per output group. Each returns true when every file it owns was written.
bool makeGraphicsDatafile(const AssetPaths& paths); // data/velnor.dat
bool makeSoundDatafile(const AssetPaths& paths); // data/sound.dat
bool makeTeaserDatafile(const AssetPaths& paths); // data/teaser.dat
bool makePlainPictures(const AssetPaths& paths); // title, advertisement, shop background
bool makeSongs(const AssetPaths& paths); // data/*.mod, data/songs/*.mod

#endif
