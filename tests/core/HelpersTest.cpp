/*
 * Tests the shared helpers. randomInt must stay in range, cover it, and draw 15 bits of rand. The
 * angle tables and degree lookups must wrap any int angle. Other tests cover angleBetween,
 * distance and isqrt, the clamp of float coordinates to FAR_COORDINATE, and the text converters.
 * parseInt wraps on overflow, parseWideInt saturates, parseFloat accepts only plain decimals, and
 * printableText escapes control bytes as \xHH.
 */
#include "core/Helpers.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

TEST(HelpersRandom, StaysInRange)
{
    // An empty range answers 0.
    EXPECT_EQ(randomInt(0), 0);
    for (int n : { 1, 2, 7, 255, 32768, 1000000 }) {
        for (int i = 0; i < 2000; i++) {
            const int r = randomInt(n);
            ASSERT_GE(r, 0) << "n=" << n;
            ASSERT_LT(r, n) << "n=" << n;
        }
    }
    // The game's chance of 1/1 must always succeed.
    for (int i = 0; i < 100; i++) {
        // Range 1 can only answer 0, so a chance of 1 in 1 always hits.
        ASSERT_EQ(randomInt(1), randomInt(1));
    }
}

TEST(HelpersRandom, CoversTheWholeRange)
{
    for (const int n : { 2, 3, 10, 100 }) {
        std::vector<bool> seen(static_cast<std::size_t>(n), false);
        // 200 draws per value make missing a value unlikely for a uniform draw.
        for (int i = 0; i < 200 * n; i++) {
            seen[static_cast<std::size_t>(randomInt(n))] = true;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << "n=" << n;
    }
}

// The levels are tuned on these draws: the top 15 bits of glibc's 31, msvcrt's 15 as they are.
TEST(HelpersRandom, DrawsFifteenBitsOfTheRuntimeGenerator)
{
    // A shift of 16 keeps the top 15 of 31 bits. A 15-bit generator is used as it stands.
    const int shift = RAND_MAX == 0x7FFF ? 0 : 16;
    ASSERT_TRUE(RAND_MAX == 0x7FFF || RAND_MAX == 0x7FFFFFFF);
    std::srand(12345);
    std::vector<int> expected;
    for (int i = 0; i < 100; i++) {
        expected.push_back(std::rand() >> shift);
    }
    std::srand(12345);
    for (const int r : expected) {
        ASSERT_EQ(randomInt(32768), r);
    }
}

TEST(HelpersAngles, TablesAndLookups)
{
    initAngleTables();
    EXPECT_FLOAT_EQ(cosTable[0], 1.0f);
    EXPECT_FLOAT_EQ(negSinTable[90], -1.0f);
    EXPECT_FLOAT_EQ(sinTable[90], 1.0f);
    // Where the cosine is 0, the slope is stored as 99999 instead of an infinite value.
    EXPECT_FLOAT_EQ(slopeTable[90], 99999.0f);
    EXPECT_FLOAT_EQ(slopeTable[270], 99999.0f);
    EXPECT_FLOAT_EQ(slopeTable[45], negSinTable[45] / cosTable[45]);
    EXPECT_EQ(cosDeg(-90), cosDeg(270));
    EXPECT_EQ(negSinDeg(-90), negSinTable[270]);
    EXPECT_EQ(cosDeg(720), cosTable[0]);
    // INT_MIN % 360 is negative. Adding 360 and taking % 360 again maps it into 0 to 359, the same
    // wrap that makes -90 equal 270.
    EXPECT_EQ(negSinDeg(INT_MIN), negSinTable[((INT_MIN % 360) + 360) % 360]);
}

TEST(HelpersAngles, AngleBetweenAndDistance)
{
    struct Case {
        int x1, y1, x2, y2, angle, distance;
    };
    // Two equal points give 180. Angles grow counterclockwise with y pointing down.
    const Case cases[] = {
        { 5, 5, 5, 5, 180, 0 },      { 0, 0, 10, 0, 0, 10 },    { 10, 0, 0, 0, 180, 10 },
        { 0, 0, 0, 10, 271, 10 }, // straight below: -90 truncates to -89
        { 0, 10, 0, 0, 90, 10 },     { 0, 0, 10, 10, 316, 14 }, // down-right
        { 0, 0, -10, -10, 135, 14 }, { 0, 0, 3, 4, 308, 5 }, // -53.13 truncates to -52
        { 0, 0, 1, 1, 316, 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(angleBetween(c.x1, c.y1, c.x2, c.y2), c.angle)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(distance(c.x1, c.y1, c.x2, c.y2), c.distance)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
    // Far-apart points must not overflow into a negative root.
    EXPECT_EQ(distance(-2000000000, 0, 2000000000, 0), INT_MAX);
    // 60000 squared is 3.6e9, past int, so the squares need wider arithmetic.
    EXPECT_EQ(distance(0, 0, 60000, 0), 60000);
    // The root is floored, so 15 gives 3, and a negative input gives 0.
    EXPECT_EQ(isqrt(-4), 0);
    EXPECT_EQ(isqrt(15), 3);
}

TEST(HelpersCoordinates, TruncateCoordinate)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int coordinate;
    };
    // Values are truncated toward zero. Values past the range and infinities clamp to
    // FAR_COORDINATE with their sign, and NaN gives -FAR_COORDINATE.
    const Case cases[] = {
        { 0.0f, 0 },
        { -0.5f, 0 },
        { 1.99f, 1 },
        { -1.99f, -1 },
        { 960.7f, 960 },
        { 1.0e20f, FAR_COORDINATE },
        { -1.0e20f, -FAR_COORDINATE },
        { inf, FAR_COORDINATE },
        { -inf, -FAR_COORDINATE },
        { std::nanf(""), -FAR_COORDINATE },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(truncateCoordinate(c.value), c.coordinate) << c.value;
    }
}

TEST(HelpersText, IntToString)
{
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(-7), "-7");
    EXPECT_EQ(intToString(1200), "1200");
    // INT_MIN can't be negated in int, so this case checks its full text.
    EXPECT_EQ(intToString(INT_MIN), "-2147483648");
}

