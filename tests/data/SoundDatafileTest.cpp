#include "tests/data/DatafileLoading.h"

#include "core/DataEntries.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(SoundDatafileTest, HoldsSeventeenSamplesInOrder)
{
    CountedDatafile sounds = loadCountedDatafile("data/sound.dat", datafilePassword.c_str());
    ASSERT_NE(sounds.data, nullptr) << "run the asset maker first";
    EXPECT_EQ(sounds.callbacks, SOUND_OBJECT_COUNT);
    ASSERT_EQ(countObjects(sounds.data), SOUND_OBJECT_COUNT);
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
    for (const char* password : { static_cast<const char*>(nullptr), "wrong" }) {
        CountedDatafile sounds = loadCountedDatafile("data/sound.dat", password);
        EXPECT_EQ(sounds.data, nullptr) << (password ? password : "(none)");
        if (sounds.data != nullptr) {
            unload_datafile(sounds.data);
        }
    }
}

namespace {

// A sample's values as signed fractions of full scale (Allegro keeps them unsigned).
std::vector<double> signedValues(const SAMPLE* sample)
{
    const unsigned long count = sample->len * (sample->stereo ? 2 : 1);
    std::vector<double> values;
    values.reserve(count);
    for (unsigned long i = 0; i < count; ++i) {
        if (sample->bits == 16) {
            const int raw = static_cast<const unsigned short*>(sample->data)[i];
            values.push_back((raw - 32768) / 32768.0);
        } else {
            const int raw = static_cast<const unsigned char*>(sample->data)[i];
            values.push_back((raw - 128) / 128.0);
        }
    }
    return values;
}

// Loudness as the ear takes a short effect: the RMS of its loudest tenth of a second (of the
// whole sample when it is shorter), in dB of full scale.
double loudestTenthDb(const std::vector<double>& values, int rate)
{
    const std::size_t window = std::min(values.size(), static_cast<std::size_t>(rate / 10));
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) {
        sum += values[i] * values[i];
    }
    double loudest = sum;
    for (std::size_t i = window; i < values.size(); ++i) {
        sum += values[i] * values[i] - values[i - window] * values[i - window];
        loudest = std::max(loudest, sum);
    }
    return 10.0 * std::log10(std::max(loudest / window, 1e-12));
}

} // namespace

TEST(SoundDatafileTest, EveryEffectIsCentredUnclippedAndAsLoudAsTheOthers)
{
    CountedDatafile sounds = loadCountedDatafile("data/sound.dat", datafilePassword.c_str());
    ASSERT_NE(sounds.data, nullptr) << "run the asset maker first";
    double quietest = 0.0;
    double loudest = -200.0;
    for (int i = 0; i < countObjects(sounds.data); ++i) {
        SCOPED_TRACE(i);
        const SAMPLE* sample = static_cast<const SAMPLE*>(sounds.data[i].dat);
        const std::vector<double> values = signedValues(sample);
        ASSERT_FALSE(values.empty());
        double sum = 0.0;
        double peak = 0.0;
        for (double value : values) {
            sum += value;
            peak = std::max(peak, std::fabs(value));
        }
        // An offset clicks where the sample starts and stops.
        EXPECT_LE(std::fabs(sum / values.size()), 0.01);
        // One step short of the rails: nothing was cut off.
        EXPECT_LT(peak, 1.0 - 1.0 / (sample->bits == 16 ? 32768.0 : 128.0));
        const double loudness = loudestTenthDb(values, sample->freq);
        quietest = i == 0 ? loudness : std::min(quietest, loudness);
        loudest = std::max(loudest, loudness);
    }
    EXPECT_LE(loudest - quietest, 6.0);
    unload_datafile(sounds.data);
}
