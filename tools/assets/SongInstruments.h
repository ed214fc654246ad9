#ifndef ZARN_TOOLS_ASSETS_SONGINSTRUMENTS_H
#define ZARN_TOOLS_ASSETS_SONGINSTRUMENTS_H

// The six instruments of a song (lead, bass, arpeggio, kick, snare, hat), each song with its
// own recipe, so no two songs sound alike. Samples play at note C-2 at MOD_BASE_RATE.

#include "tools/assets/ModWriter.h"
#include "tools/assets/Synth.h"

const int MOD_BASE_RATE = 8287;

// A looping voice: cycles of one waveform, with a sine and an octave above mixed in.
struct VoiceRecipe {
    Waveform wave;
    float duty; // square only; wanders by dutySwing across the loop
    float dutySwing;
    float sineMix;
    float octaveMix;
    float lowpass;
    int cycleLength; // bytes per cycle: 64 plays a note an octave above 128
    int cycles;
    int volume; // 0-64
};

// A plucked note that dies away.
struct PluckRecipe {
    Waveform wave;
    float decay; // per second
    float lowpass;
    float octaveMix;
    int volume;
};

struct DrumRecipe {
    float kickFrom; // Hz, falling to kickTo
    float kickTo;
    float kickDecay;
    float snareBody; // Hz of the snare's tone
    float snareNoiseLowpass;
    float snareDecay;
    float hatDecay;
    float hatLowpass;
    unsigned seed; // of the noise
    int kickVolume;
    int snareVolume;
    int hatVolume;
};

struct InstrumentRecipe {
    VoiceRecipe lead;
    VoiceRecipe bass;
    PluckRecipe arp;
    DrumRecipe drums;
};

ModSample makeVoice(const char* name, const VoiceRecipe& recipe);
ModSample makePluck(const PluckRecipe& recipe, int cycleLength);
ModSample makeKick(const DrumRecipe& recipe);
ModSample makeSnare(const DrumRecipe& recipe);
ModSample makeHat(const DrumRecipe& recipe);

#endif
