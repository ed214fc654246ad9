/*
 * Tests small media helpers: colour ramps and the fire palette built from them, sprite tinting,
 * WanderColor's choice of target, key names by scancode, non-blocking scancode reads, and sound
 * playback through a datafile. Sound calls are checked against a soundlog::SoundLog, which serves
 * as soundDatafile and records each play as an index and a volume.
 */
#include "core/MediaHelpers.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/WanderColor.h"
#include "tests/core/SoundLog.h"

#include <gtest/gtest.h>

#include <string>

TEST(MediaHelpersGradient, StopsOneStepShortOfTheEnd)
{
    const int black = makecol(0, 0, 0);
    const int white = makecol(255, 255, 255);
    int ramp[20];
    // Entry i lies i / 20 of the way from black to white, rounded. The last entry is 19 / 20 of
    // the way, so white is never reached.
    makeGradient(ramp, 20, black, white);
    EXPECT_EQ(ramp[0], black);
    for (int c : ramp) {
        EXPECT_NE(c, white);
    }
    // 19/20 of the way: trunc(0.5 + 255 * 0.95) = 242.
    EXPECT_EQ(ramp[19], makecol(242, 242, 242));
    // The vector overload gives the same entries, and a count of zero gives an empty vector.
    EXPECT_EQ(makeGradient(20, black, white)[10], ramp[10]);
    EXPECT_TRUE(makeGradient(0, black, white).empty());
}

TEST(MediaHelpersGradient, FirePaletteJoinsItsThreeRamps)
{
    // Entry 0 is black, and the last entry stays below the tested end colour while its red exceeds
    // 230.
    initFirePalette();
    EXPECT_EQ(firePalette[0], makecol(0, 0, 0));
    EXPECT_EQ(firePalette[60], makecol(240, 100, 0));
    EXPECT_EQ(firePalette[80], makecol(240, 220, 0));
    EXPECT_NE(firePalette[99], makecol(254, 254, 254));
    EXPECT_GT(getr(firePalette[99]), 230);
}

TEST(MediaHelpersTint, KeepsMaskAndClampsChannels)
{
    // A 16-bit sprite of 2 by 1 pixels: one mask pixel and one coloured pixel.
    BITMAP* sprite = create_bitmap_ex(16, 2, 1);
    ASSERT_NE(sprite, nullptr);
    const int base = makecol(200, 100, 40);
    putpixel(sprite, 0, 0, MASK_COLOR_16);
    putpixel(sprite, 1, 0, base);
    // Channel shifts are added and clamped to 0..255, so red 200 + 255 becomes 255 and blue 40 -
    // 100 becomes 0. The mask pixel is copied unchanged.
    BITMAP* tinted = tintSprite(sprite, 255, 20, -100);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->w, 2);
    EXPECT_EQ(getpixel(tinted, 0, 0), MASK_COLOR_16);
    EXPECT_EQ(getpixel(tinted, 1, 0), makecol(255, getg(base) + 20, 0));
    destroy_bitmap(tinted);
    destroy_bitmap(sprite);
    // A null sprite gives null.
    EXPECT_EQ(tintSprite(nullptr, 1, 1, 1), nullptr);
}

TEST(MediaHelpersWander, TargetsStayZeroOrInRange)
{
    WanderColor color;
    // Long enough for every first target (0..254) to be reached.
    for (int i = 0; i < 3000; i++) {
        color.step(130, 50);
        if (i < 200) {
            continue;
        }
        const int targets[3] = { color.target.r, color.target.g, color.target.b };
        bool anyInRange = false;
        for (int t : targets) {
            // Each target is either 0 or in 50..129, which ends one below the first argument, and
            // at least one channel's target is non-zero.
            ASSERT_TRUE(t == 0 || (t >= 50 && t <= 129)) << t;
            anyInRange = anyInRange || t != 0;
        }
        ASSERT_TRUE(anyInRange);
    }
    // makeColor packs the current channels, not the targets.
    EXPECT_EQ(color.makeColor(), makecol(color.current.r, color.current.g, color.current.b));
}

