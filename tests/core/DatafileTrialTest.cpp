#include "core/DatafileTrial.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/Platform.h"
#include "tests/core/ChildWorks.h"
#include "tests/core/ScratchFolder.h"
#include "tests/data/DatafileLoading.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/support/TestSystem.h"

#include <allegro.h>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A datafile written object by object as the library lays one out, with the game's password,
// so that a header can claim what no packer would write.
class DatafileWriter {
public:
    explicit DatafileWriter(const std::string& path)
    {
        packfile_password(datafilePassword.c_str());
        file = pack_fopen(path.c_str(), F_WRITE_NOPACK);
        packfile_password(nullptr);
        if (file != nullptr) {
            pack_mputl(DAT_MAGIC, file);
        }
    }
    ~DatafileWriter()
    {
        if (file != nullptr) {
            pack_fclose(file);
        }
    }
    bool isOpen() const { return file != nullptr; }

    // The count of objects that follow at this level.
    void count(long objects) { pack_mputl(objects, file); }

    void property(long size, const std::string& text)
    {
        pack_mputl(DAT_PROPERTY, file);
        pack_mputl(DAT_NAME, file);
        pack_mputl(size, file);
        pack_fwrite(text.data(), static_cast<long>(text.size()), file);
    }

    // A 16-bit picture claiming width x height, with pixels for as many as `pixels`.
    void picture(int width, int height, long pixels)
    {
        chunk(DAT_BITMAP, 6 + 2 * pixels);
        pack_mputw(16, file);
        pack_mputw(width, file);
        pack_mputw(height, file);
        for (long i = 0; i < pixels; ++i) {
            pack_iputw(0x1234, file);
        }
    }
    void picture(int width, int height)
    {
        picture(width, height, static_cast<long>(width) * height);
    }

    // Bits as the library writes them: negative for stereo.
    void sample(long length, long stored, int bits = 8)
    {
        chunk(DAT_SAMPLE, 8 + stored);
        pack_mputw(bits, file);
        pack_mputw(22050, file);
        pack_mputl(length, file);
        for (long i = 0; i < stored; ++i) {
            pack_putc(128, file);
        }
    }

    void data(long claimed, long stored)
    {
        pack_mputl(DAT_DATA, file);
        pack_mputl(claimed, file);
        pack_mputl(claimed, file);
        for (long i = 0; i < stored; ++i) {
            pack_putc(0, file);
        }
    }

    // A nested datafile's header; its objects follow (count them in).
    void nested(long size) { chunk(DAT_FILE, size); }

private:
    void chunk(long type, long size)
    {
        pack_mputl(type, file);
        pack_mputl(size, file);
        pack_mputl(size, file);
    }
    PACKFILE* file = nullptr;
};

using TrialFolder = testobjects::ScratchFolder;

std::string headersUnfit(const std::string& path)
{
    packfile_password(datafilePassword.c_str());
    const std::string why = readDatafileHeaders(path).unfit;
    packfile_password(nullptr);
    return why;
}

// The five pictures that once took 3.7 GB: headers and a few pixels, as an edited file holds.
void writeFiveHugePictures(DatafileWriter& out)
{
    out.count(5);
    for (int i = 0; i < 5; ++i) {
        out.picture(16000, 16000, 16);
    }
}

} // namespace

