#include "tests/data/DatafileLoading.h"

#include "core/Globals.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace {

struct PlainPicture {
    const char* path;
    int maxWidth;
    int maxHeight;
    bool fullScreen; // must be exactly 640x480
};

const PlainPicture PLAIN_PICTURES[] = {
    { "data/title_load.bmp", 640, 480, true },
    // Drawn at (267, 88) inside the overlay's window, which ends at (548, 473).
    { "data/advertisement.bmp", 548 - 267, 473 - 88, false },
    { "data/buy-scene.pcx", 640, 480, true },
};

} // namespace

TEST(PlainPicturesTest, LoadWithoutThePasswordAtTheirSizes)
{
    packfile_password(nullptr);
    for (const PlainPicture& plain : PLAIN_PICTURES) {
        SCOPED_TRACE(plain.path);
        BITMAP* picture = load_bitmap(plain.path, nullptr);
        ASSERT_NE(picture, nullptr);
        if (plain.fullScreen) {
            EXPECT_EQ(picture->w, 640);
            EXPECT_EQ(picture->h, 480);
        } else {
            EXPECT_LE(picture->w, plain.maxWidth);
            EXPECT_LE(picture->h, plain.maxHeight);
        }
        EXPECT_GT(countSampledColours(picture), 50);
        destroy_bitmap(picture);
    }
}

TEST(PlainPicturesTest, AreNotScrambledWithThePassword)
{
    // With the datafile password in force a plain file reads as garbage: the game must
    // switch it off, and the files must not have been written under it.
    packfile_password(datafilePassword.c_str());
    BITMAP* scrambled = load_bitmap("data/title_load.bmp", nullptr);
    packfile_password(nullptr);
    EXPECT_EQ(scrambled, nullptr);
    if (scrambled != nullptr) {
        destroy_bitmap(scrambled);
    }
}
