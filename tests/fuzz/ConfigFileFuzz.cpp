// libFuzzer target over the settings file's reader and writer. An input is a zarn.cfg as a
// player might have left it. The harness reads it, sets a few of the game's keys, writes it
// and reads the written text back; it aborts when
//   - the game reads one of those keys otherwise than the library's own reader reads the text,
//   - a key set does not read back as set, by the game or by the library,
//   - any other line changed, went or came, or a line the game set changed more than its
//     value: lines may come only as "name = value" of a key set, and at the end as a blank
//     line and the header of a section added; a last line with no line end may get one.
// One input in 128 is also read, set and written repeated to 1 MiB, each copy with names of its
// own: it takes a fifth of a second, while work that grows faster than the text, even a loop
// over every entry for each entry, takes tens of seconds and shows as a hang (libFuzzer's
// -timeout).

#include "core/ConfigFile.h"
#include "core/ConfigText.h"

#include <allegro.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Setting {
    const char* section;
    const char* name;
    const char* value;
};

const Setting SETTINGS[] = {
    { "keys", "key_up", "1001" },
    { "KEYS", "Key_Down", "1002" },
    { "guns", "Blaster", "1003" },
    { "sound", "dumb_resampling_quality", "1004" },
};

// One input in LARGE_SHARE is also handled as a large text as long as the game reads, in a
// child process that ends by itself after LARGE_SECONDS. The share is small: the corpus is
// replayed at the start of every run, and a large text takes a fifth of a second.
const std::size_t LARGE_TEXT = CONFIG_SIZE_LIMIT;
const std::uint32_t LARGE_SHARE = 128;
const unsigned LARGE_SECONDS = 60;

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "config fuzz: %s\n", what);
        std::abort();
    }
}

std::string shown(const char* value)
{
    return value == nullptr ? std::string("\x01none") : std::string(value);
}

std::string folded(std::string word)
{
    for (char& c : word) {
        c = static_cast<char>(utolower(static_cast<unsigned char>(c)));
    }
    return word;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || isLineEnd(c);
}

