/*
 * Renders sounds as floats, one sample at a time, into a buffer and writes them out.
 * SoundBuffer::addTone mixes one ToneSpec at a time, using waveValue for tonal waves and
 * NoiseGenerator for noise. removeDc, levelTo or normalise, and trimTail then shape the mix.
 * writeWav or toSigned8 turns it into 16-bit WAV or signed 8-bit data, clipping at ±1.
 */
#include "tools/assets/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const float TWO_PI = 6.28318530718f;

// Writes the low byte first, the little-endian order that RIFF uses.
void putLe16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void putLe32(std::vector<uint8_t>& out, uint32_t value)
{
    putLe16(out, value & 0xFFFF);
    putLe16(out, value >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

float NoiseGenerator::next()
{
    // xorshift32: cheap, and the same sequence on every machine.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 16 bits map onto -1 to 1, so 0 gives -1 and 65535 gives 1.
    return static_cast<float>(state & 0xFFFF) / 32767.5f - 1.0f;
}

// phase runs from 0 to 1 over one cycle. The triangle is -1 at 0, +1 at 0.5 and -1 again at 1. The
// square is high for the first duty of the cycle. Noise has no cycle shape, so it returns 0 here.
float waveValue(Waveform wave, float phase, float duty)
{
    switch (wave) {
    case Waveform::SINE:
        return std::sin(TWO_PI * phase);
    case Waveform::SQUARE:
        return phase < duty ? 1.0f : -1.0f;
    case Waveform::SAW:
        return 2.0f * phase - 1.0f;
    case Waveform::TRIANGLE:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::NOISE:
        break;
    }
    return 0.0f;
}

SoundBuffer::SoundBuffer(int rate, float seconds)
    : rate(rate), samples(static_cast<size_t>(std::max(1.0f, seconds * rate)), 0.0f)
{}

void SoundBuffer::addTone(const ToneSpec& tone)
{
    const int first = static_cast<int>(tone.start * rate);
    const int count = static_cast<int>(tone.length * rate);
    // The end fade is a quarter of the tone or 5 ms, whichever is shorter, and at least 1 sample.
    // At 22050 Hz, a 0.035 s click fades over min(192, 110) = 110 samples.
    const int fadeLength = std::max(1, std::min(count / 4, rate / 200));
    NoiseGenerator noise(tone.seed);
    float phase = 0.0f;
    float filtered = 0.0f;
    float held = 0.0f;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        // Samples outside the buffer are skipped but still counted, so the glide and envelope stay
        // tied to the tone's own start.
        if (at < 0 || at >= getLength()) {
            continue;
        }
        const float t = static_cast<float>(i) / rate;
        const float progress = static_cast<float>(i) / std::max(1, count);
        // The glide is exponential, so a laser from 1900 to 280 Hz is at √(1900 · 280) ≈ 729 Hz
        // halfway through.
        float freq = tone.freqFrom * std::pow(tone.freqTo / tone.freqFrom, progress);
        if (tone.vibratoDepth > 0.0f) {
            freq *= 1.0f + tone.vibratoDepth * std::sin(TWO_PI * tone.vibratoHz * t);
        }
        float value = 0.0f;
        if (tone.wave == Waveform::NOISE) {
            // freq sets how often the noise takes a new value: low freq = rumble.
            phase += freq / rate;
            // The i == 0 case draws a value on the first sample, so the noise does not open on
            // zero.
            if (phase >= 1.0f || i == 0) {
                phase -= std::floor(phase);
                held = noise.next();
            }
            value = held;
        } else {
            value = waveValue(tone.wave, phase, tone.duty);
            phase += freq / rate;
            phase -= std::floor(phase);
        }
        // A one-pole low-pass moves each sample the fraction lowpass of the way towards the new
        // value, so 1 passes it unchanged.
        filtered += tone.lowpass * (value - filtered);
        float envelope = 1.0f;
        if (tone.attack > 0.0f && t < tone.attack) {
            envelope = t / tone.attack;
        }
        if (tone.decay > 0.0f) {
            envelope *= std::exp(-tone.decay * t);
        }
        if (count - i < fadeLength) {
            envelope *= static_cast<float>(count - i) / fadeLength;
        }
        // Tones add into samples, so overlapping tones can exceed ±1 until they are levelled or
        // clipped on output.
        samples[at] += tone.volume * envelope * filtered;
    }
}

// Scales the buffer so its largest magnitude equals peak, and a silent buffer is left as it is.
void SoundBuffer::normalise(float peak)
{
    float loudest = 0.0f;
    for (float value : samples) {
        loudest = std::max(loudest, std::fabs(value));
    }
    if (loudest <= 0.0f) {
        return;
    }
    const float scale = peak / loudest;
    for (float& value : samples) {
        value *= scale;
    }
}

void SoundBuffer::removeDc()
{
    if (samples.empty()) {
        return;
    }
    // A one-pole high-pass with its corner near 20 Hz, where pole ≈ 0.9943 at 22050 Hz. Any mean
    // still left afterwards is then subtracted.
    const float pole = 1.0f - TWO_PI * 20.0f / rate;
    float lastIn = 0.0f;
    float lastOut = 0.0f;
    for (float& value : samples) {
        const float out = value - lastIn + pole * lastOut;
        lastIn = value;
        lastOut = out;
        value = out;
    }
    double sum = 0.0;
    for (float value : samples) {
        sum += value;
    }
    const float offset = static_cast<float>(sum / samples.size());
    for (float& value : samples) {
        value -= offset;
    }
}

float SoundBuffer::loudestRms(float seconds) const
{
    // Keeps a sliding sum of squares in double, with the window clamped between 1 sample and the
    // whole buffer. For example, 0.1 s at 22050 Hz is 2205 samples.
    const size_t window =
        std::max<size_t>(1, std::min(samples.size(), static_cast<size_t>(seconds * rate)));
    double sum = 0.0;
    for (size_t i = 0; i < window && i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    double loudest = sum;
    for (size_t i = window; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i]
               - static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / window));
}

