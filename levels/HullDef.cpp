/*
 * Reads a hull block of a level file into a HullDef and turns each hull block nested inside it
 * into a child HullDef. Each child carries the top hull's name. The constructors first split out
 * the nested blocks, then read the remaining keys through read, then build the children through
 * readSubHulls, which refuses nesting past MAX_DEPTH. Faults are reported and mark the record
 * invalid. print writes the tree to standard output, adding one tab of indent per level.
 */
#include "levels/HullDef.h"

#include "core/HullObject.h"

#include <cstdio>

// Ties the plane range a level file may give to the planes a HullObject has.
static_assert(levelBounds::PLANE.lowest == 0 && levelBounds::PLANE.highest == HullObject::MAX_PLANE,
              "a level file's planes are the hull's");
// The offsets of a part nested as deep as a hull goes, with a fire point's and a position far
// outside the playfield, add up within an int.
static_assert((HullDef::MAX_DEPTH + 2LL) * levelBounds::OFFSET.highest
                      + 2LL * levelBounds::DEPTH.highest
                  < 2147483647LL / 4,
              "offsets add up within an int");

HullDef::HullDef(const LineList& block)
{
    // The nested hull blocks are taken out of a copy before reading, so keys inside them are not
    // read as this hull's own.
    LineList ownBlock = block;
    std::vector<LineList> subBlocks;
    extractBlocks(ownBlock, subBlocks, "hull");
    getStringValue(name, "name", ownBlock, missingValueText);
    read(ownBlock, false);
    // The top hull counts as depth 0, so its direct children are built at depth 1.
    readSubHulls(subBlocks, 1);
}

// A nested block built from outside starts at depth 1, the same depth as a top hull's children.
HullDef::HullDef(const std::string& parentName, const LineList& block)
    : HullDef(parentName, block, 1)
{}

HullDef::HullDef(const std::string& parentName, const LineList& block, int depth) : name(parentName)
{
    LineList ownBlock = block;
    std::vector<LineList> subBlocks;
    extractBlocks(ownBlock, subBlocks, "hull");
    read(ownBlock, true);
    // At depth 16 its children would be depth 17, which readSubHulls refuses, marking this hull
    // invalid.
    readSubHulls(subBlocks, depth + 1);
}

HullDef::~HullDef()
{
    for (HullDef* sub : subHulls) {
        delete sub;
    }
}

void HullDef::read(const LineList& ownBlock, bool nested)
{
    getStringValue(pics, "pics", ownBlock, missingValueText);
    getStringValue(explode, "explode", ownBlock, missingValueText);
    std::string type;
    // When the type key is absent, a top hull reads defaultTypeText and a nested part reads
    // missingValueText; the type check below treats each of these as the plain type for its kind.
    getStringValue(type, "type", ownBlock, nested ? missingValueText : defaultTypeText);
    const std::string owner = (nested ? "a part of hull " : "hull ") + name;
    life = getBoundedFloat("life", ownBlock, "1", levelBounds::LIFE, owner);
    translucent = getBoundedInt("translucent", ownBlock, "0", levelBounds::FLAG, owner);
    plane = getBoundedInt("plane", ownBlock, "10", levelBounds::PLANE, owner);
    strength = getBoundedFloat("strength", ownBlock, "7", levelBounds::LIFE, owner);
    x = getBoundedInt("x", ownBlock, "0", levelBounds::OFFSET, owner);
    y = getBoundedInt("y", ownBlock, "0", levelBounds::OFFSET, owner);
    // A nested part defaults to detail 2 and a top hull to detail 3.
    detail = getBoundedInt("detail", ownBlock, nested ? "2" : "3", levelBounds::DETAIL, owner);

    // A nested part's name is its parent's, so a top hull without a name is reported once for
    // itself and again for each of its parts.
    if (name == missingValueText) {
        levelMessage("*ERROR* No name given for hull");
        setInvalid();
    }
    if (pics == missingValueText) {
        levelMessage("*ERROR* No pics given for hull " + name);
        setInvalid();
    }
    if (explode == missingValueText) {
        levelMessage("*ERROR* No explode given for hull" + name);
        setInvalid();
    }

    const std::string& plainType = nested ? missingValueText : defaultTypeText;
    // Only TILT, or the plain type for this kind of hull, passes; any other text is an error.
    if (type == "TILT") {
        tilt = 1;
    } else if (type != plainType) {
        levelMessage("*ERROR* Invalid type for hull " + name + ": " + type);
        setInvalid();
    }

    getBoundedIntList(tint, "tint", ownBlock, ',', levelBounds::TINT, owner);
    getStringList(guns, "guns", ownBlock, ',');
}

void HullDef::readSubHulls(std::vector<LineList>& subBlocks, int depth)
{
    // With no nested blocks, no depth check is made, so a hull at the deepest level without
    // children stays valid.
    if (subBlocks.empty()) {
        return;
    }
    if (depth > MAX_DEPTH) {
        levelMessage("*ERROR* Hulls nested too deeply in hull " + name);
        setInvalid();
        return;
    }
    for (const LineList& subBlock : subBlocks) {
        // Each child gets this hull's name, which, however deep the nesting, is the top hull's
        // name.
        subHulls.push_back(new HullDef(name, subBlock, depth));
    }
    removeFlagged(subHulls);
}

void HullDef::print(const std::string& indent) const
{
    const char* in = indent.c_str();
    std::printf("%sHull: %s\n", in, name.c_str());
    std::printf("%sType: %s\n", in, tilt != 0 ? "Tilt" : "Regular");
    std::printf("%sPics: %s\n", in, pics.c_str());
    std::printf("%sExplode: %s\n", in, explode.c_str());
    std::printf("%sLife: %g\n", in, life);
    std::printf("%sTranslucent: %d\n", in, translucent);
    std::printf("%sPlane: %d\n", in, plane);
    std::printf("%sStrength: %g\n", in, strength);
    std::printf("%sX: %d\n", in, x);
    std::printf("%sY: %d\n", in, y);
    std::printf("%sDetail: %d\n", in, detail);
    if (!tint.empty()) {
        const char* labels[3] = { "Red", "Green", "Blue" };
        std::printf("%sTint:\n", in);
        // All three colours are always printed, and missing tint values show as 0: a tint of just
        // 255 prints Green and Blue as 0.
        for (std::size_t i = 0; i < 3; i++) {
            std::printf("%s\t%s:%d\n", in, labels[i], i < tint.size() ? tint[i] : 0);
        }
    }
    if (!guns.empty()) {
        std::printf("%sGuns: ", in);
        for (const std::string& gun : guns) {
            std::printf("%s ", gun.c_str());
        }
        std::printf("\n");
    }
    std::printf("%s\n", in);
    for (const HullDef* sub : subHulls) {
        // Each level of nesting adds one tab to the indent.
        sub->print(indent + "\t");
    }
    std::fflush(stdout);
}
