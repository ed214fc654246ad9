/*
 * Tests the level-text helpers: how normaliseLine upper-cases text and removes blanks, the word,
 * quote and slash helpers, the single-value and list readers that search a block of lines for a
 * key, how extractBlocks splits blocks by matching braces, and how levelMessage escapes control
 * characters. Most tests are tables of cases fed through one loop. BlockText from the level test
 * support turns a vector of strings into the LineList that the helpers take.
 */
#include <gtest/gtest.h>

#include "levels/TextHelpers.h"
#include "tests/levels/LevelTestSupport.h"

#include <string>
#include <vector>

using levelTest::BlockText;

namespace {

struct NormaliseCase {
    std::string raw;
    std::string expected;
};

TEST(LevelTextNormalise, KeysUpperUnquotedBlanksGone)
{
    // Outside quotes, blanks are removed and letters are upper-cased; quoted text, including an
    // unclosed quote that runs to the end of the line, stays as written. A line beginning with '#'
    // keeps its blanks, but leading blanks stop that, so '  #include x' collapses. Carriage
    // returns and the byte 0xE9 are neither blanks nor changed, and removing blanks can join '/ /'
    // into '//'.
    const NormaliseCase cases[] = {
        { "name = Big Ship", "NAME=BIGSHIP" },
        { "name = \"Big Ship\" x", "NAME=\"Big Ship\"X" },
        { "#include \"Mixed Case.lev\"  tail", "#INCLUDE \"Mixed Case.lev\"  TAIL" },
        { "\tpics=\"open quote rest", "PICS=\"open quote rest" },
        { "  #include x", "#INCLUDEX" },
        { "a\rb\xE9z", "A\rB\xE9Z" },
        { "/ /comment", "//COMMENT" },
        { "#\ttab", "#\tTAB" },
        { "", "" },
    };
    for (const NormaliseCase& c : cases) {
        std::string line = c.raw;
        normaliseLine(line);
        EXPECT_EQ(c.expected, line) << "raw: " << c.raw;
    }
}

TEST(LevelTextNormalise, WordsQuotesAndSlashes)
{
    struct WordCase {
        std::string line;
        int n;
        std::string expected;
    };
    // Words are split at each single space, so two spaces make an empty second word; quotes do not
    // group words, and a word past the end gives an empty string.
    const WordCase cases[] = {
        { "#INCLUDE name", 2, "name" },
        { "#INCLUDE  name", 2, "" },
        { "#INCLUDE", 2, "" },
        { "a b c", 3, "c" },
        { "a b c", 1, "a" },
        { "a b c", 4, "" },
        { "#INCLUDE \"a b\"", 2, "\"a" },
        { "", 1, "" },
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(c.expected, nthWord(c.line, c.n)) << c.line << " word " << c.n;
    }

    // Every double quote is removed, not just the outer pair.
    std::string quoted = "\"a\"b\"\"";
    stripQuotes(quoted);
    EXPECT_EQ("ab", quoted);

    std::string path = "data\\levels/x.lev";
    fixSlashes(path);
    EXPECT_EQ("data/levels/x.lev", path);
}

struct ValueCase {
    std::vector<std::string> lines;
    std::string key;
    std::string defaultText;
    std::string text;
    int intValue;
    float floatValue;
};

TEST(LevelTextValues, StringIntAndRealReaders)
{
    // Keys match without regard to case, the last matching line wins, and the value is everything
    // after the first '='. Lines with no '=', a longer key or a quoted key do not match. An empty
    // value stays empty rather than taking the default, and a quoted value equal to the default
    // cannot be told apart from it. The integer reader takes only an optional '-' and digits, so
    // '+5', '1.5' and '12a' give 0. The real reader accepts '-.5' and '3.' but not an exponent or
    // two points.
    const ValueCase cases[] = {
        { { "name = a" }, "name", "NOTHING", "A", 0, 0.0f },
        { { "name = \"Big One\"" }, "name", "NOTHING", "Big One", 0, 0.0f },
        { { "NAME=A", "x=1", "name=b" }, "NAME", "NOTHING", "B", 0, 0.0f },
        { { "NAME=" }, "name", "NOTHING", "", 0, 0.0f },
        { {}, "name", "NOTHING", "NOTHING", 0, 0.0f },
        { { "NAME", "NAMES=A", "\"NAME\"=A" }, "name", "NOTHING", "NOTHING", 0, 0.0f },
        { { "NAME=a=b" }, "name", "NOTHING", "A=B", 0, 0.0f },
        { { "name=\"NOTHING\"" }, "name", "NOTHING", "NOTHING", 0, 0.0f },
        { { "LIFE=" }, "life", "1", "", 0, 0.0f },
        { {}, "life", "1", "1", 1, 1.0f },
        { { "x=-7" }, "x", "0", "-7", -7, -7.0f },
        { { "x=+5" }, "x", "0", "+5", 0, 0.0f },
        { { "x=1.5" }, "x", "0", "1.5", 0, 1.5f },
        { { "x=12a" }, "x", "0", "12A", 0, 0.0f },
        { { "x=\"3\"" }, "x", "0", "3", 3, 3.0f },
        { { "x=2.25" }, "x", "0", "2.25", 0, 2.25f },
        { { "x=-.5" }, "x", "0", "-.5", 0, -0.5f },
        { { "x=3." }, "x", "0", "3.", 0, 3.0f },
        { { "x=1e5" }, "x", "0", "1E5", 0, 0.0f },
        { { "x=1.2.3" }, "x", "0", "1.2.3", 0, 0.0f },
    };
    for (const ValueCase& c : cases) {
        // Each reader gets the same block and default, so the three columns show how one line
        // reads as text, as an integer and as a real.
        BlockText block(c.lines);
        std::string text;
        getStringValue(text, c.key, block.block(), c.defaultText);
        const std::string where = c.lines.empty() ? "<no lines>" : c.lines.back();
        EXPECT_EQ(c.text, text) << where;
        EXPECT_EQ(c.intValue, getIntValue(c.key, block.block(), c.defaultText)) << where;
        EXPECT_FLOAT_EQ(c.floatValue, getDoubleValue(c.key, block.block(), c.defaultText)) << where;
    }
}

TEST(LevelTextValues, ListsSplitAtEverySeparator)
{
    struct IntListCase {
        std::vector<std::string> lines;
        std::vector<int> expected;
    };
    // Every matching line adds its items in order. An empty item, a trailing separator, a
    // non-number or a quoted number each gives 0. A line that is only the key, or one with a
    // longer key, adds nothing.
    const IntListCase intCases[] = {
        { { "TINT=255,0," }, { 255, 0, 0 } },
        { { "tint=1", "TINT=2,3" }, { 1, 2, 3 } },
        { { "TINT=" }, { 0 } },
        { { "TINT=\"90\",180" }, { 0, 180 } },
        { { "TINTS=1", "TINT" }, {} },
        { { "TINT=-4,x,7" }, { -4, 0, 7 } },
    };
    for (const IntListCase& c : intCases) {
        BlockText block(c.lines);
        std::vector<int> values;
        getIntList(values, "tint", block.block(), ',');
        EXPECT_EQ(c.expected, values) << c.lines.back();
    }

    // String items keep their quotes and case as normaliseLine left them: unquoted items are
    // upper-cased, and each empty item is kept, including one after a trailing comma.
    BlockText names({ "guns = a, \"Big Gun\"", "GUNS=", "guns=b," });
    std::vector<std::string> list;
    getStringList(list, "guns", names.block(), ',');
    const std::vector<std::string> expected = { "A", "\"Big Gun\"", "", "B", "" };
    EXPECT_EQ(expected, list);
}

struct ExtractCase {
    const char* what;
    std::vector<std::string> lines;
    std::string keyword;
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> rest;
};

TEST(LevelTextBlocks, ExtractFollowsBraceDepth)
{
    // A block starts at a line that is exactly the keyword and '{' after normalising, and runs to
    // its matching '}'. Inner lines that open a brace raise the depth and lines that close one
    // lower it, while 'a{}' does both. A header with text after '{' is not a header, a key on the
    // closing line is dropped with it, and an unterminated block takes the rest of the lines.
    // Lines of other blocks stay in order.
    const ExtractCase cases[] = {
        { "plain", { "hull {", "name=a", "}", "x" }, "hull", { { "NAME=A" } }, { "X" } },
        { "nested other keyword",
          { "gun{", "name=g", "location{", "loc=1,2", "}", "}", "y" },
          "gun",
          { { "NAME=G", "LOCATION{", "LOC=1,2", "}" } },
          { "Y" } },
        { "header with a key", { "HULL{NAME=A", "}" }, "hull", {}, { "HULL{NAME=A", "}" } },
        { "key on the closing line", { "hull{", "name=a}" }, "hull", { {} }, {} },
        { "unterminated", { "hull{", "name=a" }, "hull", { { "NAME=A" } }, {} },
        { "both braces open", { "hull{", "a{}", "}", "}" }, "hull", { { "A{}", "}" } }, {} },
        { "same header inside",
          { "hull{", "hull{", "x=1", "}", "}" },
          "hull",
          { { "HULL{", "X=1", "}" } },
          {} },
        { "two blocks, other kinds stay",
          { "enemy{", "name=a", "}", "boss{", "}", "ENEMY{", "name=b", "}" },
          "enemy",
          { { "NAME=A" }, { "NAME=B" } },
          { "BOSS{", "}" } },
    };
    for (const ExtractCase& c : cases) {
        BlockText text(c.lines);
        // extractBlocks removes the extracted lines from this list, so what remains is compared as
        // the rest.
        LineList lines = text.block();
        std::vector<LineList> blocks;
        extractBlocks(lines, blocks, c.keyword);

        std::vector<std::vector<std::string>> gotBlocks;
        for (const LineList& block : blocks) {
            gotBlocks.emplace_back();
            for (const std::string* line : block) {
                gotBlocks.back().push_back(*line);
            }
        }
        std::vector<std::string> gotRest;
        for (const std::string* line : lines) {
            gotRest.push_back(*line);
        }
        EXPECT_EQ(c.blocks, gotBlocks) << c.what;
        EXPECT_EQ(c.rest, gotRest) << c.what;
    }
}

} // namespace

TEST(LevelTextMessages, NamesFromAFileAreEchoedWithoutControlCharacters)
{
    testing::internal::CaptureStdout();
    // The name carries an escape sequence and a bell; each control byte must come out as a
    // backslash, an x and two upper-case hex digits, and a newline is added at the end.
    levelMessage("Including file a\x1b]0;title\x07.lev");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Including file a\\x1B]0;title\\x07.lev\n");
}
