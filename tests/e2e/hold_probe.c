/* Preloaded into the game by an end-to-end test that must catch the game at a moment:
 *   - to photograph a screen the game shows only for a moment: the first search for files
 *     matching $E2E_HOLD_PATTERN (the game's al_findfirst) creates the file $E2E_HOLD_FLAG
 *     and then waits, for at most two minutes, until the file $E2E_HOLD_RELEASE exists;
 *   - to kill the game during its datafile trial: a child of the game (its trial) that opens
 *     a packfile writes its process number to $E2E_HOLD_CHILD and then waits for ever, as a
 *     trial of a file that takes long to load would. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

struct al_ffblk;

static int held;
static pid_t game;

__attribute__((constructor)) static void started(void)
{
    game = getpid();
}

static int fileExists(const char* path)
{
    return access(path, F_OK) == 0;
}

int al_findfirst(const char* pattern, struct al_ffblk* info, int attrib)
{
    static int (*next)(const char*, struct al_ffblk*, int);
    if (next == NULL) {
        next = (int (*)(const char*, struct al_ffblk*, int))dlsym(RTLD_NEXT, "al_findfirst");
        if (next == NULL) {
            abort();
        }
    }
    const char* wanted = getenv("E2E_HOLD_PATTERN");
    const char* flag = getenv("E2E_HOLD_FLAG");
    const char* release = getenv("E2E_HOLD_RELEASE");
    if (!held && wanted != NULL && flag != NULL && release != NULL
        && strcmp(pattern, wanted) == 0) {
        held = 1;
        FILE* file = fopen(flag, "w");
        if (file != NULL) {
            fclose(file);
        }
        for (int i = 0; i < 12000 && !fileExists(release); ++i) {
            usleep(10000);
        }
    }
    return next(pattern, info, attrib);
}

typedef struct PACKFILE PACKFILE;

PACKFILE* pack_fopen(const char* name, const char* mode)
{
    static PACKFILE* (*next)(const char*, const char*);
    if (next == NULL) {
        next = (PACKFILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "pack_fopen");
        if (next == NULL) {
            abort();
        }
    }
    const char* child = getenv("E2E_HOLD_CHILD");
    if (child != NULL && getpid() != game) {
        FILE* file = fopen(child, "w");
        if (file != NULL) {
            fprintf(file, "%d\n", (int)getpid());
            fclose(file);
        }
        for (;;) {
            pause();
        }
    }
    return next(name, mode);
}
