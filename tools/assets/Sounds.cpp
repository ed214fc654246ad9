/*
 * Synthesises the game's sound effects and packs them into the sound datafile. Each recipe
 * function adds tones to a SoundBuffer whose length comes from its recipe. makeSoundDatafile then
 * removes DC from each buffer, levels it to a shared loudness, trims its quiet tail and writes it
 * as a numbered WAV. It passes every WAV to the dat tool and checks the result before moving it
 * into the data folder.
 */
#include "tools/assets/AssetTool.h"
#include "tools/assets/Synth.h"

#include "core/DataEntries.h"
#include "core/Globals.h"

#include <cstdio>
#include <functional>

// data/sound.dat: the game plays its samples by index, so the order below is fixed.

namespace {

const int SOUND_RATE = 22050;
// Every effect is levelled to the same loudness over its loudest tenth of a second
// (-13 dBFS), short of the peak no effect may pass.
const float EFFECT_RMS = 0.224f;
// levelTo takes the smaller of the loudness gain and the peak gain, so a short, spiky effect stops
// at EFFECT_PEAK below the target loudness.
const float EFFECT_WINDOW = 0.1f;
const float EFFECT_PEAK = 0.95f;

// from and to are the start and end of an exponential frequency glide. decay is per second, and 0
// means no decay. All other ToneSpec fields keep their defaults.
ToneSpec tone(Waveform wave, float start, float length, float from, float to, float volume,
              float decay)
{
    ToneSpec made;
    made.wave = wave;
    made.start = start;
    made.length = length;
    made.freqFrom = from;
    made.freqTo = to;
    made.volume = volume;
    made.decay = decay;
    return made;
}

// For noise, rate is how many new random values are held each second, so 600 rumbles and 11000
// hisses. The seed fixes the sequence, so each effect comes out the same every time it is built.
ToneSpec noise(float start, float length, float rate, float volume, float decay, float lowpass,
               uint32_t seed)
{
    ToneSpec made = tone(Waveform::NOISE, start, length, rate, rate, volume, decay);
    made.lowpass = lowpass;
    made.seed = seed;
    return made;
}

void menuHover(SoundBuffer& out)
{
    ToneSpec blip = tone(Waveform::SINE, 0.0f, 0.07f, 880.0f, 1175.0f, 0.6f, 35.0f);
    blip.attack = 0.004f;
    out.addTone(blip);
}

void powerUp(SoundBuffer& out)
{
    // Five square notes 55 ms apart, each with a sine an octave above it. The last note starts at
    // 0.22 s and ends by 0.36 s, inside the 0.45 s buffer.
    const float notes[] = { 523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f };
    for (int i = 0; i < 5; ++i) {
        ToneSpec note = tone(Waveform::SQUARE, i * 0.055f, 0.12f, notes[i], notes[i], 0.35f, 12.0f);
        note.duty = 0.25f;
        note.lowpass = 0.35f;
        out.addTone(note);
        out.addTone(tone(Waveform::SINE, i * 0.055f, 0.14f, notes[i] * 2.0f, notes[i] * 2.0f, 0.15f,
                         14.0f));
    }
}

void laserShot(SoundBuffer& out)
{
    ToneSpec zap = tone(Waveform::SQUARE, 0.0f, 0.16f, 1900.0f, 280.0f, 0.5f, 14.0f);
    zap.lowpass = 0.5f;
    out.addTone(zap);
}

void shipExplosion(SoundBuffer& out)
{
    // A bright and a dull noise layer with different seeds, under a sine that falls from 130 to 38
    // Hz.
    out.addTone(noise(0.0f, 0.85f, 4000.0f, 0.9f, 5.0f, 0.25f, 3));
    out.addTone(noise(0.0f, 0.5f, 900.0f, 0.7f, 6.0f, 0.3f, 33));
    out.addTone(tone(Waveform::SINE, 0.0f, 0.45f, 130.0f, 38.0f, 0.7f, 6.0f));
}

void missileLaunch(SoundBuffer& out)
{
    ToneSpec whoosh = noise(0.0f, 0.4f, 6000.0f, 0.7f, 4.0f, 0.12f, 4);
    whoosh.attack = 0.08f;
    out.addTone(whoosh);
    ToneSpec motor = tone(Waveform::SAW, 0.0f, 0.4f, 180.0f, 520.0f, 0.25f, 5.0f);
    motor.lowpass = 0.2f;
    motor.attack = 0.05f;
    out.addTone(motor);
}

void beamHum(SoundBuffer& out)
{
    // 110 and 111.3 Hz beat against each other 1.3 times a second. Decay 0 keeps the hum steady
    // for its whole length.
    for (float freq : { 110.0f, 111.3f, 220.5f }) {
        ToneSpec hum = tone(Waveform::SAW, 0.0f, 0.55f, freq, freq, 0.3f, 0.0f);
        hum.lowpass = 0.15f;
        hum.attack = 0.04f;
        hum.vibratoHz = 7.0f;
        hum.vibratoDepth = 0.01f;
        out.addTone(hum);
    }
}

void shipCollision(SoundBuffer& out)
{
    out.addTone(tone(Waveform::SINE, 0.0f, 0.28f, 115.0f, 42.0f, 0.9f, 13.0f));
    out.addTone(noise(0.0f, 0.12f, 2500.0f, 0.5f, 30.0f, 0.08f, 6));
}

void bigExplosion(SoundBuffer& out)
{
    out.addTone(noise(0.0f, 1.5f, 3000.0f, 0.9f, 2.8f, 0.2f, 7));
    out.addTone(noise(0.12f, 1.2f, 600.0f, 0.6f, 3.0f, 0.35f, 77));
    out.addTone(tone(Waveform::SINE, 0.0f, 0.9f, 90.0f, 30.0f, 0.8f, 3.5f));
}

void menuClick(SoundBuffer& out)
{
    out.addTone(tone(Waveform::SQUARE, 0.0f, 0.035f, 1250.0f, 900.0f, 0.35f, 60.0f));
    out.addTone(noise(0.0f, 0.015f, 11000.0f, 0.3f, 150.0f, 0.6f, 8));
}

void enemyShot(SoundBuffer& out)
{
    out.addTone(tone(Waveform::TRIANGLE, 0.0f, 0.13f, 950.0f, 380.0f, 0.6f, 16.0f));
}

void coin(SoundBuffer& out)
{
    // B5 then E6: the classic bright pick-up interval.
    out.addTone(tone(Waveform::SINE, 0.0f, 0.075f, 987.8f, 987.8f, 0.55f, 8.0f));
    out.addTone(tone(Waveform::SINE, 0.07f, 0.35f, 1318.5f, 1318.5f, 0.6f, 9.0f));
    ToneSpec edge = tone(Waveform::SQUARE, 0.07f, 0.2f, 2637.0f, 2637.0f, 0.08f, 18.0f);
    edge.lowpass = 0.5f;
    out.addTone(edge);
}

void health(SoundBuffer& out)
{
    ToneSpec warm = tone(Waveform::TRIANGLE, 0.0f, 0.5f, 330.0f, 660.0f, 0.5f, 3.0f);
    warm.attack = 0.03f;
    warm.vibratoHz = 6.0f;
    warm.vibratoDepth = 0.012f;
    out.addTone(warm);
    ToneSpec fifth = tone(Waveform::SINE, 0.0f, 0.5f, 495.0f, 990.0f, 0.25f, 3.0f);
    fifth.attack = 0.06f;
    out.addTone(fifth);
}

void shieldHit(SoundBuffer& out)
{
    ToneSpec zap = tone(Waveform::SQUARE, 0.0f, 0.2f, 620.0f, 210.0f, 0.35f, 12.0f);
    zap.lowpass = 0.3f;
    out.addTone(zap);
    out.addTone(tone(Waveform::SINE, 0.0f, 0.25f, 1560.0f, 1500.0f, 0.25f, 10.0f));
}

void shieldBought(SoundBuffer& out)
{
    // Overlapping high partials that wobble against each other.
    const float partials[] = { 784.0f, 1174.7f, 1568.0f, 2349.3f };
    for (int i = 0; i < 4; ++i) {
        // Each later partial starts 0.06 s later and is 0.06 s shorter, so all four end at 0.75 s.
        // Each one glides up from 0.8 of its pitch.
        ToneSpec shimmer = tone(Waveform::SINE, i * 0.06f, 0.75f - i * 0.06f, partials[i] * 0.8f,
                                partials[i], 0.3f, 3.5f);
        shimmer.attack = 0.05f;
        shimmer.vibratoHz = 9.0f + i * 2.0f;
        shimmer.vibratoDepth = 0.015f;
        out.addTone(shimmer);
    }
}

void refusal(SoundBuffer& out)
{
    for (int i = 0; i < 2; ++i) {
        ToneSpec buzz = tone(Waveform::SQUARE, i * 0.17f, 0.14f, 92.0f, 88.0f, 0.55f, 2.0f);
        buzz.lowpass = 0.3f;
        out.addTone(buzz);
        ToneSpec grit = tone(Waveform::SAW, i * 0.17f, 0.14f, 138.0f, 132.0f, 0.25f, 2.0f);
        grit.lowpass = 0.3f;
        out.addTone(grit);
    }
}

void shotHit(SoundBuffer& out)
{
    out.addTone(noise(0.0f, 0.035f, 9000.0f, 0.6f, 90.0f, 0.5f, 15));
    out.addTone(tone(Waveform::SINE, 0.0f, 0.025f, 2200.0f, 1400.0f, 0.35f, 80.0f));
}

void warning(SoundBuffer& out)
{
    for (int i = 0; i < 4; ++i) {
        // Four beeps alternating between two pitches, 0.13 s apart. The last one ends at 0.51 s,
        // just inside the 0.52 s buffer.
        const float freq = (i % 2 == 0) ? 740.0f : 554.4f;
        ToneSpec beep = tone(Waveform::SQUARE, i * 0.13f, 0.12f, freq, freq, 0.3f, 0.0f);
        beep.lowpass = 0.4f;
        out.addTone(beep);
    }
}

// seconds sets the buffer length, and addTone drops any part of a tone that runs past it.
struct SoundRecipe {
    float seconds;
    void (*make)(SoundBuffer&);
};

// Index = sample number in the datafile.
const SoundRecipe SOUND_RECIPES[] = {
    { 0.08f, menuHover }, // 0 HOVER_SAMPLE
    { 0.45f, powerUp }, // 1 UPGRADE_SAMPLE
    { 0.18f, laserShot }, // 2
    { 0.9f, shipExplosion }, // 3 DEATH_SAMPLE
    { 0.42f, missileLaunch }, // 4
    { 0.56f, beamHum }, // 5
    { 0.3f, shipCollision }, // 6 SHIP_HIT_SAMPLE
    { 1.5f, bigExplosion }, // 7
    { 0.04f, menuClick }, // 8
    { 0.14f, enemyShot }, // 9
    { 0.42f, coin }, // 10 MONEY_SAMPLE
    { 0.52f, health }, // 11 HEALTH_SAMPLE
    { 0.26f, shieldHit }, // 12
    { 0.76f, shieldBought }, // 13 BUY_SAMPLE
    { 0.32f, refusal }, // 14 REFUSE_SAMPLE
    { 0.04f, shotHit }, // 15 SHOT_HIT_SAMPLE
    { 0.52f, warning }, // 16
};

// Breaks the build if the table length differs from the count of samples the game loads.
static_assert(sizeof(SOUND_RECIPES) / sizeof(SOUND_RECIPES[0]) == SOUND_OBJECT_COUNT,
              "one recipe per sample the game loads");

} // namespace

