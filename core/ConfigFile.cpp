#include "core/ConfigFile.h"

#include "core/Globals.h"

#include <allegro.h>

const char* const CONFIG_FILE_NAME = "zarn.cfg";

void flushConfig()
{
    packfile_password(nullptr);
    flush_config_file();
    packfile_password(datafilePassword.c_str());
}
