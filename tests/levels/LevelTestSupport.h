#ifndef ZARN_TESTS_LEVELS_LEVELTESTSUPPORT_H
#define ZARN_TESTS_LEVELS_LEVELTESTSUPPORT_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/TextHelpers.h"

namespace levelTest {

// Everything the action writes to standard output, through the file descriptor, so printf,
// puts and fputs are all caught.
template <typename Action>
std::string captureStdout(Action action)
{
    std::fflush(stdout);
    char name[] = "/tmp/zarn_level_outXXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        return "<mkstemp failed>";
    }
    const int saved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    action();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(fd);
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(name);
    return text.str();
}

// Runs in another working directory for as long as it lives.
class ScopedDirectory {
public:
    explicit ScopedDirectory(const std::string& dir)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer) != nullptr) {
            previous = buffer;
        }
        ok = chdir(dir.c_str()) == 0;
    }
    ~ScopedDirectory()
    {
        if (!previous.empty()) {
            (void)chdir(previous.c_str());
        }
    }
    bool entered() const { return ok; }

private:
    std::string previous;
    bool ok = false;
};

// A fresh directory under /tmp with data/levels inside, removed with everything in it.
class TempLevelDir {
public:
    TempLevelDir()
    {
        char name[] = "/tmp/zarn_levelsXXXXXX";
        if (mkdtemp(name) != nullptr) {
            root = name;
            std::system(("mkdir -p '" + root + "/data/levels'").c_str());
        }
    }
    ~TempLevelDir()
    {
        if (!root.empty()) {
            std::system(("rm -rf '" + root + "'").c_str());
        }
    }
    const std::string& path() const { return root; }
    void write(const std::string& relative, const std::string& text) const
    {
        std::ofstream out(root + "/" + relative, std::ios::binary);
        out << text;
    }

private:
    std::string root;
};

// Lines normalised as the reader keeps them, and a block that points at them.
class BlockText {
public:
    explicit BlockText(const std::vector<std::string>& rawLines)
    {
        for (const std::string& raw : rawLines) {
            texts.push_back(raw);
            normaliseLine(texts.back());
        }
        for (const std::string& text : texts) {
            lines.push_back(&text);
        }
    }
    BlockText(const BlockText&) = delete;
    BlockText& operator=(const BlockText&) = delete;
    const LineList& block() const { return lines; }
    LineList& block() { return lines; }

private:
    std::vector<std::string> texts;
    LineList lines;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace levelTest

#endif
