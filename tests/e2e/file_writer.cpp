// Runs one of the game's own writers once, in the current folder, as a game quitting or saving
// would, for the end-to-end test of games writing one file at once (test_written_files.sh):
//     zarn_file_writer config KEY_UP      zarn.cfg with "key_up" set, as the in-game menu sets it
//     zarn_file_writer save SLOT MONEY    the slot saved with a new game's player holding MONEY
// Prints what the game would print or log (nothing when zarn.cfg was written); a save exits 1
// when it was not written.

#include "core/ConfigFile.h"
#include "core/Globals.h"
#include "core/PlayerObject.h"
#include "frontend/MessageLog.h"
#include "frontend/SaveGame.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int writeConfigFile(int keyUp)
{
    openConfig();
    set_config_int(CONFIG_KEYS_SECTION, "key_up", keyUp);
    flushConfig();
    return 0;
}

int writeSave(int slot, int money)
{
    PlayerObject* player = buildPlayerShip(2);
    player->addGun(makeStartingGun());
    player->setMoney(money);
    MessageLog log(0, 0, 300, 60);
    const bool saved = saveGame(&player, &log, saveFileName(slot));
    for (const std::string* message : log.getMessages()) {
        std::printf("%s\n", message->c_str());
    }
    delete player;
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    useAsciiText();
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        return 2;
    }
    set_color_depth(GAME_COLOR_DEPTH);
    if (argc == 3 && std::strcmp(argv[1], "config") == 0) {
        return writeConfigFile(std::atoi(argv[2]));
    }
    if (argc == 4 && std::strcmp(argv[1], "save") == 0) {
        return writeSave(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    std::fprintf(stderr, "usage: %s config KEY_UP | save SLOT MONEY\n", argv[0]);
    return 2;
}
END_OF_MAIN()