TEST(MediaHelpersKeys, NamesByScancode)
{
    struct Case {
        int scancode;
        const char* name;
    };
    const Case cases[] = {
        { KEY_A, "A" },
        { KEY_Z, "Z" },
        { KEY_0, "0" },
        { KEY_9, "9" },
        { KEY_0_PAD, "0 PAD" },
        { KEY_9_PAD, "9 PAD" },
        { KEY_ESC, "" },
        { KEY_F1, "" },
        { KEY_F12, "" },
        { KEY_BACKSLASH, "" },
        { KEY_COMMA, "" },
        { KEY_TILDE, "Tilde" },
        { KEY_QUOTE, "\"" },
        { KEY_BACKSLASH2, "2nd BackSlash" },
        { KEY_STOP, "Period" },
        { KEY_SPACE, "SpaceBar" },
        { KEY_KANJI, "Kanji Key" },
        { KEY_EQUALS_PAD, "" },
        { KEY_LSHIFT, "Left Shift" },
        { KEY_ALTGR, "Right Alt" },
        { KEY_CAPSLOCK, "Caps Lock" },
        { -1, "" },
        { KEY_MAX, "" },
        { 100000, "" },
    };
    for (const Case& c : cases) {
        // Unnamed keys and codes outside 0..KEY_MAX-1 give an empty string, never null.
        EXPECT_STREQ(keyName(c.scancode), c.name) << c.scancode;
    }
    int named = 0;
    for (int code = 0; code < KEY_MAX; code++) {
        named += std::string(keyName(code)).empty() ? 0 : 1;
    }
    // Exactly 99 of the codes below KEY_MAX carry a name.
    EXPECT_EQ(named, 99);
}

TEST(MediaHelpersKeys, ReadScancodeDoesNotWaitOnAnEmptyBuffer)
{
    clear_keybuf();
    // readScancode returns 0 at once when no key is buffered.
    EXPECT_EQ(readScancode(), 0);
}

TEST(MediaHelpersSound, PlaysOnlyRealSamplesInsideTheDatafile)
{
    soundlog::SoundLog log; // stands in for soundDatafile, at sfxVolume 1
    SAMPLE* sample = create_sample(8, 0, 11025, 16);
    ASSERT_NE(sample, nullptr);
    // A null payload anywhere it could be handed on would crash play_sample; the entry after
    // the end marker stands for memory past the datafile.
    DATAFILE sounds[4] = {};
    sounds[0].dat = sample;
    sounds[0].type = DAT_SAMPLE;
    sounds[1].dat = nullptr;
    sounds[1].type = DAT_DATA;
    sounds[2].type = DAT_END;
    sounds[3].dat = nullptr;
    sounds[3].type = DAT_SAMPLE;
    // Counting stops at the DAT_END marker, giving two entries here and zero for a null datafile.
    EXPECT_EQ(countDatafileEntries(sounds), 2);
    EXPECT_EQ(countDatafileEntries(nullptr), 0);

    playSound(sounds, 0, 100.0f);
    // Index 1 has no payload, 3 lies past the end marker and -1 is negative; none of them reaches
    // the log.
    playSound(sounds, 1, 255.0f);
    playSound(sounds, 3, 255.0f);
    playSound(sounds, -1, 255.0f);
    // With no datafile passed and soundDatafile null, nothing plays.
    soundDatafile = nullptr;
    playSound(nullptr, 0, 255.0f);
    soundDatafile = log.datafile();
    // Of these two, only index 16 reaches the log.
    playSound(nullptr, 16, 80.0f);
    playSound(nullptr, 17, 80.0f);
    playSoundSample(nullptr, 100.0f);
    // The volume is scaled by sfxVolume, truncated and kept within 0..255.
    sfxVolume = 0.5f;
    // 255 * 0.5 = 127.5 truncates to 127, and 200 * 2 = 400 is held at 255. A zero sfxVolume gives
    // 0, and the sound is still played.
    playSound(nullptr, 2, 255.0f);
    sfxVolume = 2.0f;
    playSound(nullptr, 2, 200.0f);
    sfxVolume = 0.0f;
    playSound(nullptr, 2, 200.0f);
    destroy_sample(sample);

    EXPECT_EQ(log.plays(), (std::vector<soundlog::Played>{
                               { -1, 100 }, { 16, 80 }, { 2, 127 }, { 2, 255 }, { 2, 0 } }));
}
