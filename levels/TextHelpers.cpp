/*
 * Reads the key=value text of level files. normaliseLine upper-cases the text and drops blanks
 * outside quotes, so lines, keys and block headers can be compared exactly. extractBlocks cuts
 * keyword{...} blocks out of a list of line pointers, and the getters look up keys within one
 * block: for single values the last matching line wins, and for lists every matching line adds its
 * pieces. The bounded readers clamp to an IntRange or FloatRange and name each clamped value in
 * one levelMessage line. Lines must be normalised before extractBlocks and the getters see them.
 */
#include "levels/TextHelpers.h"

#include "core/Helpers.h"

#include <algorithm>
#include <cstdio>

const std::string missingValueText = "NOTHING";
const std::string defaultTypeText = "REGULAR";
const std::string noExplosionText = "NONE";

void levelMessage(const std::string& text)
{
    // Messages echo names from the level files.
    std::fputs(printableText(text).c_str(), stdout);
    std::fputc('\n', stdout);
    // Flushing makes each message appear as soon as it is written.
    std::fflush(stdout);
}

void normaliseLine(std::string& line)
{
    // For example, 'speed = 4' becomes 'SPEED=4', 'name = "Big one"' becomes 'NAME="Big one"' with
    // the quoted text untouched, and '# a note' becomes '# A NOTE'.
    const bool keepBlanks = !line.empty() && line[0] == '#';
    bool inQuote = false;
    std::string::size_type out = 0;
    for (std::string::size_type i = 0; i < line.size(); i++) {
        char c = line[i];
        if (inQuote) {
            if (c == '"') {
                inQuote = false;
            }
        } else if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!keepBlanks && (c == ' ' || c == '\t' || c == '\n')) {
            continue;
        } else if (c == '"') {
            inQuote = true;
        }
        // Writing back in place works because out never passes i. The quote marks themselves are
        // kept, and the closing quote ends the quoted stretch.
        line[out++] = c;
    }
    line.resize(out);
}

void stripQuotes(std::string& text)
{
    std::string::size_type out = 0;
    for (char c : text) {
        if (c != '"') {
            text[out++] = c;
        }
    }
    text.resize(out);
}

