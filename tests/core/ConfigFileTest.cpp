#include "core/ConfigFile.h"

#include "core/Music.h"

#include "tests/frontend/FrontendFixtures.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/support/FinishesWithin.h"
#include "tests/support/TestSystem.h"

#include <allegro.h>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
// A gun's destructor sets its key without flushing; when the game then exits (a missing
// picture ends it at once), the change must reach zarn.cfg as text, not through a packfile
// the datafile password scrambles. Linux only: the exit is a child's, made by fork.
TEST(ConfigFile, ChangePendingAtExitIsWrittenPlain)
{
    char folder[] = "/tmp/zarn-exit-cfg-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/" + CONFIG_FILE_NAME;

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(folder) != 0) {
            _exit(2);
        }
        openConfig();
        packfile_password("secret");
        set_config_int("guns", "LASER", 31);
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("[guns]"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("LASER = 31"), std::string::npos) << text.str();
    std::remove(path.c_str());
    rmdir(folder);
}
#endif

namespace {

class ConfigFolder {
public:
    ConfigFolder()
        : root(testSystem::makeScratchFolder("zarn-cfg-dir")), path(root + "/" + CONFIG_FILE_NAME)
    {}
    ~ConfigFolder()
    {
        openConfig("");
        if (!root.empty()) {
            testSystem::removeTree(root);
        }
    }
    void write(const std::string& text) const
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    std::string read() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string root;
    std::string path;
};

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
std::string linkText(const std::string& path)
{
    char text[4096];
    const ssize_t length = readlink(path.c_str(), text, sizeof text);
    return length < 0 ? "" : std::string(text, static_cast<std::size_t>(length));
}
#endif

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

// Bytes that are no UTF-8 anywhere in the file (here in a key, a value and a section name)
// once made the library's reader spin for ever: the text is read as plain bytes.
TEST(ConfigFile, BytesThatAreNoUtf8AreReadAtOnce)
{
    ConfigFolder folder;
    const std::string odd = "\xFD\xA6\xAA\xA3\x90\x9D";
    folder.write("[keys]\nkey_up = 30\nkey" + odd + " = 1\nkey_down = " + odd + "\n[" + odd
                 + "]\nx = 2\n[sound]\ndumb_resampling_quality = 2\n");
    EXPECT_TRUE(finishesWithin(10, [&] {
        openConfig(folder.path);
        return get_config_int("keys", "key_up", 0) == 30
                       && get_config_int("sound", "dumb_resampling_quality", 0) == 2
                   ? 0
                   : 3;
    }));
}

// Keys the game adds land in their own section whatever the blank lines, and a file read and
// written run after run keeps its size.
TEST(ConfigFile, AddedKeysLandInTheirOwnSectionAndTheFileDoesNotGrow)
{
    ConfigFolder folder;
    folder.write("[keys]\nkey_up = 30\n[guns]\nBlaster = 5\n[sound]\ndumb_resampling_quality = 2");
    std::string previous;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        openConfig(folder.path);
        EXPECT_EQ(get_config_int("keys", "key_up", 0), 30);
        EXPECT_EQ(get_config_int("keys", "key_down", 0), run == 0 ? 0 : 85);
        set_config_int("keys", "key_down", 85);
        set_config_int("guns", "Laser", 7);
        set_config_int("sound", "dumb_resampling_quality", 2);
        flushConfig();
        const std::string text = folder.read();
        EXPECT_EQ(countOf(text, "key_down"), 1u) << text;
        EXPECT_LT(text.find("key_down"), text.find("[guns]")) << text;
        EXPECT_GT(text.find("Laser = 7"), text.find("[guns]")) << text;
        EXPECT_LT(text.find("Laser = 7"), text.find("[sound]")) << text;
        if (run > 0) {
            EXPECT_EQ(text, previous);
        }
        previous = text;
    }
}

