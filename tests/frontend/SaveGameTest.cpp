/*
 * Exercises the save code at two levels: the 4096-byte block through encodeSaveBlock,
 * decodeSaveBlock and scrambleBuffer, and whole files through saveGame, loadGame and
 * loadPlayerSummary in the folder that SaveFolderTest provides. The fixture's player pointer is
 * passed by address, so a load may replace it, and tests compare it before and after to prove that
 * a refused file keeps the old player. The MessageLog member collects what the calls report, and
 * newest() reads the last message. Failing saves must leave any earlier file byte for byte and
 * leave no stray file behind.
 */
#include "frontend/SaveGame.h"

#include "core/Globals.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "frontend/MessageLog.h"
#include "tests/frontend/FrontendFixtures.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/player/GunSparkle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace testobjects;

namespace {

using Bytes = std::vector<unsigned char>;

class SaveGameTest : public SaveFolderTest {
protected:
    // The ASSERT only leaves this helper on failure. fwrite is skipped for an empty vector, whose
    // data() may be null, so the result is an empty file.
    static void writeRaw(const std::string& file, const Bytes& bytes)
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        if (!bytes.empty()) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
        }
        std::fclose(out);
    }
    // The bytes are taken by value so that scrambling in place leaves the caller's copy alone. The
    // scramble undoes itself, so the same call serves both ways.
    static void writeScrambled(const std::string& file, Bytes bytes)
    {
        scrambleBuffer(bytes.data(), static_cast<int>(bytes.size()));
        writeRaw(file, bytes);
    }
    static Bytes readUnscrambled(const std::string& file)
    {
        // This holds twice a block, so a file longer than one block shows up as a larger size
        // instead of being cut at 4096.
        Bytes bytes(8192);
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (in == nullptr) {
            return Bytes();
        }
        // Shrinks the buffer to the bytes actually read. A missing file returns an empty vector
        // before this point.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
        scrambleBuffer(bytes.data(), static_cast<int>(bytes.size()));
        return bytes;
    }
    // The names in the folder, sorted.
    static std::vector<std::string> filesIn(const std::string& dir)
    {
        std::vector<std::string> names;
        std::error_code error;
        // The error_code overload turns a missing folder into an empty list instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static PlayerHull* hullOf(PlayerObject* p) { return p->playerHull(); }
    static std::string newest(const MessageLog& log)
    {
        // The front of the log is its newest message.
        return log.getMessages().empty() ? std::string() : *log.getMessages().front();
    }

    MessageLog log{ 0, 0, 300, 60 };
};

SaveRecord sampleRecord()
{
    // Each header word differs so that a misplaced field shows, and one Blaster at power 7 gives a
    // 13-byte gun record.
    SaveRecord record;
    record.shields = 40;
    record.life = 60;
    record.money = 12345;
    record.rechargeLevel = 4;
    record.levelIndex = 2;
    record.difficulty = 3;
    record.guns.push_back({ "Blaster", 7 });
    return record;
}

TEST_F(SaveGameTest, BlockLayoutIsLittleEndianHeaderThenGunRecords)
{
    SaveRecord record = sampleRecord();
    // -2 checks two's complement in little-endian order: FE FF FF FF.
    record.money = -2;
    const Bytes block = encodeSaveBlock(record);
    ASSERT_EQ(block.size(), 4096u);
    const Bytes header = { 40, 0, 0, 0, 60, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,
                           4,  0, 0, 0, 2,  0, 0, 0, 3,    0,    0,    0 };
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 24), header);
    // Marker, name length 7, the seven letters, then power 7 as a four-byte word: 2 + 7 + 4 = 13
    // bytes, ending at offset 36.
    const Bytes gun = { '!', 7, 'B', 'l', 'a', 's', 't', 'e', 'r', 7, 0, 0, 0, 0 };
    EXPECT_EQ(Bytes(block.begin() + 24, block.begin() + 38), gun);
    for (size_t i = 37; i < block.size(); ++i) {
        ASSERT_EQ(block[i], 0) << i;
    }
}

