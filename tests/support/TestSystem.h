#ifndef ZARN_TESTS_SUPPORT_TESTSYSTEM_H
#define ZARN_TESTS_SUPPORT_TESTSYSTEM_H

// What the tests ask of the system, the same on Linux and Windows: scratch folders, the
// working folder, paths as the game spells them and a watchdog.

#include <allegro.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <thread>

namespace testSystem {

// A new empty folder among the system's temporary ones, its name beginning with the prefix;
// empty when none could be made.
inline std::string makeScratchFolder(const std::string& prefix)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::string();
    }
    std::random_device seed;
    std::mt19937 draw(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder =
            base / (prefix + "-" + std::to_string(draw() % 1000000000u));
        if (std::filesystem::create_directory(folder, error)) {
            return folder.generic_string();
        }
    }
    return std::string();
}

// True when the folder was made (its parent must be there).
inline bool makeFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::create_directory(path, error);
}

// Removes the path with everything in it.
inline void removeTree(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

// The working folder; empty when it cannot be told.
inline std::string workingFolder()
{
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}

inline bool enterFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::current_path(path, error);
    return !error;
}

// The path as the game spells it after fix_filename_slashes: with the system's own slashes.
inline std::string systemPath(std::string path)
{
    if (!path.empty()) {
        fix_filename_slashes(&path[0]);
    }
    return path;
}

// True when the Windows build runs under Wine, which leaves some of the system's rules out.
bool underWine();

// Ends the test program when it outlives the seconds: a call that hangs in the library fails
// the run instead of holding it.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds)
        : thread([this, seconds] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; })) {
                  std::fputs("watchdog: the test hung\n", stderr);
                  std::_Exit(124);
              }
          })
    {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        ended.notify_one();
        thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread thread;
};

} // namespace testSystem

#endif
