#include "core/app/Startup.h"

#include "tests/support/CapturedOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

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
        { { "-W", "w" },
          "Invalid option -W\nInvalid option w\n",
          AUTO,
          "pak1.lev",
          false,
          false,
          true,
          false },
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
    EXPECT_EQ(out.text(), "OPTIONS\n"
                          "------\n"
                          "-w\t\t\tWindowed Mode\n"
                          "-s\t\t\tNo sound\n"
                          "-h -help --help\t\tThis Help Screen\n"
                          "-t\t\t\tTest levels for parse errors\n"
                          "-p\t\t\tSpecify a different level pak in data/levels\n");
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