TEST_F(SaveGameTest, ScrambleSwapsGroupEndsFlipsTwoBitsAndUndoesItself)
{
    Bytes block(4096);
    // A fixed seed keeps the block the same on every run.
    std::mt19937 random(7);
    for (unsigned char& byte : block) {
        byte = static_cast<unsigned char>(random());
    }
    Bytes scrambled = block;
    scrambleBuffer(scrambled.data(), 4096);
    const unsigned char mask = 0x24; // bits 2 and 5: part of the format, so not the constants
    EXPECT_EQ(scrambled[0], block[2] ^ mask);
    EXPECT_EQ(scrambled[1], block[1] ^ mask);
    EXPECT_EQ(scrambled[2], block[0] ^ mask);
    // 4096 = 3 × 1365 + 1, so groups cover bytes 0..4094 and byte 4095 is only flipped.
    EXPECT_EQ(scrambled[4095], block[4095] ^ mask); // no complete group: not moved
    scrambleBuffer(scrambled.data(), 4096);
    EXPECT_EQ(scrambled, block);

    struct BitCase {
        unsigned char byte;
        int bit;
        int value;
        unsigned char result;
    };
    const BitCase cases[] = {
        { 0x00, 0, 1, 0x01 },
        { 0xFF, 7, 0, 0x7F },
        { 0x24, 2, 1, 0x24 },
        { 0x24, 5, 0, 0x04 },
    };
    for (const BitCase& c : cases) {
        // setBit sets or clears one bit and leaves the others. For example, clearing bit 5 of 0x24
        // leaves 0x04.
        EXPECT_EQ(setBit(c.byte, c.bit, c.value), c.result);
    }
}

TEST_F(SaveGameTest, SaveThenLoadRestoresThePlayer)
{
    player = buildPlayerShip(3);
    player->addGun(makeStartingGun());
    player->getAllGuns()[0]->upgrade(7);
    player->levelIndex = 2;
    player->setMoney(54321);
    // Shields and life are stored as whole numbers: 40.7 comes back as 40 and 60.9 as 60.
    hullOf(player)->setShields(40.7f);
    hullOf(player)->setLife(60.9f);
    hullOf(player)->setRechargeLevel(4);
    player->setCurrencyLook(2);
    ASSERT_TRUE(saveGame(&player, &log, path("player1.zrn")));
    EXPECT_EQ(newest(log), "Saved game");

    ASSERT_TRUE(loadGame(&player, &log, path("player1.zrn")));
    EXPECT_EQ(newest(log), "Player loaded");
    EXPECT_EQ(player->difficulty, 3);
    EXPECT_EQ(player->levelIndex, 2);
    EXPECT_EQ(player->getMoney(), 54321);
    EXPECT_FLOAT_EQ(hullOf(player)->getShields(), 40.0f);
    EXPECT_FLOAT_EQ(hullOf(player)->getLife(), 60.0f);
    EXPECT_EQ(hullOf(player)->getRechargeLevel(), 4);
    // A load builds a new player, so a field outside the file falls back to 1.
    EXPECT_EQ(player->getCurrencyLook(), 1); // not part of the file
    const GunList guns = player->getAllGuns();
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_STREQ(guns[0]->getName(), "Blaster");
    EXPECT_EQ(guns[0]->getPower(), 7);
}

TEST_F(SaveGameTest, OnlyTheStartingGunComesBackWhateverItsLetterCase)
{
    struct Case {
        const char* name;
        std::vector<SavedGun> guns;
        int expectedPower; // -1: no gun
    };
    // Names match without regard to case, power is clamped to 0..MAX_POWER, only the first
    // starting-gun record counts (2, not 4), and other guns are skipped.
    const Case cases[] = {
        { "capitals", { { "BLASTER", 5 } }, 5 },
        { "above maximum", { { "blaster", 999 } }, GunSparkle::MAX_POWER },
        { "negative power", { { "Blaster", -3 } }, 0 },
        { "other guns skipped", { { "Laser", 9 }, { "Blaster", 2 }, { "Blaster", 4 } }, 2 },
        { "no starting gun", { { "Laser", 9 } }, -1 },
        { "no records", {}, -1 },
    };
    for (const Case& c : cases) {
        SaveRecord record = sampleRecord();
        record.guns = c.guns;
        writeScrambled(path("player2.zrn"), encodeSaveBlock(record));
        // Each case overwrites the same file and replaces the player loaded by the case before.
        ASSERT_TRUE(loadGame(&player, nullptr, path("player2.zrn"))) << c.name;
        const GunList guns = player->getAllGuns();
        if (c.expectedPower < 0) {
            EXPECT_TRUE(guns.empty()) << c.name;
        } else {
            ASSERT_EQ(guns.size(), 1u) << c.name;
            EXPECT_EQ(guns[0]->getPower(), c.expectedPower) << c.name;
        }
    }
}

