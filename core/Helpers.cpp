/*
 * Shared numeric helpers: random draws cut to 15 bits whatever RAND_MAX is, degree lookups through
 * tables that initAngleTables must fill before any cosDeg, negSinDeg or sinDeg call, geometry that
 * clamps at int's limits instead of overflowing, strict text-to-number parsers and the escaping of
 * control characters. Apart from the angle tables and the runtime random generator, no function
 * keeps state.
 */
#include "core/Helpers.h"

#include "core/Globals.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

static const double PI = 3.14159265358979323846;

namespace {

// Counts significant bits: 0x7FFF gives 15, 0x7FFFFFFF gives 31.
constexpr int bitCount(unsigned long long value)
{
    return value == 0 ? 0 : 1 + bitCount(value >> 1);
}

// The game is tuned for 15 bits a draw: the top 15 of glibc's 31, all of msvcrt's 15.
constexpr int RANDOM_DRAW_BITS = 15;
// With RAND_MAX at 2^31-1 this is 31-15 = 16; with 32767 it is 0.
constexpr int RANDOM_DRAW_SHIFT = bitCount(RAND_MAX) - RANDOM_DRAW_BITS;
static_assert(RANDOM_DRAW_SHIFT >= 0, "the runtime generator gives fewer than 15 bits");

} // namespace

int randomInt(int n)
{
    if (n == 0) {
        return 0;
    }
    // The mask leaves exactly 15 bits, so r is 0..32767.
    const int r = (std::rand() >> RANDOM_DRAW_SHIFT) & 0x7FFF;
    // r/32768 lies in [0,1): for n = 10 and r = 32767 this is int(9.9997) = 9; truncation toward
    // zero gives -9..0 for n = -10.
    return static_cast<int>(r / 32768.0 * n);
}

int saturatedInt(long long value)
{
    // Works in long long so the comparison itself cannot overflow: 3000000000 gives INT_MAX.
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(value, INT_MAX)));
}

void initAngleTables()
{
    for (int i = 0; i < DEGREES_IN_CIRCLE; i++) {
        const double rad = i * PI / 180.0;
        cosTable[i] = static_cast<float>(std::cos(rad));
        negSinTable[i] = static_cast<float>(-std::sin(rad));
        sinTable[i] = static_cast<float>(std::sin(rad));
        // A fixed 99999 replaces the division by a cosine at or near zero, which would give an
        // enormous or infinite slope.
        if (i == 90 || i == 270) {
            slopeTable[i] = 99999.0f;
        } else {
            slopeTable[i] = negSinTable[i] / cosTable[i];
        }
    }
}

int wrapDegrees(int degrees)
{
    // The % result keeps the sign of degrees: -30 % 360 is -30, which becomes 330; 725 becomes 5.
    const int d = degrees % DEGREES_IN_CIRCLE;
    return d < 0 ? d + DEGREES_IN_CIRCLE : d;
}

float cosDeg(int degrees)
{
    return cosTable[wrapDegrees(degrees)];
}

float negSinDeg(int degrees)
{
    return negSinTable[wrapDegrees(degrees)];
}

float sinDeg(int degrees)
{
    return sinTable[wrapDegrees(degrees)];
}

float squareF(float x)
{
    return x * x;
}

int truncateCoordinate(float value)
{
    if (value >= static_cast<float>(FAR_COORDINATE)) {
        return FAR_COORDINATE;
    }
    // Written so that NaN lands here too.
    if (!(value > -static_cast<float>(FAR_COORDINATE))) {
        return -FAR_COORDINATE;
    }
    // In range, truncation goes toward zero: -3.7 gives -3.
    return static_cast<int>(value);
}

