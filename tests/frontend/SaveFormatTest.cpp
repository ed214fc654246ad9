// The save format, pinned by files the game wrote: every player's old saves must go on loading,
// so the scramble, the offsets and the record layout are written out here as plain numbers,
// never taken from the game's own constants. A change of any of them fails these tests; a
// deliberate change of the format would need new files and a way to read the old ones.

#include "frontend/SaveGame.h"

#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "tests/frontend/FrontendFixtures.h"
#include "weapons/player/GunDumbMissle.h"
#include "weapons/player/WeaponLaser.h"
#include "weapons/player/WeaponMissle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace testobjects;

namespace {

using Bytes = std::vector<unsigned char>;

const char* const SAVE_FIXTURE_DIR = "tests/frontend/fixtures";

// The format's scramble, by hand: the two ends of every whole group of three bytes swapped,
// then bits 2 and 5 of every byte inverted. Its own inverse.
Bytes scrambledByHand(Bytes bytes)
{
    for (std::size_t k = 0; 3 * k + 2 < bytes.size(); ++k) {
        std::swap(bytes[3 * k], bytes[3 * k + 2]);
    }
    for (unsigned char& byte : bytes) {
        byte ^= 0x24;
    }
    return bytes;
}

int littleEndianWord(const Bytes& bytes, std::size_t at)
{
    return static_cast<int>(
        static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8
        | static_cast<unsigned>(bytes[at + 2]) << 16 | static_cast<unsigned>(bytes[at + 3]) << 24);
}

// The offset of the first byte that differs, or the shorter length.
std::size_t firstDifference(const Bytes& a, const Bytes& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    return at;
}

struct BayGun {
    const char* name;
    int power;
    WeaponObject* (*make)();
};

// One committed save and the player it was written from.
struct CommittedSave {
    const char* file;
    int shields;
    int life;
    int money;
    int rechargeLevel;
    int levelIndex;
    int difficulty;
    std::vector<BayGun> guns; // bay 0, then bay 1: the file's order
};

WeaponObject* blaster()
{
    return makeStartingGun();
}
WeaponObject* laser()
{
    return new WeaponLaser(0, -1, SIDE_PLAYER);
}
WeaponObject* missile()
{
    return new WeaponMissle(0, -1, SIDE_PLAYER, nullptr);
}
WeaponObject* dumbMissile()
{
    return new GunDumbMissle(0, -1, nullptr, SIDE_PLAYER, nullptr);
}

// The autosave after the first level won at difficulty 2; a slot of a later game with two guns
// in each bay. Each header word differs from the others, and the money spans three bytes.
const CommittedSave COMMITTED_SAVES[] = {
    { "autosave.zrn", 87, 64, 77643, 3, 1, 2, { { "Blaster", 6, blaster } } },
    { "slot-both-bays.zrn",
      100,
      41,
      1234567,
      7,
      2,
      4,
      { { "Blaster", 12, blaster },
        { "Laser", 3, laser },
        { "Missle", 40, missile },
        { "Dumb_Missle_Gun", 9, dumbMissile } } },
};

class CommittedSavesTest : public SaveFolderTest {
protected:
    static std::string fixture(const CommittedSave& save)
    {
        return std::string(SAVE_FIXTURE_DIR) + "/" + save.file;
    }
};

TEST_F(CommittedSavesTest, EachFieldStandsWhereTheFormatPutsIt)
{
    for (const CommittedSave& save : COMMITTED_SAVES) {
        SCOPED_TRACE(save.file);
        const Bytes raw = readBytes(fixture(save));
        ASSERT_EQ(raw.size(), 4096u) << "run from the project root";
        const Bytes block = scrambledByHand(raw);
        EXPECT_EQ(littleEndianWord(block, 0), save.shields);
        EXPECT_EQ(littleEndianWord(block, 4), save.life);
        EXPECT_EQ(littleEndianWord(block, 8), save.money);
        EXPECT_EQ(littleEndianWord(block, 12), save.rechargeLevel);
        EXPECT_EQ(littleEndianWord(block, 16), save.levelIndex);
        EXPECT_EQ(littleEndianWord(block, 20), save.difficulty);
        std::size_t at = 24;
        for (const BayGun& gun : save.guns) {
            const std::string name = gun.name;
            ASSERT_EQ(block[at], '!') << name;
            ASSERT_EQ(block[at + 1], name.size()) << name;
            EXPECT_EQ(std::string(block.begin() + static_cast<long>(at) + 2,
                                  block.begin() + static_cast<long>(at + 2 + name.size())),
                      name);
            EXPECT_EQ(littleEndianWord(block, at + 2 + name.size()), gun.power) << name;
            at += 2 + name.size() + 4;
        }
        for (; at < block.size(); ++at) {
            ASSERT_EQ(block[at], 0) << "byte " << at;
        }
    }
}

TEST_F(CommittedSavesTest, TheGameReadsEveryField)
{
    EXPECT_EQ(saveFileName(AUTOSAVE_SLOT), "player6.zrn");
    for (const CommittedSave& save : COMMITTED_SAVES) {
        SCOPED_TRACE(save.file);
        ASSERT_TRUE(loadGame(&player, nullptr, fixture(save))) << "an old save no longer loads";
        EXPECT_EQ(player->difficulty, save.difficulty);
        EXPECT_EQ(player->levelIndex, save.levelIndex);
        EXPECT_EQ(player->getMoney(), save.money);
        EXPECT_FLOAT_EQ(player->playerHull()->getShields(), static_cast<float>(save.shields));
        EXPECT_FLOAT_EQ(player->getLife(), static_cast<float>(save.life));
        EXPECT_EQ(player->playerHull()->getRechargeLevel(), save.rechargeLevel);
        // Of the bays' guns only the Blaster comes back, at its saved power.
        const GunList guns = player->getAllGuns();
        ASSERT_EQ(guns.size(), 1u);
        EXPECT_STREQ(guns[0]->getName(), "Blaster");
        EXPECT_EQ(guns[0]->getPower(), save.guns.front().power);

        ASSERT_TRUE(loadPlayerSummary(&player, nullptr, fixture(save)));
        EXPECT_EQ(player->levelIndex, save.levelIndex);
        EXPECT_EQ(player->difficulty, save.difficulty);

        // The records the load skips are read all the same.
        Bytes block = readBytes(fixture(save));
        scrambleBuffer(block.data(), static_cast<int>(block.size()));
        SaveRecord record;
        ASSERT_TRUE(decodeSaveBlock(block.data(), block.size(), record));
        ASSERT_EQ(record.guns.size(), save.guns.size());
        for (std::size_t i = 0; i < save.guns.size(); ++i) {
            EXPECT_EQ(record.guns[i].name, save.guns[i].name);
            EXPECT_EQ(record.guns[i].power, save.guns[i].power);
        }
    }
}

TEST_F(CommittedSavesTest, TodaysGameWritesTheSameBytes)
{
    for (const CommittedSave& save : COMMITTED_SAVES) {
        SCOPED_TRACE(save.file);
        delete player;
        player = buildPlayerShip(save.difficulty);
        player->levelIndex = save.levelIndex;
        player->setMoney(save.money);
        player->playerHull()->setShields(static_cast<float>(save.shields));
        player->playerHull()->setLife(static_cast<float>(save.life));
        player->playerHull()->setRechargeLevel(save.rechargeLevel);
        for (const BayGun& gun : save.guns) {
            WeaponObject* made = gun.make();
            made->upgrade(gun.power);
            player->addGun(made);
        }
        const std::string written = path(save.file);
        // The autosave's call: no log.
        ASSERT_TRUE(saveGame(&player, nullptr, written));
        const Bytes ours = readBytes(written);
        const Bytes committed = readBytes(fixture(save));
        EXPECT_EQ(ours.size(), committed.size());
        EXPECT_EQ(firstDifference(ours, committed), std::min(ours.size(), committed.size()))
            << "the first byte that differs";
    }
}

} // namespace
