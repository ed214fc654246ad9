/*
 * Checks scancodes before they index Allegro's key array or come out of the configuration file.
 */
#include "core/KeyState.h"

#include "core/ConfigFile.h"

#include <allegro.h>

bool isScancode(int value)
{
    return value >= 1 && value < KEY_MAX;
}

bool isKeyDown(int scancode)
{
    if (!isScancode(scancode)) {
        return false;
    }
    return ::key[scancode] != 0;
}

int readConfigKey(const char* section, const char* name, int fallback)
{
    return readConfigInt(section, name, fallback, 1, KEY_MAX - 1);
}

bool holdsBadKey(const char* section, const char* name)
{
    // A missing entry is not bad: readConfigKey then falls back to its default.
    if (get_config_string(section, name, nullptr) == nullptr) {
        return false;
    }
    int stored = 0;
    return !readConfigNumber(section, name, stored) || !isScancode(stored);
}