// The lines of a text, each with its line end ("\r\n" and "\n\r" are one).
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = begin;
        while (end < text.size() && !isLineEnd(text[end])) {
            ++end;
        }
        if (end < text.size()) {
            const bool pair =
                end + 1 < text.size() && isLineEnd(text[end + 1]) && text[end + 1] != text[end];
            end += pair ? 2 : 1;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

// Where a line's first word (as the library reads it) ends, past the spaces before it.
std::size_t wordEnd(const std::string& line, std::size_t* begin = nullptr)
{
    std::size_t at = 0;
    while (at < line.size() && isSpace(line[at])) {
        ++at;
    }
    if (begin != nullptr) {
        *begin = at;
    }
    while (at < line.size() && line[at] != '\0' && !isSpace(line[at]) && line[at] != '='
           && line[at] != '#') {
        ++at;
    }
    return at;
}

std::string firstWord(const std::string& line)
{
    std::size_t begin = 0;
    const std::size_t end = wordEnd(line, &begin);
    return folded(line.substr(begin, end - begin));
}

bool namesASetting(const std::string& line)
{
    const std::string word = firstWord(line);
    for (const Setting& setting : SETTINGS) {
        if (word == folded(setting.name)) {
            return true;
        }
    }
    return false;
}

std::string withoutLineEnd(const std::string& line)
{
    std::size_t end = line.size();
    while (end > 0 && isLineEnd(line[end - 1])) {
        --end;
    }
    return line.substr(0, end);
}

// A line as the game adds it.
bool isAdded(const std::string& line)
{
    for (const Setting& setting : SETTINGS) {
        if (withoutLineEnd(line) == std::string(setting.name) + " = " + setting.value) {
            return true;
        }
    }
    return false;
}

// A blank line, or the header of a section the game may add at the end.
bool mayEndTheText(const std::string& line)
{
    const std::string word = firstWord(line);
    if (word.empty()) {
        return line.find_first_not_of(" \t\f\v\r\n") == std::string::npos;
    }
    for (const Setting& setting : SETTINGS) {
        if (word == "[" + folded(setting.section) + "]") {
            return true;
        }
    }
    return false;
}

// Only the value of an entry changed: the bytes up to its name stay, and so do the spaces
// and the line end after its value (after the name, when it had no value). The old value may
// begin or end as the new one does: what stays is looked for at both ends, not as the longest
// run of bytes in common.
bool onlyTheValueChanged(const std::string& before, const std::string& after)
{
    if (!namesASetting(before) || firstWord(before) != firstWord(after)) {
        return false;
    }
    const std::size_t name = wordEnd(before);
    const std::string rest = before.substr(name, before.find('\0', name) - name);
    const bool hadValue = rest.find_first_not_of(" \t\f\v\r\n=") != std::string::npos;
    std::size_t kept = 0;
    while (kept < before.size()
           && (hadValue ? isSpace(before[before.size() - 1 - kept])
                        : isLineEnd(before[before.size() - 1 - kept]))) {
        ++kept;
    }
    return name + kept <= after.size() && after.compare(0, name, before, 0, name) == 0
           && after.compare(after.size() - kept, kept, before, before.size() - kept, kept) == 0;
}

void libraryReads(const std::string& text)
{
    set_config_data(text.data(), static_cast<int>(text.size()));
}

void checkWrite(const std::string& original)
{
    ConfigText config(original);
    libraryReads(original);
    for (const Setting& setting : SETTINGS) {
        check(shown(config.find(setting.section, setting.name))
                  == shown(get_config_string(setting.section, setting.name, nullptr)),
              "the game reads a key otherwise than the library");
    }
    for (const Setting& setting : SETTINGS) {
        config.set(setting.section, setting.name, setting.value);
    }
    const std::string written = config.text();

    const ConfigText again(written);
    libraryReads(written);
    for (const Setting& setting : SETTINGS) {
        check(shown(again.find(setting.section, setting.name)) == setting.value,
              "a key set does not read back as set");
        check(shown(get_config_string(setting.section, setting.name, nullptr)) == setting.value,
              "the library does not read a key set as set");
    }

    // Every line of the text is in the written text, in its order, as it was or with only its
    // value set; the lines between are lines the game added.
    const std::vector<std::string> before = linesOf(original);
    const std::vector<std::string> after = linesOf(written);
    const bool unended = !original.empty() && !isLineEnd(original.back());
    std::size_t j = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A last line with no line end gets one when lines follow it.
        const bool last = unended && i + 1 == before.size();
        const auto matches = [&](const std::string& line) {
            const std::string& kept = last ? withoutLineEnd(line) : line;
            return kept == before[i] || onlyTheValueChanged(before[i], kept);
        };
        while (j < after.size() && isAdded(after[j]) && !matches(after[j])) {
            ++j;
        }
        check(j < after.size() && matches(after[j]), "a line the game did not set changed or went");
        ++j;
    }
    for (; j < after.size(); ++j) {
        check(isAdded(after[j]) || mayEndTheText(after[j]),
              "a line came that is no setting and no added section");
    }
}

// Work that grows faster than the text takes minutes here. Each copy of the input has names
// and sections of its own (the copy's number after the first byte of each line's first word),
// so that an index of the names grows with the text too.
void readAndWriteLarge(const std::string& original)
{
    const std::vector<std::string> lines = linesOf(original + "\n");
    std::string large;
    large.reserve(LARGE_TEXT + original.size() + 64);
    for (int copy = 0; large.size() < LARGE_TEXT; ++copy) {
        const std::string mark = std::to_string(copy);
        for (const std::string& line : lines) {
            std::size_t begin = 0;
            if (wordEnd(line, &begin) > begin) {
                large.append(line, 0, begin + 1).append(mark).append(line, begin + 1);
            } else {
                large += line;
            }
        }
    }
    ConfigText config(large);
    for (const Setting& setting : SETTINGS) {
        config.set(setting.section, setting.name, setting.value);
    }
    check(config.text().size() >= large.size(), "a large text lost bytes");
}

// In a child: the counts of a large text's run would have libFuzzer keep the input for them
// alone, and the corpus, replayed at the start of every run, would grow slow. The child goes
// with the harness when libFuzzer ends it for taking too long.
void readAndWriteLargeApart(const std::string& original)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    check(child >= 0, "cannot start a child for the large text");
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::signal(SIGALRM, SIG_DFL);
        alarm(LARGE_SECONDS);
        readAndWriteLarge(original);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the large text failed (see above)");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // As the game starts the library: its reader spins on some bytes that are no UTF-8.
    useAsciiText();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string original(reinterpret_cast<const char*>(data), size);
    checkWrite(original);
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 16777619u;
    }
    if (hash % LARGE_SHARE == 0) {
        readAndWriteLargeApart(original);
    }
    set_config_data("", 0);
    return 0;
}