int isqrt(long long x)
{
    if (x <= 0) {
        return 0;
    }
    const double root = std::sqrt(static_cast<double>(x));
    // The root of a long long reaches about 3.04e9, above INT_MAX, so large inputs clamp to
    // INT_MAX.
    if (root >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(root);
}

int distance(int x1, int y1, int x2, int y2)
{
    // Wide enough that far-apart points cannot overflow the sum of squares.
    const double dx = static_cast<double>(static_cast<long long>(x1) - x2);
    const double dy = static_cast<double>(static_cast<long long>(y1) - y2);
    const double root = std::sqrt(dx * dx + dy * dy);
    // Points at opposite ends of int's range are about 6e9 apart, which no int holds.
    if (root >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(root);
}

int angleBetween(int x1, int y1, int x2, int y2)
{
    // A horizontal line needs no atan2; two equal points fail x1 < x2 and give 180.
    if (y1 == y2) {
        return x1 < x2 ? 0 : 180;
    }
    // Screen y grows downward, so y1 - y2 makes up positive: from (0,0) to (0,-10) gives
    // atan2(10,0) = 90.
    const double dy = static_cast<double>(y1) - y2;
    const double dx = static_cast<double>(x2) - x1;
    const double degrees = std::atan2(dy, dx) * 180.0 / PI;
    // Truncating after +0.5 on purpose: aiming is tuned to it.
    const int e = static_cast<int>(degrees + 0.5);
    // Negative results wrap: -89.7 + 0.5 truncates to -89, which becomes 271.
    return wrapDegrees(e);
}

std::string intToString(int n)
{
    return std::to_string(n);
}

int parseInt(const std::string& text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        i++;
    }
    // Unsigned arithmetic wraps modulo 2^32 on overflow, which gives the documented wrap-around.
    uint32_t value = 0;
    for (; i < text.size(); i++) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    if (negative) {
        // Negation modulo 2^32: "-1" gives 0xFFFFFFFF.
        value = 0u - value;
    }
    if (value <= static_cast<uint32_t>(std::numeric_limits<int>::max())) {
        return static_cast<int>(value);
    }
    // Values above INT_MAX map back by two's complement: 0xFFFFFFFF has ~value 0 and gives -1, so
    // "4294967295" also reads as -1. Empty text and a lone "-" give 0.
    return -static_cast<int>(~value) - 1;
}

long long parseWideInt(const std::string& text)
{
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) {
        i++;
    }
    // Kept as a magnitude below 10^18, so that one more digit cannot overflow.
    const long long most = std::numeric_limits<long long>::max() / 10;
    long long value = 0;
    bool past = false;
    for (; i < text.size(); i++) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return 0;
        }
        // Once the magnitude reaches 922337203685477580, further digits only mark the number as
        // past the range, and the result saturates at the end of long long's range that matches
        // the sign.
        if (value >= most) {
            past = true;
        } else {
            value = value * 10 + (c - '0');
        }
    }
    if (past) {
        return negative ? std::numeric_limits<long long>::min()
                        : std::numeric_limits<long long>::max();
    }
    return negative ? -value : value;
}

float parseFloat(const std::string& text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        i++;
    }
    float whole = 0.0f;
    // Digits up to the first '.'; a second '.' later fails the digit test, so "1.2.3" gives 0,
    // while ".5" and "5." read as 0.5 and 5.
    for (; i < text.size() && text[i] != '.'; i++) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return 0.0f;
        }
        whole = whole * 10.0f + static_cast<float>(c - '0');
    }
    float sum = 0.0f;
    float scale = 1.0f;
    if (i < text.size()) {
        i++;
        for (; i < text.size(); i++) {
            const char c = text[i];
            if (c < '0' || c > '9') {
                return 0.0f;
            }
            // Digits this far down cannot change a float; stop before the scale reaches infinity.
            if (scale < 1.0e37f) {
                sum = sum * 10.0f + static_cast<float>(c - '0');
                scale = scale * 10.0f;
            }
        }
    }
    if (negative) {
        // "-2.25": whole 2, sum 25, scale 100, giving -2.25.
        return -whole - sum / scale;
    }
    return whole + sum / scale;
}

std::string printableText(const std::string& text)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    auto escape = [&out](unsigned char c) {
        out += "\\x";
        out += HEX[c >> 4];
        out += HEX[c & 15];
    };
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // C1 controls U+0080..U+009F are written in UTF-8 as 0xC2 followed by 0x80..0x9F; both
        // bytes are escaped, e.g. "\xC2\x85". A 0xC2 followed by any other byte is kept as it is.
        const bool c1 = c == 0xC2 && i + 1 < text.size()
                        && static_cast<unsigned char>(text[i + 1]) >= 0x80
                        && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) {
            escape(c);
            escape(static_cast<unsigned char>(text[++i]));
        } else if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
