#ifndef ZARN_CORE_MUSIC_H
#define ZARN_CORE_MUSIC_H

// Finding and loading the module songs, and the one fade-out the game uses.

#include <allegro.h>
#include <aldumb.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Appends the bare names (no folder) of the files matching the pattern.
void listFiles(std::vector<std::string>& list, const std::string& pattern);

// One song picked at random from the module files (*.xm, *.s3m, *.it, *.mod) in the folder.
// A file that no loader takes is named on out and the others are tried in turn; null when
// none loads. The datafile password is off while it reads and on again afterwards.
DUH* loadRandomSong(const std::string& folder, std::FILE* out = stdout);

// The song of the menus, from "data".
DUH* loadMenuSong();

// The songs of the levels lie in this folder (GameWorld::loadLevelSong reads it).
extern const char* const LEVEL_SONG_FOLDER;

// Every music stream of the game: stereo, in buffers of this many samples, at this rate.
const int STREAM_CHANNELS = 2;
const long STREAM_BUFFER = 4096;
const int STREAM_FREQUENCY = 44100;

// The song from its start on a new stream at that volume; null when no stream could be had.
AL_DUH_PLAYER* startSong(DUH* song, float volume);

// The music library's resampling quality, "dumb_resampling_quality" in zarn.cfg's sound
// section. Read at start-up as the library's int, linear when missing; the music library
// takes a value out of its range as the nearest quality.
void readResamplingQuality();
// At shutdown: the quality is added when the file lacks it. Nothing in the game changes it,
// so a value the file holds, however written, already reads as it and stays as it is.
void writeResamplingQuality();

// Refills the player's stream; every interactive loop calls it on each pass. Null is allowed.
void pollMusic(AL_DUH_PLAYER* player);

// A timed screen's wait: tickCounter from 0 until it reaches `ticks`, the player (may be null)
// polled on every pass. The end-to-end tests' tick probe measures timed screens by this wait:
// it sees one run of rest() calls with nothing it watches between them (a blit, a load, a line
// printed) and the counter read right after each. Keep it in this shape.
void holdTicks(int ticks, AL_DUH_PLAYER* player = nullptr);

// Lowers the volume by a little per tick for at most 30 short rests; the caller pauses the
// player right afterwards. The player may be null.
void fadeOutMusic(AL_DUH_PLAYER* player);
// The same with wait in place of the rest of 1 ms between passes.
void fadeOutMusic(AL_DUH_PLAYER* player, const std::function<void()>& wait);

#endif
