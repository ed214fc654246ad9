#ifndef ZARN_LEVELS_HULLDEF_H
#define ZARN_LEVELS_HULLDEF_H

#include <string>
#include <vector>

#include "levels/LevelRecord.h"
#include "levels/TextHelpers.h"

// A hull block of a level file, with its nested hull blocks as child records.
class HullDef : public LevelRecord {
public:
    // A top-level hull block.
    explicit HullDef(const LineList& block);
    // A nested hull block: it carries its parent's name and reads no name key.
    HullDef(const std::string& parentName, const LineList& block);
    ~HullDef();

    HullDef(const HullDef&) = delete;
    HullDef& operator=(const HullDef&) = delete;

    const std::string& getName() const { return name; }
    const std::string& getPics() const { return pics; }
    const std::string& getExplode() const { return explode; }
    bool isTilt() const { return tilt != 0; }
    float getLife() const { return life; }
    int getTranslucent() const { return translucent; }
    int getPlane() const { return plane; }
    float getStrength() const { return strength; }
    int getX() const { return x; }
    int getY() const { return y; }
    int getDetail() const { return detail; }
    const std::vector<int>& getTint() const { return tint; }
    const std::vector<std::string>& getGuns() const { return guns; }
    const std::vector<HullDef*>& getSubHulls() const { return subHulls; }

    void print(const std::string& indent) const;

    // Nesting no real level needs; a hull this deep keeps no children of its own.
    static constexpr int MAX_DEPTH = 16;

private:
    HullDef(const std::string& parentName, const LineList& block, int depth);
    void read(const LineList& ownBlock, bool nested);
    void readSubHulls(std::vector<LineList>& subBlocks, int depth);

    std::string name;
    std::string pics;
    std::string explode;
    int tilt = 0;
    float life = 1.0f;
    int translucent = 0;
    int plane = 10;
    float strength = 7.0f;
    int x = 0;
    int y = 0;
    int detail = 3;
    std::vector<int> tint;
    std::vector<std::string> guns;
    std::vector<HullDef*> subHulls;
};

#endif
