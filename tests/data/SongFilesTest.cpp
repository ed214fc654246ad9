#include <allegro.h>
#include <aldumb.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string> findSongs(const std::string& folder)
{
    std::vector<std::string> names;
    al_ffblk info;
    const std::string pattern = folder + "/*.mod";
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
        static bool registered = false;
        if (!registered) {
            dumb_register_packfiles();
            registered = true;
        }
        packfile_password(nullptr);
    }
};

}  // namespace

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
        EXPECT_GE(length, 30L * 65536);
        lengths.push_back(length);

        DUH_SIGRENDERER* renderer = duh_start_sigrenderer(duh, 0, 2, 0);
        ASSERT_NE(renderer, nullptr);
        const int frames = 44100 * 3;
        std::vector<short> buffer(static_cast<size_t>(frames) * 2, 0);
        const long rendered = duh_render(renderer, 16, 0, 1.0f, 65536.0f / 44100.0f, frames, buffer.data());
        EXPECT_EQ(rendered, frames);
        double energy = 0.0;
        int peak = 0;
        for (short value : buffer) {
            energy += static_cast<double>(value) * value;
            peak = std::max(peak, std::abs(static_cast<int>(value)));
        }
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
