/* Preloaded into the game by the end-to-end tests: counts the ticks of the game's own timer
 * and writes to $E2E_TICK_LOG, stamped with that count, the calls that mark its screens:
 *     T blit                a blit to the screen
 *     T load NAME           a picture or datafile being loaded
 *     T puts TEXT           a line printed
 *     T0 TW T1 rest         a run of rest() calls with nothing else between: the tick of its
 *                           first call, the tick its last call began at (the game was still
 *                           waiting) and the tick that call returned at
 * so that a timed screen's length can be read in ticks, however slow the machine is. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>

typedef struct BITMAP BITMAP;
typedef struct DATAFILE DATAFILE;

/* Runs of rest() shorter than this many ticks are the pauses of a drawing loop. */
#define SHORTEST_REST_RUN 5

static atomic_long ticks;
static void (*gameTickHandler)(void);
static FILE* logFile;
static int inRestRun;
static long restRunStart;
static long restRunLastCall;
static long restRunEnd;

static void* nextSymbol(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    if (symbol == NULL) {
        fprintf(stderr, "tick probe: no %s\n", name);
        abort();
    }
    return symbol;
}

static FILE* probeLog(void)
{
    if (logFile == NULL) {
        const char* path = getenv("E2E_TICK_LOG");
        logFile = fopen(path != NULL ? path : "/dev/null", "a");
        if (logFile == NULL) {
            abort();
        }
        setvbuf(logFile, NULL, _IOLBF, 0);
    }
    return logFile;
}

/* Every call but rest() ends the run of rests before it. */
static void endRestRun(void)
{
    if (inRestRun && restRunEnd - restRunStart >= SHORTEST_REST_RUN) {
        fprintf(probeLog(), "%ld %ld %ld rest\n", restRunStart, restRunLastCall, restRunEnd);
    }
    inRestRun = 0;
}

static void countTick(void)
{
    atomic_fetch_add(&ticks, 1);
    gameTickHandler();
}

int install_int_ex(void (*proc)(void), long speed)
{
    static int (*real)(void (*)(void), long);
    if (real == NULL) {
        real = (int (*)(void (*)(void), long))nextSymbol("install_int_ex");
    }
    gameTickHandler = proc;
    return real(countTick, speed);
}

void rest(unsigned int milliseconds)
{
    static void (*real)(unsigned int);
    if (real == NULL) {
        real = (void (*)(unsigned int))nextSymbol("rest");
    }
    restRunLastCall = atomic_load(&ticks);
    if (!inRestRun) {
        inRestRun = 1;
        restRunStart = restRunLastCall;
    }
    real(milliseconds);
    restRunEnd = atomic_load(&ticks);
}

void blit(BITMAP* source, BITMAP* dest, int sx, int sy, int dx, int dy, int w, int h)
{
    static void (*real)(BITMAP*, BITMAP*, int, int, int, int, int, int);
    if (real == NULL) {
        real = (void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int))nextSymbol("blit");
    }
    BITMAP** screen = (BITMAP**)dlsym(RTLD_DEFAULT, "screen");
    const int toScreen = screen != NULL && dest == *screen;
    if (toScreen) {
        endRestRun();
    }
    real(source, dest, sx, sy, dx, dy, w, h);
    if (toScreen) {
        fprintf(probeLog(), "%ld blit\n", atomic_load(&ticks));
    }
}

BITMAP* load_bitmap(const char* name, void* palette)
{
    static BITMAP* (*real)(const char*, void*);
    if (real == NULL) {
        real = (BITMAP * (*)(const char*, void*)) nextSymbol("load_bitmap");
    }
    endRestRun();
    fprintf(probeLog(), "%ld load %s\n", atomic_load(&ticks), name);
    return real(name, palette);
}

DATAFILE* load_datafile_callback(const char* name, void (*callback)(DATAFILE*))
{
    static DATAFILE* (*real)(const char*, void (*)(DATAFILE*));
    if (real == NULL) {
        real = (DATAFILE * (*)(const char*, void (*)(DATAFILE*))) nextSymbol("load_datafile_callback");
    }
    endRestRun();
    fprintf(probeLog(), "%ld load %s\n", atomic_load(&ticks), name);
    return real(name, callback);
}

int puts(const char* text)
{
    static int (*real)(const char*);
    if (real == NULL) {
        real = (int (*)(const char*))nextSymbol("puts");
    }
    endRestRun();
    fprintf(probeLog(), "%ld puts %s\n", atomic_load(&ticks), text);
    return real(text);
}
