#include "core/SafeFiles.h"

#include "core/DatafileTrial.h"
#include "core/Globals.h"
#include "core/Platform.h"
#include "core/app/Startup.h"
#include "tests/core/ScratchFolder.h"
#include "tests/frontend/FrontendFixtures.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/support/FinishesWithin.h"
#include "tests/support/TestSystem.h"

#include <allegro.h>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

using Folder = testobjects::ScratchFolder;

void putLittle(Bytes& bytes, std::size_t at, long value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// A header and nothing else, as the 154-byte pictures that corrupted the heap.
Bytes bmpHeader(long width, long height)
{
    Bytes bytes(154, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLittle(bytes, 2, 154, 4);
    putLittle(bytes, 10, 54, 4);
    putLittle(bytes, 14, 40, 4);
    putLittle(bytes, 18, width, 4);
    putLittle(bytes, 22, height, 4);
    putLittle(bytes, 26, 1, 2);
    putLittle(bytes, 28, 24, 2);
    return bytes;
}

Bytes pcxHeader(int width, int height)
{
    Bytes bytes(128 + 16, 0);
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    putLittle(bytes, 8, width - 1, 2);
    putLittle(bytes, 10, height - 1, 2);
    bytes[65] = 3;
    putLittle(bytes, 66, width, 2);
    return bytes;
}

} // namespace

// Every picture file the game reads goes through its header first: a size the library would
// overflow, a pipe that would hold the game and a folder are all "cannot be loaded".
TEST(SafeFiles, PictureHeadersAreCheckedBeforeTheLibraryAllocates)
{
    Folder folder;
    ASSERT_FALSE(folder.root.empty());
    BITMAP* small = create_bitmap(12, 7);
    clear_to_color(small, makecol(200, 10, 10));
    ASSERT_EQ(save_bitmap(folder.path("good.bmp").c_str(), small, nullptr), 0);
    ASSERT_EQ(save_bitmap(folder.path("good.pcx").c_str(), small, nullptr), 0);
    destroy_bitmap(small);
    folder.write("wide.bmp", bmpHeader(65536, 21846));
    folder.write("square.bmp", bmpHeader(40000, 40000));
    folder.write("upside.bmp", bmpHeader(40000, -40000));
    folder.write("zero.bmp", bmpHeader(0, 10));
    folder.write("huge.pcx", pcxHeader(65535, 65535));
    folder.write("cut.bmp", Bytes{ 'B', 'M', 0, 0 });
    folder.write("notbmp.bmp", pcxHeader(10, 10));
    folder.write("picture.tga", bmpHeader(10, 10));
#ifndef _WIN32
    // Windows has no named pipes among the files of a folder.
    ASSERT_EQ(mkfifo(folder.path("pipe.bmp").c_str(), 0600), 0);
#endif
    ASSERT_TRUE(testSystem::makeFolder(folder.path("folder.bmp")));

    struct Case {
        const char* name;
        bool loads;
    };
    const Case cases[] = {
        { "good.bmp", true },     { "good.pcx", true },    { "wide.bmp", false },
        { "square.bmp", false },  { "upside.bmp", false }, { "zero.bmp", false },
        { "huge.pcx", false },    { "cut.bmp", false },    { "notbmp.bmp", false },
        { "picture.tga", false }, { "pipe.bmp", false },   { "folder.bmp", false },
        { "missing.bmp", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef _WIN32
        if (std::string(c.name) == "pipe.bmp") {
            continue;
        }
#endif
        const std::string path = folder.path(c.name);
        EXPECT_EQ(pictureHeaderFits(path), c.loads);
        // Apart, for a picture the library cannot allocate corrupts the heap.
        EXPECT_TRUE(finishesWithin(10, [&] {
            BITMAP* loaded = loadPictureFile(path);
            const bool asExpected = (loaded != nullptr) == c.loads;
            if (loaded != nullptr) {
                destroy_bitmap(loaded);
            }
            return asExpected ? 0 : 3;
        }));
        if (c.loads) {
            BITMAP* picture = loadPictureFile(path);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->w, 12);
            EXPECT_EQ(picture->h, 7);
            destroy_bitmap(picture);
        }
    }
}

// The temporary file is one of the writer's own: whatever is at the names a writer uses, a link
// or a file left by a writer that was killed, is neither followed nor removed, and a write that
// cannot finish leaves the old file and nothing beside it.
TEST(SafeFiles, ReplaceWritesATemporaryFileOfItsOwnAndKeepsTheOldOneOnFailure)
{
    Folder folder;
    ASSERT_FALSE(folder.root.empty());
    const Bytes old(3000, 'o');
    const Bytes fresh(3000, 'n');
    const Bytes bait = { 'b', 'a', 'i', 't' };
    folder.write("target", old);
    folder.write("elsewhere", bait);
    std::vector<std::string> planted = { "target.tmp" };
    for (int n = 1; n <= 60; ++n) {
        planted.push_back("target." + std::to_string(processNumber()) + "-" + std::to_string(n)
                          + ".tmp");
    }
    for (const std::string& name : planted) {
#ifdef _WIN32
        // A symbolic link takes a privilege on Windows: the files a killed writer left.
        folder.write(name, bait);
#else
        ASSERT_EQ(symlink(folder.path("elsewhere").c_str(), folder.path(name).c_str()), 0);
#endif
    }
    auto unchangedBeside = [&] {
        EXPECT_EQ(folder.read("elsewhere"), bait);
        for (const std::string& name : planted) {
#ifdef _WIN32
            EXPECT_EQ(folder.read(name), bait) << name;
#else
            EXPECT_TRUE(isSymbolicLink(folder.path(name))) << name;
#endif
        }
        EXPECT_EQ(folder.names().size(), planted.size() + 2);
    };

    ASSERT_TRUE(replaceFile(folder.path("target"), fresh.data(), fresh.size()));
    EXPECT_EQ(folder.read("target"), fresh);
    unchangedBeside();

#ifndef _WIN32
    // A write that cannot finish is made by a file-size limit, which Windows does not have.
    const Bytes bigger(8000, 'x');
    {
        testobjects::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.isActive());
        EXPECT_FALSE(replaceFile(folder.path("target"), bigger.data(), bigger.size()));
    }
    EXPECT_EQ(folder.read("target"), fresh);
    unchangedBeside();
#endif
}

