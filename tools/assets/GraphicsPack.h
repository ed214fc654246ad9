#ifndef ZARN_TOOLS_ASSETS_GRAPHICSPACK_H
#define ZARN_TOOLS_ASSETS_GRAPHICSPACK_H

// The layout of the graphics datafile before it is packed: the fixed entries 0-84 by index
// and the picture sets found by name. The pack owns every bitmap handed to it.

#include "tools/assets/AssetTool.h"

#include <allegro.h>

#include <string>
#include <vector>

enum class ArtKind { Missing, Picture, Set, Font };

struct ArtEntry {
    ArtKind kind = ArtKind::Missing;
    std::string name; // the object's NAME in the datafile
    std::vector<BITMAP*> pictures; // one for a picture or a font grid, the frames of a set
};

class ArtPack {
public:
    static const int FIXED_COUNT = 85;

    ArtPack();
    ~ArtPack();
    ArtPack(const ArtPack&) = delete;
    ArtPack& operator=(const ArtPack&) = delete;

    void setPicture(int index, BITMAP* picture);
    void setSet(int index, const std::vector<BITMAP*>& frames);
    void setFont(int index, BITMAP* grid);
    void addNamedSet(const std::string& name, const std::vector<BITMAP*>& frames);

    bool isFixedFilled(int index) const;
    // Objects load_datafile_callback reports: one per object, nested ones and sets included.
    int objectCount() const;

    // Writes every picture into the scratch folder and packs them into outPath with dat,
    // encrypted with the password. The old outPath is removed first.
    bool pack(const std::string& scratch, const std::string& password,
              const std::string& outPath) const;

private:
    std::vector<ArtEntry> fixed;
    std::vector<ArtEntry> named;
};

#endif
