/*
 * Defines the shared state declared in Globals.h with its start-up values: no datafiles loaded,
 * sound on with full effects and half music, difficulty 2, the wide playfield, and zeroed angle
 * and fire tables that wait for their init functions.
 */
#include "core/Globals.h"

#ifndef ZARN_DATAFILE_PASSWORD
#define ZARN_DATAFILE_PASSWORD "pv38nq"
#endif

// Found by name by the end-to-end tests' tick probe: see Globals.h.
std::atomic<int> tickCounter{ 0 };

DATAFILE* graphicsDatafile = nullptr;
DATAFILE* soundDatafile = nullptr;

float sfxVolume = 1.0f;
float musicVolume = 0.5f;
bool soundOn = true;

int difficultySetting = 2;

int playfieldWidth = WIDE_PLAYFIELD_WIDTH;
int playfieldHeight = PLAYFIELD_HEIGHT;

int explosionSlot = 0;

std::uint64_t objectsMade = 0;

float cosTable[360] = {};
float negSinTable[360] = {};
float sinTable[360] = {};
float slopeTable[360] = {};

int firePalette[100] = {};

const std::string datafilePassword = ZARN_DATAFILE_PASSWORD;