// A cut datafile (an interrupted copy), another valid datafile in its place and a pipe by its
// name all fail the manifest; the library's loader never sees them, so nothing can crash.
TEST(SafeFiles, DatafilesMustMatchTheManifest)
{
    Folder folder;
    ASSERT_FALSE(folder.root.empty());
    Bytes real(5000);
    for (std::size_t i = 0; i < real.size(); ++i) {
        real[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    Bytes other = real;
    other[2500] ^= 1;
    const std::string manifest =
        manifestLine("game.dat", real) + "\n" + manifestLine("other.dat", Bytes(10, 1)) + "\n";
    folder.write(DATAFILE_MANIFEST, Bytes(manifest.begin(), manifest.end()));

    folder.write("game.dat", real);
    EXPECT_TRUE(datafileMatchesManifest(folder.root, "game.dat"));
    for (std::size_t cut :
         { std::size_t{ 0 }, std::size_t{ 1 }, std::size_t{ 2499 }, std::size_t{ 4999 } }) {
        folder.write("game.dat", Bytes(real.begin(), real.begin() + static_cast<long>(cut)));
        EXPECT_FALSE(datafileMatchesManifest(folder.root, "game.dat")) << cut;
    }
    Bytes longer = real;
    longer.push_back(0);
    folder.write("game.dat", longer);
    EXPECT_FALSE(datafileMatchesManifest(folder.root, "game.dat"));
    folder.write("game.dat", other);
    EXPECT_FALSE(datafileMatchesManifest(folder.root, "game.dat"));
    EXPECT_FALSE(datafileMatchesManifest(folder.root, "missing.dat"));
    std::remove(folder.path("game.dat").c_str());
#ifndef _WIN32
    // Windows has no named pipes among the files of a folder.
    ASSERT_EQ(mkfifo(folder.path("game.dat").c_str(), 0600), 0);
    EXPECT_TRUE(
        finishesWithin(10, [&] { return datafileMatchesManifest(folder.root, "game.dat"); }));
#endif

    std::remove(folder.path(DATAFILE_MANIFEST).c_str());
    std::remove(folder.path("game.dat").c_str());
    folder.write("game.dat", real);
    EXPECT_FALSE(datafileMatchesManifest(folder.root, "game.dat"));
}

// The game's own sound datafile, cut at points across its length or swapped for the teaser
// file, is refused before loading; the whole file loads with its 17 objects.
TEST(SafeFiles, CutOrSwappedGameDatafilesAreRefusedWithoutACrash)
{
    Folder folder;
    ASSERT_FALSE(folder.root.empty());
    Bytes sound;
    Bytes teaser;
    ASSERT_TRUE(readRegularFile("data/sound.dat", sound, 1u << 26));
    ASSERT_TRUE(readRegularFile("data/teaser.dat", teaser, 1u << 26));
    Bytes manifest;
    ASSERT_TRUE(readRegularFile(std::string("data/") + DATAFILE_MANIFEST, manifest, 1u << 16));
    folder.write(DATAFILE_MANIFEST, manifest);
    BITMAP* bar = create_bitmap(640, 480);
    const std::string path = folder.path("sound.dat");

    auto load = [&](int expected) {
        DATAFILE* loaded = nullptr;
        packfile_password(datafilePassword.c_str());
        levelTest::captureStdout([&] {
            loaded = loadDatafileWithProgress(path, "Loading sound data", expected,
                                              datafilePassesTrial(path), bar);
        });
        packfile_password(nullptr);
        const bool ok = loaded != nullptr;
        if (loaded != nullptr) {
            unload_datafile(loaded);
        }
        return ok;
    };
    folder.write("sound.dat", sound);
    EXPECT_TRUE(load(17));
    // The right file with a count the game does not expect is no file of this game.
    EXPECT_FALSE(load(18));
    for (int part = 1; part < 20; ++part) {
        const std::size_t cut = sound.size() * static_cast<std::size_t>(part) / 20;
        folder.write("sound.dat", Bytes(sound.begin(), sound.begin() + static_cast<long>(cut)));
        EXPECT_TRUE(finishesWithin(30, [&] { return load(17) ? 4 : 0; })) << cut;
    }
    folder.write("sound.dat", teaser);
    EXPECT_FALSE(load(17));
    destroy_bitmap(bar);
}

// A datafile damaged in its second half, its manifest line made to match, still passes the
// manifest; the game's load refuses it without a crash, whether its trial refuses it (by its
// headers, or by dying in its own process where the library's loader crashes) or the library's
// loader refuses it by itself.
TEST(SafeFiles, DamagedDatafilesThatPassTheManifestAreRefusedWithoutACrash)
{
    Folder folder;
    ASSERT_FALSE(folder.root.empty());
    Bytes sound;
    ASSERT_TRUE(readRegularFile("data/sound.dat", sound, 1u << 26));
    const std::size_t half = sound.size() / 2;
    const struct {
        const char* name;
        unsigned char (*damage)(unsigned char byte);
    } damages[] = {
        { "zeros", [](unsigned char) { return static_cast<unsigned char>(0); } },
        { "bits flipped",
          [](unsigned char byte) { return static_cast<unsigned char>(byte ^ 0x5A); } },
        { "all ones", [](unsigned char) { return static_cast<unsigned char>(0xFF); } },
    };
    const std::string path = folder.path("sound.dat");
    auto survives = [&] {
        packfile_password(datafilePassword.c_str());
        const bool lived = datafilePassesTrial(path);
        packfile_password(nullptr);
        return lived;
    };
    auto loads = [&] {
        packfile_password(datafilePassword.c_str());
        DATAFILE* loaded = nullptr;
        levelTest::captureStdout([&] {
            loaded =
                loadDatafileWithProgress(path, "Loading sound data", 17, datafilePassesTrial(path));
        });
        packfile_password(nullptr);
        const bool ok = loaded != nullptr;
        if (loaded != nullptr) {
            unload_datafile(loaded);
        }
        return ok;
    };
    int refusedTrials = 0;
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        Bytes damaged = sound;
        for (std::size_t at = half; at < damaged.size(); ++at) {
            damaged[at] = damage.damage(damaged[at]);
        }
        folder.write("sound.dat", damaged);
        const std::string manifest = manifestLine("sound.dat", damaged) + "\n";
        folder.write(DATAFILE_MANIFEST, Bytes(manifest.begin(), manifest.end()));
        ASSERT_TRUE(datafileMatchesManifest(folder.root, "sound.dat"));
        refusedTrials += survives() ? 0 : 1;
        EXPECT_TRUE(finishesWithin(120, [&] { return loads() ? 4 : 0; }));
    }
    // The trial is what stands between such a file and a crash.
    EXPECT_GT(refusedTrials, 0);
    // The whole file lives through its trial and loads.
    folder.write("sound.dat", sound);
    const std::string manifest = manifestLine("sound.dat", sound) + "\n";
    folder.write(DATAFILE_MANIFEST, Bytes(manifest.begin(), manifest.end()));
    EXPECT_TRUE(survives());
    EXPECT_TRUE(finishesWithin(120, [&] { return loads() ? 0 : 4; }));
}
