#include "core/ConfigFile.h"

#include "core/SafeFiles.h"

#include <allegro.h>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

const char* const CONFIG_FILE_NAME = "zarn.cfg";

namespace {

// A hand-edited file may be anything; a settings file is a few hundred bytes.
constexpr std::size_t CONFIG_SIZE_LIMIT = 1024 * 1024;

std::string configPath; // empty until openConfig
bool keepFile = false; // false too once the file proved to be something else
bool writeFailureTold = false;
std::string fileLayout; // what zarn.cfg holds, in the layout the game writes

struct Section {
    std::string key; // the name as the library compares it
    std::string header; // the line as written, "" before the first section
    std::vector<std::string> lines; // entries and comments, in file order
};

std::string trimmed(const std::string& text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(start, end - start);
}

std::string sectionKey(const std::string& header)
{
    std::string key;
    for (std::size_t i = 1; i < header.size() && header[i] != ']'; ++i) {
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(header[i])));
    }
    return key;
}

// Every section once, each followed by a blank line: the library adds a missing key after the
// last line of its section that is not blank, so without that line it would land in the
// next section, and a repeated section's keys would never be found.
std::string normalised(const std::string& text)
{
    std::vector<Section> sections(1);
    Section* current = &sections[0];
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line;
        for (std::size_t i = start; i < end; ++i) {
            if (text[i] != '\0') {
                line += text[i];
            }
        }
        start = end + 1;
        line = trimmed(line);
        if (line.empty()) {
            continue;
        }
        if (line[0] != '[') {
            current->lines.push_back(line);
            continue;
        }
        const std::string key = sectionKey(line);
        current = nullptr;
        for (Section& section : sections) {
            if (!section.header.empty() && section.key == key) {
                current = &section;
            }
        }
        if (current == nullptr) {
            sections.push_back({ key, line, {} });
            current = &sections.back();
        }
    }
    std::string out;
    for (const Section& section : sections) {
        if (!section.header.empty()) {
            out += section.header + "\n";
        }
        for (const std::string& line : section.lines) {
            out += line + "\n";
        }
        if (!out.empty()) {
            out += "\n";
        }
    }
    return out;
}

void appendEntries(std::string& out, const char* section)
{
    const char** names = nullptr;
    const int count = list_config_entries(section, &names);
    for (int i = 0; i < count; ++i) {
        const char* value = get_config_string(section, names[i], "");
        out += std::string(names[i]) + " = " + value + "\n";
    }
    if (names != nullptr) {
        free_config_entries(&names);
    }
}

// The settings as the library holds them now, in the game's layout.
std::string currentLayout()
{
    std::string out;
    appendEntries(out, nullptr);
    if (!out.empty()) {
        out += "\n";
    }
    const char** sections = nullptr;
    const int count = list_config_sections(&sections);
    for (int i = 0; i < count; ++i) {
        std::string entries;
        appendEntries(entries, sections[i]);
        if (!entries.empty()) {
            // The library names a section with its brackets.
            const std::string name = sections[i];
            out += (name[0] == '[' ? name : "[" + name + "]") + "\n" + entries + "\n";
        }
    }
    if (sections != nullptr) {
        free_config_entries(&sections);
    }
    return out;
}

void say(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

} // namespace

void useAsciiText()
{
    set_uformat(U_ASCII);
}

void flushConfig()
{
    if (!keepFile) {
        return;
    }
    const std::string layout = currentLayout();
    if (layout == fileLayout) {
        return;
    }
    if (!replaceFile(configPath, reinterpret_cast<const unsigned char*>(layout.data()),
                     layout.size())) {
        if (!writeFailureTold) {
            say("Could not write " + configPath + ": settings are not saved");
            writeFailureTold = true;
        }
        return;
    }
    fileLayout = layout;
}

void openConfig(const std::string& path)
{
    configPath = path;
    keepFile = !path.empty();
    writeFailureTold = false;
    std::string text;
    struct stat info;
    if (keepFile && stat(path.c_str(), &info) == 0) {
        std::vector<unsigned char> bytes;
        if (!S_ISREG(info.st_mode) || !readRegularFile(path, bytes, CONFIG_SIZE_LIMIT)) {
            // A pipe would hold start and quit for ever; what cannot be read is not replaced.
            say("Could not read " + path + ": settings are not kept");
            keepFile = false;
        }
        text.assign(bytes.begin(), bytes.end());
    }
    const std::string layout = normalised(text);
    set_config_data(layout.data(), static_cast<int>(layout.size()));
    fileLayout = currentLayout();

    // Exit handlers run last-registered first, so this one runs before Allegro's cleanup.
    static bool flushAtExit = false;
    if (!flushAtExit) {
        std::atexit(flushConfig);
        flushAtExit = true;
    }
}

bool readConfigNumber(const char* section, const char* name, int& value)
{
    const char* text = get_config_string(section, name, nullptr);
    if (text == nullptr) {
        return false;
    }
    const std::string digits = trimmed(text);
    std::size_t at = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
    if (at == digits.size()) {
        return false;
    }
    for (std::size_t i = at; i < digits.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(digits[i]))) {
            return false;
        }
    }
    errno = 0;
    const long long number = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

int readConfigInt(const char* section, const char* name, int fallback, int lowest, int highest)
{
    int value = 0;
    if (!readConfigNumber(section, name, value) || value < lowest || value > highest) {
        return fallback;
    }
    return value;
}
