#ifndef ZARN_TOOLS_ASSETS_SYNTH_H
#define ZARN_TOOLS_ASSETS_SYNTH_H

// A tiny offline synthesiser for the game's sound effects and the songs' instruments.
// Everything is built from its own noise generator, so a sound is the same on every run.

#include <cstdint>
#include <string>
#include <vector>

enum class Waveform { SINE, SQUARE, SAW, TRIANGLE, NOISE };

// Deterministic white noise in [-1, 1].
class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float next();

private:
    uint32_t state;
};

// One voice laid into a buffer: a waveform gliding between two frequencies under an
// attack / exponential-decay envelope. lowpass in (0, 1] smooths the voice (1 = off).
struct ToneSpec {
    float start = 0.0f; // seconds
    float length = 0.1f; // seconds
    float freqFrom = 440.0f; // Hz
    float freqTo = 440.0f; // Hz, reached exponentially at the end
    float volume = 0.5f;
    float attack = 0.005f; // seconds
    float decay = 0.0f; // per second; 0 = flat, then a short fade at the end
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f; // fraction of the frequency
    float duty = 0.5f; // square only
    float lowpass = 1.0f;
    Waveform wave = Waveform::SINE;
    uint32_t seed = 1; // noise only
};

class SoundBuffer {
public:
    SoundBuffer(int rate, float seconds);

    int getRate() const { return rate; }
    int getLength() const { return static_cast<int>(samples.size()); }
    const std::vector<float>& getSamples() const { return samples; }
    std::vector<float>& getSamples() { return samples; }

    void addTone(const ToneSpec& tone);
    // Scales so the loudest sample reaches peak.
    void normalise(float peak);
    // Takes out what sits below hearing (a DC blocker at about 20 Hz), then the offset left.
    void removeDc();
    // RMS of the loudest stretch of the given length (the whole buffer when shorter).
    float loudestRms(float seconds) const;
    // Scales so the loudest stretch has the RMS rms, but never past the peak.
    void levelTo(float rms, float seconds, float peak);
    // Cuts trailing near-silence (keeps at least minLength samples).
    void trimTail(float threshold, int minLength);

    // 16-bit mono PCM WAV; true on success.
    bool writeWav(const std::string& path) const;
    // Signed 8-bit for module samples (clipped).
    std::vector<int8_t> toSigned8() const;

private:
    int rate;
    std::vector<float> samples;
};

// One period of a waveform at phase in [0, 1).
float waveValue(Waveform wave, float phase, float duty);

#endif
