#ifndef ZARN_TESTS_FRONTEND_FRONTENDFIXTURES_H
#define ZARN_TESTS_FRONTEND_FRONTENDFIXTURES_H

// Shared by the menu tests.

#include "frontend/SaveGame.h"
#include "tests/support/TestSystem.h"
#include "tests/weapons/TestObjects.h"

#include "core/Globals.h"
#include "core/PlayerObject.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace testobjects {

// A graphics datafile in memory holding only a named "INTRO_DATAFILE" of 40 pictures: the
// screens and the backdrop at their sizes, every other entry a solid 160x24 button.
class FakeIntro {
public:
    static constexpr int COUNT = 40;

    FakeIntro()
    {
        for (int i = 0; i < COUNT; ++i) {
            const bool screenSized = i == 0 || i == 17 || i == 28;
            const int w = screenSized ? 640 : (i == 1 ? 392 : 160);
            const int h = screenSized ? 480 : (i == 1 ? 404 : 24);
            pictures.push_back(makeCanvas(w, h, makecol(i * 6, 100, 200 - i)));
        }
        for (const BitmapPtr& picture : pictures) {
            intro.push_back({ picture.get(), DAT_BITMAP, 0, nullptr });
        }
        intro.push_back({ nullptr, DAT_END, 0, nullptr });
        names[0] = { name, DAT_NAME };
        names[1] = { nullptr, DAT_END };
        graphics[0] = { intro.data(), DAT_FILE, 0, names };
        graphics[1] = { nullptr, DAT_END, 0, nullptr };
    }
    FakeIntro(const FakeIntro&) = delete;
    FakeIntro& operator=(const FakeIntro&) = delete;

    DATAFILE* datafile() { return graphics; }
    const DATAFILE* introData() const { return intro.data(); }
    BITMAP* picture(int index) const { return pictures[static_cast<size_t>(index)].get(); }

private:
    std::vector<BitmapPtr> pictures;
    std::vector<DATAFILE> intro;
    char name[15] = "INTRO_DATAFILE";
    DATAFILE_PROPERTY names[2];
    DATAFILE graphics[2];
};

// Runs the test in a fresh empty working folder, where the save files go.
class TempWorkingDir {
public:
    TempWorkingDir()
    {
        path = testSystem::makeScratchFolder("zarn-cwd");
        previous = testSystem::workingFolder();
        if (!path.empty() && !testSystem::enterFolder(path)) {
            path.clear();
        }
    }
    ~TempWorkingDir()
    {
        if (!previous.empty() && testSystem::enterFolder(previous) && !path.empty()) {
            testSystem::removeTree(path);
        }
    }
    TempWorkingDir(const TempWorkingDir&) = delete;
    TempWorkingDir& operator=(const TempWorkingDir&) = delete;

    std::string path;
    std::string previous;
};

// The mouse variables, written by hand as the driver would.
inline void moveMouse(int x, int y, bool down)
{
    mouse_x = x;
    mouse_y = y;
    mouse_b = down ? 1 : 0;
}

// For as long as it lives, a black 640x480 memory bitmap is the screen and a small white
// square the mouse pointer; afterwards the mouse rests released at the origin.
class FakeScreen {
public:
    FakeScreen()
        : savedScreen(screen), savedSprite(mouse_sprite), canvas(makeCanvas(640, 480, 0)),
          pointer(makeCanvas(8, 8, makecol(255, 255, 255)))
    {
        screen = canvas.get();
        mouse_sprite = pointer.get();
    }
    ~FakeScreen()
    {
        screen = savedScreen;
        mouse_sprite = savedSprite;
        moveMouse(0, 0, false);
    }
    FakeScreen(const FakeScreen&) = delete;
    FakeScreen& operator=(const FakeScreen&) = delete;

private:
    BITMAP* savedScreen;
    BITMAP* savedSprite;
    BitmapPtr canvas;
    BitmapPtr pointer;
};

// A save file as the writer makes it, from a record.
inline void writeSaveFile(const std::string& path, const SaveRecord& record)
{
    std::vector<unsigned char> block = encodeSaveBlock(record);
    scrambleBuffer(block.data(), static_cast<int>(block.size()));
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(block.data(), 1, block.size(), out);
        std::fclose(out);
    }
}

// Every byte of a file; empty when it cannot be read.
inline std::vector<unsigned char> readBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        unsigned char chunk[4096];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        std::fclose(in);
    }
    return bytes;
}

// Pixels of the box that are not black.
inline int litPixels(BITMAP* bitmap, int x0, int y0, int w, int h)
{
    int lit = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            lit += getpixel(bitmap, x, y) > 0 ? 1 : 0;
        }
    }
    return lit;
}

#ifndef _WIN32
// For as long as it lives no file of the process may grow past the given size. SIGXFSZ is
// ignored, so a write past the limit fails (EFBIG) instead of ending the tests. Linux only:
// Windows sets no limit on the size of a process's files.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &saved) == 0) {
            rlimit lowered = saved;
            lowered.rlim_cur = bytes;
            active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (active) {
            setrlimit(RLIMIT_FSIZE, &saved);
        }
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isActive() const { return active; }

private:
    rlimit saved = {};
    void (*previousHandler)(int) = SIG_DFL;
    bool active = false;
};
#endif

// Plays the timer from another thread: whenever the tick counter has been used up it gets one
// tick again. A timed screen of n ticks takes at least n feeds; no screen, at most one.
class TickFeeder {
public:
    TickFeeder() : thread([this] { run(); }) {}
    ~TickFeeder() { stop(); }
    TickFeeder(const TickFeeder&) = delete;
    TickFeeder& operator=(const TickFeeder&) = delete;

    // Ends the thread; the number of feeds.
    int stop()
    {
        if (thread.joinable()) {
            done = true;
            thread.join();
        }
        return feeds;
    }

private:
    void run()
    {
        while (!done) {
            int spent = 0;
            if (tickCounter.compare_exchange_strong(spent, 1)) {
                ++feeds;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::atomic<bool> done{ false };
    int feeds = 0; // the thread's own until it is joined
    std::thread thread;
};

// A test of save files: a folder of its own for them, no graphics datafile (a loaded player
// needs no pictures), and the loaded player deleted afterwards.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedGraphics = graphicsDatafile;
        graphicsDatafile = nullptr;
        folder = testSystem::makeScratchFolder("zarn-saves");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override
    {
        delete player;
        player = nullptr;
        graphicsDatafile = savedGraphics;
        testSystem::removeTree(folder);
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    TempConfig config; // players write their keys when deleted
    DATAFILE* savedGraphics = nullptr;
    std::string folder;
    PlayerObject* player = nullptr;
};

} // namespace testobjects

#endif
