#include "core/ConfigFile.h"

#include "core/ConfigText.h"
#include "core/Platform.h"
#include "core/SafeFiles.h"

#include <allegro.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

const char* const CONFIG_FILE_NAME = "zarn.cfg";
const char* const CONFIG_KEYS_SECTION = "keys";
const char* const CONFIG_GUNS_SECTION = "guns";
const char* const CONFIG_SOUND_SECTION = "sound";

namespace {

std::string configPath; // empty until openConfig
bool keepFile = false; // false too once the file proved to be something else
bool writeFailureTold = false;
bool inPlaceTold = false;
ConfigText settings; // the game's sections, in the file's own text
bool changedSinceWritten = false;
std::string fileText; // what zarn.cfg holds, as last read or written

const char* const GAME_SECTIONS[] = { CONFIG_KEYS_SECTION, CONFIG_GUNS_SECTION,
                                      CONFIG_SOUND_SECTION };

// The library hands a hooked section's reads and writes to these, with no word of the
// section: one pair each.
template <std::size_t SECTION>
const char* readGameSection(const char* name, const char* fallback)
{
    const char* value = settings.find(GAME_SECTIONS[SECTION], name);
    return value != nullptr ? value : fallback;
}

template <std::size_t SECTION>
void writeGameSection(const char* name, const char* value)
{
    if (settings.set(GAME_SECTIONS[SECTION], name, value != nullptr ? value : "")) {
        changedSinceWritten = true;
    }
}

void hookGameSections()
{
    hook_config_section(GAME_SECTIONS[0], nullptr, readGameSection<0>, writeGameSection<0>);
    hook_config_section(GAME_SECTIONS[1], nullptr, readGameSection<1>, writeGameSection<1>);
    hook_config_section(GAME_SECTIONS[2], nullptr, readGameSection<2>, writeGameSection<2>);
}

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

void say(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

enum class Written { WHOLE, IN_PLACE, NOT };

// A link is written through to its target, which keeps its mode; anything but a plain file
// there (a folder, a pipe, a link to nothing) is left alone, and so are a file the player may
// not write and a text the next start would refuse to read. A file in a folder where no
// temporary file can be made is written over in place, as the library's own writer would.
Written writeConfig(const std::string& text)
{
    if (text.size() > CONFIG_SIZE_LIMIT) {
        return Written::NOT;
    }
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::string target = configPath;
    int mode = -1;
    if (pathIsTaken(configPath)) {
        if (isSymbolicLink(configPath)) {
            target = resolvedPath(configPath);
        }
        if (target.empty() || !isPlainFile(target) || !mayWrite(target)) {
            return Written::NOT;
        }
        mode = fileMode(target);
        if (!mayWrite(folderOf(target))) {
            return rewriteFile(target, bytes, text.size()) ? Written::IN_PLACE : Written::NOT;
        }
    }
    return replaceFile(target, bytes, text.size(), mode) ? Written::WHOLE : Written::NOT;
}

} // namespace

void useAsciiText()
{
    set_uformat(U_ASCII);
}

void flushConfig()
{
    if (!keepFile || !changedSinceWritten) {
        return;
    }
    const std::string text = settings.text();
    const Written written = text != fileText ? writeConfig(text) : Written::WHOLE;
    if (written == Written::NOT) {
        if (!writeFailureTold) {
            say("Could not write " + configPath + ": settings are not saved");
            writeFailureTold = true;
        }
        return;
    }
    if (written == Written::IN_PLACE && !inPlaceTold) {
        say(configPath
            + " was written in place, not atomically: no temporary file can be made "
              "beside it");
        inPlaceTold = true;
    }
    fileText = text;
    changedSinceWritten = false;
}

void openConfig(const std::string& path)
{
    configPath = path;
    keepFile = !path.empty();
    writeFailureTold = false;
    inPlaceTold = false;
    std::string text;
    // A link to nothing is there too, and is not replaced by a file of the game's.
    if (keepFile && pathIsTaken(path)) {
        std::vector<unsigned char> bytes;
        if (!readRegularFile(path, bytes, CONFIG_SIZE_LIMIT)) {
            // A pipe would hold start and quit for ever; what cannot be read is not replaced.
            say("Could not read " + path + ": settings are not kept");
            keepFile = false;
        }
        text.assign(bytes.begin(), bytes.end());
    }
    settings = ConfigText(text);
    fileText = text;
    changedSinceWritten = false;
    // The library reads its own settings (drivers, graphics) from the rest of the file.
    set_config_data(text.data(), static_cast<int>(text.size()));

    // Exit handlers run last-registered first, so this one runs before Allegro's cleanup.
    static bool hooked = false;
    if (!hooked) {
        hookGameSections();
        std::atexit(flushConfig);
        hooked = true;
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
