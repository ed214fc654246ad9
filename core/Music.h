#ifndef ZARN_CORE_MUSIC_H
#define ZARN_CORE_MUSIC_H

// Finding and loading the module songs, and the one fade-out the game uses.

#include <allegro.h>
#include <aldumb.h>

#include <functional>
#include <string>
#include <vector>

// Appends the bare names (no folder) of the files matching the pattern.
void listFiles(std::vector<std::string>& list, const std::string& pattern);

// One song picked at random from the module files (*.xm, *.s3m, *.it, *.mod) in the folder;
// null when there is none or the picked file loads with no loader. The datafile password is
// off while it reads and on again afterwards.
DUH* loadRandomSong(const std::string& folder);

// The song of the menus, from "data".
DUH* loadMenuSong();

// The songs of the levels lie in this folder (GameWorld::loadLevelSong reads it).
extern const char* const LEVEL_SONG_FOLDER;

// Lowers the volume by a little per tick for at most 30 short rests; the caller pauses the
// player right afterwards. The player may be null.
void fadeOutMusic(AL_DUH_PLAYER* player);
// The same with wait in place of the rest of 1 ms between passes.
void fadeOutMusic(AL_DUH_PLAYER* player, const std::function<void()>& wait);

#endif
