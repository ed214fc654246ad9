#include "core/ConfigFile.h"

#include "tests/frontend/FrontendFixtures.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/support/FinishesWithin.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// A gun's destructor sets its key without flushing; when the game then exits (a missing
// picture ends it at once), the change must reach zarn.cfg as text, not through a packfile
// the datafile password scrambles.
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

namespace {

class ConfigFolder {
public:
    ConfigFolder()
    {
        char name[] = "/tmp/zarn-cfg-dir-XXXXXX";
        if (mkdtemp(name) != nullptr) {
            root = name;
        }
        path = root + "/" + CONFIG_FILE_NAME;
    }
    ~ConfigFolder()
    {
        openConfig("");
        if (!root.empty()) {
            std::system(("rm -rf '" + root + "'").c_str());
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
        if (get_config_int("keys", "key_up", 0) != 30
            || get_config_int("sound", "dumb_resampling_quality", 0) != 2) {
            _exit(3);
        }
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

// On a full disk (a file-size limit here) the older file stays whole, the failure is said
// once, and no temporary file is left; the next write that fits goes through.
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
    EXPECT_FALSE(std::ifstream(folder.path + ".tmp").good());
    flushConfig();
    EXPECT_NE(folder.read().find("key_up = 32"), std::string::npos);
}

// A pipe by the file's name holds neither the start nor the quit, and stays a pipe.
TEST(ConfigFile, APipeIsNeitherReadNorReplaced)
{
    ConfigFolder folder;
    ASSERT_EQ(mkfifo(folder.path.c_str(), 0600), 0);
    EXPECT_TRUE(finishesWithin(10, [&] {
        const std::string said = levelTest::captureStdout([&] { openConfig(folder.path); });
        if (said != "Could not read " + folder.path + ": settings are not kept\n") {
            _exit(3);
        }
        set_config_int("keys", "key_up", 31);
        flushConfig();
        std::exit(0);
    }));
    struct stat info;
    ASSERT_EQ(stat(folder.path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