std::string nthWord(const std::string& line, int n)
{
    std::string::size_type start = 0;
    // Each blank ends one word, so two blanks in a row give an empty word, and an n of 1 or less
    // returns the first word; the last word runs to the end of the line.
    for (int i = 1; i < n; i++) {
        const std::string::size_type blank = line.find(' ', start);
        if (blank == std::string::npos) {
            return std::string();
        }
        start = blank + 1;
    }
    const std::string::size_type end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void fixSlashes(std::string& path)
{
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
}

void extractBlocks(LineList& lines, std::vector<LineList>& blocks, const std::string& keyword)
{
    // The header is normalised the same way as the lines, so a block is found only by an exact
    // line such as 'HULL{' with nothing after the brace.
    std::string header = keyword;
    normaliseLine(header);
    header += '{';

    // One pass that rebuilds the kept list, so long files stay linear.
    LineList kept;
    kept.reserve(lines.size());
    LineList* block = nullptr;
    int depth = 0;
    for (const std::string* line : lines) {
        if (block == nullptr) {
            // The header line itself goes into neither list.
            if (*line == header) {
                blocks.emplace_back();
                block = &blocks.back();
                depth = 1;
            } else {
                kept.push_back(line);
            }
            continue;
        }
        // A line holding a '{' counts as opening even if it also holds a '}'. Nested blocks stay
        // inside the outer block, and only the '}' that brings depth back to 0 is dropped. A block
        // that is never closed takes every line to the end of the list.
        const bool opens = line->find('{') != std::string::npos;
        const bool closes = line->find('}') != std::string::npos;
        if (opens) {
            depth++;
            block->push_back(line);
        } else if (closes) {
            depth--;
            if (depth == 0) {
                block = nullptr;
            } else {
                block->push_back(line);
            }
        } else {
            block->push_back(line);
        }
    }
    // Only pointers move, so blocks and kept lines remain valid as long as the reader's strings
    // do.
    lines.swap(kept);
}

namespace {

// The text after the first '=' when the text before it is the key.
bool matchKey(const std::string& line, const std::string& normalisedKey, std::string& value)
{
    const std::string::size_type equals = line.find('=');
    // The first equals characters are compared against the whole key, which matches only when they
    // are equal in full: key SPEED matches 'SPEED=4' but not 'SPEEDX=4' or 'SPE=4'.
    if (equals == std::string::npos || line.compare(0, equals, normalisedKey) != 0) {
        return false;
    }
    // Everything after the first '=' is taken, so a value may itself hold '='.
    value.assign(line, equals + 1, std::string::npos);
    return true;
}

std::string normalisedKey(const std::string& key)
{
    std::string result = key;
    normaliseLine(result);
    return result;
}

template <typename Add>
void splitList(const std::string& key, const LineList& block, char separator, Add add)
{
    // Each matching line adds its pieces in order: 'A=1,2' then 'A=3' give 1, 2, 3 with ','.
    // Pieces may be empty: '1,,2' gives '1', '', '2', and an empty value gives one empty piece.
    const std::string wanted = normalisedKey(key);
    std::string value;
    for (const std::string* line : block) {
        if (!matchKey(*line, wanted, value)) {
            continue;
        }
        std::string::size_type start = 0;
        for (;;) {
            const std::string::size_type end = value.find(separator, start);
            if (end == std::string::npos) {
                add(value.substr(start));
                break;
            }
            add(value.substr(start, end - start));
            start = end + 1;
        }
    }
}

} // namespace

void getStringValue(std::string& out, const std::string& key, const LineList& block,
                    const std::string& defaultText)
{
    const std::string wanted = normalisedKey(key);
    // Every matching line overwrites out, so the last one wins, and the default passes through the
    // same normalising and quote stripping as a found value.
    out = defaultText;
    std::string value;
    for (const std::string* line : block) {
        if (matchKey(*line, wanted, value)) {
            out = value;
        }
    }
    normaliseLine(out);
    // Quoted text keeps its case and blanks and then loses its quote marks, so '"Big One"' reads
    // as 'Big One'.
    stripQuotes(out);
}

int getIntValue(const std::string& key, const LineList& block, const std::string& defaultText)
{
    std::string value;
    getStringValue(value, key, block, defaultText);
    return parseInt(value);
}

float getDoubleValue(const std::string& key, const LineList& block, const std::string& defaultText)
{
    std::string value;
    getStringValue(value, key, block, defaultText);
    return parseFloat(value);
}

void getIntList(std::vector<int>& out, const std::string& key, const LineList& block,
                char separator)
{
    splitList(key, block, separator,
              [&out](const std::string& piece) { out.push_back(parseInt(piece)); });
}

void getStringList(std::vector<std::string>& out, const std::string& key, const LineList& block,
                   char separator)
{
    splitList(key, block, separator, [&out](const std::string& piece) { out.push_back(piece); });
}

namespace {

std::string upperKey(const std::string& key)
{
    std::string text = key;
    normaliseLine(text);
    return text;
}

std::string floatText(float value)
{
    char text[32];
    // %.9g gives enough digits to tell any two floats apart, so a clamped value never prints the
    // same as the range end it was clamped to.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// One line naming the key, the value the file gives, its record, the range and what is read.
void sayOutOfRange(const std::string& key, const std::string& given, const std::string& owner,
                   const std::string& lowest, const std::string& highest, const std::string& read)
{
    // For example: '*WARNING* SPEED 250 of hull SHIP is out of 0 to 100: read as 100'. The key is
    // upper-cased so it appears as it does in the normalised file.
    levelMessage("*WARNING* " + upperKey(key) + " " + given + " of " + owner + " is out of "
                 + lowest + " to " + highest + ": read as " + read);
}

// The text of a number as the reader takes it, without parseInt's wrap: a number past int is
// out of every range and is named as the file gives it.
int boundInt(const std::string& text, const std::string& key, IntRange range,
             const std::string& owner)
{
    // Reading into long long means a number past int is compared with the range before it can
    // wrap. std::clamp requires range.lowest <= range.highest.
    const long long value = parseWideInt(text);
    const int bounded = static_cast<int>(std::clamp(value, static_cast<long long>(range.lowest),
                                                    static_cast<long long>(range.highest)));
    if (bounded != value) {
        // When saturatedInt changes the value, the value lies past int, and the warning quotes the
        // file's own text instead of the wide number.
        const bool inInt = value == saturatedInt(value);
        sayOutOfRange(key, inInt ? std::to_string(value) : text, owner,
                      std::to_string(range.lowest), std::to_string(range.highest),
                      std::to_string(bounded));
    }
    return bounded;
}

} // namespace

void sayOutOfRange(const std::string& key, const std::string& given, const std::string& owner,
                   IntRange range, const std::string& read)
{
    sayOutOfRange(key, given, owner, std::to_string(range.lowest), std::to_string(range.highest),
                  read);
}

int getBoundedInt(const std::string& key, const LineList& block, const std::string& defaultText,
                  IntRange range, const std::string& owner)
{
    std::string value;
    getStringValue(value, key, block, defaultText);
    return boundInt(value, key, range, owner);
}

float getBoundedFloat(const std::string& key, const LineList& block, const std::string& defaultText,
                      FloatRange range, const std::string& owner)
{
    const float value = getDoubleValue(key, block, defaultText);
    // For example, a range of 0 to 1 reads 1.5 as 1 and names 1.5 in the warning.
    const float bounded = std::clamp(value, range.lowest, range.highest);
    if (bounded != value) {
        sayOutOfRange(key, floatText(value), owner, floatText(range.lowest),
                      floatText(range.highest), floatText(bounded));
    }
    return bounded;
}

void getTriggerData(std::vector<int>& out, const std::string& key, const LineList& block,
                    char separator, const std::string& owner)
{
    const IntRange byte = levelBounds::TRIGGER_BYTE;
    splitList(key, block, separator, [&](const std::string& piece) {
        // While out is empty, the piece is read as the byte. Once out holds anything, every later
        // piece, including those of later key lines, is clamped to TRIGGER_DATA.
        if (!out.empty()) {
            out.push_back(boundInt(piece, key, levelBounds::TRIGGER_DATA, owner));
            return;
        }
        const long long value = parseWideInt(piece);
        // The low eight bits are read as a signed char: 200 gives -56, 300 gives 44, and -129
        // gives 127.
        const int wrapped = static_cast<signed char>(static_cast<unsigned char>(value & 0xFF));
        if (value < byte.lowest || value > byte.highest) {
            const bool inInt = value == saturatedInt(value);
            sayOutOfRange(key, inInt ? std::to_string(value) : piece, owner, byte,
                          std::to_string(wrapped));
        }
        // A value that fits int is stored as given, even when it is past the byte range: 200 is
        // named as read as -56 but stored as 200. Only a value past int is stored as its wrapped
        // byte.
        out.push_back(value == saturatedInt(value) ? static_cast<int>(value) : wrapped);
    });
}

void getBoundedIntList(std::vector<int>& out, const std::string& key, const LineList& block,
                       char separator, IntRange range, const std::string& owner)
{
    splitList(key, block, separator,
              [&](const std::string& piece) { out.push_back(boundInt(piece, key, range, owner)); });
}
