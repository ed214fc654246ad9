/*
 * Helpers for the asset maker. runDat forks and runs the dat tool with stdout silenced, and
 * reports success only on exit status 0. saveBitmap24 writes any bitmap as a 24-bit BMP through a
 * converted copy. makeFolder creates a path and its parents. packedFitsTheGame checks a packed
 * datafile with the game's own header and entry trial, under the datafile password.
 */
#include "tools/assets/AssetTool.h"

#include "core/DatafileTrial.h"
#include "core/Globals.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

bool runDat(const std::vector<std::string>& args)
{
    // execvp needs non-const char pointers. The copies supply them and live until exec, with "dat"
    // as argv[0] looked up on PATH.
    std::vector<char*> argv;
    std::string program = "dat";
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    // Flushing before fork keeps the parent's buffered output from being written a second time by
    // the child.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        // dat is chatty; its output is only wanted when something goes wrong.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) {
            // _exit leaves the child without running the parent's exit handlers or flushing its
            // inherited buffers. The status 127 makes runDat return false.
            _exit(127);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it. Any other error counts as failure.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool saveBitmap24(BITMAP* bitmap, const std::string& path)
{
    if (bitmap == nullptr) {
        return false;
    }
    // Blitting into a 24-bit copy converts whatever depth the source has, so the saved file is
    // always 24-bit.
    BITMAP* copy = create_bitmap_ex(24, bitmap->w, bitmap->h);
    if (copy == nullptr) {
        return false;
    }
    blit(bitmap, copy, 0, 0, 0, 0, bitmap->w, bitmap->h);
    const bool ok = save_bitmap(path.c_str(), copy, nullptr) == 0;
    destroy_bitmap(copy);
    return ok;
}

bool makeFolder(const std::string& path)
{
    // Each prefix ending just before a '/' is created, and then the whole path. Starting at 1
    // skips an empty prefix for absolute paths. EEXIST is tolerated, and the final stat confirms a
    // folder rather than a file.
    for (std::string::size_type i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool packedFitsTheGame(const std::string& packed, const char* name)
{
    // The password is set only around the reads and cleared on every path. Entries are checked
    // only once the headers pass, and a load failure becomes the reason given.
    packfile_password(datafilePassword.c_str());
    std::string why = readDatafileHeaders(packed).unfit;
    if (why.empty()) {
        DATAFILE* loaded = load_datafile(packed.c_str());
        why = loaded == nullptr ? "it does not load" : datafileEntriesUnfit(loaded, name);
        if (loaded != nullptr) {
            unload_datafile(loaded);
        }
    }
    packfile_password(nullptr);
    if (!why.empty()) {
        std::fprintf(stderr, "%s: %s\n", name, why.c_str());
    }
    return why.empty();
}
