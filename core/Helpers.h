#ifndef ZARN_CORE_HELPERS_H
#define ZARN_CORE_HELPERS_H

// Numbers, angles and short texts shared by every part of the game. Angles are whole degrees,
// 0 pointing right and 90 up on the screen; the tables themselves live in core/Globals.h.

#include <string>

const int DEGREES_IN_CIRCLE = 360;

// 0..n-1 for n > 0, 0 for n == 0 (and a value in n+1..0 for negative n). Draws 15 bits from
// the runtime generator, which start-up seeds once with srand.
int randomInt(int n);

// Fills cosTable, negSinTable, sinTable and slopeTable.
void initAngleTables();

// Any int angle brought into 0..359.
int wrapDegrees(int degrees);

// Table lookups for any int angle, negative or beyond 359 included.
float cosDeg(int degrees);
float negSinDeg(int degrees);
float sinDeg(int degrees);

float squareF(float x);

// A position or velocity sum as the whole pixel it truncates to. Values the playfield could
// never hold, infinities and NaN included (a level file may ask for any speed), become
// +-FAR_COORDINATE: far outside every playfield, yet with room for the offsets added to it.
const int FAR_COORDINATE = 1 << 30;
int truncateCoordinate(float value);

// Truncated square root; 0 for negative x.
int isqrt(long long x);

// Truncated Euclidean distance between two points.
int distance(int x1, int y1, int x2, int y2);

// Direction 0..359 from the first point to the second; 180 for two equal points.
int angleBetween(int x1, int y1, int x2, int y2);

std::string intToString(int n);

// The value, or the nearest end of int's range when it lies beyond it.
int saturatedInt(long long value);

// The text with every control character (C0, DEL, and C1 written in UTF-8) as \xNN, so that
// a name read from a file cannot drive the terminal it is echoed to. Everything else, UTF-8
// included, stays as it is.
std::string printableText(const std::string& text);

// Strict parsers of the level files: an optional leading '-', then digits only (parseFloat
// also one '.'); anything else gives 0. parseInt wraps around on overflow.
int parseInt(const std::string& text);
float parseFloat(const std::string& text);
// parseInt's text rule without the wrap, for a value that is checked against a range: a
// number past long long's range reads as its nearest end.
long long parseWideInt(const std::string& text);

#endif
