#include "core/ConfigFile.h"

#include "core/Globals.h"

#include <allegro.h>

#include <cstdlib>

const char* const CONFIG_FILE_NAME = "zarn.cfg";

void flushConfig()
{
    packfile_password(nullptr);
    flush_config_file();
    packfile_password(datafilePassword.c_str());
}

void openConfig()
{
    set_config_file(CONFIG_FILE_NAME);
    // Exit handlers run last-registered first, so this one runs before Allegro's cleanup.
    static bool flushAtExit = false;
    if (!flushAtExit) {
        std::atexit(flushConfig);
        flushAtExit = true;
    }
}
