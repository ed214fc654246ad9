// The system calls behind core/Platform.h where there is POSIX (Linux for the game).

#ifndef _WIN32

#include "core/Platform.h"

#include <allegro.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

// A file the player makes gets these bits, less the umask, as the library's own writer gives.
constexpr mode_t NEW_FILE_MODE = 0644;

// The address space this process takes now; 0 when the system does not say.
std::size_t addressSpaceInUse()
{
#ifdef __linux__
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    unsigned long pages = 0;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    return read ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
#else
    return 0;
#endif
}

// In the child, before the work: it ends with the parent, its limits, the default signals.
void bindChild(pid_t parent, const ChildLimits& limits)
{
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    // The parent may have ended before the tie was made.
    if (getppid() != parent) {
        _exit(127);
    }
    // The library's own handlers would shut down the window the parent shares with it.
    for (const int signal :
         { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGINT, SIGTERM, SIGQUIT, SIGALRM }) {
        std::signal(signal, SIG_DFL);
    }
    alarm(limits.seconds);
    const std::size_t inUse = addressSpaceInUse();
    if (inUse > 0) {
        struct rlimit space;
        space.rlim_cur = inUse + limits.memory;
        space.rlim_max = inUse + limits.memory;
        setrlimit(RLIMIT_AS, &space);
    }
}

} // namespace

bool isPlainFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isPlainFile(std::FILE* file)
{
    struct stat info;
    return file != nullptr && fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

bool pathIsTaken(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool isSymbolicLink(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string resolvedPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return "";
    }
    std::string result = resolved;
    std::free(resolved);
    return result;
}

int fileMode(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

bool mayWrite(const std::string& path)
{
    // A folder is written by making a name in it, which also needs the right to pass.
    struct stat info;
    const int wanted = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? W_OK | X_OK : W_OK;
    return faccessat(AT_FDCWD, path.c_str(), wanted, AT_EACCESS) == 0;
}

std::string folderOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

int createNewFile(const std::string& path, int mode, bool& taken)
{
    const int file =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NEW_FILE_MODE);
    taken = file < 0 && errno == EEXIST;
    if (file >= 0 && mode >= 0 && fchmod(file, static_cast<mode_t>(mode)) != 0) {
        close(file);
        unlink(path.c_str());
        return NO_FILE;
    }
    return file < 0 ? NO_FILE : file;
}

int openForRewrite(const std::string& path)
{
    const int file = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (file >= 0 && (fstat(file, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(file);
        return NO_FILE;
    }
    return file < 0 ? NO_FILE : file;
}

bool writeWhole(int file, const unsigned char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t step = write(file, data + done, size - done);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(step);
    }
    return true;
}

bool cutFile(int file, std::size_t size)
{
    return ftruncate(file, static_cast<off_t>(size)) == 0;
}

bool flushToDisk(int file)
{
    // A file system that cannot sync (EINVAL) has nothing more to write out.
    return fsync(file) == 0 || errno == EINVAL;
}

bool closeFile(int file)
{
    return close(file) == 0;
}

bool removeFile(const std::string& path)
{
    return unlink(path.c_str()) == 0;
}

bool moveOver(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

unsigned long processNumber()
{
    return static_cast<unsigned long>(getpid());
}

ChildOutcome runInChild(const ChildWork& work, const std::string& input, const ChildLimits& limits)
{
    // What the child inherits unwritten would be written twice.
    std::fflush(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        return { ChildEnd::NOT_STARTED, 0 };
    }
    if (child == 0) {
        bindChild(parent, limits);
        // No exit handlers: they belong to the parent's library and window.
        _exit(work.call(input));
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return { ChildEnd::NOT_STARTED, 0 };
        }
    }
    if (WIFEXITED(status)) {
        return { ChildEnd::EXITED, WEXITSTATUS(status) };
    }
    return { ChildEnd::STOPPED, 0 };
}

namespace {

void endOnSignal(int signalNumber)
{
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

} // namespace

void endOnInterrupt()
{
    struct sigaction ending = {};
    ending.sa_handler = endOnSignal;
    sigemptyset(&ending.sa_mask);
    sigaction(SIGINT, &ending, nullptr);
    sigaction(SIGTERM, &ending, nullptr);
}

void endNow()
{
    endOnSignal(SIGTERM);
    std::_Exit(128 + SIGTERM);
}

int graphicsDriver(int mode)
{
    return mode;
}

int prepareSound()
{
    return DIGI_AUTODETECT;
}

void printAtOnce()
{}

#endif
