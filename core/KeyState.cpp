#include "core/KeyState.h"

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
    const int stored = get_config_int(section, name, fallback);
    return isScancode(stored) ? stored : fallback;
}

bool holdsBadKey(const char* section, const char* name)
{
    if (get_config_string(section, name, nullptr) == nullptr) {
        return false;
    }
    return !isScancode(get_config_int(section, name, 0));
}
