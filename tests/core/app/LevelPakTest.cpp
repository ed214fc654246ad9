/*
 * Checks readLevelPak against real files under data/levels. Each test runs in a fresh scratch
 * folder that SetUp enters, so the relative paths the reader builds resolve inside it, and
 * TearDown leaves and deletes it. The first test writes a pak and compares the names read and the
 * single "Loading" line printed. The second test checks paks that exist as names but are not
 * regular files, and each must leave the list empty and print only "Could not open".
 */
#include "core/app/LevelPak.h"

#include "tests/support/CapturedOutput.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using testSystem::systemPath;

// Runs each test in a scratch folder with its own data/levels.
class LevelPak : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch = testSystem::makeScratchFolder("zarn-pak");
        ASSERT_FALSE(scratch.empty());
        previous = testSystem::workingFolder();
        // The folder is entered before data/levels is made, because makeFolder and writePak take
        // paths relative to the working folder.
        ASSERT_TRUE(testSystem::enterFolder(scratch));
        ASSERT_TRUE(testSystem::makeFolder("data"));
        ASSERT_TRUE(testSystem::makeFolder("data/levels"));
    }

    void TearDown() override
    {
        // Going back to the earlier folder first means the tree being removed is no longer the
        // working folder.
        ASSERT_TRUE(testSystem::enterFolder(previous));
        testSystem::removeTree(scratch);
    }

    static void writePak(const std::string& name, const std::string& content)
    {
        // Binary mode writes "\r\n" bytes exactly as given, so the carriage-return cases mean the
        // same on every platform.
        std::FILE* file = std::fopen(("data/levels/" + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }

    std::string scratch;
    std::string previous;
};

TEST_F(LevelPak, ReadsAtMostThreeLines)
{
    struct Case {
        std::string content;
        std::vector<std::string> names;
    };
    // Only lines ending in '\n' count, and at most three are kept. One '\r' before the '\n' is
    // dropped, so "a.lev\r\r\n" gives "a.lev\r". Blank and whitespace lines stay as they are.
    // "a.lev\nb.lev" gives only "a.lev" because the last line has no newline.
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
        // The list starts non-empty, so each expectation also proves that the reader clears it
        // rather than appending.
        std::vector<std::string> names = { "left over" };
        CapturedOutput out;
        readLevelPak("test.lev", names, out.get());
        EXPECT_EQ(out.text(), "Loading " + systemPath("data/levels/test.lev") + "\n");
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(LevelPak, APakThatIsNoRegularFileIsMissing)
{
    ASSERT_TRUE(testSystem::makeFolder("data/levels/folder.lev"));
    std::vector<std::string> paks = { "nosuch.lev", "folder.lev",
                                      // -p '' names the levels folder itself.
                                      "" };
#ifndef _WIN32
    // Opening a pipe nobody writes to would wait for ever. Linux only: Windows keeps no pipe
    // in a folder.
    ASSERT_EQ(mkfifo("data/levels/pipe.lev", 0600), 0);
    paks.push_back("pipe.lev");
#endif
    // Each pak is tried in its own death-test child, so one hanging open cannot stall the rest.
    for (const std::string& pak : paks) {
        SCOPED_TRACE(pak);
        const std::string message = "Could not open " + systemPath("data/levels/" + pak) + "\n";
        // In a child that the watchdog ends should the reader hang.
        EXPECT_EXIT(
            {
                testSystem::Watchdog watchdog(10);
                std::vector<std::string> names = { "left over" };
                CapturedOutput out;
                readLevelPak(pak, names, out.get());
                std::fprintf(stderr, "[%s]", out.text().c_str());
                std::exit(names.empty() && out.text() == message ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
