/*
 * Saving turns a player into a SaveRecord, lays it out as a 24-byte header of six little-endian
 * words followed by gun records in a zero-filled 4096-byte block, scrambles the block and replaces
 * the file. Loading reads at most one block, unscrambles it with the same function, then decodes
 * and validates it before the old player is deleted. After that, a new ship gets the stored
 * values, and each saved gun is restored by matching its name against a catalogue of guns;
 * catalogue guns that no record names are deleted.
 */
#include "frontend/SaveGame.h"

#include "core/DataEntries.h"
#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SafeFiles.h"
#include "core/SpaceObject.h"
#include "frontend/MessageLog.h"
#include "levels/TextHelpers.h"
#include "weapons/player/GunSparkle.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

namespace {

constexpr int SHIP_LIFE = 100;
constexpr int SHIP_SHIELDS = 100;
constexpr int START_X = 320;
constexpr int START_Y = 450;
constexpr int GUN_RECORD_OVERHEAD = 1 + 1 + 4;

void report(MessageLog* log, const std::string& text)
{
    // A null log (the autosave) drops the message.
    if (log != nullptr) {
        log->add(new std::string(text));
    }
}

// Truncation toward zero, saturated so that no float is out of int's range.
int truncateToInt(float value)
{
    // The negated compare is also true for NaN, and NaN is the only value unequal to itself, so it
    // maps to 0. Examples: -1e12 gives INT_MIN, 3e9 gives INT_MAX and -2.7 gives -2. The float
    // form of INT_MAX is 2147483648, so the >= test also catches that value.
    if (!(value > static_cast<float>(INT_MIN))) {
        return value != value ? 0 : INT_MIN;
    }
    if (value >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

void putWord(std::vector<unsigned char>& block, std::size_t at, int value)
{
    // Least significant byte first: 258 is stored as 02 01 00 00, and -1 as four 0xFF bytes that
    // getWord reads back as -1.
    const unsigned int bits = static_cast<unsigned int>(value);
    for (int i = 0; i < 4; ++i) {
        block[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

int getWord(const unsigned char* data, std::size_t at)
{
    unsigned int bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<unsigned int>(data[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return static_cast<int>(bits);
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compared byte by byte through unsigned char, so "ABC" matches "abc".
        if (std::tolower(static_cast<unsigned char>(a[i]))
            != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Reads at most one block: the writer never writes more, and nothing past it is parsed.
bool readBlock(const std::string& path, MessageLog* log, std::vector<unsigned char>& bytes)
{
    if (!exists(path.c_str())) {
        report(log, "Could not load " + path);
        return false;
    }
    // A pipe or a folder by that name would hold the game or never end.
    std::FILE* file = openRegularFile(path, "rb");
    if (file == nullptr) {
        report(log, "Could not open " + path);
        return false;
    }
    // Pre-sized to one block and then cut to the bytes actually read; an empty file leaves zero
    // bytes, which the decoder rejects as a short header.
    bytes.assign(SAVE_BLOCK_SIZE, 0);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bytes.resize(got);
    // Unscrambles in place. The swaps depend only on positions, so a short file is unscrambled the
    // same way for the bytes it has.
    scrambleBuffer(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

// Shared by both loaders: the slot changes only once the file has been read whole.
PlayerObject* loadPlayer(PlayerObject** player, MessageLog* log, const std::string& path,
                         SaveRecord& record)
{
    std::vector<unsigned char> bytes;
    if (!readBlock(path, log, bytes)) {
        return nullptr;
    }
    if (!decodeSaveBlock(bytes.data(), bytes.size(), record)) {
        report(log, "Could not read " + path);
        return nullptr;
    }
    // The old player is deleted only after the block has decoded, so a bad file leaves the slot
    // untouched.
    delete *player;
    *player = nullptr;
    PlayerObject* loaded = buildPlayerShip(record.difficulty);
    *player = loaded;
    // The stored values replace the defaults the new ship was built with.
    loaded->levelIndex = record.levelIndex;
    if (PlayerHull* hull = loaded->playerHull()) {
        hull->setLife(static_cast<float>(record.life));
        hull->setShields(static_cast<float>(record.shields));
        hull->setRechargeLevel(record.rechargeLevel);
    }
    loaded->setMoney(record.money);
    return loaded;
}

} // namespace

std::string saveFileName(int slot)
{
    char name[64];
    std::snprintf(name, sizeof name, "player%d.zrn", slot);
    return name;
}

SaveRecord recordOfPlayer(PlayerObject& player)
{
    SaveRecord record;
    if (PlayerHull* hull = player.playerHull()) {
        // Shields are kept between 0 and capacity before truncation: -3.5 stores 0 and 87.9 stores
        // 87.
        float shields = std::max(hull->getShields(), 0.0f);
        shields = std::min(shields, static_cast<float>(hull->getShieldCapacity()));
        record.shields = truncateToInt(shields);
        record.rechargeLevel = hull->getRechargeLevel();
    }
    if (const HullObject* hull = player.getHull()) {
        record.life = truncateToInt(std::max(hull->getLife(), 0.0f));
    }
    record.money = player.getMoney();
    record.levelIndex = player.levelIndex;
    record.difficulty = player.difficulty;
    for (const WeaponObject* gun : player.getAllGuns()) {
        if (gun != nullptr) {
            record.guns.push_back({ gun->getNameString(), gun->getPower() });
        }
    }
    return record;
}

std::vector<unsigned char> encodeSaveBlock(const SaveRecord& record)
{
    // The block is zero-filled, so the byte after the last gun record is 0, not the marker, and
    // that ends the gun list when decoding.
    std::vector<unsigned char> block(SAVE_BLOCK_SIZE, 0);
    putWord(block, 0, record.shields);
    putWord(block, 4, record.life);
    putWord(block, 8, record.money);
    putWord(block, 12, record.rechargeLevel);
    putWord(block, 16, record.levelIndex);
    putWord(block, 20, record.difficulty);
    std::size_t at = SAVE_HEADER_SIZE;
    for (const SavedGun& gun : record.guns) {
        // The length byte keeps only the low byte of a long name, and so does the record.
        const std::size_t length = static_cast<unsigned char>(gun.name.size());
        // Each record takes 6 bytes plus the name: a 7-character name at offset 24 fills 24..36
        // and the next record starts at 37. A record that would pass 4096 stops the list there.
        if (at + GUN_RECORD_OVERHEAD + length > block.size()) {
            break;
        }
        block[at++] = SAVE_GUN_MARKER;
        block[at++] = static_cast<unsigned char>(length);
        std::copy(gun.name.begin(), gun.name.begin() + static_cast<std::ptrdiff_t>(length),
                  block.begin() + static_cast<std::ptrdiff_t>(at));
        at += length;
        putWord(block, at, gun.power);
        at += 4;
    }
    return block;
}

bool decodeSaveBlock(const unsigned char* data, std::size_t length, SaveRecord& record)
{
    if (data == nullptr || length < SAVE_HEADER_SIZE) {
        return false;
    }
    SaveRecord read;
    read.shields = getWord(data, 0);
    read.life = getWord(data, 4);
    read.money = getWord(data, 8);
    read.rechargeLevel = getWord(data, 12);
    read.levelIndex = getWord(data, 16);
    read.difficulty = getWord(data, 20);
    // Everything is checked before record is touched, so a rejected block leaves the caller's
    // record unchanged.
    if (read.levelIndex < 0 || read.levelIndex > SAVE_LEVEL_INDEX_LIMIT || read.difficulty < 1
        || read.difficulty > SAVE_DIFFICULTY_LIMIT || read.life < 0) {
        return false;
    }
    std::size_t at = SAVE_HEADER_SIZE;
    while (at < length && data[at] == SAVE_GUN_MARKER) {
        // Makes sure the length byte itself is inside the data before it is read.
        if (at + 2 > length) {
            return false;
        }
        const std::size_t nameLength = data[at + 1];
        if (at + GUN_RECORD_OVERHEAD + nameLength > length) {
            return false;
        }
        SavedGun gun;
        gun.name.assign(reinterpret_cast<const char*>(data + at + 2), nameLength);
        gun.power = getWord(data, at + 2 + nameLength);
        read.guns.push_back(gun);
        at += GUN_RECORD_OVERHEAD + nameLength;
    }
    record = read;
    return true;
}

unsigned char setBit(unsigned char byte, int bit, int value)
{
    // The bit number is masked to 0..7, so bit 10 acts as bit 2.
    const unsigned char mask = static_cast<unsigned char>(1u << (bit & 7));
    return value != 0 ? static_cast<unsigned char>(byte | mask)
                      : static_cast<unsigned char>(byte & ~mask);
}

void scrambleBuffer(unsigned char* data, int length)
{
    if (data == nullptr || length <= 0) {
        return;
    }
    // Swaps the first and third byte of each full group of three: with 7 bytes, 0 swaps with 2 and
    // 3 with 5, and byte 6 stays. Both steps undo themselves and do not affect each other, so a
    // second call restores the data.
    for (int k = 0; 3 * k + 2 < length; ++k) {
        std::swap(data[3 * k], data[3 * k + 2]);
    }
    for (int i = 0; i < length; ++i) {
        for (int bit : { SAVE_SCRAMBLE_BIT_A, SAVE_SCRAMBLE_BIT_B }) {
            const int current = (data[i] >> bit) & 1;
            data[i] = setBit(data[i], bit, 1 - current);
        }
    }
}

PlayerObject* buildPlayerShip(int difficulty)
{
    const std::vector<BITMAP*> frames =
        datafilePictures(nestedDatafile(graphicsDatafile, PLAYER_FRAMES_ENTRY));
    ExplosionAnimate* explosion = new ExplosionAnimate(
        datafilePictures(nestedDatafile(graphicsDatafile, PLAYER_EXPLOSION_ENTRY)));
    // The hull starts at full life and shields; loading then overwrites these values from the
    // save.
    PlayerHull* hull = new PlayerHull(frames.data(), static_cast<int>(frames.size()), SHIP_LIFE,
                                      SHIP_SHIELDS, explosion);
    return new PlayerObject(START_X, START_Y, difficulty, hull);
}

WeaponObject* makeStartingGun()
{
    return new GunSparkle(0, -1, nullptr, SIDE_PLAYER,
                          nestedDatafile(graphicsDatafile, SPARKLE_SMALL_FRAMES_ENTRY),
                          nestedDatafile(graphicsDatafile, SPARKLE_BIG_FRAMES_ENTRY));
}

void buildLoadCatalogue(GunList& catalogue)
{
    // The catalogue holds one gun, so a load restores only saved guns whose names match it.
    catalogue.push_back(makeStartingGun());
}

bool saveGame(PlayerObject** player, MessageLog* log, const std::string& path)
{
    if (player == nullptr || *player == nullptr) {
        report(log, "No game started. Cannot save");
        return false;
    }
    // The record is encoded and then scrambled in that order; loading reverses the scramble before
    // decoding.
    std::vector<unsigned char> block = encodeSaveBlock(recordOfPlayer(**player));
    scrambleBuffer(block.data(), static_cast<int>(block.size()));
    if (!replaceFile(path, block.data(), block.size())) {
        report(log, "Cannot save file!");
        return false;
    }
    report(log, "Saved game");
    return true;
}

bool loadPlayerSummary(PlayerObject** player, MessageLog* log, const std::string& path)
{
    if (player == nullptr) {
        return false;
    }
    SaveRecord record;
    // The decoded record, guns included, is discarded after the player has been rebuilt.
    return loadPlayer(player, log, path, record) != nullptr;
}

bool loadGame(PlayerObject** player, MessageLog* log, const std::string& path)
{
    if (player == nullptr) {
        return false;
    }
    SaveRecord record;
    PlayerObject* loaded = loadPlayer(player, log, path, record);
    if (loaded == nullptr) {
        return false;
    }
    GunList catalogue;
    buildLoadCatalogue(catalogue);
    for (const SavedGun& saved : record.guns) {
        // A matched catalogue gun is given to the player and erased, so a second saved gun with
        // the same name finds no match left.
        for (auto it = catalogue.begin(); it != catalogue.end();) {
            if (sameNameIgnoringCase((*it)->getNameString(), saved.name)) {
                (*it)->upgrade(saved.power);
                loaded->addGun(*it);
                it = catalogue.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Guns no save record claimed are still owned here and are deleted.
    for (WeaponObject* gun : catalogue) {
        delete gun;
    }
    report(log, "Player loaded");
    return true;
}
