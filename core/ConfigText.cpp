/*
 * Reads a configuration text once into indexes of its sections and of the first entry of each
 * name, keyed by byte-folded names, keeping each entry's value byte range and each section's
 * anchor line for additions. find answers from those indexes; set changes a read value, queues a
 * new entry under a section, or creates a section to append. text splices all changes into the
 * original bytes in offset order and then appends new sections, so each untouched byte comes back
 * as read. text leaves the object unchanged and may be called any number of times.
 */
#include "core/ConfigText.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// The library's spaces.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || isLineEnd(c);
}

bool endsWord(char c)
{
    // A name stops at a space, an equals sign or a hash, so a line beginning with # has an empty
    // name and is skipped as a comment.
    return isSpace(c) || c == '=' || c == '#';
}

// Names compare as the library compares them, a byte at a time: the text is read as ASCII.
void appendFolded(std::string& out, const char* begin, const char* end)
{
    for (const char* c = begin; c != end; ++c) {
        out += static_cast<char>(utolower(static_cast<unsigned char>(*c)));
    }
}

std::string folded(const std::string& word)
{
    std::string out;
    appendFolded(out, word.data(), word.data() + word.size());
    return out;
}

bool fitsOneWord(const std::string& word)
{
    // Rejects the empty word and any word with a byte that would end it when read back, a zero
    // byte included.
    return !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
        return endsWord(c) || c == '\0';
    });
}

bool canNameEntry(const std::string& name)
{
    // The library looks a name that begins with "[" up in every section.
    return fitsOneWord(name) && name[0] != '[';
}

std::string entryKey(const std::string& foldedSection, const std::string& foldedName)
{
    // The joining space cannot occur inside either folded part, so no two section and name pairs
    // share a key.
    return foldedSection + ' ' + foldedName;
}

bool isBlank(const std::string& text, std::size_t begin, std::size_t end)
{
    return std::all_of(text.begin() + begin, text.begin() + end, isSpace);
}

// The section before any header; entries there are not indexed.
constexpr std::size_t NO_SECTION = static_cast<std::size_t>(-1);

} // namespace

ConfigText::ConfigText(std::string text) : source(std::move(text))
{
    readLines();
}

