#include "core/Music.h"

#include "core/Globals.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A 4-channel "M.K." module: one looped square-wave sample and one pattern with one note.
std::vector<unsigned char> tinyModule()
{
    std::vector<unsigned char> mod(20 + 31 * 30, 0);
    unsigned char* sample = &mod[20];
    sample[22] = 0;
    sample[23] = 32; // length in words
    sample[25] = 64; // volume
    sample[29] = 32; // loop length in words
    mod.push_back(1); // song length
    mod.push_back(127);
    mod.insert(mod.end(), 128, 0);
    mod.insert(mod.end(), { 'M', '.', 'K', '.' });
    std::vector<unsigned char> pattern(64 * 4 * 4, 0);
    pattern[0] = 0x01; // sample 1, period 428
    pattern[1] = 0xAC;
    pattern[2] = 0x10;
    mod.insert(mod.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < 64; ++i) {
        mod.push_back(i < 32 ? 0x40 : 0xC0);
    }
    return mod;
}

class MusicFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testSystem::makeScratchFolder("zarn-music");
        ASSERT_FALSE(folder.empty());
        dumb_register_packfiles();
        // As in the game: the password is on whenever no loader has switched it off.
        packfile_password(datafilePassword.c_str());
    }

    void TearDown() override
    {
        packfile_password(nullptr);
        testSystem::removeTree(folder);
    }

    std::string folder;
};

} // namespace

TEST_F(MusicFolder, ListFilesGivesBareNamesOfMatchingFiles)
{
    writeFile(folder + "/one.xm", { 1 });
    writeFile(folder + "/two.xm", { 1 });
    writeFile(folder + "/three.mod", { 1 });
    ASSERT_TRUE(testSystem::makeFolder(folder + "/folder.xm"));

    std::vector<std::string> names = { "kept" };
    listFiles(names, folder + "/*.xm");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "kept");
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names[1], "one.xm");
    EXPECT_EQ(names[2], "two.xm");

    std::vector<std::string> none;
    listFiles(none, folder + "/*.it");
    EXPECT_TRUE(none.empty());
}

TEST_F(MusicFolder, LoadsTheOnlySongWithThePasswordOffAndRestoresIt)
{
    EXPECT_EQ(loadRandomSong(folder), nullptr);

    const std::string path = folder + "/tune.mod";
    writeFile(path, tinyModule());
    DUH* song = loadRandomSong(folder);
    ASSERT_NE(song, nullptr);
    unload_duh(song);

    // The password is back on: the same plain file no longer reads.
    EXPECT_EQ(dumb_load_mod(path.c_str()), nullptr);
}

// What loadRandomSong said about refused files.
static std::string refusals(std::FILE* out)
{
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        text += static_cast<char>(c);
    }
    std::fclose(out);
    return text;
}

TEST_F(MusicFolder, AFileNoLoaderTakesIsNamedAndTheOthersAreTried)
{
    const std::vector<unsigned char> junk(3000, 0xFF);
    writeFile(folder + "/broken.xm", junk);
#ifndef _WIN32
    // Linux only: a Windows file name holds no control character.
    writeFile(folder + "/esc\x1b[2J.mod", junk);
#endif
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(loadRandomSong(folder, out), nullptr);
    const std::string said = refusals(out);
    const std::string refused = "Could not load song " + testSystem::systemPath(folder + "/");
    EXPECT_NE(said.find(refused + "broken.xm\n"), std::string::npos) << said;
#ifndef _WIN32
    EXPECT_NE(said.find(refused + "esc\\x1B[2J.mod\n"), std::string::npos) << said;
#endif

    // With a good song beside them it is found, whichever file is picked first.
    writeFile(folder + "/tune.mod", tinyModule());
    for (unsigned int seed = 1; seed <= 12; ++seed) {
        std::srand(seed);
        out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        DUH* song = loadRandomSong(folder, out);
        EXPECT_NE(song, nullptr) << "seed " << seed;
        if (song != nullptr) {
            unload_duh(song);
        }
        EXPECT_EQ(refusals(out).find("tune.mod"), std::string::npos);
    }
}

// A pipe or a folder named like a song is passed over at once (a pipe would hold the game
// until something wrote to it) and the good song beside it is played.
TEST_F(MusicFolder, APipeOrAFolderNamedLikeASongIsPassedOver)
{
#ifndef _WIN32
    // Linux only: Windows keeps no pipe in a folder.
    ASSERT_EQ(mkfifo((folder + "/pipe.xm").c_str(), 0600), 0);
#endif
    ASSERT_TRUE(testSystem::makeFolder(folder + "/folder.s3m"));
    writeFile(folder + "/tune.mod", tinyModule());
    for (unsigned int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // In a child that the watchdog ends should the loader hang.
        EXPECT_EXIT(
            {
                testSystem::Watchdog watchdog(10);
                std::srand(seed);
                DUH* song = loadRandomSong(folder, stdout);
                std::_Exit(song != nullptr ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Each wait stands for the rest of 1 ms; with `ticking` the timer adds one tick meanwhile.
struct FadeRun {
    int waits;
    int ticksLeft;
};

FadeRun fade(float volume, bool ticking)
{
    const float saved = musicVolume;
    musicVolume = volume;
    tickCounter.store(7); // ticks from before the fade do not count
    int waits = 0;
    fadeOutMusic(nullptr, [&] {
        ++waits;
        if (ticking) {
            tickCounter.fetch_add(1);
        }
    });
    musicVolume = saved;
    return FadeRun{ waits, tickCounter.exchange(0) };
}

TEST(MusicFade, SilentMusicReturnsAtOnce)
{
    const FadeRun run = fade(0.0f, true);
    EXPECT_EQ(run.waits, 0);
    EXPECT_EQ(run.ticksLeft, 0);
}

TEST(MusicFade, EndsAtSilenceOrAfterThirtyRests)
{
    // 0.05 falls by 0.0095 a tick and is silent at the sixth; that pass still rests once.
    const FadeRun soft = fade(0.05f, true);
    EXPECT_EQ(soft.waits, 7);
    EXPECT_EQ(soft.ticksLeft, 1);
    const FadeRun loud = fade(1.0f, true);
    EXPECT_EQ(loud.waits, 30);
    EXPECT_EQ(loud.ticksLeft, 1);
    // Without ticks the volume never falls; the rests still bound the fade.
    const FadeRun stalled = fade(0.05f, false);
    EXPECT_EQ(stalled.waits, 30);
    EXPECT_EQ(stalled.ticksLeft, 0);
}
