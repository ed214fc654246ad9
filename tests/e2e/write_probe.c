/* Preloaded into two processes that write the same file at once (two games quitting, two
 * saving one slot): it interleaves their writes at the worst moment, the same way every run.
 * It acts only on files whose name begins with $E2E_WRITE_TARGET (the file, and whatever
 * temporary files its writer makes beside it), and meets the other process through marks in
 * the folder $E2E_WRITE_MEETING, one folder per pair:
 *   - the process whose first call on such a file (an unlink, or an open that creates) comes
 *     first is the first writer; the other is the second;
 *   - the first writer, in its fsync of a file it created, waits until the second has created
 *     its own file;
 *   - the second writer holds its first call until the first is in that fsync, and, right
 *     after it created its file, waits until the first has renamed its file or ended;
 *   - after every rename onto the target, the target as it then is goes to
 *     $E2E_WRITE_MEETING/snap-PID-N: what a game starting at that moment, or a crash then,
 *     would find.
 * Every wait gives up after $E2E_WRITE_WAIT seconds (60 by default) and logs "timeout" in
 * $E2E_WRITE_MEETING/log, where every step is logged as "PID ROLE STEP NAME". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { UNDECIDED, FIRST, SECOND };

static int role = UNDECIDED;
static int createdFiles[16];
static int createdCount;
static int snapshots;

static const char* roleName(void)
{
    return role == FIRST ? "first" : role == SECOND ? "second" : "-";
}

static const char* meeting(void)
{
    return getenv("E2E_WRITE_MEETING");
}

static int isTarget(const char* path)
{
    const char* target = getenv("E2E_WRITE_TARGET");
    if (target == NULL || meeting() == NULL || path == NULL) {
        return 0;
    }
    const char* slash = strrchr(path, '/');
    const char* name = slash != NULL ? slash + 1 : path;
    return strncmp(name, target, strlen(target)) == 0;
}

static void markPath(char* out, size_t size, const char* mark)
{
    snprintf(out, size, "%s/%s", meeting(), mark);
}

static void logStep(const char* step, const char* name)
{
    char path[4096];
    markPath(path, sizeof path, "log");
    FILE* log = fopen(path, "a");
    if (log != NULL) {
        fprintf(log, "%d %s %s %s\n", (int)getpid(), roleName(), step, name != NULL ? name : "");
        fclose(log);
    }
}

static void setMark(const char* mark)
{
    char path[4096];
    markPath(path, sizeof path, mark);
    FILE* file = fopen(path, "w");
    if (file != NULL) {
        fclose(file);
    }
}

static void waitForMark(const char* mark)
{
    char path[4096];
    markPath(path, sizeof path, mark);
    const char* limit = getenv("E2E_WRITE_WAIT");
    const long tries = (limit != NULL ? atol(limit) : 60) * 100;
    for (long i = 0; i < tries; ++i) {
        if (access(path, F_OK) == 0) {
            return;
        }
        usleep(10000);
    }
    logStep("timeout", mark);
}

static void claimRole(const char* name)
{
    if (role != UNDECIDED) {
        return;
    }
    char path[4096];
    markPath(path, sizeof path, "first");
    role = mkdir(path, 0700) == 0 ? FIRST : SECOND;
    logStep("starts", name);
    if (role == SECOND) {
        waitForMark("first-syncing");
    }
}

static void snapshot(const char* to)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/snap-%d-%d", meeting(), (int)getpid(), snapshots++);
    FILE* in = fopen(to, "rb");
    FILE* out = fopen(path, "wb");
    if (in != NULL && out != NULL) {
        char chunk[4096];
        size_t got;
        while ((got = fread(chunk, 1, sizeof chunk, in)) > 0) {
            fwrite(chunk, 1, got, out);
        }
    }
    if (in != NULL) {
        fclose(in);
    }
    if (out != NULL) {
        fclose(out);
    }
}

static void* nextCall(const char* name)
{
    void* call = dlsym(RTLD_NEXT, name);
    if (call == NULL) {
        abort();
    }
    return call;
}

static int openedFile(const char* path, int flags, int fd)
{
    if (fd >= 0 && (flags & O_CREAT) != 0 && isTarget(path)) {
        if (createdCount < (int)(sizeof createdFiles / sizeof createdFiles[0])) {
            createdFiles[createdCount++] = fd;
        }
        logStep("created", path);
        if (role == SECOND) {
            setMark("second-created");
            waitForMark("first-done");
        }
    }
    return fd;
}

static int probedOpen(const char* call, const char* path, int flags, va_list rest)
{
    static int (*next[2])(const char*, int, ...);
    const int which = strcmp(call, "open") == 0 ? 0 : 1;
    if (next[which] == NULL) {
        next[which] = (int (*)(const char*, int, ...))nextCall(call);
    }
    const mode_t mode = (flags & O_CREAT) != 0 ? (mode_t)va_arg(rest, int) : 0;
    if ((flags & O_CREAT) != 0 && isTarget(path)) {
        claimRole(path);
    }
    return openedFile(path, flags, next[which](path, flags, mode));
}

int open(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = probedOpen("open", path, flags, rest);
    va_end(rest);
    return fd;
}

int open64(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = probedOpen("open64", path, flags, rest);
    va_end(rest);
    return fd;
}

int unlink(const char* path)
{
    static int (*next)(const char*);
    if (next == NULL) {
        next = (int (*)(const char*))nextCall("unlink");
    }
    if (isTarget(path)) {
        claimRole(path);
        logStep("unlinks", path);
    }
    return next(path);
}

int fsync(int fd)
{
    static int (*next)(int);
    if (next == NULL) {
        next = (int (*)(int))nextCall("fsync");
    }
    if (role == FIRST) {
        for (int i = 0; i < createdCount; ++i) {
            if (createdFiles[i] == fd) {
                logStep("syncs", NULL);
                setMark("first-syncing");
                waitForMark("second-created");
                break;
            }
        }
    }
    return next(fd);
}

int rename(const char* from, const char* to)
{
    static int (*next)(const char*, const char*);
    if (next == NULL) {
        next = (int (*)(const char*, const char*))nextCall("rename");
    }
    const int result = next(from, to);
    if (isTarget(to)) {
        const int failure = result != 0 ? errno : 0;
        logStep(result == 0 ? "renamed" : "rename-failed", from);
        if (result == 0) {
            snapshot(to);
        }
        if (role == FIRST) {
            setMark("first-done");
        }
        errno = failure;
    }
    return result;
}

__attribute__((destructor)) static void ended(void)
{
    if (role == FIRST) {
        setMark("first-done");
    }
}
