// libFuzzer target over the save-game loaders. An input is a slot file as it reads once
// unscrambled; the harness scrambles it as the writer would, so the corpus reads plainly
// (the scramble is its own inverse: every file can still be reached). A live player sits in
// the slot before each load. The harness aborts when
//   - a refused file changed the slot or the player in it,
//   - an accepted file gave a value outside its bounds,
//   - the summary loader and the full loader disagree,
//   - saving the loaded player, loading that file and saving again changed a byte.

#include "core/Globals.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "frontend/SaveGame.h"
#include "weapons/WeaponObject.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::string scratchDir;

void removeScratch()
{
    if (!scratchDir.empty()) {
        std::system(("rm -rf '" + scratchDir + "'").c_str());
    }
}

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "save-game fuzz: %s\n", what);
        std::abort();
    }
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    check(out != nullptr, "cannot write the slot file");
    if (!bytes.empty()) {
        check(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(),
              "cannot write the slot file");
    }
    std::fclose(out);
}

Bytes readFile(const std::string& path)
{
    Bytes bytes(2 * SAVE_BLOCK_SIZE);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    check(in != nullptr, "a saved file cannot be read back");
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    return bytes;
}

// What a load may change, as the player holds it.
struct PlayerState {
    int levelIndex;
    int difficulty;
    int money;
    float life;
    float shields;
    int rechargeLevel;
    std::vector<std::pair<std::string, int>> guns;

    bool sameHeader(const PlayerState& other) const
    {
        return std::tie(levelIndex, difficulty, money, life, shields, rechargeLevel)
               == std::tie(other.levelIndex, other.difficulty, other.money, other.life,
                           other.shields, other.rechargeLevel);
    }
    bool operator==(const PlayerState& other) const
    {
        return sameHeader(other) && guns == other.guns;
    }
};

PlayerState stateOf(PlayerObject& player)
{
    const PlayerHull* hull = player.playerHull();
    check(hull != nullptr, "a player without its hull");
    PlayerState state{ player.levelIndex,
                       player.difficulty,
                       player.getMoney(),
                       hull->getLife(),
                       hull->getShields(),
                       hull->getRechargeLevel(),
                       {} };
    for (const WeaponObject* gun : player.getAllGuns()) {
        if (gun != nullptr) {
            state.guns.emplace_back(gun->getNameString(), gun->getPower());
        }
    }
    return state;
}

// A game well under way, so that a load that touched it shows.
PlayerObject* livePlayer()
{
    PlayerObject* player = buildPlayerShip(3);
    WeaponObject* gun = makeStartingGun();
    gun->upgrade(2);
    player->addGun(gun);
    player->levelIndex = 2;
    player->setMoney(4321);
    PlayerHull* hull = player->playerHull();
    hull->setLife(61.0f);
    hull->setShields(37.0f);
    hull->setRechargeLevel(4);
    return player;
}

void checkBounds(PlayerObject& player)
{
    const PlayerHull* hull = player.playerHull();
    check(hull != nullptr, "a loaded player without its hull");
    check(player.levelIndex >= 0 && player.levelIndex <= SAVE_LEVEL_INDEX_LIMIT,
          "level index out of bounds");
    check(player.difficulty >= 1 && player.difficulty <= SAVE_DIFFICULTY_LIMIT,
          "difficulty out of bounds");
    check(hull->getShields() >= 0.0f
              && hull->getShields() <= static_cast<float>(hull->getShieldCapacity()),
          "shields out of bounds");
    check(hull->getRechargeLevel() >= 0
              && hull->getRechargeLevel() <= PlayerHull::MAX_RECHARGE_LEVEL,
          "recharge level out of bounds");
    for (const WeaponObject* gun : player.getAllGuns()) {
        if (gun != nullptr) {
            check(gun->getPower() >= 0 && gun->getPower() <= gun->getMaxPower(),
                  "gun power out of bounds");
        }
    }
}

// Loads the file into a slot that holds a live player; the slot's player afterwards, and
// whether the loader accepted the file. A refusal must leave the slot as it was.
PlayerObject* loadOverLivePlayer(bool (*loader)(PlayerObject**, MessageLog*, const std::string&),
                                 const std::string& path, bool& accepted)
{
    PlayerObject* slot = livePlayer();
    PlayerObject* const before = slot;
    const PlayerState stateBefore = stateOf(*slot);
    accepted = loader(&slot, nullptr, path);
    if (!accepted) {
        check(slot == before, "a refused file replaced the player in the slot");
        check(stateOf(*slot) == stateBefore, "a refused file changed the player in the slot");
    }
    check(slot != nullptr, "the slot was left empty");
    return slot;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::abort();
    }
    set_color_depth(GAME_COLOR_DEPTH);
    // Players write their key bindings when deleted: keep the configuration in memory.
    set_config_data("", 0);
    // Memory-backed when the system has it: rewriting files on a disk that discards freed
    // blocks costs more than the loaders themselves.
    char inMemory[] = "/dev/shm/zarn_save_fuzzXXXXXX";
    char onDisk[] = "/tmp/zarn_save_fuzzXXXXXX";
    const char* name = mkdtemp(inMemory);
    if (name == nullptr && (name = mkdtemp(onDisk)) == nullptr) {
        std::abort();
    }
    scratchDir = name;
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string slotPath = scratchDir + "/slot.zrn";
    const std::string firstSave = scratchDir + "/first.zrn";
    const std::string secondSave = scratchDir + "/second.zrn";

    Bytes file(data, data + size);
    scrambleBuffer(file.data(), static_cast<int>(file.size()));
    writeFile(slotPath, file);

    bool accepted = false;
    bool summarised = false;
    PlayerObject* loaded = loadOverLivePlayer(loadGame, slotPath, accepted);
    PlayerObject* summary = loadOverLivePlayer(loadPlayerSummary, slotPath, summarised);
    check(accepted == summarised, "the summary and the full loader disagree on the file");
    if (accepted) {
        checkBounds(*loaded);
        checkBounds(*summary);
        check(stateOf(*summary).sameHeader(stateOf(*loaded)),
              "the summary and the full loader read different values");

        check(saveGame(&loaded, nullptr, firstSave), "the loaded player cannot be saved");
        PlayerObject* reloaded = nullptr;
        check(loadGame(&reloaded, nullptr, firstSave), "a saved game is refused");
        check(stateOf(*reloaded) == stateOf(*loaded), "a saved game loads as another player");
        check(saveGame(&reloaded, nullptr, secondSave), "the reloaded player cannot be saved");
        check(readFile(firstSave) == readFile(secondSave), "save-load-save changed a byte");
        delete reloaded;
    }
    delete summary;
    delete loaded;
    return 0;
}