// Every object's header is read before anything is allocated: a picture larger than the game
// shows or of no pixels, a load past the bound (counts, names, samples, data of gigabytes), a
// datafile nested past any the game has, a cut file: each is refused, with what it is.
TEST(DatafileTrial, HeadersAreReadBeforeTheLoadAllocates)
{
    TrialFolder folder;
    ASSERT_FALSE(folder.root.empty());
    struct Case {
        const char* what;
        std::function<void(DatafileWriter&)> write;
        const char* unfit; // empty when it fits
    };
    const Case cases[] = {
        { "a small picture and a sample",
          [](DatafileWriter& out) {
              out.count(2);
              out.picture(4, 4);
              out.sample(100, 100);
          },
          "" },
        { "a picture as large as the world's buffer",
          [](DatafileWriter& out) {
              out.count(1);
              out.picture(DATAFILE_PICTURE_WIDTH_LIMIT, DATAFILE_PICTURE_HEIGHT_LIMIT);
          },
          "" },
        { "five pictures of 16000 x 16000", writeFiveHugePictures,
          "entry 0 is a picture of 16000 x 16000, larger than the game shows (960 x 980)" },
        { "one column too wide",
          [](DatafileWriter& out) {
              out.count(1);
              out.picture(DATAFILE_PICTURE_WIDTH_LIMIT + 1, 1);
          },
          "entry 0 is a picture of 961 x 1, larger than the game shows (960 x 980)" },
        { "one row too tall, nested",
          [](DatafileWriter& out) {
              out.count(1);
              out.nested(4 + 20 + 20);
              out.count(2);
              out.picture(1, 1);
              out.picture(1, DATAFILE_PICTURE_HEIGHT_LIMIT + 1, 1);
          },
          "entry 0/1 is a picture of 1 x 981, larger than the game shows (960 x 980)" },
        { "a picture of 0 x 0",
          [](DatafileWriter& out) {
              out.count(1);
              out.picture(0, 0);
          },
          "entry 0 is an empty picture" },
        // 16 GB on 64 bits; a 32-bit size would wrap it to nothing.
        { "a count of objects past the bound",
          [](DatafileWriter& out) { out.count((1L << 30) - 1); },
          "its load would take more than 256 MB" },
        { "a name of 2 GB",
          [](DatafileWriter& out) {
              out.count(1);
              out.property(INT_MAX, "NAME");
          },
          "its load would take more than 256 MB" },
        { "a sample of 2 G samples",
          [](DatafileWriter& out) {
              out.count(1);
              out.sample(INT_MAX, 10);
          },
          "its load would take more than 256 MB" },
        // 4 GB, which a 32-bit size takes for nothing.
        { "a 16-bit stereo sample of 1 G samples",
          [](DatafileWriter& out) {
              out.count(1);
              out.sample(1L << 30, 10, -16);
          },
          "its load would take more than 256 MB" },
        { "data claiming 1 GB",
          [](DatafileWriter& out) {
              out.count(1);
              out.data(1 << 30, 10);
          },
          "its load would take more than 256 MB" },
        { "many pictures that fit alone, not together",
          [](DatafileWriter& out) {
              out.count(100);
              for (int i = 0; i < 100; ++i) {
                  out.picture(DATAFILE_PICTURE_WIDTH_LIMIT, DATAFILE_PICTURE_HEIGHT_LIMIT, 0);
              }
          },
          "its load would take more than 256 MB" },
        { "datafiles nested nine deep",
          [](DatafileWriter& out) {
              out.count(1);
              for (int depth = 0; depth < 9; ++depth) {
                  out.nested(1000);
                  out.count(1);
              }
          },
          "entry 0/0/0/0/0/0/0/0/0 nests too deep" },
        { "a file cut after its count",
          [](DatafileWriter& out) {
              out.count(3);
              out.picture(2, 2);
          },
          "entry 1 is cut" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.path("case.dat");
        {
            DatafileWriter out(path);
            ASSERT_TRUE(out.isOpen());
            c.write(out);
        }
        EXPECT_EQ(headersUnfit(path), c.unfit);
    }
}

// The game's own datafiles fit with room to spare; cut in half, each is refused by its headers.
TEST(DatafileTrial, TheGamesOwnDatafilesFitTheirHeadersWithRoomToSpare)
{
    TrialFolder folder;
    ASSERT_FALSE(folder.root.empty());
    for (const char* name : { GRAPHICS_DATAFILE_NAME, SOUND_DATAFILE_NAME, TEASER_DATAFILE_NAME }) {
        SCOPED_TRACE(name);
        const std::string path = std::string("data/") + name;
        packfile_password(datafilePassword.c_str());
        const DatafileHeaders headers = readDatafileHeaders(path);
        packfile_password(nullptr);
        EXPECT_EQ(headers.unfit, "");
        EXPECT_LT(headers.memory, DATAFILE_MEMORY_LIMIT / 10);
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::ofstream(folder.path(name), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        EXPECT_NE(headersUnfit(folder.path(name)), "");
    }
}

// Each entry the game reads is of the type it takes it for; loaded whole, the game's own files
// are. Changed one entry at a time, the graphics, sound and teaser files are refused, naming
// the entry: among them the title menu's buttons typed as data or made 1 x 1 or all mask, which
// once made a title menu no click could leave.
TEST(DatafileTrial, EveryEntryTheGameReadsIsWhatTheGameTakesItFor)
{
    CountedDatafile graphics = loadCountedDatafile("data/velnor.dat", datafilePassword.c_str());
    CountedDatafile sounds = loadCountedDatafile("data/sound.dat", datafilePassword.c_str());
    CountedDatafile teasers = loadCountedDatafile("data/teaser.dat", datafilePassword.c_str());
    ASSERT_NE(graphics.data, nullptr);
    ASSERT_NE(sounds.data, nullptr);
    ASSERT_NE(teasers.data, nullptr);
    EXPECT_EQ(datafileEntriesUnfit(graphics.data, GRAPHICS_DATAFILE_NAME), "");
    EXPECT_EQ(datafileEntriesUnfit(sounds.data, SOUND_DATAFILE_NAME), "");
    EXPECT_EQ(datafileEntriesUnfit(teasers.data, TEASER_DATAFILE_NAME), "");
    // A file of another name has no rules.
    EXPECT_EQ(datafileEntriesUnfit(sounds.data, GRAPHICS_DATAFILE_NAME),
              "entry 9 is no list of pictures");
    EXPECT_EQ(datafileEntriesUnfit(sounds.data, "other.dat"), "");

    DATAFILE* intro = find_datafile_object(graphics.data, INTRO_DATAFILE_NAME);
    ASSERT_NE(intro, nullptr);
    DATAFILE* introPictures = static_cast<DATAFILE*>(intro->dat);
    BITMAP* dot = create_bitmap(1, 1);
    clear_to_color(dot, makecol(255, 255, 255));
    BITMAP* bare = create_bitmap(160, 24);
    clear_to_color(bare, makecol(255, 0, 255));
    const int quit = 31;
    struct Case {
        const char* what;
        DATAFILE* datafile;
        const char* name;
        DATAFILE* entry;
        int type; // the entry's type while changed, or its own
        BITMAP* picture; // the entry's picture while changed, or null for its own
        const char* unfit;
    };
    const Case cases[] = {
        { "the game font as data", graphics.data, GRAPHICS_DATAFILE_NAME,
          &graphics.data[GAME_FONT_ENTRY], DAT_DATA, nullptr, "entry 52 is no font" },
        { "the pak-end picture as a sample", graphics.data, GRAPHICS_DATAFILE_NAME,
          &graphics.data[PAK_END_ENTRY], DAT_SAMPLE, nullptr, "entry 84 is no picture" },
        { "the shop's buttons as one picture", graphics.data, GRAPHICS_DATAFILE_NAME,
          &graphics.data[BUTTONS_ENTRY], DAT_BITMAP, nullptr, "entry 27 is no list of pictures" },
        { "the label base of the shop's buttons all mask", graphics.data, GRAPHICS_DATAFILE_NAME,
          &static_cast<DATAFILE*>(graphics.data[BUTTONS_ENTRY].dat)[4], DAT_BITMAP, bare,
          "entry 27/4 is a button face no click can find" },
        { "the player's first frame as data", graphics.data, GRAPHICS_DATAFILE_NAME,
          &static_cast<DATAFILE*>(graphics.data[PLAYER_FRAMES_ENTRY].dat)[0], DAT_DATA, nullptr,
          "entry 21/0 is no picture" },
        { "the title menu's pictures as data", graphics.data, GRAPHICS_DATAFILE_NAME, intro,
          DAT_DATA, nullptr, "INTRO_DATAFILE is no list of pictures" },
        { "the Quit button as data", graphics.data, GRAPHICS_DATAFILE_NAME, &introPictures[quit],
          DAT_DATA, nullptr, "INTRO_DATAFILE/31 is no picture" },
        { "the Quit button 1 x 1", graphics.data, GRAPHICS_DATAFILE_NAME, &introPictures[quit],
          DAT_BITMAP, dot, "INTRO_DATAFILE/31 is a button face no click can find" },
        { "the Quit button all mask", graphics.data, GRAPHICS_DATAFILE_NAME, &introPictures[quit],
          DAT_BITMAP, bare, "INTRO_DATAFILE/31 is a button face no click can find" },
        { "the title menu's last picture gone", graphics.data, GRAPHICS_DATAFILE_NAME,
          &introPictures[INTRO_PICTURE_COUNT - 1], DAT_END, nullptr,
          "INTRO_DATAFILE/39 is no picture" },
        { "a sound as data", sounds.data, SOUND_DATAFILE_NAME, &sounds.data[7], DAT_DATA, nullptr,
          "entry 7 is no sample" },
        { "the sound file one sample short", sounds.data, SOUND_DATAFILE_NAME,
          &sounds.data[SOUND_OBJECT_COUNT - 1], DAT_END, nullptr, "entry 16 is no sample" },
        { "the last teaser as a list", teasers.data, TEASER_DATAFILE_NAME,
          &teasers.data[TEASER_FINAL_ENTRY], DAT_FILE, nullptr, "entry 2 is no picture" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DATAFILE kept = *c.entry;
        c.entry->type = c.type;
        if (c.picture != nullptr) {
            c.entry->dat = c.picture;
        }
        EXPECT_EQ(datafileEntriesUnfit(c.datafile, c.name), c.unfit);
        *c.entry = kept;
    }
    EXPECT_EQ(datafileEntriesUnfit(graphics.data, GRAPHICS_DATAFILE_NAME), "");
    destroy_bitmap(dot);
    destroy_bitmap(bare);
    unload_datafile(graphics.data);
    unload_datafile(sounds.data);
    unload_datafile(teasers.data);
}

// The whole trial, in its child: the game's own files pass; the five pictures of 16000 x 16000
// that once cost 3.7 GB are refused with the file and the reason named.
TEST(DatafileTrial, TheTrialPassesTheGamesFilesAndRefusesTheHugePictures)
{
    TrialFolder folder;
    ASSERT_FALSE(folder.root.empty());
    packfile_password(datafilePassword.c_str());
    for (const char* name : { GRAPHICS_DATAFILE_NAME, SOUND_DATAFILE_NAME, TEASER_DATAFILE_NAME }) {
        EXPECT_TRUE(datafilePassesTrial(std::string("data/") + name)) << name;
    }
    const std::string path = folder.path(GRAPHICS_DATAFILE_NAME);
    {
        DatafileWriter out(path);
        ASSERT_TRUE(out.isOpen());
        writeFiveHugePictures(out);
    }
    packfile_password(datafilePassword.c_str());
    bool passed = true;
    const std::string said = levelTest::captureStdout([&] { passed = datafilePassesTrial(path); });
    packfile_password(nullptr);
    EXPECT_FALSE(passed);
    EXPECT_EQ(said, path
                        + ": entry 0 is a picture of 16000 x 16000, larger than the game shows "
                          "(960 x 980)\n");
}

#ifndef _WIN32
namespace {

bool processGone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string number;
    std::string name;
    std::string state;
    // A child that no one reaps stays a zombie: it has ended all the same.
    return !(stat >> number >> name >> state) || state == "Z" || state == "X";
}

} // namespace
#endif

// A child answers its work's status; one past its seconds or its memory is stopped and
// answers nothing.
TEST(DatafileTrial, AChildIsHeldToItsLimits)
{
    struct Case {
        const char* what;
        ChildWork work;
        const char* input;
        ChildLimits limits;
        ChildEnd end;
        int status;
    };
    const Case cases[] = {
        { "an answer", childWorks::ANSWER, "", { 10, 64u << 20 }, ChildEnd::EXITED, 7 },
        { "a hang past its seconds",
          childWorks::SLEEP,
          "",
          { 1, 64u << 20 },
          ChildEnd::STOPPED,
          0 },
        { "memory within its bound",
          childWorks::MEMORY,
          "16",
          { 30, 64u << 20 },
          ChildEnd::EXITED,
          0 },
        // Refused its memory, or stopped by a sanitizer that was.
        { "memory past its bound",
          childWorks::MEMORY,
          "512",
          { 30, 64u << 20 },
          ChildEnd::NOT_STARTED,
          0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildOutcome outcome = runInChild(c.work, c.input, c.limits);
        if (c.end == ChildEnd::NOT_STARTED) {
            // Wine takes a job's memory limit and holds no process to it.
            if (testSystem::underWine()) {
                continue;
            }
            EXPECT_TRUE(outcome.end == ChildEnd::STOPPED || outcome.status == 5);
            continue;
        }
        EXPECT_EQ(outcome.end, c.end);
        EXPECT_EQ(outcome.status, c.status);
    }
}

#ifndef _WIN32
// A game killed during its trial once left the child loading on, 963 MB, 81 s after its death:
// the child now ends with the game. Linux only: the game killed is a fork of the test (on
// Windows the child's job ends with the game's last handle to it).
TEST(DatafileTrial, TheChildEndsWhenTheGameIsKilled)
{
    TrialFolder folder;
    ASSERT_FALSE(folder.root.empty());
    const std::string told = folder.path("child");
    std::fflush(nullptr);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        runInChild(childWorks::TELL, told, { 600, 64u << 20 });
        _exit(0);
    }
    pid_t child = 0;
    for (int wait = 0; wait < 3000 && child == 0; ++wait) {
        std::ifstream(told) >> child;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(child, 0);
    EXPECT_FALSE(processGone(child));
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    bool gone = false;
    for (int wait = 0; wait < 1000 && !gone; ++wait) {
        gone = processGone(child);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
    if (!gone) {
        kill(child, SIGKILL);
    }
}
#endif
