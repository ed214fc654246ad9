#ifndef ZARN_LEVELS_LEVELBUDGET_H
#define ZARN_LEVELS_LEVELBUDGET_H

class HullObject;
class WeaponObject;

// What a built level may cost, counted before each part of it is made: first its own guns and
// hulls (with the frames tinted and the collision shapes cut for them, and the copies of the
// guns they carry), then every ship of its schedule, which carries copies of its hull's parts,
// guns and fire points. A level file naming a dear gun many times, tinting large pictures
// again and again or asking for many waves of a dear hull would otherwise take the machine's
// memory while it is built. Shots and meteors, copied while the level is played, have a bound
// of their own. What they all cost a tick is levels/LevelWork.h's.
class LevelBudget {
public:
    // Bytes of memory one level may take, all its copies counted: far more than any real level
    // needs (the game's own take a few MB), and with the game's own memory and a world full of
    // shots well under 400 MB.
    static constexpr long long MAX_BYTES = 128LL * 1024 * 1024;

    // What one copy of each costs, in bytes, a little above what bench/HostileLevelBench.cpp
    // measures (dense ships of 20,000 fire points: 109 MB taken where these say 127 MB): a ship
    // with its move, a part of a hull with its explosion, a gun with its label and power bar,
    // one fire point.
    static constexpr long long SHIP_BYTES = 512;
    static constexpr long long PART_BYTES = 512;
    static constexpr long long GUN_BYTES = 1024;
    static constexpr long long FIRE_POINT_BYTES = 48;
    // A picture made for the level: its bitmap with its table of lines, and each pixel at the
    // game's depth. A collision shape, and each cell of its grid, which at worst is a box of
    // its own.
    static constexpr long long PICTURE_BYTES = 128;
    static constexpr long long LINE_BYTES = 8;
    static constexpr long long PIXEL_BYTES = 2;
    static constexpr long long SHAPE_BYTES = 256;
    static constexpr long long CELL_BYTES = 64;

    // What one gun's shots in flight on one carrier, or one meteor type's densest shower, may
    // take: each is a copy of its hull, and a list holds 5,000 of them. With two such lists
    // full and the level's own 128 MB the game stays under 400 MB.
    static constexpr long long MAX_IN_FLIGHT_BYTES = 64LL * 1024 * 1024;

    // Takes the cost when it fits; once one does not, nothing more is taken.
    bool take(long long cost);
    bool spent() const { return exhausted; }
    long long taken() const { return MAX_BYTES - left; }

    // A copy of the hull with every part, gun and fire point it carries.
    static long long hullCost(const HullObject& hull);
    static long long gunCost(const WeaponObject& gun);
    // One ship of that hull (null: none) with that gun (null: none).
    static long long shipCost(const HullObject* hull, const WeaponObject* gun);
    // A picture of that size made for the level, and a shape cut from one in cells of that size.
    static long long pictureCost(int width, int height);
    static long long shapeCost(int width, int height, int cellSize);

private:
    long long left = MAX_BYTES;
    bool exhausted = false;
};

#endif
