#include "core/ConfigFile.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Settings files of the shapes that once held the start for seconds or minutes, each near the
// size the game reads.
struct Shape {
    const char* label;
    std::string text;
};

Shape shape(int index)
{
    std::string text;
    switch (index) {
    case 0:
        for (int i = 0; i < 10000; ++i) {
            text += "[s" + std::to_string(i) + "]\n";
        }
        return { "10,000 empty sections", text };
    case 1:
        for (int i = 0; i < 111000; ++i) {
            text += "[s" + std::to_string(i) + "]\n";
        }
        return { "111,000 empty sections", text };
    case 2:
        text = "[guns]\n";
        for (int i = 0; i < 20000; ++i) {
            text += "gun" + std::to_string(i) + " = 23\n";
        }
        return { "20,000 entries in one section", text };
    default:
        text = "[keys]\n";
        for (int i = 0; i < 1000; ++i) {
            text += "k" + std::to_string(i) + " = " + std::string(1000, 'x') + "\n";
        }
        return { "1,000 lines of 1,000 bytes", text };
    }
}

class ScratchConfig {
public:
    explicit ScratchConfig(const std::string& text)
    {
        char name[] = "/tmp/zarn_bench_cfgXXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
        }
        path = name;
        std::ofstream(path, std::ios::binary) << text;
    }
    ~ScratchConfig()
    {
        openConfig("");
        std::remove(path.c_str());
    }
    std::string path;
};

// Reading the file at start-up, with the quality the start reads.
void configStartUp(benchmark::State& state)
{
    const Shape file = shape(static_cast<int>(state.range(0)));
    ScratchConfig config(file.text);
    for (auto _ : state) {
        openConfig(config.path);
        benchmark::DoNotOptimize(get_config_int("sound", "dumb_resampling_quality", 1));
    }
    state.SetLabel(file.label);
}

// One key set in the in-game menu: the value changes and the file is written.
void configRebinding(benchmark::State& state)
{
    const Shape file = shape(static_cast<int>(state.range(0)));
    ScratchConfig config(file.text);
    openConfig(config.path);
    int scancode = KEY_UP;
    for (auto _ : state) {
        scancode = scancode == KEY_UP ? KEY_W : KEY_UP;
        set_config_int("keys", "key_up", scancode);
        flushConfig();
    }
    state.SetLabel(file.label);
}

} // namespace

BENCHMARK(configStartUp)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(configRebinding)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
