#ifndef ZARN_CORE_GLOBALS_H
#define ZARN_CORE_GLOBALS_H

// The process-wide state of the game, in one place. Each entry names who writes it.

#include <allegro.h>

#include <atomic>
#include <cstdint>
#include <string>

// The screen the game opens, and every full-screen buffer.
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;
// The playfield's width after a new game at difficulty 2 or more, and its height.
constexpr int WIDE_PLAYFIELD_WIDTH = 960;
constexpr int PLAYFIELD_HEIGHT = 480;
// Rows of the world's buffer above the playfield; every draw call gets this y offset.
constexpr int WORLD_Y_OFFSET = 500;
// Bits a pixel, for the screen and every bitmap the game makes or loads.
constexpr int GAME_COLOR_DEPTH = 16;
// Where the menu pages are centred.
constexpr int SCREEN_CENTER_X = SCREEN_WIDTH / 2;
constexpr int SCREEN_CENTER_Y = SCREEN_HEIGHT / 2;

// Incremented by the timer callback; the play loop and the timed screens consume it. The tick
// probe of the end-to-end tests (tests/e2e/tick_probe.c) finds it by this name, which the build
// exports, and reads it as a C atomic int: it stays a std::atomic<int> at global scope, named so.
extern std::atomic<int> tickCounter;

// Loaded at start-up, unloaded at shutdown.
extern DATAFILE* graphicsDatafile;
extern DATAFILE* soundDatafile;

// Set at start-up (both 0 with "-s") and by the title menu's sound switch.
extern float sfxVolume;
extern float musicVolume;
extern bool soundOn;

// 1 to 5, set by the options page.
extern int difficultySetting;

// 960, or 640 after a new game at difficulty 1.
extern int playfieldWidth;
extern int playfieldHeight;

// Next slot of the explosion ring; reset by every world and by the death screen.
extern int explosionSlot;

// Objects made so far in the process: each takes the next number as its serial.
extern std::uint64_t objectsMade;

// Whole-degree tables (index 0..359), filled once by initAngleTables at start-up.
extern float cosTable[360];
extern float negSinTable[360]; // -sin: the screen's y component of a direction
extern float sinTable[360];
extern float slopeTable[360]; // negSin / cos, 99999 at 90 and 270

// Explosion colours by remaining life, filled once by initFirePalette at start-up.
extern int firePalette[100];

// The password of the three datafiles, handed to packfile_password while no plain-file
// loader has switched it off. Set at build time (ZARN_DATAFILE_PASSWORD).
extern const std::string datafilePassword;

#endif
