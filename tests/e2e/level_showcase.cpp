// Writes the showcase of one of the game's levels for the looks tests (lib_looks.sh): the level
// as the game's own reader reads it, written back with its hulls, guns, meteors and bosses but
// none of its fights, spiders or triggers, and of its enemies only the scenery (the types whose
// hull is translucent): twelve of each large piece (plane 0), so that one soon flies through
// the window, eight of each small one. The level becomes 2500 long, with no rocks and no
// spiders. Nothing else of the level's text matters. Run from the folder the game runs from
// (the level's includes are read from there):
//     zarn_showcase LEVEL.lev OUT.lev
// Exits 1, saying why, when the level has no scenery or no boss.

#include "levels/HullDef.h"
#include "levels/LevelFile.h"
#include "levels/LevelRecords.h"
#include "levels/TextHelpers.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const int LARGE_SCENERY_PLANE = 0;
const int LARGE_SCENERY_COUNT = 12;
const int SMALL_SCENERY_COUNT = 8;

// Keys added at the end of a block: the reader takes the last line that gives a key.
using Overrides = std::vector<std::string>;
const Overrides LEVEL_OVERRIDES = { "LENGTH=2500", "METEOR_ON=-1", "SPIDER_ON=0" };

void writeBlock(std::FILE* out, const char* keyword, const LineList& block,
                const Overrides& overrides = {})
{
    std::string header = keyword;
    normaliseLine(header);
    std::fprintf(out, "%s{\n", header.c_str());
    for (const std::string* line : block) {
        std::fprintf(out, "%s\n", line->c_str());
    }
    for (const std::string& line : overrides) {
        std::fprintf(out, "%s\n", line.c_str());
    }
    std::fputs("}\n", out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: zarn_showcase LEVEL.lev OUT.lev\n", stderr);
        return 2;
    }
    const std::vector<std::string> kept = LevelFile::readKeptLines(argv[1]);
    if (kept.empty()) {
        std::fprintf(stderr, "showcase: cannot read %s\n", argv[1]);
        return 1;
    }
    LineList lines;
    for (const std::string& line : kept) {
        lines.push_back(&line);
    }
    // The blocks of each kind, taken out in the reader's own order.
    const char* const keywords[] = { "hull",   "gun",   "level", "trigger",
                                     "meteor", "enemy", "boss",  "spider" };
    std::map<std::string, std::vector<LineList>> blocks;
    for (const char* keyword : keywords) {
        extractBlocks(lines, blocks[keyword], keyword);
    }

    // The plane of every translucent hull: the scenery's.
    std::map<std::string, int> sceneryPlanes;
    for (const LineList& block : blocks["hull"]) {
        const HullDef hull(block);
        if (hull.getTranslucent() != 0) {
            sceneryPlanes[hull.getName()] = hull.getPlane();
        }
    }
    std::vector<std::pair<const LineList*, int>> scenery;
    for (const LineList& block : blocks["enemy"]) {
        const auto found = sceneryPlanes.find(EnemyDef(block, "enemy").getHull());
        if (found != sceneryPlanes.end()) {
            const bool large = found->second == LARGE_SCENERY_PLANE;
            scenery.emplace_back(&block, large ? LARGE_SCENERY_COUNT : SMALL_SCENERY_COUNT);
        }
    }
    if (scenery.empty() || blocks["boss"].empty()) {
        std::fprintf(stderr, "showcase: %s has no %s\n", argv[1],
                     scenery.empty() ? "scenery (an enemy with a translucent hull)" : "boss");
        return 1;
    }

    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "showcase: cannot write %s\n", argv[2]);
        return 1;
    }
    for (const char* keyword : { "hull", "gun", "meteor", "boss" }) {
        for (const LineList& block : blocks[keyword]) {
            writeBlock(out, keyword, block);
        }
    }
    for (const LineList& block : blocks["level"]) {
        writeBlock(out, "level", block, LEVEL_OVERRIDES);
    }
    for (const auto& [block, count] : scenery) {
        writeBlock(out, "enemy", *block, { "NUMBER=" + std::to_string(count) });
    }
    const bool written = std::ferror(out) == 0;
    return std::fclose(out) == 0 && written ? 0 : 1;
}