TEST_F(SaveGameTest, WriterClampsLifeAndStoresNoRecordWithoutGuns)
{
    player = buildPlayerShip(1);
    hullOf(player)->setLife(-12.0f);
    ASSERT_TRUE(saveGame(&player, nullptr, path("player3.zrn")));
    const Bytes block = readUnscrambled(path("player3.zrn"));
    ASSERT_EQ(block.size(), 4096u);
    // A life of -12 is written as 0. Byte 24 is 0, not the gun marker, because the player has no
    // guns and so no record follows the header.
    EXPECT_EQ(block[4], 0);
    EXPECT_EQ(block[24], 0);

    SaveRecord record = sampleRecord();
    record.guns.assign(600, { "Blaster", 1 }); // far more than a block holds
    const Bytes full = encodeSaveBlock(record);
    EXPECT_EQ(full.size(), 4096u);
    SaveRecord back;
    ASSERT_TRUE(decodeSaveBlock(full.data(), full.size(), back));
    // Each Blaster record takes 13 bytes, and 4072 / 13 = 313 whole records. The remaining 3 bytes
    // and the other 287 guns are left out.
    EXPECT_EQ(back.guns.size(), (4096u - 24u) / 13u);
}

TEST_F(SaveGameTest, SaveFailuresWriteNothing)
{
    // The fixture's player starts null, so there is no game to save.
    EXPECT_FALSE(saveGame(&player, &log, path("player4.zrn")));
    EXPECT_EQ(newest(log), "No game started. Cannot save");
    // The autosave call has no log, so the log still holds only the earlier message.
    EXPECT_FALSE(saveGame(&player, nullptr, path("player6.zrn")));
    EXPECT_EQ(log.getMessages().size(), 1u);
    EXPECT_FALSE(exists(path("player4.zrn").c_str()));
    EXPECT_FALSE(exists(path("player6.zrn").c_str()));

    player = buildPlayerShip(2);
    // A folder that does not exist makes the write fail, and the save reports it.
    EXPECT_FALSE(saveGame(&player, &log, path("no/such/folder/player1.zrn")));
    EXPECT_EQ(newest(log), "Cannot save file!");
}

