/*
 * Finds, loads and plays the module songs, and paces timed screens. loadRandomSong lists module
 * files through listFiles, then tries each from a random start through loadSongFile, which
 * switches the datafile password off around the four loaders. holdTicks and fadeOutMusic both
 * reset the shared tickCounter and poll the player while they wait; the fade spends one counted
 * tick per volume step. The resampling quality is read from the configuration and written back to
 * it.
 */
#include "core/Music.h"

#include "core/ConfigFile.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Platform.h"
#include "core/SafeFiles.h"

const char* const LEVEL_SONG_FOLDER = "data/songs";

namespace {

const char* const RESAMPLING_QUALITY_KEY = "dumb_resampling_quality";

} // namespace

void listFiles(std::vector<std::string>& list, const std::string& pattern)
{
    std::string fixed = pattern;
    fix_filename_slashes(&fixed[0]);
    al_ffblk info;
    // A non-zero answer means no match, and then there is nothing to close.
    if (al_findfirst(fixed.c_str(), &info, FA_ARCH) != 0) {
        return;
    }
    do {
        list.emplace_back(info.name);
    } while (al_findnext(&info) == 0);
    al_findclose(&info);
}

namespace {

// Tries every loader on a plain file; null when none takes it.
DUH* loadSongFile(const std::string& path)
{
    // The loaders open whatever has the name: a pipe would hold the game for ever.
    if (!isPlainFile(path)) {
        return nullptr;
    }
    // Songs are plain files: the password would scramble every read.
    packfile_password(nullptr);
    // The loaders are tried in this order whatever the extension, so the first one that accepts
    // the file wins.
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

} // namespace

DUH* loadRandomSong(const std::string& folder, std::FILE* out)
{
    static const char* const EXTENSIONS[] = { "*.xm", "*.s3m", "*.it", "*.mod" };

    std::vector<std::string> names;
    for (const char* extension : EXTENSIONS) {
        listFiles(names, folder + "/" + extension);
    }
    if (names.empty()) {
        return nullptr;
    }

    // From a random song on, each in turn, until one loads.
    const std::size_t first = static_cast<std::size_t>(randomInt(static_cast<int>(names.size())));
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string path = folder + "/" + names[(first + i) % names.size()];
        fix_filename_slashes(&path[0]);
        if (DUH* song = loadSongFile(path)) {
            return song;
        }
        std::fprintf(out, "Could not load song %s\n", printableText(path).c_str());
        std::fflush(out);
    }
    return nullptr;
}

DUH* loadMenuSong()
{
    return loadRandomSong("data");
}

AL_DUH_PLAYER* startSong(DUH* song, float volume)
{
    // The 0 starts the song from its beginning.
    return al_start_duh(song, STREAM_CHANNELS, 0, volume, STREAM_BUFFER, STREAM_FREQUENCY);
}

void pollMusic(AL_DUH_PLAYER* player)
{
    if (player != nullptr) {
        al_poll_duh(player);
    }
}

void holdTicks(int ticks, AL_DUH_PLAYER* player)
{
    tickCounter.store(0);
    while (tickCounter.load() < ticks) {
        pollMusic(player);
        rest(1);
    }
}

void fadeOutMusic(AL_DUH_PLAYER* player)
{
    fadeOutMusic(player, [] { rest(1); });
}

void fadeOutMusic(AL_DUH_PLAYER* player, const std::function<void()>& wait)
{
    tickCounter.store(0);
    float volume = musicVolume;
    // From volume 1.0 with a tick counted on every pass, the 30-pass cap stops the fade at 0.715.
    for (int pass = 0; volume > 0.0f && pass < 30; ++pass) {
        pollMusic(player);
        // Only this thread takes ticks away, so a positive count stays positive here.
        if (tickCounter.load() > 0) {
            volume -= 0.0095f;
            if (volume < 0.0f) {
                volume = 0.0f;
            }
            if (player != nullptr) {
                al_duh_set_volume(player, volume);
            }
            // Spending the tick means a pass lowers the volume only when a new tick has arrived.
            tickCounter.fetch_sub(1);
        }
        wait();
    }
}

void readResamplingQuality()
{
    dumb_resampling_quality =
        get_config_int(CONFIG_SOUND_SECTION, RESAMPLING_QUALITY_KEY, DUMB_RQ_LINEAR);
}

void writeResamplingQuality()
{
    // A value the file already holds is left untouched.
    if (get_config_string(CONFIG_SOUND_SECTION, RESAMPLING_QUALITY_KEY, nullptr) == nullptr) {
        set_config_int(CONFIG_SOUND_SECTION, RESAMPLING_QUALITY_KEY, dumb_resampling_quality);
    }
}