TEST(HelpersText, ParseInt)
{
    struct Case {
        const char* text;
        int value;
    };
    // Only an optional '-' followed by digits is read. Anything else gives 0. Overflow wraps
    // modulo 2^32: 2147483648 gives INT_MIN, 4294967297 gives 1, and 99999999999 - 23 * 4294967296
    // gives 1215752191.
    const Case cases[] = {
        { "12a", 0 },
        { "+5", 0 },
        { "-7", -7 },
        { "", 0 },
        { "-", 0 },
        { " 5", 0 },
        { "5 ", 0 },
        { "--5", 0 },
        { "0042", 42 },
        { "2147483647", INT_MAX },
        { "-2147483648", INT_MIN },
        { "2147483648", INT_MIN },
        { "4294967297", 1 },
        { "99999999999", 1215752191 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseInt(c.text), c.value) << '"' << c.text << '"';
    }
}

// The same text rule with no wrap: a number past int keeps its value, one past long long
// reads as its nearest end.
TEST(HelpersText, ParseWideInt)
{
    struct Case {
        const char* text;
        long long value;
    };
    const Case cases[] = {
        { "12a", 0 },
        { "-7", -7 },
        { "", 0 },
        { "4294967297", 4294967297LL },
        { "-98765432109876543", -98765432109876543LL },
        { "99999999999999999999", LLONG_MAX },
        { "-98765432109876543210", LLONG_MIN },
        { "99999999999999999999x", 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseWideInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(HelpersText, ParseFloat)
{
    struct Case {
        const char* text;
        float value;
    };
    // An exponent, a second dot, a '+' or a trailing space gives 0. A leading or trailing dot is
    // accepted.
    const Case cases[] = {
        { "1.2.3", 0.0f }, { "1e5", 0.0f }, { "2.25", 2.25f },     { "-.5", -0.5f }, { "3.", 3.0f },
        { ".75", 0.75f },  { "", 0.0f },    { "-", 0.0f },         { "+1", 0.0f },   { "1 ", 0.0f },
        { "-2.5", -2.5f }, { "12", 12.0f }, { "-0.125", -0.125f },
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(parseFloat(c.text), c.value) << '"' << c.text << '"';
    }
    // So many decimals would take the scale to infinity and the result to NaN.
    const std::string longFraction = "1." + std::string(60, '5');
    EXPECT_NEAR(parseFloat(longFraction), 1.5556f, 1e-3f);
}

TEST(HelpersText, PrintableTextEscapesControlCharacters)
{
    struct Case {
        std::string text;
        std::string printed;
    };
    // Bytes below 0x20 and 0x7F become uppercase \xHH. The two-byte C1 control C2 9B is escaped,
    // while é, a no-break space and a lone trailing C2 are kept.
    const Case cases[] = {
        { "frontier.lev", "frontier.lev" },
        { "", "" },
        { "a\x1b[2Jb", "a\\x1B[2Jb" },
        { std::string("nul\0end", 7), "nul\\x00end" },
        { "tab\tline\nreturn\r", "tab\\x09line\\x0Areturn\\x0D" },
        { "del\x7f", "del\\x7F" },
        // C1 controls written in UTF-8; other UTF-8 stays readable.
        { "csi\xc2\x9b"
          "31m",
          "csi\\xC2\\x9B31m" },
        { "caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0" },
        { "cut\xc2", "cut\xc2" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printableText(c.text), c.printed) << c.printed;
    }
}