void ConfigText::readLines()
{
    const char* const text = source.data();
    const std::size_t size = source.size();
    bool lineEndSeen = false;
    std::size_t current = NO_SECTION;
    bool firstPart = false;
    std::string key; // reused, so that a line costs no allocation of its own
    // A line is at least its line end: no index grows past this, nor rehashes on the way.
    const std::size_t lines = 1 + std::count_if(source.begin(), source.end(), isLineEnd);
    sectionIndex.reserve(lines);
    entryIndex.reserve(lines);
    std::size_t begin = 0;
    while (begin < size) {
        std::size_t end = begin;
        while (end < size && !isLineEnd(text[end])) {
            ++end;
        }
        std::size_t next = end;
        if (next < size) {
            ++next;
            // A CR LF or LF CR pair is one line end; two equal bytes in a row, such as LF LF, end
            // two lines.
            if (next < size && isLineEnd(text[next]) && text[next] != text[end]) {
                ++next;
            }
            if (!lineEndSeen) {
                // The first line end in the text is the one added lines and sections use where no
                // neighbouring line supplies one.
                lineEnd.assign(text + end, text + next);
                lineEndSeen = true;
            }
        }
        // After the loop these describe the text's last line, which text uses to tell whether it
        // is blank and what ends it.
        lastLineBegin = begin;
        lastContentEnd = end;

        // The library reads a line as a C string: a zero byte ends what it sees of it.
        const void* zero = std::memchr(text + begin, '\0', end - begin);
        const std::size_t stop = zero != nullptr ? static_cast<const char*>(zero) - text : end;
        std::size_t at = begin;
        while (at < stop && isSpace(text[at])) {
            ++at;
        }
        const std::size_t nameBegin = at;
        while (at < stop && !endsWord(text[at])) {
            ++at;
        }
        const std::size_t nameEnd = at;
        // A header is a first word of at least two bytes in brackets; the rest of the line is
        // ignored, so "[Keys] extra" opens section keys.
        if (nameEnd - nameBegin >= 2 && text[nameBegin] == '[' && text[nameEnd - 1] == ']') {
            key.clear();
            appendFolded(key, text + nameBegin + 1, text + nameEnd - 1);
            const auto found = sectionIndex.try_emplace(key, sections.size());
            // A header repeated later returns to the section's index with firstPart false, so its
            // anchor stays where the first part ended.
            firstPart = found.second;
            current = found.first->second;
            if (firstPart) {
                Section section;
                section.key = key;
                section.read = true;
                // Until an entry is read, added entries follow the header line.
                section.anchorEnd = end;
                section.anchorNext = next;
                sections.push_back(std::move(section));
            }
        } else if (nameEnd > nameBegin && current != NO_SECTION) {
            // Every space and equals sign between name and value is skipped: "fire==x" and "fire =
            // = x" both read x, while a # right after the name starts the value.
            while (at < stop && (isSpace(text[at]) || text[at] == '=')) {
                ++at;
            }
            std::size_t valueEnd = stop;
            while (valueEnd > at && isSpace(text[valueEnd - 1])) {
                --valueEnd;
            }
            if (firstPart) {
                // Comment and blank lines do not move the anchor, so added entries follow the last
                // entry of the first part, ahead of any comments after it.
                sections[current].anchorEnd = end;
                sections[current].anchorNext = next;
            }
            // Only the first entry of a name counts: the others cost no allocation.
            key = sections[current].key;
            key += ' ';
            appendFolded(key, text + nameBegin, text + nameEnd);
            if (entryIndex.try_emplace(key, entries.size()).second) {
                Entry entry;
                entry.value.assign(text + at, text + valueEnd);
                entry.valueBegin = at;
                entry.valueEnd = valueEnd;
                // True when nothing separates name and value, as on a line holding only "volume";
                // text then puts " = " before a new value.
                entry.nameTouchesValue = at == nameEnd;
                entries.push_back(std::move(entry));
            }
        }
        begin = next;
    }
}

const char* ConfigText::find(const std::string& section, const std::string& name) const
{
    if (!fitsOneWord(section) || !canNameEntry(name)) {
        return nullptr;
    }
    const auto found = entryIndex.find(entryKey(folded(section), folded(name)));
    if (found == entryIndex.end()) {
        return nullptr;
    }
    const std::string& value = entries[found->second].value;
    // An empty value answers as missing, so the caller's fallback applies.
    return value.empty() ? nullptr : value.c_str();
}

std::size_t ConfigText::sectionFor(const std::string& name)
{
    std::string key = folded(name);
    const auto found = sectionIndex.find(key);
    if (found != sectionIndex.end()) {
        return found->second;
    }
    // A section not in the text keeps its name as given, is not marked read, and is listed for
    // appending at the end.
    Section section;
    section.name = name;
    section.key = key;
    sectionIndex.emplace(std::move(key), sections.size());
    addedSections.push_back(sections.size());
    sections.push_back(std::move(section));
    return sections.size() - 1;
}

bool ConfigText::set(const std::string& section, const std::string& name, const std::string& value)
{
    if (!fitsOneWord(section) || !canNameEntry(name)) {
        return false;
    }
    // A line end in a value would start a line of its own.
    const std::string line = value.substr(0, value.find_first_of(std::string("\n\r\0", 3)));
    std::string key = entryKey(folded(section), folded(name));
    const auto found = entryIndex.find(key);
    if (found != entryIndex.end()) {
        Entry& entry = entries[found->second];
        if (entry.value == line) {
            return false;
        }
        entry.value = line;
        // Only entries read from the text have no name; each is listed once for splicing however
        // often it changes, while added entries are written whole from their current value.
        if (entry.name.empty() && !entry.changed) {
            entry.changed = true;
            changedEntries.push_back(found->second);
        }
        return true;
    }
    // An empty value adds no line.
    if (line.empty()) {
        return false;
    }
    const std::size_t at = sectionFor(section);
    Entry entry;
    entry.name = name;
    entry.value = line;
    entryIndex.emplace(std::move(key), entries.size());
    sections[at].added.push_back(entries.size());
    entries.push_back(std::move(entry));
    return true;
}

