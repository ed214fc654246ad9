#include "core/app/LevelPak.h"

#include "core/SafeFiles.h"
#include "levels/TextHelpers.h"

#include <allegro.h>

#include <cstring>

namespace {

const int MAX_LEVEL_NAMES = 3;
const int PAK_LINE_SIZE = 1024;

} // namespace

void readLevelPak(const std::string& pakName, std::vector<std::string>& levelNames, std::FILE* out)
{
    clearLevelNames(levelNames);
    std::string path = "data/levels/" + pakName;
    fix_filename_slashes(&path[0]);

    // Opened as the level reader opens level files: a pipe would hold start-up for ever, and
    // "-p ''" names the folder itself. Binary, so that a line reads alike on every system.
    std::FILE* pak = openRegularFile(path, "rb");
    if (pak == nullptr) {
        std::fprintf(out, "Could not open %s\n", path.c_str());
        return;
    }
    std::fprintf(out, "Loading %s\n", path.c_str());

    char line[PAK_LINE_SIZE];
    while (!std::feof(pak) && static_cast<int>(levelNames.size()) < MAX_LEVEL_NAMES) {
        // Stop on any failed read.
        if (std::fgets(line, sizeof line, pak) == nullptr) {
            break;
        }
        // A last line without a line end is dropped, as the pak format always was.
        if (std::feof(pak)) {
            continue;
        }
        char* end = std::strchr(line, '\n');
        if (end != nullptr) {
            if (end > line && end[-1] == '\r') {
                --end;
            }
            *end = '\0';
        }
        levelNames.emplace_back(line);
    }
    std::fclose(pak);
}

void clearLevelNames(std::vector<std::string>& levelNames)
{
    levelNames.clear();
}
