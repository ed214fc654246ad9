#include "core/app/Startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

// Everything written to a FILE*, read back.
class CapturedOutput {
public:
    CapturedOutput() : file(std::tmpfile()) {}
    ~CapturedOutput() { std::fclose(file); }
    std::FILE* get() const { return file; }
    std::string text() const
    {
        std::fflush(file);
        std::rewind(file);
        std::string result;
        int c;
        while ((c = std::fgetc(file)) != EOF) {
            result += static_cast<char>(c);
        }
        return result;
    }

private:
    std::FILE* file;
};

StartupOptions parse(const std::vector<std::string>& arguments, std::string& output)
{
    std::vector<const char*> argv = { "zarn" };
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    CapturedOutput out;
    const StartupOptions options =
        parseCommandLine(static_cast<int>(argv.size()), argv.data(), out.get());
    output = out.text();
    return options;
}

} // namespace

TEST(StartupCommandLine, OptionsInOrder)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
        int graphicsMode;
        std::string pakName;
        bool testMode;
        bool noSound;
        bool levelFlag;
        bool showHelp;
    };
    const int AUTO = GFX_AUTODETECT;
    const int WINDOWED = GFX_AUTODETECT_WINDOWED;
    const Case cases[] = {
        { {}, "", AUTO, "pak1.lev", false, false, true, false },
        { { "-x", "-w" }, "Invalid option -x\n", WINDOWED, "pak1.lev", false, false, true, false },
        { { "-w", "-p" }, "Invalid option -p\n", WINDOWED, "pak1.lev", false, false, true, false },
        { { "-p", "two.lev", "-s" }, "", AUTO, "two.lev", false, true, true, false },
        { { "-p", "-w" }, "", AUTO, "-w", false, false, true, false },
        { { "-l", "-t", "-t" }, "", AUTO, "pak1.lev", true, false, false, false },
        { { "-W", "w" }, "Invalid option -W\nInvalid option w\n", AUTO, "pak1.lev", false, false,
            true, false },
        // Help stops the reading: nothing after it is looked at.
        { { "-w", "-h", "-x", "-t" }, "", WINDOWED, "pak1.lev", false, false, true, true },
        { { "-help" }, "", AUTO, "pak1.lev", false, false, true, true },
        { { "--help" }, "", AUTO, "pak1.lev", false, false, true, true },
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& argument : c.arguments) {
            joined += argument + " ";
        }
        SCOPED_TRACE(joined);
        std::string output;
        const StartupOptions options = parse(c.arguments, output);
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(options.graphicsMode, c.graphicsMode);
        EXPECT_EQ(options.pakName, c.pakName);
        EXPECT_EQ(options.testMode, c.testMode);
        EXPECT_EQ(options.noSound, c.noSound);
        EXPECT_EQ(options.levelFlag, c.levelFlag);
        EXPECT_EQ(options.showHelp, c.showHelp);
        EXPECT_EQ(options.tickLength, 40);
    }
}

TEST(StartupCommandLine, HelpTextIsSevenLines)
{
    CapturedOutput out;
    printHelp(out.get());
    EXPECT_EQ(out.text(),
        "OPTIONS\n"
        "------\n"
        "-w\t\t\tWindowed Mode\n"
        "-s\t\t\tNo sound\n"
        "-h -help --help\t\tThis Help Screen\n"
        "-t\t\t\tTest levels for parse errors\n"
        "-p\t\t\tSpecify a different level pak in data/levels\n");
}

// Runs each test in a scratch folder with its own data/levels.
class StartupLevelPak : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zarn-pak-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(scratch.c_str()), 0);
        ASSERT_EQ(mkdir("data", 0755), 0);
        ASSERT_EQ(mkdir("data/levels", 0755), 0);
    }

    void TearDown() override
    {
        ASSERT_EQ(chdir(previous), 0);
        const std::string command = "rm -rf '" + scratch + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    static void writePak(const std::string& name, const std::string& content)
    {
        std::FILE* file = std::fopen(("data/levels/" + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }

    std::string scratch;
    char previous[4096] = {};
};

TEST_F(StartupLevelPak, ReadsAtMostThreeLines)
{
    struct Case {
        std::string content;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        { "a.lev\nb.lev\nc.lev\nd.lev\n", { "a.lev", "b.lev", "c.lev" } },
        { "a.lev\nb.lev", { "a.lev" } },
        { "a.lev\n\nb.lev\n", { "a.lev", "", "b.lev" } },
        { "a.lev\r\nb.lev\r\n", { "a.lev", "b.lev" } },
        { "a.lev\r\r\n \t\n", { "a.lev\r", " \t" } },
        { "", {} },
        { "only", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        writePak("test.lev", c.content);
        std::vector<std::string> names = { "left over" };
        CapturedOutput out;
        readLevelPak("test.lev", names, out.get());
        EXPECT_EQ(out.text(), "Loading data/levels/test.lev\n");
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(StartupLevelPak, APakThatIsNoRegularFileIsMissing)
{
    ASSERT_EQ(mkdir("data/levels/folder.lev", 0755), 0);
    ASSERT_EQ(mkfifo("data/levels/pipe.lev", 0600), 0);
    struct Case {
        const char* pak;
        const char* message;
    };
    const Case cases[] = {
        { "nosuch.lev", "Could not open data/levels/nosuch.lev\n" },
        { "folder.lev", "Could not open data/levels/folder.lev\n" },
        // Opening a pipe nobody writes to would wait for ever.
        { "pipe.lev", "Could not open data/levels/pipe.lev\n" },
        // -p '' names the levels folder itself.
        { "", "Could not open data/levels/\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pak);
        // In a child that the alarm ends should the reader hang.
        EXPECT_EXIT(
            {
                alarm(10);
                std::vector<std::string> names = { "left over" };
                CapturedOutput out;
                readLevelPak(c.pak, names, out.get());
                std::fprintf(stderr, "[%s]", out.text().c_str());
                std::exit(names.empty() && out.text() == c.message ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(StartupOsName, KnownAndUnknownTypes)
{
    struct Case {
        int osType;
        const char* name;
    };
    const Case cases[] = {
        { OSTYPE_UNKNOWN, "unknown, or regular MSDOS" },
        { OSTYPE_WIN3, "Windows 3.1 or earlier" },
        { OSTYPE_WINXP, "Windows XP" },
        { OSTYPE_WARP, "OS/2 Warp 3" },
        { OSTYPE_LINUX, "Linux" },
        { OSTYPE_FREEBSD, "Free BSD" },
        { OSTYPE_UNIX, "Unknown Unix variant" },
        { OSTYPE_MACOSX, "MacOSX" },
        { OSTYPE_WIN2003, "Unknown OS" },
        { OSTYPE_DARWIN, "Unknown OS" },
        { -1, "Unknown OS" },
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(getOsName(c.osType, 5), c.name) << c.osType;
    }
}
