/*
 * Checks the music modules in data and data/songs through the DUMB library: each must load, last
 * and sound long enough, stay below clipping, cover the longest level in three plays, and share no
 * sample data with another song. findSongs lists the .mod files with Allegro's file search. The
 * suite setup registers DUMB's packfile readers once and turns the packfile password off, so the
 * modules read as plain files.
 */
#include <allegro.h>
#include <aldumb.h>
#include <gtest/gtest.h>

#include "levels/LevelFile.h"
#include "levels/LevelRecords.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> findSongs(const std::string& folder)
{
    std::vector<std::string> names;
    al_ffblk info;
    const std::string pattern = folder + "/*.mod";
    // Each path comes back prefixed with its folder. A folder with no matches gives an empty list.
    if (al_findfirst(pattern.c_str(), &info, FA_ARCH | FA_RDONLY) == 0) {
        do {
            names.push_back(folder + "/" + info.name);
        } while (al_findnext(&info) == 0);
        al_findclose(&info);
    }
    return names;
}

class SongFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The static flag keeps the registration to once per process, even if setup runs more than
        // once.
        static bool registered = false;
        if (!registered) {
            dumb_register_packfiles();
            registered = true;
        }
        packfile_password(nullptr);
    }
};

} // namespace

TEST_F(SongFilesTest, MenuAndLevelSongsExist)
{
    EXPECT_GE(findSongs("data").size(), 1u);
    EXPECT_GE(findSongs("data/songs").size(), 3u);
}

TEST_F(SongFilesTest, EverySongLoadsLoopsLongEnoughAndIsAudible)
{
    std::vector<std::string> songs = findSongs("data");
    for (const std::string& name : findSongs("data/songs")) {
        songs.push_back(name);
    }
    std::vector<long> lengths;
    for (const std::string& path : songs) {
        SCOPED_TRACE(path);
        DUH* duh = dumb_load_mod(path.c_str());
        ASSERT_NE(duh, nullptr);
        const long length = duh_get_length(duh);
        // DUMB measures position in 65536ths of a second, so this asks for at least 30 seconds.
        EXPECT_GE(length, 30L * 65536);
        lengths.push_back(length);

        // The renderer starts at position 0 and produces 2 channels.
        DUH_SIGRENDERER* renderer = duh_start_sigrenderer(duh, 0, 2, 0);
        ASSERT_NE(renderer, nullptr);
        const int frames = 44100 * 3;
        // Three seconds at 44100 Hz, with two shorts per frame for stereo.
        std::vector<short> buffer(static_cast<size_t>(frames) * 2, 0);
        const long rendered =
            duh_render(renderer, 16, 0, 1.0f, 65536.0f / 44100.0f, frames, buffer.data());
        EXPECT_EQ(rendered, frames);
        double energy = 0.0;
        int peak = 0;
        for (short value : buffer) {
            energy += static_cast<double>(value) * value;
            peak = std::max(peak, std::abs(static_cast<int>(value)));
        }
        // The RMS is taken over both channels together. The peak must pass 2000 so that quiet
        // noise alone does not pass.
        const double rms = std::sqrt(energy / buffer.size());
        EXPECT_GT(rms, 300.0);
        // Loud but not pinned to the rails for long stretches.
        EXPECT_LT(rms, 16000.0);
        EXPECT_GT(peak, 2000);
        duh_end_sigrenderer(renderer);
        unload_duh(duh);
    }
    // Different tunes: no two songs last exactly as long is a cheap proxy that catches copies.
    for (size_t i = 0; i < songs.size(); ++i) {
        for (size_t j = i + 1; j < songs.size(); ++j) {
            EXPECT_NE(lengths[i], lengths[j]) << songs[i] << " and " << songs[j];
        }
    }
}

