#include "tests/data/DatafileLoading.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

namespace {

// Where each teaser is drawn and the overlay window it must stay inside.
struct TeaserWindow {
    int entry;
    int left;
    int top;
};

const int WINDOW_RIGHT = 548;
const int WINDOW_BOTTOM = 473;

void expectInsideWindow(BITMAP* picture, const TeaserWindow& window)
{
    // Drawn, not blank: a picture grabbed from the wrong source depth comes out black.
    EXPECT_GT(countSampledColours(picture), 50);
    EXPECT_GT(picture->w, 100);
    EXPECT_GT(picture->h, 100);
    EXPECT_LE(window.left + picture->w, WINDOW_RIGHT);
    EXPECT_LE(window.top + picture->h, WINDOW_BOTTOM);
}

} // namespace

TEST(TeaserDatafileTest, HoldsTwoPictureSetsAndAFinalPicture)
{
    CountedDatafile teasers = loadCountedDatafile("data/teaser.dat", datafilePassword.c_str());
    ASSERT_NE(teasers.data, nullptr) << "run the asset maker first";
    EXPECT_EQ(teasers.callbacks, 19);
    ASSERT_EQ(countObjects(teasers.data), 3);

    const TeaserWindow sets[] = { { 0, 279, 93 }, { 1, 243, 72 } };
    int pictures = 0;
    for (const TeaserWindow& window : sets) {
        SCOPED_TRACE(window.entry);
        ASSERT_EQ(teasers.data[window.entry].type, DAT_FILE);
        const DATAFILE* set = static_cast<const DATAFILE*>(teasers.data[window.entry].dat);
        const int count = countObjects(set);
        // The game picks one at random from each set: both must offer a choice.
        EXPECT_GE(count, 2);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(set[i].type, DAT_BITMAP);
            expectInsideWindow(static_cast<BITMAP*>(set[i].dat), window);
        }
        pictures += count;
    }
    EXPECT_EQ(pictures, 16);

    ASSERT_EQ(teasers.data[2].type, DAT_BITMAP);
    BITMAP* final = static_cast<BITMAP*>(teasers.data[2].dat);
    expectInsideWindow(final, { 2, 276, 84 });
    EXPECT_EQ(bitmap_color_depth(final), 16);
    unload_datafile(teasers.data);
}

TEST(TeaserDatafileTest, DoesNotOpenWithoutThePassword)
{
    CountedDatafile teasers = loadCountedDatafile("data/teaser.dat", nullptr);
    EXPECT_EQ(teasers.data, nullptr);
    if (teasers.data != nullptr) {
        unload_datafile(teasers.data);
    }
}
