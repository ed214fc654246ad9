#ifndef ZARN_TESTS_CORE_SOUNDLOG_H
#define ZARN_TESTS_CORE_SOUNDLOG_H

// A sound datafile of silent samples that writes down every sample played while it lives, by
// its index in the datafile. It stands in for the global soundDatafile as well, and plays at
// sfxVolume 1, so a volume heard is the volume the game asked for.

#include "core/Globals.h"
#include "core/MediaHelpers.h"

#include <allegro.h>

#include <ostream>
#include <vector>

namespace soundlog {

struct Played {
    int index; // -1: a sample from outside the datafile
    int volume;

    bool operator==(const Played& other) const
    {
        return index == other.index && volume == other.volume;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Played& played)
{
    return out << "sample " << played.index << " at " << played.volume;
}

class SoundLog : public SoundListener {
public:
    static constexpr int SAMPLES = 17;

    SoundLog() : savedDatafile(soundDatafile), savedVolume(sfxVolume)
    {
        for (int i = 0; i < SAMPLES; ++i) {
            SAMPLE* sample = create_sample(8, 0, 11025, 16);
            samples.push_back(sample);
            entries.push_back(DATAFILE{ sample, DAT_SAMPLE, 16, nullptr });
        }
        entries.push_back(DATAFILE{ nullptr, DAT_END, 0, nullptr });
        soundDatafile = entries.data();
        sfxVolume = 1.0f;
        previous = setSoundListener(this);
    }
    ~SoundLog() override
    {
        setSoundListener(previous);
        soundDatafile = savedDatafile;
        sfxVolume = savedVolume;
        for (SAMPLE* sample : samples) {
            destroy_sample(sample);
        }
    }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    void samplePlayed(const SAMPLE* sample, int volume) override
    {
        int index = -1;
        for (int i = 0; i < SAMPLES; ++i) {
            if (samples[static_cast<size_t>(i)] == sample) {
                index = i;
            }
        }
        played.push_back(Played{ index, volume });
    }

    DATAFILE* datafile() { return entries.data(); }
    const std::vector<Played>& plays() const { return played; }
    void clear() { played.clear(); }

private:
    std::vector<SAMPLE*> samples;
    std::vector<DATAFILE> entries;
    std::vector<Played> played;
    SoundListener* previous = nullptr;
    DATAFILE* savedDatafile;
    float savedVolume;
};

} // namespace soundlog

#endif
