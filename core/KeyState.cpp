#include "core/KeyState.h"

#include <allegro.h>

bool isKeyDown(int scancode)
{
    if (scancode < 1 || scancode >= KEY_MAX) {
        return false;
    }
    return ::key[scancode] != 0;
}
