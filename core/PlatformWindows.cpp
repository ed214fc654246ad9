// The system calls behind core/Platform.h on Windows. Kept out of the unity build: <winalleg.h>
// brings the Windows headers' macros (min, max, ERROR).

#ifdef _WIN32

#include "core/Platform.h"

#include <allegro.h>
#include <winalleg.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// What Windows itself gives a program that Ctrl+C ended.
constexpr UINT INTERRUPTED = 0xC000013A;
// A child's exit status at or above this is an exception that ended it (a crash).
constexpr DWORD FIRST_EXCEPTION_STATUS = 0xC0000000;
// Beyond the memory a child may take: what the game's program takes to start at all.
constexpr std::size_t CHILD_START_MEMORY = 64u * 1024 * 1024;

bool statOf(const std::string& path, struct _stat64& info)
{
    return _stat64(path.c_str(), &info) == 0;
}

DWORD attributesOf(const std::string& path)
{
    return GetFileAttributesA(path.c_str());
}

BOOL WINAPI endOnControlEvent(DWORD event)
{
    (void)event;
    endNow();
}

// The command line that starts this program again for the work: "PROGRAM" ARGUMENT "INPUT".
// Empty when the input cannot be quoted (a quote in it).
std::string childCommandLine(const ChildWork& work, const std::string& input)
{
    char program[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || input.find('"') != std::string::npos) {
        return std::string();
    }
    return "\"" + std::string(program, length) + "\" " + work.argument + " \"" + input + "\"";
}

// A job that ends every process in it when its last handle closes, as the game's end closes
// it, and lets no process in it take more than the memory.
HANDLE makeChildJob(std::size_t memory)
{
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    if (job == nullptr) {
        return nullptr;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = memory;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

} // namespace

bool isPlainFile(const std::string& path)
{
    struct _stat64 info;
    return statOf(path, info) && (info.st_mode & _S_IFMT) == _S_IFREG;
}

bool isPlainFile(std::FILE* file)
{
    struct _stat64 info;
    return file != nullptr && _fstat64(_fileno(file), &info) == 0
           && (info.st_mode & _S_IFMT) == _S_IFREG;
}

bool pathIsTaken(const std::string& path)
{
    // The attributes are the name's own: a link to nothing has them too.
    return attributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

bool isSymbolicLink(const std::string& path)
{
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES
           && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::string resolvedPath(const std::string& path)
{
    HANDLE file =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::string();
    }
    char resolved[MAX_PATH];
    const DWORD length = GetFinalPathNameByHandleA(file, resolved, MAX_PATH, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    if (length == 0 || length >= MAX_PATH) {
        return std::string();
    }
    std::string result(resolved, length);
    // The system's long-path spelling, which the runtime's calls do not take.
    if (result.compare(0, 4, "\\\\?\\") == 0) {
        result.erase(0, 4);
    }
    return result;
}

int fileMode(const std::string& path)
{
    struct _stat64 info;
    return statOf(path, info) ? static_cast<int>(info.st_mode & 0777) : -1;
}

bool mayWrite(const std::string& path)
{
    // Windows keeps one right a file: its read-only flag, which a folder's does not mean.
    return _access(path.c_str(), 2) == 0;
}

std::string folderOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

int createNewFile(const std::string& path, int mode, bool& taken)
{
    // Exclusive: a name that is there, a link included, is never opened.
    const int file = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                           _S_IREAD | _S_IWRITE);
    taken = file < 0 && errno == EEXIST;
    if (file < 0) {
        return NO_FILE;
    }
    // Of the mode Windows keeps only whether the owner may write.
    if (mode >= 0 && (mode & 0200) == 0 && _chmod(path.c_str(), _S_IREAD) != 0) {
        _close(file);
        _unlink(path.c_str());
        return NO_FILE;
    }
    return file;
}

int openForRewrite(const std::string& path)
{
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return NO_FILE;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information)
        || (information.dwFileAttributes
            & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
               != 0
        || GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return NO_FILE;
    }
    const int file = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (file < 0) {
        CloseHandle(handle);
        return NO_FILE;
    }
    return file;
}

bool writeWhole(int file, const unsigned char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const std::size_t chunk = std::min<std::size_t>(size - done, INT_MAX);
        const int step = _write(file, data + done, static_cast<unsigned>(chunk));
        if (step <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(step);
    }
    return true;
}

bool cutFile(int file, std::size_t size)
{
    return _chsize_s(file, static_cast<long long>(size)) == 0;
}

bool flushToDisk(int file)
{
    return _commit(file) == 0;
}

bool closeFile(int file)
{
    return _close(file) == 0;
}

bool removeFile(const std::string& path)
{
    return _unlink(path.c_str()) == 0;
}

bool moveOver(const std::string& from, const std::string& to)
{
    // Windows' rename refuses a target that is there.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
           != 0;
}

unsigned long processNumber()
{
    return GetCurrentProcessId();
}

ChildOutcome runInChild(const ChildWork& work, const std::string& input, const ChildLimits& limits)
{
    std::string command = childCommandLine(work, input);
    if (command.empty()) {
        return { ChildEnd::NOT_STARTED, 0 };
    }
    HANDLE job = makeChildJob(limits.memory + CHILD_START_MEMORY);
    if (job == nullptr) {
        return { ChildEnd::NOT_STARTED, 0 };
    }
    // The child says on the game's own output what it found.
    std::fflush(nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE stream : { startup.hStdOutput, startup.hStdError }) {
        if (stream != nullptr && stream != INVALID_HANDLE_VALUE) {
            SetHandleInformation(stream, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        }
    }
    PROCESS_INFORMATION child = {};
    // Suspended until it is in the job, so that nothing of it runs untied.
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &child)) {
        CloseHandle(job);
        return { ChildEnd::NOT_STARTED, 0 };
    }
    ChildOutcome outcome = { ChildEnd::STOPPED, 0 };
    if (AssignProcessToJobObject(job, child.hProcess) && ResumeThread(child.hThread) != DWORD(-1)
        && WaitForSingleObject(child.hProcess, limits.seconds * 1000u) == WAIT_OBJECT_0) {
        DWORD status = 0;
        if (GetExitCodeProcess(child.hProcess, &status) && status < FIRST_EXCEPTION_STATUS) {
            outcome = { ChildEnd::EXITED, static_cast<int>(status) };
        }
    }
    // A child still running ends with its job.
    TerminateJobObject(job, INTERRUPTED);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    CloseHandle(job);
    return outcome;
}

void endOnInterrupt()
{
    SetConsoleCtrlHandler(endOnControlEvent, TRUE);
}

void endNow()
{
    // No exit handlers: the library's threads may hold the locks they would take.
    TerminateProcess(GetCurrentProcess(), INTERRUPTED);
    std::_Exit(static_cast<int>(INTERRUPTED));
}

int graphicsDriver(int mode)
{
    return mode == GFX_AUTODETECT_WINDOWED ? GFX_GDI : mode;
}

int prepareSound()
{
    static char rate[] = "[sound]\nsound_freq = 48000\n";
    override_config_data(rate, sizeof rate - 1);
    return DIGI_DIRECTAMX(0);
}

void printAtOnce()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

#endif