namespace {

// Every value of a song rendered from start to end at full volume, as 16-bit stereo.
std::vector<short> renderWhole(DUH* duh)
{
    // Windows' long is 32 bits: a minute of song times 44100 is past it.
    const long frames = static_cast<long>(duh_get_length(duh) * 44100LL / 65536LL);
    std::vector<short> buffer(static_cast<size_t>(frames) * 2, 0);
    DUH_SIGRENDERER* renderer = duh_start_sigrenderer(duh, 0, 2, 0);
    if (renderer == nullptr) {
        return {};
    }
    const long rendered =
        duh_render(renderer, 16, 0, 1.0f, 65536.0f / 44100.0f, frames, buffer.data());
    duh_end_sigrenderer(renderer);
    // The buffer is trimmed to what was actually rendered. A negative result leaves it empty.
    buffer.resize(static_cast<size_t>(std::max(0L, rendered)) * 2);
    return buffer;
}

// The sample data of a 4-channel module, one entry per sample slot that holds any.
std::vector<std::string> moduleSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Byte offsets in the MOD layout: the 31 sample headers of 30 bytes start at 20, the order
    // table starts at 952, and pattern data starts at 1084.
    const size_t headers = 20;
    const size_t orders = 952;
    const size_t patterns = 1084;
    if (bytes.size() < patterns) {
        return {};
    }
    int patternCount = 0;
    for (size_t i = 0; i < 128; ++i) {
        // The pattern count is the highest order entry plus one. The highest entry is taken over
        // all 128 entries.
        patternCount = std::max(patternCount, static_cast<unsigned char>(bytes[orders + i]) + 1);
    }
    // Each pattern takes 1024 bytes. With a highest order of 5 there are 6 patterns, so samples
    // start at 1084 + 6144 = 7228.
    size_t at = patterns + static_cast<size_t>(patternCount) * 1024;
    std::vector<std::string> samples;
    for (size_t slot = 0; slot < 31; ++slot) {
        const size_t header = headers + slot * 30;
        // The sample length is a big-endian count of 2-byte words at bytes 22 and 23 of the
        // header. A length of 30 means 60 bytes.
        const size_t words = static_cast<unsigned char>(bytes[header + 22]) * 256u
                             + static_cast<unsigned char>(bytes[header + 23]);
        if (words > 0 && at + words * 2 <= bytes.size()) {
            samples.push_back(bytes.substr(at, words * 2));
        }
        // A sample that runs past the file end is left out but still moves the offset, which keeps
        // later slots aligned.
        at += words * 2;
    }
    return samples;
}

// How long the longest level of the game's pak can last: at the hardest difficulty its span
// is LENGTH + 1250, the boss wave leaves 1000 units before its place 600 beyond the span at
// 2 units a tick, takes some 8 s to fly in and up to 60 s to shoot down.
double longestLevelSeconds()
{
    double longest = 0.0;
    for (const char* name : { "frontier.lev", "drift.lev", "citadel.lev" }) {
        LevelFile file(name);
        for (const LevelDef* level : file.levels()) {
            const double span = level->getLength() + 250.0 * 5;
            // With 25 ticks a second, a length of 10000 gives a span of 11250. Then (11250 + 600 -
            // 1000) / 2 / 25 = 217 seconds, plus 68 makes 285.
            longest = std::max(longest, (span + 600 - 1000) / 2 / 25 + 8 + 60);
        }
    }
    return longest;
}

} // namespace

TEST_F(SongFilesTest, LongPlayEverySongRendersWithoutClipping)
{
    std::vector<std::string> songs = findSongs("data");
    for (const std::string& name : findSongs("data/songs")) {
        songs.push_back(name);
    }
    for (const std::string& path : songs) {
        SCOPED_TRACE(path);
        DUH* duh = dumb_load_mod(path.c_str());
        ASSERT_NE(duh, nullptr);
        const std::vector<short> values = renderWhole(duh);
        EXPECT_GT(values.size(), 44100u * 2 * 30);
        // Values at 32767 or at -32767 and below count as clipped.
        const long clipped = std::count_if(values.begin(), values.end(),
                                           [](short v) { return v >= 32767 || v <= -32767; });
        EXPECT_EQ(0, clipped);
        unload_duh(duh);
    }
}

TEST_F(SongFilesTest, ALevelHearsItsSongAtMostThreeTimes)
{
    const double level = longestLevelSeconds();
    // This guards the formula: a level under 200 seconds would let short songs pass.
    EXPECT_GT(level, 200.0);
    for (const std::string& path : findSongs("data/songs")) {
        SCOPED_TRACE(path);
        DUH* duh = dumb_load_mod(path.c_str());
        ASSERT_NE(duh, nullptr);
        // Three full plays, in seconds, must cover the longest level.
        EXPECT_GE(3.0 * duh_get_length(duh) / 65536.0, level);
        unload_duh(duh);
    }
}

TEST_F(SongFilesTest, NoTwoSongsShareAnInstrument)
{
    std::vector<std::string> songs = findSongs("data");
    for (const std::string& name : findSongs("data/songs")) {
        songs.push_back(name);
    }
    std::map<std::string, std::string> owner;
    for (const std::string& path : songs) {
        const std::vector<std::string> samples = moduleSamples(path);
        EXPECT_GE(samples.size(), 6u) << path;
        for (const std::string& data : samples) {
            const auto found = owner.find(data);
            // Matching bytes within one song are not a failure, because the owner found is the
            // same path.
            if (found != owner.end() && found->second != path) {
                ADD_FAILURE() << path << " plays an instrument of " << found->second;
            }
            owner[data] = path;
        }
    }
}