#ifndef _WIN32
// A save that cannot be written whole (a file-size limit here; a full disk fails the same
// writes) leaves the old save as it was, byte for byte, and no temporary file beside it.
// Linux only: Windows has no file-size limit to make the write fail.
TEST_F(SaveGameTest, AFailedSaveKeepsTheOldSaveByteForByte)
{
    struct Case {
        const char* name;
        const char* file;
        bool withLog;
        rlim_t limit;
    };
    // The limits allow no block at all, part of one (4000 of 4096 bytes) and a quarter of one,
    // with and without a log.
    const Case cases[] = {
        { "slot, nothing fits", "player1.zrn", true, 1 },
        { "slot, part of the block fits", "player2.zrn", true, 4000 },
        { "autosave", "player6.zrn", false, 1024 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete player;
        player = buildPlayerShip(2);
        player->levelIndex = 1;
        ASSERT_TRUE(saveGame(&player, nullptr, path(c.file)));
        const Bytes old = readBytes(path(c.file));
        ASSERT_EQ(old.size(), static_cast<size_t>(SAVE_BLOCK_SIZE));
        player->levelIndex = 2;
        // Marks the log, so an autosave without a log must leave this as the newest message.
        log.add(new std::string("before"));
        bool saved = true;
        {
            // The limit is scoped: it is lifted at the end of the block, before any file is read
            // back.
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.isActive());
            saved = saveGame(&player, c.withLog ? &log : nullptr, path(c.file));
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(newest(log), c.withLog ? "Cannot save file!" : "before");
        EXPECT_EQ(readBytes(path(c.file)), old);
        // One file per case so far, none of them temporary: the case index plus one.
        EXPECT_EQ(filesIn(folder).size(), static_cast<size_t>(&c - cases + 1));
    }
    // Free to write again, the same call replaces the file and leaves nothing else behind.
    ASSERT_TRUE(saveGame(&player, &log, path("player1.zrn")));
    EXPECT_EQ(filesIn(folder),
              std::vector<std::string>({ "player1.zrn", "player2.zrn", "player6.zrn" }));
    // Byte 16 is the low byte of the level word, which is now 2.
    EXPECT_EQ(readUnscrambled(path("player1.zrn"))[16], 2);
}
#endif

TEST_F(SaveGameTest, BadFilesAreRefusedAndThePlayerIsKept)
{
    SaveRecord negativeLevel = sampleRecord();
    negativeLevel.levelIndex = -1;
    SaveRecord noDifficulty = sampleRecord();
    noDifficulty.difficulty = 0;
    // One more level or one more round of the game would overflow these.
    SaveRecord lastLevel = sampleRecord();
    lastLevel.levelIndex = INT_MAX;
    SaveRecord hardest = sampleRecord();
    hardest.difficulty = INT_MAX;
    // The writer stores a dead hull's life as 0.
    SaveRecord belowDead = sampleRecord();
    belowDead.life = -1;
    Bytes pastEnd = encodeSaveBlock(sampleRecord());
    // This keeps the marker, the length 7 and only three letters of the name.
    pastEnd.resize(24 + 5); // the record's name and power are cut off
    Bytes lengthPastEnd = encodeSaveBlock(sampleRecord());
    // A name length of 255 in a 100-byte file.
    lengthPastEnd[25] = 255;
    lengthPastEnd.resize(100);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        { "empty", Bytes() },
        { "short header", Bytes(23, 1) },
        { "record cut off", pastEnd },
        { "name runs past the data", lengthPastEnd },
        { "negative level", encodeSaveBlock(negativeLevel) },
        { "difficulty 0", encodeSaveBlock(noDifficulty) },
        { "level index at INT_MAX", encodeSaveBlock(lastLevel) },
        { "difficulty at INT_MAX", encodeSaveBlock(hardest) },
        { "negative life", encodeSaveBlock(belowDead) },
    };
    player = buildPlayerShip(2);
    PlayerObject* kept = player;
    // Each bad file must be refused by both readers, with the same message and the old player in
    // place.
    for (const Case& c : cases) {
        writeScrambled(path("player5.zrn"), c.bytes);
        EXPECT_FALSE(loadGame(&player, &log, path("player5.zrn"))) << c.name;
        EXPECT_FALSE(loadPlayerSummary(&player, nullptr, path("player5.zrn"))) << c.name;
        EXPECT_EQ(player, kept) << c.name;
        EXPECT_EQ(newest(log), "Could not read " + path("player5.zrn")) << c.name;
    }

    // A file that does not exist and a folder in a slot's place fail before anything is read.
    EXPECT_FALSE(loadGame(&player, &log, path("player1.zrn")));
    EXPECT_EQ(newest(log), "Could not load " + path("player1.zrn"));
    ASSERT_TRUE(testSystem::makeFolder(path("player2.zrn")));
    EXPECT_FALSE(loadGame(&player, &log, path("player2.zrn")));
    EXPECT_EQ(player, kept);
}

TEST_F(SaveGameTest, GarbageOfAnyLengthNeverReadsPastTheData)
{
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 0 to 4999 and about one byte in four is the marker, so many random
        // records begin.
        Bytes bytes(static_cast<size_t>(random() % 5000));
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(random() % 4 == 0 ? SAVE_GUN_MARKER : random());
        }
        SaveRecord record;
        if (decodeSaveBlock(bytes.data(), bytes.size(), record)) {
            // Whatever does decode must have its level and difficulty within the limits that
            // loading accepts.
            EXPECT_GE(record.levelIndex, 0);
            EXPECT_GE(record.difficulty, 1);
            EXPECT_LE(record.levelIndex, SAVE_LEVEL_INDEX_LIMIT);
            EXPECT_LE(record.difficulty, SAVE_DIFFICULTY_LIMIT);
        }
    }
    Bytes huge(10000, SAVE_GUN_MARKER);
    // Written without scrambling. The fixture's player is still null, and it must stay null after
    // the refusal.
    writeRaw(path("player1.zrn"), huge);
    EXPECT_FALSE(loadGame(&player, &log, path("player1.zrn")));
    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(newest(log), "Could not read " + path("player1.zrn"));
}

