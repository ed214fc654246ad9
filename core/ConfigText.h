#ifndef ZARN_CORE_CONFIGTEXT_H
#define ZARN_CORE_CONFIGTEXT_H

// A settings file in the library's format, as the player wrote it, with the game's changes
// laid over it. The text is read as the library reads it: a line ends at "\n", "\r", "\r\n"
// or "\n\r", and at a zero byte for reading; its first word (up to a space, "=" or "#") is a
// section "[name]", or an entry's name whose value is the rest of the line after any spaces
// and "=", trimmed; a line with no word is blank or a comment. Sections and names match
// whatever their case, and the first entry of a name in any part of its section counts.
// Reading, each change and each writing take time linear in the text's size, and the written
// text keeps every byte that the game did not change.

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

class ConfigText {
public:
    explicit ConfigText(std::string text = {});

    // The entry's value; null when it is missing or empty, as the library's reader gives its
    // fallback for both. The pointer holds until that entry is set again.
    const char* find(const std::string& section, const std::string& name) const;

    // Sets the value in the entry's own line; a missing entry is added as "name = value" after
    // the last entry of its section (of the section's first part when it comes more than
    // once), and a missing section is added at the end. A value stops at its first line end.
    // A name or section that no line could hold (empty, holding a space, "=" or "#", a name
    // that begins with "[") is refused. True when the text changed.
    bool set(const std::string& section, const std::string& name, const std::string& value);

    // The whole text as it reads now.
    std::string text() const;

private:
    struct Entry {
        std::string value;
        std::string name; // as the game gave it, for an added entry only
        std::size_t valueBegin = 0; // the value's bytes in the source, for a read entry
        std::size_t valueEnd = 0;
        bool nameTouchesValue = false; // nothing between the name and the value
        bool changed = false;
    };
    struct Section {
        std::string key; // the name folded as the library compares it
        std::string name; // as the game gave it, for an added section
        // The line after which added entries go: its content ends at anchorEnd, its line end
        // at anchorNext (equal at the end of a text without a final line end).
        std::size_t anchorEnd = 0;
        std::size_t anchorNext = 0;
        bool read = false; // false for a section the game added
        std::vector<std::size_t> added; // entries, in the order the game added them
    };

    void readLines();
    std::size_t sectionFor(const std::string& name);

    std::string source;
    std::string lineEnd = "\n"; // the text's first line end, for lines added at its end
    std::size_t lastLineBegin = 0;
    std::size_t lastContentEnd = 0; // of the last line; its line end runs to the text's end
    std::deque<Entry> entries; // a deque: a value handed out stays where it is
    std::vector<Section> sections;
    std::unordered_map<std::string, std::size_t> sectionIndex; // by folded name
    std::unordered_map<std::string, std::size_t> entryIndex; // by folded section, ' ', name
    std::vector<std::size_t> changedEntries; // read entries set since, each once
    std::vector<std::size_t> addedSections; // in the order the game added them
};

#endif