// A number that does not fit, or is no whole decimal number, counts as missing: the control
// keeps its default instead of wrapping into another key.
TEST(ConfigFile, NumbersOutOfRangeReadAsMissing)
{
    ConfigFolder folder;
    folder.write("[keys]\nwrapped = 4294967297\nexponent = 1e9\nlong = 99999999999999999999\n"
                 "negative = -5\nword = up\nempty =\nhex = 0x1F\nplain = 30\nspaced =  7 \n"
                 "lowest = -2147483648\nbelow = -2147483649\n");
    openConfig(folder.path);
    struct Case {
        const char* key;
        bool isNumber;
        int value;
    };
    const Case cases[] = {
        { "wrapped", false, 0 },     { "exponent", false, 0 }, { "long", false, 0 },
        { "negative", true, -5 },    { "word", false, 0 },     { "empty", false, 0 },
        { "hex", false, 0 },         { "plain", true, 30 },    { "spaced", true, 7 },
        { "lowest", true, INT_MIN }, { "below", false, 0 },    { "missing", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        int value = 0;
        EXPECT_EQ(readConfigNumber("keys", c.key, value), c.isNumber);
        if (c.isNumber) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(readConfigInt("keys", c.key, 84, 1, 126),
                  c.isNumber && c.value >= 1 ? c.value : 84);
    }
}

#ifndef _WIN32
// On a full disk (a file-size limit here) the older file stays whole, the failure is said
// once, and no temporary file is left; the next write that fits goes through. Linux only:
// Windows has no file-size limit to make the write fail.
TEST(ConfigFile, AFailedWriteKeepsTheOlderFileAndIsSaidOnce)
{
    ConfigFolder folder;
    std::string original = "[keys]\nkey_up = 30\n\n[guns]\n";
    for (int i = 0; i < 200; ++i) {
        original += "Gun" + std::to_string(i) + " = 23\n";
    }
    original += "\n";
    folder.write(original);
    openConfig(folder.path);
    std::string said;
    {
        testobjects::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.isActive());
        said = levelTest::captureStdout([] {
            set_config_int("keys", "key_up", 31);
            flushConfig();
            set_config_int("keys", "key_up", 32);
            flushConfig();
        });
    }
    EXPECT_EQ(said, "Could not write " + folder.path + ": settings are not saved\n");
    EXPECT_EQ(folder.read(), original);
    EXPECT_EQ(namesIn(folder.root), std::vector<std::string>{ CONFIG_FILE_NAME });
    flushConfig();
    EXPECT_NE(folder.read().find("key_up = 32"), std::string::npos);
}
#endif