TEST_F(SaveGameTest, OnlyTheFirstBlockOfALongerFileIsRead)
{
    // Records fill the block to its last byte; the file goes on with records that run past
    // its end, which a reader of the whole file would refuse.
    SaveRecord record = sampleRecord();
    // The Blaster ends at 37, and fifteen records of 2 + 249 + 4 = 255 bytes reach 3862. The last
    // record, 2 + 228 + 4 = 234 bytes, ends at exactly 4096.
    for (int i = 0; i < 15; ++i) {
        record.guns.push_back({ std::string(249, 'x'), 1 });
    }
    record.guns.push_back({ std::string(228, 'y'), 1 });
    Bytes bytes = encodeSaveBlock(record);
    ASSERT_EQ(bytes.back(), 0); // the last filler's power: it fits exactly
    ASSERT_EQ(bytes[4096 - 234], SAVE_GUN_MARKER);
    // Marker bytes from offset 4096 on would start records that run past the end of the file.
    bytes.resize(10000, SAVE_GUN_MARKER);
    writeScrambled(path("player3.zrn"), bytes);

    ASSERT_TRUE(loadGame(&player, &log, path("player3.zrn")));
    EXPECT_EQ(newest(log), "Player loaded");
    EXPECT_EQ(player->levelIndex, 2);
    EXPECT_EQ(player->difficulty, 3);
    EXPECT_EQ(player->getMoney(), 12345);
    ASSERT_EQ(player->getAllGuns().size(), 1u);
    EXPECT_EQ(player->getAllGuns()[0]->getPower(), 7);
}

// A link where an older game made its temporary file is neither written through nor removed,
// and a pipe by a slot's name is refused at once instead of holding the game.
TEST_F(SaveGameTest, NoSaveGoesThroughALinkAndNoLoadWaitsOnAPipe)
{
    const Bytes bait = { 'b', 'a', 'i', 't' };
    writeRaw(path("elsewhere"), bait);
#ifdef _WIN32
    // A symbolic link takes a privilege on Windows: the file an older game left there.
    writeRaw(path("player6.zrn.tmp"), bait);
#else
    // A symbolic link where the temporary file goes, pointing at the bait file.
    ASSERT_EQ(symlink(path("elsewhere").c_str(), path("player6.zrn.tmp").c_str()), 0);
#endif
    player = buildPlayerShip(2);
    player->levelIndex = 2;
    ASSERT_TRUE(saveGame(&player, nullptr, path("player6.zrn")));
    EXPECT_EQ(readBytes(path("elsewhere")), bait);
    EXPECT_EQ(readUnscrambled(path("player6.zrn"))[16], 2);
    // The save replaced its slot without following or removing the link.
    EXPECT_EQ(filesIn(folder),
              std::vector<std::string>({ "elsewhere", "player6.zrn", "player6.zrn.tmp" }));
#ifdef _WIN32
    EXPECT_EQ(readBytes(path("player6.zrn.tmp")), bait);
#else
    // Windows has no named pipes among the files of a folder.
    ASSERT_EQ(mkfifo(path("player3.zrn").c_str(), 0600), 0);
    PlayerObject* kept = player;
    std::atomic<bool> done{ false };
    std::atomic<bool> rescued{ false };
    // Waits up to 500 × 10 ms. If the load still has not returned by then, opening the pipe for
    // writing releases it and marks the test as failed.
    std::thread opener([&] {
        // Should the load wait on the pipe, a writer lets it go on, and the test fails.
        for (int i = 0; i < 500 && !done.load(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!done.load()) {
            rescued.store(true);
            std::FILE* writer = std::fopen(path("player3.zrn").c_str(), "wb");
            if (writer != nullptr) {
                std::fclose(writer);
            }
        }
    });
    const bool loaded = loadGame(&player, &log, path("player3.zrn"));
    done.store(true);
    // done is set before the join, so the thread ends within one 10 ms sleep once the load has
    // returned.
    opener.join();
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(rescued.load());
    EXPECT_EQ(newest(log), "Could not open " + path("player3.zrn"));
    EXPECT_EQ(player, kept);
#endif
}

TEST_F(SaveGameTest, SummaryHasNoGunsAndNoMessage)
{
    writeScrambled(path("player1.zrn"), encodeSaveBlock(sampleRecord()));
    // The summary read sets level and difficulty only, and it adds no message to the log it is
    // given.
    ASSERT_TRUE(loadPlayerSummary(&player, &log, path("player1.zrn")));
    EXPECT_EQ(player->levelIndex, 2);
    EXPECT_EQ(player->difficulty, 3);
    EXPECT_TRUE(player->getAllGuns().empty());
    EXPECT_TRUE(log.getMessages().empty());
}

} // namespace
