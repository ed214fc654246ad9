#ifndef ZARN_LEVELS_LEVELWORK_H
#define ZARN_LEVELS_LEVELWORK_H

#include <map>

class GunEnemy;
class HullObject;
class WeaponObject;

// What a built level may cost a tick to move, draw and collide, counted where each of its
// objects is made, so that no level file can slow the game below a frame a tick. A ship costs
// its object, each part of its hull (the walk and the picture's pixels) and the shots its guns
// keep in flight; the ship of the most solid nested parts where ships meet adds the player's
// volley tested against each of them (a shot stops at the first ship it hits, so the volley
// pays for one ship's parts, not for every ship's). Waves whose depths lie within one WINDOW
// of each other may be on the playfield at once (a wave enters 1,000 rows above it, and flies
// out in about as many ticks as the scroll takes to cover a window); the boss wave is all
// there at once. Meteors fall all through the level: the dearest type's shower sits under
// every window.
//
// The unit is a nanosecond of one core of this machine. The scenes of
// bench/HostileLevelBench.cpp (hostileLevelPass/NAME: step and frame a pass, the pilot's
// dearest guns held) measure each, on this machine while others worked on it: smallShips,
// 1,000 ships of one small part, 0.27 to 0.45 us a ship; shipsOfParts, 100 ships of 101 parts
// each, 0.4 us a part besides the volley; nestedParts and costlyNested, one ship of 500 to
// 6,000 solid nested parts under fire, 20 to 30 us a part; largePictures and costlyCrowd, 42
// to 846 bosses of 220 x 176, 0.57 to 0.9 ns a pixel; smallShots, 866 small shots in flight,
// 0.26 to 0.46 us a shot; shotsOfParts, 215 shots of 17 parts, 0.23 to 0.36 us a part. Each
// unit is at least the dearest of these.
class LevelWork {
public:
    static constexpr long long TICK = 40000000;
    // Half a tick: the rest is the game's own (the player, explosions, the view and its
    // copy to the screen) and what a busy machine takes from it.
    static constexpr long long MAX_WORK = TICK / 2;
    // The meteors' share of it.
    static constexpr long long MAX_METEOR_WORK = MAX_WORK / 4;
    static constexpr int WINDOW = 1000;

    static constexpr long long OBJECT_WORK = 300;
    static constexpr long long PART_WORK = 400;
    static constexpr long long SOLID_PART_WORK = 30000;
    // A thousand pixels of picture drawn.
    static constexpr long long KILOPIXEL_WORK = 1000;
    // A shot's eight sub-steps, without its hull, and each part of its hull through them.
    static constexpr long long SHOT_WORK = 300;
    static constexpr long long SHOT_PART_WORK = 350;
    // A gun's turn, whether or not it fires.
    static constexpr long long GUN_WORK = 100;
    // The longest path a shot flies inside the playfield, and the ticks a meteor at its
    // slowest (2.3 rows a tick) takes to fall through it.
    static constexpr int SHOT_PATH = 1200;
    static constexpr int METEOR_TICKS = 230;

    // What some ships cost: their own work, the shots they keep in flight with what the
    // dearest of them costs, and the volley on the most solid nested parts of one of them.
    struct Load {
        long long work = 0;
        long long shots = 0;
        long long dearestShot = 0;
        long long target = 0;
        void add(const Load& other);
        // That many of it, as one wave of them.
        Load times(long long count) const;
        long long total() const;
    };

    // A ship of that hull (null: none) with that extra gun (null: none).
    static Load shipLoad(const HullObject* hull, const WeaponObject* gun);
    static Load gunLoad(const WeaponObject& gun);
    // The shots the gun keeps in flight on one carrier, at most a full list, once it has a
    // shot hull.
    static long long shotsInFlight(const GunEnemy& gun);
    // One shot of that hull, fired by a friendly gun or not.
    static long long shotWork(const HullObject& hull, bool friendly);

    // Counts `count` ships of that load at that depth when every window they fall in stays
    // within MAX_WORK.
    bool take(long long depth, const Load& load, long long count = 1);
    // Counts a meteor type's shower when it fits the meteors' share.
    bool takeMeteors(long long work);
    // Every ship counted, each with its own shots and volley, as if all were on the
    // playfield at once.
    long long counted() const { return countedWork; }
    // The dearest window: what the level may cost a tick at its busiest.
    long long busiest() const;

private:
    // A hull's parts with the guns they carry (unless `guns` is false), each part walked at
    // `partWork`; `solid` counts the nested solid parts as the volley's target.
    static Load partsLoad(const HullObject& hull, bool solid, bool nested, bool guns,
                          long long partWork);
    long long windowWork(const Load& a, const Load& b) const;

    std::map<long long, Load> buckets;
    long long meteorLoad = 0;
    long long countedWork = 0;
};

#endif
