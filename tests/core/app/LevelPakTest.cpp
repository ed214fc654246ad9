#include "core/app/LevelPak.h"

#include "tests/support/CapturedOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// Runs each test in a scratch folder with its own data/levels.
class LevelPak : public ::testing::Test {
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

TEST_F(LevelPak, ReadsAtMostThreeLines)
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

TEST_F(LevelPak, APakThatIsNoRegularFileIsMissing)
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
