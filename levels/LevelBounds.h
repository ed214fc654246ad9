#ifndef ZARN_LEVELS_LEVELBOUNDS_H
#define ZARN_LEVELS_LEVELBOUNDS_H

// The ranges of the numbers a level file gives, far beyond what any real level uses and narrow
// enough that nothing the game adds up from them leaves an int. A value past its range is named
// in one line and read as the nearest end.

struct IntRange {
    int lowest;
    int highest;
};

struct FloatRange {
    float lowest;
    float highest;
};

namespace levelBounds {

// A level's span, its length and difficulty together: an hour of play.
constexpr int MAX_SPAN = 250000;
// The smallest span a level is laid out over: one that comes out at 0 or below gets this.
constexpr int MIN_SPAN = 250;

// Offsets of nested hulls and fire points and a trigger's column, in pixels: the playfield is
// 960 wide.
constexpr IntRange OFFSET{ -10000, 10000 };
// A level's length and a trigger's depth, in scroll units.
constexpr IntRange DEPTH{ -1000000, 1000000 };
// Reload, volley and start counters of a gun, in ticks (an hour is 90,000).
constexpr IntRange TICKS{ -100000, 100000 };
// Waves of an enemy type, bosses of a boss type (the schedule takes at most 1,000 of either).
constexpr IntRange COUNT{ -100000, 100000 };
// Chance denominators of meteor showers and spider waves.
constexpr IntRange FREQUENCY{ -1000000, 1000000 };
// A type's value, paid as a bounty.
constexpr IntRange MONEY{ -1000000, 1000000 };
// Draw planes, as the hull keeps them.
constexpr IntRange PLANE{ 0, 19 };
// The cell size of a hull's collision shape, in pixels.
constexpr IntRange DETAIL{ 1, 1000 };
// A tint's change of one colour channel.
constexpr IntRange TINT{ -255, 255 };
// Life and strength of hulls, a beam's damage.
constexpr FloatRange LIFE{ -1.0e6f, 1.0e6f };
// Shot speeds, in pixels per shot update.
constexpr FloatRange SPEED{ -1000.0f, 1000.0f };
// A trigger's values, which the level keeps as bytes and reads the first of as a signed byte:
// one past it wraps as a byte does (200 reads as -56) and is named, not bounded.
constexpr IntRange TRIGGER_BYTE{ -128, 127 };
// A trigger's other values, which nothing reads back.
constexpr IntRange TRIGGER_DATA{ -1000000, 1000000 };
// Firing angles, in degrees: the game turns any of them into 0 to 359.
constexpr IntRange ANGLE{ -1000000, 1000000 };
// Move and formation codes: one the game does not know flies or forms as the plainest.
constexpr IntRange CODE{ -1000000, 1000000 };
// Switches such as a friendly gun or a translucent hull: any value but 0 turns them on.
constexpr IntRange FLAG{ -1000000, 1000000 };

} // namespace levelBounds

#endif
