#ifndef ZARN_LEVELS_TEXTHELPERS_H
#define ZARN_LEVELS_TEXTHELPERS_H

// The text rules of the level files: normalised lines, blocks of lines and the value readers
// that the records use to look up their keys.

#include "levels/LevelBounds.h"

#include <cstdio>
#include <string>
#include <vector>

// A block, or the kept lines of a file: references into the lines that the reader owns.
using LineList = std::vector<const std::string*>;

// The default of every text key, and the mark that a key was not given.
extern const std::string missingValueText;
// The default type of top-level hull blocks and of gun blocks.
extern const std::string defaultTypeText;
// An explode value that asks for no explosion frames.
extern const std::string noExplosionText;

// Prints one message line of the level reader and flushes it.
void levelMessage(const std::string& text);

// Upper-cases a-z and drops blanks, tabs and line feeds outside double quotes; a line that
// starts with '#' keeps its blanks.
void normaliseLine(std::string& line);
void stripQuotes(std::string& text);
// Word n, counting from 1, of words separated by single blanks; empty when there is none.
std::string nthWord(const std::string& line, int n);
// Turns both kinds of directory separator into the platform's.
void fixSlashes(std::string& path);

// Moves every block headed by keyword + "{" out of lines into new entries of blocks.
void extractBlocks(LineList& lines, std::vector<LineList>& blocks, const std::string& keyword);

// The value of the last line of the block that holds key=...; defaultText when none does.
void getStringValue(std::string& out, const std::string& key, const LineList& block,
                    const std::string& defaultText);
int getIntValue(const std::string& key, const LineList& block, const std::string& defaultText);
float getDoubleValue(const std::string& key, const LineList& block, const std::string& defaultText);
// Every key=... line, in order, appends the pieces between separators.
void getIntList(std::vector<int>& out, const std::string& key, const LineList& block,
                char separator);
void getStringList(std::vector<std::string>& out, const std::string& key, const LineList& block,
                   char separator);

// The numeric readers within a range: a value past it is named in one line, with its key and
// its record (`owner`, for example "hull SHIP"), and read as the nearest end of the range.
int getBoundedInt(const std::string& key, const LineList& block, const std::string& defaultText,
                  IntRange range, const std::string& owner);
float getBoundedFloat(const std::string& key, const LineList& block, const std::string& defaultText,
                      FloatRange range, const std::string& owner);
void getBoundedIntList(std::vector<int>& out, const std::string& key, const LineList& block,
                       char separator, IntRange range, const std::string& owner);
// A trigger's values: the first, which the level reads back as a signed byte, is named with
// what it wraps to when it is past one (a value past int is kept as that byte); the others
// are read within their range, as getBoundedIntList reads.
void getTriggerData(std::vector<int>& out, const std::string& key, const LineList& block,
                    char separator, const std::string& owner);
// The one line of a value past its range: its key, the value given, its record, the range and
// what is read instead.
void sayOutOfRange(const std::string& key, const std::string& given, const std::string& owner,
                   IntRange range, const std::string& read);

#endif
