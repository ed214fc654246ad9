#ifndef ZARN_FRONTEND_SAVEGAME_H
#define ZARN_FRONTEND_SAVEGAME_H

// The save games "player%d.zrn": one scrambled block of 4096 bytes per slot (1-5 by hand,
// 6 the autosave), little-endian header words and one record per bay gun.

#include "core/HullObject.h"

#include <cstddef>
#include <string>
#include <vector>

class MessageLog;
class PlayerObject;
class WeaponObject;

constexpr int SAVE_BLOCK_SIZE = 4096;
constexpr int SAVE_HEADER_SIZE = 24;
constexpr unsigned char SAVE_GUN_MARKER = 0x21;
// The two bits every byte has inverted; part of the file format.
constexpr int SAVE_SCRAMBLE_BIT_A = 2;
constexpr int SAVE_SCRAMBLE_BIT_B = 5;
constexpr int AUTOSAVE_SLOT = 6;
// Far beyond any real game; larger values would overflow the counters that grow from them
// (the level number shown, the difficulty raised after the last level, the coin amounts).
constexpr int SAVE_LEVEL_INDEX_LIMIT = 1000000;
constexpr int SAVE_DIFFICULTY_LIMIT = 1000000;

// "player%d.zrn".
std::string saveFileName(int slot);

struct SavedGun {
    std::string name;
    int power = 0;
};

// The content of a save block, as stored.
struct SaveRecord {
    int shields = 0;
    int life = 0;
    int money = 0;
    int rechargeLevel = 0;
    int levelIndex = 0;
    int difficulty = 0;
    std::vector<SavedGun> guns;
};

// Shields and life clamped and truncated as stored; one gun per non-null bay gun.
SaveRecord recordOfPlayer(PlayerObject& player);
// The unscrambled block; records that would not fit are left out.
std::vector<unsigned char> encodeSaveBlock(const SaveRecord& record);
// Reads an unscrambled block of any length without reading past it. False when the header
// is short, a gun record runs past the end, or the level index or difficulty is impossible
// (negative, zero difficulty, or above its limit).
bool decodeSaveBlock(const unsigned char* data, std::size_t length, SaveRecord& record);

unsigned char setBit(unsigned char byte, int bit, int value);
// Its own inverse.
void scrambleBuffer(unsigned char* data, int length);

// The player's ship exactly as a new game builds it, without guns.
PlayerObject* buildPlayerShip(int difficulty);
// The Blaster every game starts with, at power 0.
WeaponObject* makeStartingGun();
// Appends the guns a save game can restore; the caller owns them.
void buildLoadCatalogue(GunList& catalogue);

// The log may be null (the autosave). True when the file was written; the old file is
// replaced only by one written whole, so on failure it stays as it was.
bool saveGame(PlayerObject** player, MessageLog* log, const std::string& path);
// Replaces the player in the slot; on failure the slot is left as it was.
bool loadGame(PlayerObject** player, MessageLog* log, const std::string& path);
// The same without guns and without the final message: enough to label a slot.
bool loadPlayerSummary(PlayerObject** player, MessageLog* log, const std::string& path);

#endif