bool makeSoundDatafile(const AssetPaths& paths)
{
    const std::string folder = paths.scratch + "/sound";
    if (!makeFolder(folder)) {
        return false;
    }
    std::vector<std::string> args = { "-007", datafilePassword, "-s1", "-t", "SAMP", "-a" };
    const std::string packed = paths.scratch + "/sound.dat";
    // Any earlier packed file is removed before the dat tool builds this one.
    std::remove(packed.c_str());
    args.push_back(packed);
    int index = 0;
    for (const SoundRecipe& recipe : SOUND_RECIPES) {
        SoundBuffer buffer(SOUND_RATE, recipe.seconds);
        recipe.make(buffer);
        // DC is removed before levelling so an offset does not count as loudness. The tail is
        // trimmed last, against the levelled amplitude, and at least SOUND_RATE / 50 = 441
        // samples, 20 ms, are kept.
        buffer.removeDc();
        buffer.levelTo(EFFECT_RMS, EFFECT_WINDOW, EFFECT_PEAK);
        buffer.trimTail(0.002f, SOUND_RATE / 50);
        char name[32];
        std::snprintf(name, sizeof(name), "/s%02d.wav", index);
        const std::string path = folder + name;
        if (!buffer.writeWav(path)) {
            return false;
        }
        args.push_back(path);
        ++index;
    }
    // Names sort as s00..s16, which is the index order the game relies on.
    if (!runDat(args) || !packedFitsTheGame(packed, SOUND_DATAFILE_NAME)) {
        return false;
    }
    // The datafile replaces the one in data/ only after both the dat run and the fit check
    // succeed.
    return std::rename(packed.c_str(), paths.data(SOUND_DATAFILE_NAME).c_str()) == 0;
}