std::string ConfigText::text() const
{
    // The changes in the order of the text: a value before the lines added after its line.
    struct Edit {
        std::size_t from;
        std::size_t to;
        bool adds;
        std::string text;
    };
    std::vector<Edit> edits;
    for (std::size_t index : changedEntries) {
        const Entry& entry = entries[index];
        // Example: a line "volume" set to 3 becomes "volume = 3"; set to empty, the bare name
        // stays as it was.
        const bool spaced = entry.nameTouchesValue && !entry.value.empty();
        edits.push_back(
            { entry.valueBegin, entry.valueEnd, false, (spaced ? " = " : "") + entry.value });
    }
    bool addsAtEnd = false;
    for (const Section& section : sections) {
        if (!section.read || section.added.empty()) {
            continue;
        }
        // An added line ends as the line before it does; after a last line with no line end,
        // it takes the line end and goes without one.
        const bool ended = section.anchorNext > section.anchorEnd;
        const std::string end =
            source.substr(section.anchorEnd, section.anchorNext - section.anchorEnd);
        std::string lines;
        for (std::size_t index : section.added) {
            const Entry& entry = entries[index];
            const std::string line = entry.name + " = " + entry.value;
            // Example: a section whose last entry "fire = x" has no line end gets the text's line
            // end and then "jump = y" after it.
            lines += ended ? line + end : lineEnd + line;
        }
        const std::size_t at = ended ? section.anchorNext : section.anchorEnd;
        // Records whether an addition lands at the very end of the text, where the last line may
        // no longer be blank.
        addsAtEnd = addsAtEnd || at == source.size();
        edits.push_back({ at, at, true, std::move(lines) });
    }
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        // An empty value at the end of a last line without a line end shares its offset with the
        // lines added after it; the value edit must go first.
        return a.from != b.from ? a.from < b.from : !a.adds && b.adds;
    });

    std::string out;
    out.reserve(source.size() + 256);
    std::size_t copied = 0;
    for (const Edit& edit : edits) {
        // Copies the bytes up to each edit and skips the replaced value range; an addition has
        // from equal to to and skips nothing.
        out.append(source, copied, edit.from - copied);
        out += edit.text;
        copied = edit.to;
    }
    out.append(source, copied, std::string::npos);

    if (addedSections.empty()) {
        return out;
    }
    // Added sections follow a blank line, each line ended as the text's last line is.
    std::string end = source.substr(lastContentEnd);
    if (!out.empty()) {
        // A last line of only spaces, with nothing added after it, already separates the new
        // sections.
        bool blank = !addsAtEnd && isBlank(source, lastLineBegin, lastContentEnd);
        // A text not ending in a line end is ended with the text's line end, then gets one more
        // for the blank line.
        if (!isLineEnd(out.back())) {
            end = lineEnd;
            out += end;
            blank = false;
        }
        // Example: a text ending in "fire = x" and CR LF gains a blank CR LF line, then "[guns]"
        // and each "name = value", each followed by CR LF.
        if (!blank) {
            out += end;
        }
    }
    // Falls back to the text's first line end when nothing followed the last line.
    if (end.empty()) {
        end = lineEnd;
    }
    for (std::size_t index : addedSections) {
        const Section& section = sections[index];
        out += "[" + section.name + "]" + end;
        for (std::size_t entry : section.added) {
            out += entries[entry].name + " = " + entries[entry].value + end;
        }
    }
    return out;
}
