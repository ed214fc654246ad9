#ifndef ZARN_LEVELS_SCHEDULEBUDGET_H
#define ZARN_LEVELS_SCHEDULEBUDGET_H

class HullObject;
class WeaponObject;

// What the ships of a level's whole schedule may cost together, counted before each is made:
// every ship carries copies of its hull's parts, guns and fire points, so a level of many
// waves of a dear hull would otherwise take the machine's memory while it is built. Shots
// carry copies too, and have a bound of their own.
class ScheduleBudget {
public:
    // Bytes of memory the ships of one schedule may take, all their copies counted: far more
    // than any real level needs (the game's own take about 2 MB), and with the game's own
    // memory and a world full of shots well under 400 MB.
    static constexpr long long MAX_BYTES = 128LL * 1024 * 1024;

    // What one copy of each costs, in bytes, a little above what bench/HostileLevelBench.cpp
    // measures (dense ships of 20,000 fire points: 109 MB taken where these say 127 MB): a ship
    // with its move, a part of a hull with its explosion, a gun with its label and power bar,
    // one fire point.
    static constexpr long long SHIP_BYTES = 512;
    static constexpr long long PART_BYTES = 512;
    static constexpr long long GUN_BYTES = 1024;
    static constexpr long long FIRE_POINT_BYTES = 48;

    // What one shot's copy of its hull may cost: the world's lists hold thousands of shots, so
    // a gun whose shot hull carries dear guns fires nothing. A hull with a death ring or a
    // hundred fire points is far inside it.
    static constexpr long long MAX_SHOT_BYTES = 8 * 1024;

    explicit ScheduleBudget(long long bytes = MAX_BYTES) : left(bytes) {}

    // Takes the cost when it fits; once one does not, nothing more is taken.
    bool take(long long cost);
    bool spent() const { return exhausted; }

    // A copy of the hull with every part, gun and fire point it carries.
    static long long hullCost(const HullObject& hull);
    static long long gunCost(const WeaponObject& gun);
    // One ship of that hull (null: none) with that gun (null: none).
    static long long shipCost(const HullObject* hull, const WeaponObject* gun);

private:
    long long left;
    bool exhausted = false;
};

#endif