// What cannot be read holds neither the start nor the quit (a pipe would), is said once, and
// stays as it was: a pipe, a folder, a link to nothing (no file is made at its end), a file
// larger than the game reads.
TEST(ConfigFile, WhatCannotBeReadIsSaidAndNeverReplaced)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::function<bool(const std::string& path)> isAsMade;
    };
    const std::string large(CONFIG_SIZE_LIMIT + 1, '#');
    const Case cases[] = {
#ifndef _WIN32
        // Windows has no named pipes among the files of a folder, and a symbolic link takes a
        // privilege there.
        { "a pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); },
          [](const std::string& path) {
              struct stat info;
              return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
          } },
        { "a link to nothing",
          [](const std::string& path) { EXPECT_EQ(symlink("gone/zarn.cfg", path.c_str()), 0); },
          [](const std::string& path) {
              struct stat info;
              return linkText(path) == "gone/zarn.cfg" && stat(path.c_str(), &info) != 0
                     && namesIn(path.substr(0, path.rfind('/'))).size() == 1;
          } },
#endif
        { "a folder", [](const std::string& path) { testSystem::makeFolder(path); },
          [](const std::string& path) {
              std::error_code error;
              return std::filesystem::is_directory(path, error) && namesIn(path).empty();
          } },
        { "a file over the size read", [&](const std::string& path) { writeText(path, large); },
          [&](const std::string& path) { return readFile(path) == large; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFolder folder;
        c.make(folder.path);
        EXPECT_TRUE(finishesWithin(10, [&] {
            const std::string said = levelTest::captureStdout([&] { openConfig(folder.path); });
            if (said != "Could not read " + folder.path + ": settings are not kept\n") {
                return 3;
            }
            set_config_int("keys", "key_up", 31);
            if (get_config_int("keys", "key_up", 0) != 31) {
                return 4;
            }
            flushConfig();
#ifndef _WIN32
            // The game's exit writes nothing either (Windows runs the call in the test's own
            // process, which goes on).
            std::exit(0);
#endif
            return 0;
        }));
        EXPECT_TRUE(c.isAsMade(folder.path));
    }
}

namespace {

struct Setting {
    const char* section;
    const char* name;
    const char* value;
};

struct WrittenFile {
    const char* what;
    std::string text;
    std::vector<Setting> settings;
    std::string expected;
    int mode; // of the player's file
    bool linked; // zarn.cfg links to the player's file in a folder of its own
};

} // namespace

// The game changes a value in its own line and adds a key after the last entry of its section
// (the section at the end when missing); every other byte stays as the player wrote it, line
// ends included. A link is written through to its target, and the file keeps its mode. The
// next start reads every setting back and has nothing to write.
TEST(ConfigFile, AWriteChangesOnlyTheGamesOwnLines)
{
    const WrittenFile cases[] = {
        { "comments and keys of the player's own",
          "# Zarn, set up by hand\n[keys]\n# arrows are for wimps\nkey_up = 17   \n"
          "key_dance = 1\n\n[video]\nvsync = maybe\n",
          { { "keys", "key_up", "72" }, { "keys", "key_down", "80" }, { "guns", "Blaster", "23" } },
          "# Zarn, set up by hand\n[keys]\n# arrows are for wimps\nkey_up = 72   \n"
          "key_dance = 1\nkey_down = 80\n\n[video]\nvsync = maybe\n\n[guns]\nBlaster = 23\n",
          0644,
          false },
        { "sections without blank lines, no line end at the end",
          "[sound]\ndumb_resampling_quality = 3\n[keys]\nkey_up = 30\n[guns]\nBlaster = 5",
          { { "keys", "key_down", "80" }, { "guns", "Laser", "7" } },
          "[sound]\ndumb_resampling_quality = 3\n[keys]\nkey_up = 30\nkey_down = 80\n[guns]\n"
          "Blaster = 5\nLaser = 7",
          0644,
          false },
        { "CR LF line ends",
          "[keys]\r\nkey_up = 30\r\n\r\n[guns]\r\nBlaster = 5\r\n",
          { { "keys", "key_up", "72" },
            { "keys", "key_down", "80" },
            { "sound", "dumb_resampling_quality", "1" } },
          "[keys]\r\nkey_up = 72\r\nkey_down = 80\r\n\r\n[guns]\r\nBlaster = 5\r\n\r\n[sound]\r\n"
          "dumb_resampling_quality = 1\r\n",
          0644,
          false },
        { "CR line ends",
          "[keys]\rkey_up = 30\r",
          { { "keys", "key_down", "80" } },
          "[keys]\rkey_up = 30\rkey_down = 80\r",
          0644,
          false },
        { "a missing section",
          "# nothing set yet",
          { { "keys", "key_up", "72" } },
          "# nothing set yet\n\n[keys]\nkey_up = 72\n",
          0644,
          false },
        { "an empty file",
          "",
          { { "keys", "key_up", "72" } },
          "[keys]\nkey_up = 72\n",
          0644,
          false },
        { "duplicate keys, a section twice, names in other cases",
          "[keys]\nkey_up = 1\nKEY_UP = 2\n[guns]\nBlaster = 5\n[Keys]\nkey_down = 3\nkey_up = 4\n",
          { { "keys", "key_up", "72" },
            { "keys", "key_down", "80" },
            { "KEYS", "key_left", "75" } },
          "[keys]\nkey_up = 72\nKEY_UP = 2\nkey_left = 75\n[guns]\nBlaster = 5\n[Keys]\n"
          "key_down = 80\nkey_up = 4\n",
          0644,
          false },
        { "values written as the reader allows",
          "[keys]\nkey_up=30\nkey_down\nkey_left =\n  key_right\t=\t77 # not a comment\nx#=1\n",
          { { "keys", "key_up", "72" },
            { "keys", "key_down", "80" },
            { "keys", "key_left", "75" },
            { "keys", "key_right", "77" },
            { "keys", "x", "2" } },
          "[keys]\nkey_up=72\nkey_down = 80\nkey_left =75\n  key_right\t=\t77\nx = 2\n",
          0644,
          false },
        { "a value with a line end in it",
          "[keys]\nkey_up = 30\n",
          { { "keys", "key_up", "31\n[guns]\nBlaster = 1" } },
          "[keys]\nkey_up = 31\n",
          0644,
          false },
        { "mode 600",
          "[keys]\nkey_up = 30\n",
          { { "keys", "key_up", "72" } },
          "[keys]\nkey_up = 72\n",
          0600,
          false },
        { "a symbolic link to a file of mode 640",
          "# mine\n[keys]\nkey_up = 30\n",
          { { "keys", "key_up", "72" }, { "guns", "Laser", "7" } },
          "# mine\n[keys]\nkey_up = 72\n\n[guns]\nLaser = 7\n",
          0640,
          true },
    };
    for (const WrittenFile& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef _WIN32
        // A symbolic link takes a privilege on Windows.
        if (c.linked) {
            continue;
        }
#endif
        ConfigFolder folder;
        const std::string own = folder.root + "/own";
        const std::string target = c.linked ? own + "/" + CONFIG_FILE_NAME : folder.path;
#ifndef _WIN32
        if (c.linked) {
            ASSERT_EQ(mkdir(own.c_str(), 0755), 0);
            ASSERT_EQ(symlink("own/zarn.cfg", folder.path.c_str()), 0);
        }
#endif
        writeText(target, c.text);
#ifndef _WIN32
        ASSERT_EQ(chmod(target.c_str(), static_cast<mode_t>(c.mode)), 0);
#endif

        openConfig(folder.path);
        for (const Setting& setting : c.settings) {
            set_config_string(setting.section, setting.name, setting.value);
        }
        flushConfig();
        EXPECT_EQ(readFile(target), c.expected);
#ifndef _WIN32
        // A Windows file has no mode beyond read-only.
        struct stat info;
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        EXPECT_EQ(static_cast<int>(info.st_mode & 07777), c.mode);
        if (c.linked) {
            EXPECT_EQ(linkText(folder.path), "own/zarn.cfg");
            EXPECT_EQ(namesIn(folder.root), (std::vector<std::string>{ "own", CONFIG_FILE_NAME }));
        }
#endif
        EXPECT_EQ(namesIn(c.linked ? own : folder.root),
                  std::vector<std::string>{ CONFIG_FILE_NAME });

        openConfig(folder.path);
        for (const Setting& setting : c.settings) {
            const std::string value = setting.value;
            const char* read = get_config_string(setting.section, setting.name, "(missing)");
            EXPECT_EQ(read, value.substr(0, value.find('\n'))) << setting.name;
            set_config_string(setting.section, setting.name, read);
        }
        flushConfig();
        EXPECT_EQ(readFile(target), c.expected);
    }
}

// A text that the next start would not read (past the size read) is not written, and the
// game plays on with the setting.
TEST(ConfigFile, ATextPastTheSizeReadIsNotWritten)
{
    ConfigFolder folder;
    const std::string original = "[keys]\n#" + std::string(CONFIG_SIZE_LIMIT - 10, 'x') + "\n";
    folder.write(original);
    openConfig(folder.path);
    const std::string said = levelTest::captureStdout([] {
        set_config_int("keys", "key_up", 72);
        flushConfig();
        flushConfig();
    });
    EXPECT_EQ(said, "Could not write " + folder.path + ": settings are not saved\n");
    EXPECT_EQ(folder.read(), original);
    EXPECT_EQ(get_config_int("keys", "key_up", 0), 72);
}

// The resampling quality reads as the library's int reads it, linear when missing; the music
// library takes a value out of its range as the nearest quality. What the file holds is never
// written over: only a missing or empty entry gets the quality.
TEST(ConfigFile, TheResamplingQualityIsReadAsWrittenAndNeverWrittenOver)
{
    struct Case {
        const char* line;
        int quality;
        const char* written;
    };
    const Case cases[] = {
        { "dumb_resampling_quality = 3", 3, nullptr },
        { "dumb_resampling_quality = -5", -5, nullptr },
        { "dumb_resampling_quality = 100", 100, nullptr },
        { "dumb_resampling_quality = cubic", 0, nullptr },
        { "dumb_resampling_quality = 0x2", 2, nullptr },
        { "dumb_resampling_quality = 2 # the best", 2, nullptr },
        { "dumb_resampling_quality =", 1, "dumb_resampling_quality =1" },
        { "", 1, "dumb_resampling_quality = 1" },
    };
    const int saved = dumb_resampling_quality;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ConfigFolder folder;
        const std::string text = std::string("# 0 fast .. 2 best\n[sound]\n") + c.line + "\n";
        folder.write(text);
        openConfig(folder.path);
        readResamplingQuality();
        EXPECT_EQ(dumb_resampling_quality, c.quality);
        writeResamplingQuality();
        flushConfig();
        const std::string expected =
            c.written == nullptr ? text
            : *c.line == '\0'    ? "# 0 fast .. 2 best\n[sound]\n" + std::string(c.written) + "\n\n"
                                 : "# 0 fast .. 2 best\n[sound]\n" + std::string(c.written) + "\n";
        EXPECT_EQ(folder.read(), expected);
    }
    dumb_resampling_quality = saved;
}

