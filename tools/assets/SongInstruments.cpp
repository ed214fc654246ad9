/*
 * Builds module samples: looping voices computed one cycle at a time, and one-shot plucks and
 * drums rendered from SoundBuffer tones. All of them end as signed 8-bit ModSample data made at
 * MOD_BASE_RATE, except the hat, which is made at twice that rate. The one-shots share oneShot,
 * which removes DC, normalises, converts and pads the data. makeVoice instead subtracts its own
 * mean and loops the whole sample.
 */
#include "tools/assets/SongInstruments.h"

#include <cmath>

namespace {

// Normalising to 0.95 leaves a little headroom; the data is padded to an even length because
// ModWriter stores lengths in 2-byte words.
ModSample oneShot(const char* name, SoundBuffer& buffer, int volume)
{
    buffer.removeDc();
    buffer.normalise(0.95f);
    ModSample sample;
    sample.name = name;
    sample.data = buffer.toSigned8();
    if (sample.data.size() % 2 != 0) {
        sample.data.push_back(0);
    }
    sample.volume = volume;
    return sample;
}

} // namespace

ModSample makeVoice(const char* name, const VoiceRecipe& recipe)
{
    // The loop holds a whole number of cycles: a cycleLength of 64 with 8 cycles gives 512
    // samples.
    const int length = recipe.cycleLength * recipe.cycles;
    SoundBuffer buffer(MOD_BASE_RATE, static_cast<float>(length) / MOD_BASE_RATE);
    std::vector<float>& data = buffer.getSamples();
    data.assign(static_cast<size_t>(length), 0.0f);
    // The filter state carries over from the first pass into the second, and the second pass
    // overwrites the first pass's output.
    float filtered = 0.0f;
    // Two passes so the filter state is settled when the loop starts over.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < length; ++i) {
            const float cyclePos = static_cast<float>(i % recipe.cycleLength) / recipe.cycleLength;
            const float loopPos = static_cast<float>(i) / length;
            // The pulse width wanders and comes back, so the loop joins seamlessly.
            const float swing = loopPos < 0.5f ? loopPos * 2.0f : 2.0f - loopPos * 2.0f;
            const float duty = recipe.duty + recipe.dutySwing * swing;
            // This position wraps twice per cycle, so the octave term sounds an octave higher.
            const float octavePos = cyclePos * 2.0f - std::floor(cyclePos * 2.0f);
            // The main wave gets whatever weight is left after the sine and octave mixes; with
            // sineMix 0.2 and octaveMix 0.1 it gets 0.7.
            float value =
                (1.0f - recipe.sineMix - recipe.octaveMix) * waveValue(recipe.wave, cyclePos, duty)
                + recipe.sineMix * waveValue(Waveform::SINE, cyclePos, 0.5f)
                + recipe.octaveMix * waveValue(recipe.wave, octavePos, duty);
            // A one-pole low-pass filter: a lowpass of 1 passes the value unchanged, and smaller
            // values smooth it more.
            filtered += recipe.lowpass * (value - filtered);
            data[static_cast<size_t>(i)] = filtered;
        }
    }
    // A loop cannot go through the DC blocker without a seam: take its mean out instead.
    double sum = 0.0;
    for (float value : data) {
        sum += value;
    }
    for (float& value : data) {
        // The mean is subtracted from every sample, which centres the whole loop on zero without
        // the seam a filter would leave.
        value -= static_cast<float>(sum / length);
    }
    buffer.normalise(0.9f);
    ModSample sample;
    sample.name = name;
    sample.data = buffer.toSigned8();
    sample.volume = recipe.volume;
    sample.loopStart = 0;
    // The loop covers the whole sample, starting from 0.
    sample.loopLength = static_cast<int>(sample.data.size());
    return sample;
}

ModSample makePluck(const PluckRecipe& recipe, int cycleLength)
{
    const float seconds = 0.45f;
    SoundBuffer buffer(MOD_BASE_RATE, seconds);
    ToneSpec tone;
    tone.wave = recipe.wave;
    tone.duty = 0.5f;
    // The pitch matches a voice with the same cycle length: at cycleLength 64 the tone runs at
    // MOD_BASE_RATE / 64.
    tone.freqFrom = tone.freqTo = static_cast<float>(MOD_BASE_RATE) / cycleLength;
    tone.length = seconds;
    // The 0.8 total volume is split between the main tone and the sine octave according to
    // octaveMix.
    tone.volume = 0.8f * (1.0f - recipe.octaveMix);
    tone.decay = recipe.decay;
    tone.lowpass = recipe.lowpass;
    buffer.addTone(tone);
    if (recipe.octaveMix > 0.0f) {
        ToneSpec octave = tone;
        octave.wave = Waveform::SINE;
        octave.freqFrom = octave.freqTo = tone.freqFrom * 2.0f;
        octave.volume = 0.8f * recipe.octaveMix;
        // The octave's decay value is 1.6 times the main tone's.
        octave.decay = recipe.decay * 1.6f;
        buffer.addTone(octave);
    }
    return oneShot("arp", buffer, recipe.volume);
}

ModSample makeKick(const DrumRecipe& recipe)
{
    SoundBuffer buffer(MOD_BASE_RATE, 0.28f);
    ToneSpec tone;
    tone.length = 0.28f;
    tone.freqFrom = recipe.kickFrom;
    tone.freqTo = recipe.kickTo;
    tone.volume = 1.0f;
    tone.decay = recipe.kickDecay;
    tone.attack = 0.001f;
    buffer.addTone(tone);
    return oneShot("kick", buffer, recipe.kickVolume);
}

ModSample makeSnare(const DrumRecipe& recipe)
{
    SoundBuffer buffer(MOD_BASE_RATE, 0.22f);
    ToneSpec body;
    body.length = 0.12f;
    body.freqFrom = recipe.snareBody;
    body.freqTo = recipe.snareBody * 0.72f;
    body.volume = 0.5f;
    body.decay = 25.0f;
    buffer.addTone(body);
    ToneSpec rattle;
    rattle.wave = Waveform::NOISE;
    rattle.length = 0.22f;
    rattle.freqFrom = rattle.freqTo = static_cast<float>(MOD_BASE_RATE);
    rattle.volume = 0.8f;
    rattle.decay = recipe.snareDecay;
    rattle.lowpass = recipe.snareNoiseLowpass;
    // The seed fixes the noise, so the same recipe gives the same snare every time.
    rattle.seed = recipe.seed;
    buffer.addTone(rattle);
    return oneShot("snare", buffer, recipe.snareVolume);
}

ModSample makeHat(const DrumRecipe& recipe)
{
    // Recorded at twice the base rate and played an octave up (C-3).
    SoundBuffer buffer(MOD_BASE_RATE * 2, 0.06f);
    ToneSpec hiss;
    hiss.wave = Waveform::NOISE;
    hiss.length = 0.06f;
    hiss.freqFrom = hiss.freqTo = static_cast<float>(MOD_BASE_RATE * 2);
    hiss.volume = 0.8f;
    hiss.decay = recipe.hatDecay;
    hiss.lowpass = recipe.hatLowpass;
    // Adding 1 to the seed keeps the hat's noise different from the snare's.
    hiss.seed = recipe.seed + 1;
    buffer.addTone(hiss);
    return oneShot("hat", buffer, recipe.hatVolume);
}
