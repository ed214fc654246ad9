/* Preloaded into the game by an end-to-end test that must photograph a screen the game shows
 * only for a moment: the first search for files matching $E2E_HOLD_PATTERN (the game's
 * al_findfirst) creates the file $E2E_HOLD_FLAG and then waits, for at most two minutes,
 * until the file $E2E_HOLD_RELEASE exists. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct al_ffblk;

static int held;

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
