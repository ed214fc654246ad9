#include "core/Music.h"

#include "core/Globals.h"
#include "core/Helpers.h"

const char* const LEVEL_SONG_FOLDER = "data/songs";

void listFiles(std::vector<std::string>& list, const std::string& pattern)
{
    std::string fixed = pattern;
    fix_filename_slashes(&fixed[0]);
    al_ffblk info;
    if (al_findfirst(fixed.c_str(), &info, FA_ARCH) != 0) {
        return;
    }
    do {
        list.emplace_back(info.name);
    } while (al_findnext(&info) == 0);
    al_findclose(&info);
}

DUH* loadRandomSong(const std::string& folder)
{
    static const char* const EXTENSIONS[] = { "*.xm", "*.s3m", "*.it", "*.mod" };

    std::vector<std::string> names;
    for (const char* extension : EXTENSIONS) {
        listFiles(names, folder + "/" + extension);
    }
    if (names.empty()) {
        return nullptr;
    }

    std::string path = folder + "/" + names[randomInt(static_cast<int>(names.size()))];
    fix_filename_slashes(&path[0]);

    // Songs are plain files: the password would scramble every read.
    packfile_password(nullptr);
    DUH* song = dumb_load_xm(path.c_str());
    if (song == nullptr) {
        song = dumb_load_s3m(path.c_str());
    }
    if (song == nullptr) {
        song = dumb_load_it(path.c_str());
    }
    if (song == nullptr) {
        song = dumb_load_mod(path.c_str());
    }
    packfile_password(datafilePassword.c_str());
    return song;
}

DUH* loadMenuSong()
{
    return loadRandomSong("data");
}

void fadeOutMusic(AL_DUH_PLAYER* player)
{
    fadeOutMusic(player, [] { rest(1); });
}

void fadeOutMusic(AL_DUH_PLAYER* player, const std::function<void()>& wait)
{
    tickCounter.store(0);
    float volume = musicVolume;
    for (int pass = 0; volume > 0.0f && pass < 30; ++pass) {
        if (player != nullptr) {
            al_poll_duh(player);
        }
        // Only this thread takes ticks away, so a positive count stays positive here.
        if (tickCounter.load() > 0) {
            volume -= 0.0095f;
            if (volume < 0.0f) {
                volume = 0.0f;
            }
            if (player != nullptr) {
                al_duh_set_volume(player, volume);
            }
            tickCounter.fetch_sub(1);
        }
        wait();
    }
}
