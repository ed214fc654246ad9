#include "core/ConfigFile.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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