void SoundBuffer::levelTo(float rms, float seconds, float peak)
{
    const float now = loudestRms(seconds);
    float loudest = 0.0f;
    for (float value : samples) {
        loudest = std::max(loudest, std::fabs(value));
    }
    if (now <= 0.0f || loudest <= 0.0f) {
        return;
    }
    // With now at 0.112 and loudest at 0.6, targets of 0.224 and 0.95 give gains of 2.0 and 1.58.
    // The smaller gain wins, so the peak limit decides.
    const float scale = std::min(rms / now, peak / loudest);
    for (float& value : samples) {
        value *= scale;
    }
}

void SoundBuffer::trimTail(float threshold, int minLength)
{
    int end = getLength();
    // Stops at minLength even if the samples there are still quieter than threshold, and always
    // keeps at least one sample.
    while (end > minLength && std::fabs(samples[end - 1]) < threshold) {
        --end;
    }
    samples.resize(static_cast<size_t>(std::max(1, end)));
}

bool SoundBuffer::writeWav(const std::string& path) const
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    // Builds the 44-byte canonical header. The RIFF size counts everything after its first 8
    // bytes, 36 + data. For mono 16-bit audio, the byte rate is rate · 2 and the block align is 2.
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    putLe32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe32(out, 16);
    putLe16(out, 1); // PCM
    putLe16(out, 1); // mono
    putLe32(out, static_cast<uint32_t>(rate));
    putLe32(out, static_cast<uint32_t>(rate * 2));
    putLe16(out, 2);
    putLe16(out, 16);
    putTag(out, "data");
    putLe32(out, dataBytes);
    for (float value : samples) {
        const float clipped = std::max(-1.0f, std::min(1.0f, value));
        const int16_t pcm = static_cast<int16_t>(std::lround(clipped * 32767.0f));
        putLe16(out, static_cast<uint16_t>(pcm));
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

std::vector<int8_t> SoundBuffer::toSigned8() const
{
    std::vector<int8_t> out;
    out.reserve(samples.size());
    for (float value : samples) {
        const float clipped = std::max(-1.0f, std::min(1.0f, value));
        // Scaling by 127 maps +1 and -1 to +127 and -127 alike.
        out.push_back(static_cast<int8_t>(std::lround(clipped * 127.0f)));
    }
    return out;
}