#ifndef _WIN32
// Linux only from here: the player is another user and the file's mode is what it may do, which
// Windows decides by its own access lists.
namespace {

// The tests may run as root, who may write any file: a case of what the player may do runs in
// a child that, under root, becomes nobody, with the folder handed to nobody first.
const uid_t NOBODY = 65534;

// Runs the call in a child process as the player; what it printed, or "(failed)".
std::string printedAsPlayer(const std::string& folder, const std::function<void()>& call)
{
    const bool root = geteuid() == 0;
    if (root && std::system(("chown -R 65534:65534 '" + folder + "'").c_str()) != 0) {
        return "(failed)";
    }
    int out[2];
    if (pipe(out) != 0) {
        return "(failed)";
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        if (root && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
            _exit(3);
        }
        const std::string said = levelTest::captureStdout(call);
        const bool sent =
            write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        _exit(sent ? 0 : 4);
    }
    close(out[1]);
    std::string said;
    char chunk[512];
    ssize_t got;
    while ((got = read(out[0], chunk, sizeof chunk)) > 0) {
        said.append(chunk, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : "(failed)";
}

struct PermissionCase {
    const char* what;
    mode_t fileMode; // 0: no zarn.cfg
    mode_t folderMode; // of the folder the file lies in
    bool linked; // zarn.cfg links to the file in a folder of its own
    enum { NOTHING, NOT_SAVED, IN_PLACE } said;
    bool written;
};

} // namespace

// A zarn.cfg the player may not write is not written, said as a failed write; a writable one
// in a folder that takes no temporary file is written in place, through a link too, keeping its
// mode and every other line, with one line saying it was not written atomically. Decided by
// what the player may do: the cases hold when the tests run as root.
TEST(ConfigFile, WhatThePlayerMayNotWriteIsLeftAndAFolderWithoutRoomIsWrittenInPlace)
{
    const PermissionCase cases[] = {
        { "a writable file", 0644, 0755, false, PermissionCase::NOTHING, true },
        { "a read-only file", 0444, 0755, false, PermissionCase::NOT_SAVED, false },
        { "a file of mode 400", 0400, 0755, false, PermissionCase::NOT_SAVED, false },
        { "a writable file in a read-only folder", 0640, 0555, false, PermissionCase::IN_PLACE,
          true },
        { "a read-only file in a read-only folder", 0444, 0555, false, PermissionCase::NOT_SAVED,
          false },
        { "no file in a read-only folder", 0, 0555, false, PermissionCase::NOT_SAVED, false },
        { "a link to a writable file in a read-only folder", 0600, 0555, true,
          PermissionCase::IN_PLACE, true },
        { "a link to a read-only file", 0444, 0755, true, PermissionCase::NOT_SAVED, false },
    };
    const std::string original = "# mine\n[keys]\nkey_up = 30\n\n[video]\nvsync = 1\n";
    // Shorter than the original: a file written in place is cut after the new text.
    const std::string changed = "# mine\n[keys]\nkey_up = 7\n\n[video]\nvsync = 1\n";
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFolder folder;
        ASSERT_EQ(chmod(folder.root.c_str(), 0755), 0);
        const std::string own = folder.root + "/own";
        const std::string fileFolder = c.linked ? own : folder.root;
        const std::string target = fileFolder + "/" + CONFIG_FILE_NAME;
        if (c.linked) {
            ASSERT_EQ(mkdir(own.c_str(), 0755), 0);
            ASSERT_EQ(symlink("own/zarn.cfg", folder.path.c_str()), 0);
        }
        if (c.fileMode != 0) {
            writeText(target, original);
            ASSERT_EQ(chmod(target.c_str(), c.fileMode), 0);
        }
        const std::vector<std::string> before = namesIn(fileFolder);
        // Handed to the player, then closed to it: the folder's owner may not write it either.
        const std::string said = printedAsPlayer(folder.root, [&] {
            ASSERT_EQ(chmod(fileFolder.c_str(), c.folderMode), 0);
            openConfig(folder.path);
            set_config_int("keys", "key_up", 72);
            flushConfig();
            set_config_int("keys", "key_up", 7);
            flushConfig();
        });
        ASSERT_EQ(chmod(fileFolder.c_str(), 0755), 0);
        const std::string expected[] = {
            "", "Could not write " + folder.path + ": settings are not saved\n",
            folder.path
                + " was written in place, not atomically: no temporary file can be made beside it\n"
        };
        EXPECT_EQ(said, expected[c.said]);
        if (c.fileMode != 0) {
            EXPECT_EQ(readFile(target), c.written ? changed : original);
            struct stat info;
            ASSERT_EQ(stat(target.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, c.fileMode);
        }
        EXPECT_EQ(namesIn(fileFolder), before);
        if (c.linked) {
            EXPECT_EQ(linkText(folder.path), "own/zarn.cfg");
        }
    }
}
#endif
