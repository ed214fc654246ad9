#include "tests/data/DatafileLoading.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

TEST(SoundDatafileTest, HoldsSeventeenSamplesInOrder)
{
    CountedDatafile sounds = loadCountedDatafile("data/sound.dat", datafilePassword.c_str());
    ASSERT_NE(sounds.data, nullptr) << "run the asset maker first";
    EXPECT_EQ(sounds.callbacks, 17);
    ASSERT_EQ(countObjects(sounds.data), 17);
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(sounds.data[i].type, DAT_SAMPLE);
        const SAMPLE* sample = static_cast<const SAMPLE*>(sounds.data[i].dat);
        EXPECT_GT(sample->len, 0UL);
        EXPECT_GT(sample->freq, 0);
        // Effects are short: the longest, the big explosion, is under two seconds.
        EXPECT_LT(sample->len, static_cast<unsigned long>(sample->freq) * 2);
    }
    // The menu hover and the shot hit are heard constantly: they must stay short.
    const SAMPLE* hover = static_cast<const SAMPLE*>(sounds.data[0].dat);
    const SAMPLE* hit = static_cast<const SAMPLE*>(sounds.data[15].dat);
    EXPECT_LT(hover->len, static_cast<unsigned long>(hover->freq) / 5);
    EXPECT_LT(hit->len, static_cast<unsigned long>(hit->freq) / 5);
    unload_datafile(sounds.data);
}

TEST(SoundDatafileTest, DoesNotOpenWithoutTheRightPassword)
{
    for (const char* password : {static_cast<const char*>(nullptr), "wrong"}) {
        CountedDatafile sounds = loadCountedDatafile("data/sound.dat", password);
        EXPECT_EQ(sounds.data, nullptr) << (password ? password : "(none)");
        if (sounds.data != nullptr) {
            unload_datafile(sounds.data);
        }
    }
}
