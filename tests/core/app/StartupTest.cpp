/*
 * Checks the startup helpers: command-line parsing into StartupOptions with its printed
 * complaints, the help text, operating-system names, and the progress bar drawn while a datafile
 * loads. parse builds an argv with a program name in front and returns both the options and what
 * the parser printed. Every test checks a table of cases field by field.
 */
#include "core/app/Startup.h"

#include "core/Globals.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/support/CapturedOutput.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// argv points into the caller's strings, so arguments must outlive the call. Element 0 is the
// program name, which puts options from index 1 as a real command line has them.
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
    // Traced from the table: "-p" as the last word is reported invalid and the pak stays
    // "pak1.lev". "-p -w" takes "-w" as the pak name, so windowed mode stays off. "-l" clears
    // levelFlag, which defaults to true. Repeating "-t" is the same as giving it once. An unknown
    // word does not stop the words after it: "-x -w" still turns on windowed mode.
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
        // No option in any case changes the tick length, so 40 is checked as a fixed default.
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
    // Types with no name of their own, such as OSTYPE_WIN2003, OSTYPE_DARWIN and -1, fall back to
    // "Unknown OS". OSTYPE_UNKNOWN has its own text.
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

// The bar is drawn off the target and shown on it once a tick and at the end: with no tick
// between (no timer runs here), the target shows the frame at the start and the whole bar at
// the end, one segment an object, and nothing around it.
TEST(StartupLoadBar, TheTargetShowsTheWholeBarAtTheEnd)
{
    BITMAP* target = create_bitmap(640, 480);
    ASSERT_NE(target, nullptr);
    const int around = makecol(0, 0, 255);
    clear_to_color(target, around);
    // The sound datafile only opens under the password. It is cleared again straight after the
    // load so that later plain loads in the same process read correctly.
    packfile_password(datafilePassword.c_str());
    DATAFILE* loaded = nullptr;
    const std::string said = levelTest::captureStdout([&] {
        loaded = loadDatafileWithProgress("data/sound.dat", "Loading sound data", 17, true, target);
    });
    packfile_password(nullptr);
    ASSERT_NE(loaded, nullptr) << said;
    unload_datafile(loaded);
    // The loader's printout ends at 17 of 17, so the count given matches the objects actually
    // loaded.
    EXPECT_EQ(said, "17/17..");
    const int white = makecol(255, 255, 255);
    // The white border runs from x 74 to 576 and from y 299 to about 321, and the pixels just
    // outside it at 251 and 252 keep the background.
    EXPECT_EQ(getpixel(target, 74, 299), white);
    EXPECT_EQ(getpixel(target, 576, 321), white);
    // The first object's segment and the last's, away from the caption.
    EXPECT_EQ(getpixel(target, 80, 302), makecol(1 * 200 / 17 + 40, 0, 0));
    EXPECT_EQ(getpixel(target, 570, 318), makecol(17 * 200 / 17 + 40, 0, 0));
    EXPECT_EQ(getpixel(target, 73, 299), around);
    EXPECT_EQ(getpixel(target, 577, 322), around);
    EXPECT_EQ(getpixel(target, 320, 200), around);
    destroy_bitmap(target);
}
