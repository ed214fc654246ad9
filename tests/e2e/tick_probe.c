/* Preloaded into the game by the end-to-end tests: counts the ticks of the game's own timer
 * and writes to $E2E_TICK_LOG, stamped with that count, the calls that mark its screens:
 *     T blit                a blit to the screen
 *     T load NAME           a picture or datafile being loaded
 *     T puts TEXT           a line printed
 *     T0 TW T1 rest C0 CW C1
 *                           a run of rest() calls with nothing else between: the tick of its
 *                           first call, the tick its last call began at (the game was still
 *                           waiting) and the tick that call returned at; then the game's own
 *                           counter (`tickCounter`) at the first call, the value the game read
 *                           when it decided to wait once more, and the value it read when it
 *                           stopped waiting
 *     T shows TEXT          a text of $E2E_WATCH_TEXTS (texts split by '|') drawn with
 *                           textout_ex into a frame that reached the screen (or onto the
 *                           screen itself), when the frame before lacked it
 *     T hides TEXT          the first frame on the screen without it after that
 *     T step                the game stops (SIGSTOP) after this frame, until the test sends
 *                           SIGCONT: while the file $E2E_STEP_FILE exists, it stops after every
 *                           $E2E_STEP_FRAMES frames on the screen
 * and keeps the count itself, rewritten at every tick, in $E2E_TICK_NOW (when it is set),
 * so that a timed screen's length can be read in ticks, however slow the machine is, a test
 * knows what the game shows without reading pixels, and a sight that passes in a moment can
 * be photographed with the game stopped, a few frames of play apart however slow the
 * screenshots come.
 *
 * A timed screen waits with `while (tickCounter < N) rest(1);` (holdTicks in core/Music.cpp).
 * Read after rest() returns, the counter can move before the game's own check reads it. Once
 * a run has lasted a few ticks, the probe holds the timer's ticks back from the game from the
 * moment rest() returns until the game's next call (rest() again, or anything else the probe
 * sees), and hands them on then: the counter the probe read is the one the game's check read.
 * To the game it looks like a timer that ran a moment late. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef struct BITMAP BITMAP;
typedef struct DATAFILE DATAFILE;
typedef struct FONT FONT;

/* Runs of rest() shorter than this many ticks are the pauses of a drawing loop: their ticks
 * are never held back, so a pass of the play loop sees them when they come. */
#define SHORTEST_REST_RUN 5
/* A game that goes on without calling rest() or anything else seen here gets its ticks after
 * this many at the latest. */
#define LONGEST_HOLD 25

static atomic_long ticks;
static int tickNowFile = -1;
static void (*gameTickHandler)(void);
static atomic_int* gameCounter;
static FILE* logFile;

static pthread_mutex_t holdLock = PTHREAD_MUTEX_INITIALIZER;
static int holding;
static long heldTicks;

static int inRestRun;
static long restRunStart;
static long restRunLastCall;
static long restRunEnd;
static int counterAtStart;
static int counterAtLastReturn;
static int counterReadToWait;
static int counterReadToLeave;

#define MOST_WATCHED 8
#define LONGEST_WATCHED 128
static int watchedCount = -1;
static char watchedTexts[MOST_WATCHED][LONGEST_WATCHED];
static int drawnInFrame[MOST_WATCHED];
static int shownOnScreen[MOST_WATCHED];

static int stepSettingsRead;
static const char* stepFile;
static long stepFrames;
static long framesSinceStep;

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

static void readWatchedTexts(void)
{
    if (watchedCount >= 0) {
        return;
    }
    watchedCount = 0;
    const char* texts = getenv("E2E_WATCH_TEXTS");
    while (texts != NULL && *texts != '\0' && watchedCount < MOST_WATCHED) {
        const char* end = strchr(texts, '|');
        size_t length = end != NULL ? (size_t)(end - texts) : strlen(texts);
        if (length >= LONGEST_WATCHED) {
            length = LONGEST_WATCHED - 1;
        }
        memcpy(watchedTexts[watchedCount], texts, length);
        watchedTexts[watchedCount][length] = '\0';
        ++watchedCount;
        texts = end != NULL ? end + 1 : texts + length;
    }
}

/* After a frame reached the screen. */
static void logWatchedTexts(long tick)
{
    readWatchedTexts();
    for (int i = 0; i < watchedCount; ++i) {
        if (drawnInFrame[i] != shownOnScreen[i]) {
            fprintf(probeLog(), "%ld %s %s\n", tick, drawnInFrame[i] ? "shows" : "hides",
                    watchedTexts[i]);
        }
        shownOnScreen[i] = drawnInFrame[i];
        drawnInFrame[i] = 0;
    }
}

/* After a frame reached the screen; true when the game is to stop. */
static int stepEnds(long tick)
{
    if (!stepSettingsRead) {
        stepSettingsRead = 1;
        const char* frames = getenv("E2E_STEP_FRAMES");
        stepFile = getenv("E2E_STEP_FILE");
        stepFrames = frames != NULL ? atol(frames) : 0;
    }
    if (stepFile == NULL || stepFrames <= 0 || access(stepFile, F_OK) != 0) {
        framesSinceStep = 0;
        return 0;
    }
    if (++framesSinceStep < stepFrames) {
        return 0;
    }
    framesSinceStep = 0;
    fprintf(probeLog(), "%ld step\n", tick);
    return 1;
}

/* -1 before the game's timer is installed. */
static int readGameCounter(void)
{
    return gameCounter != NULL ? atomic_load(gameCounter) : -1;
}

/* Called with holdLock taken. */
static void handOnHeldTicks(void)
{
    for (; heldTicks > 0; --heldTicks) {
        gameTickHandler();
    }
    holding = 0;
}

static void stopHolding(void)
{
    pthread_mutex_lock(&holdLock);
    handOnHeldTicks();
    pthread_mutex_unlock(&holdLock);
}

/* Every call but rest() ends the run of rests before it. */
static void endRestRun(void)
{
    stopHolding();
    if (inRestRun && restRunEnd - restRunStart >= SHORTEST_REST_RUN) {
        fprintf(probeLog(), "%ld %ld %ld rest %d %d %d\n", restRunStart, restRunLastCall,
                restRunEnd, counterAtStart, counterReadToWait, counterReadToLeave);
    }
    inRestRun = 0;
}

static void countTick(void)
{
    const long tick = atomic_fetch_add(&ticks, 1) + 1;
    if (tickNowFile >= 0) {
        /* A fixed width, so that a reader never sees the tail of a longer count. */
        char line[24];
        const int length = snprintf(line, sizeof line, "%20ld\n", tick);
        if (pwrite(tickNowFile, line, (size_t)length, 0) != length) {
            tickNowFile = -1;
        }
    }
    pthread_mutex_lock(&holdLock);
    if (holding) {
        if (++heldTicks > LONGEST_HOLD) {
            handOnHeldTicks();
        }
    } else {
        gameTickHandler();
    }
    pthread_mutex_unlock(&holdLock);
}

int install_int_ex(void (*proc)(void), long speed)
{
    static int (*real)(void (*)(void), long);
    if (real == NULL) {
        real = (int (*)(void (*)(void), long))nextSymbol("install_int_ex");
    }
    /* The game exports its counter for this probe. */
    gameCounter = (atomic_int*)dlsym(RTLD_DEFAULT, "tickCounter");
    if (gameCounter == NULL) {
        fprintf(stderr, "tick probe: the game does not export tickCounter\n");
        abort();
    }
    gameTickHandler = proc;
    const char* tickNow = getenv("E2E_TICK_NOW");
    if (tickNow != NULL && tickNowFile < 0) {
        tickNowFile = open(tickNow, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    return real(countTick, speed);
}

void rest(unsigned int milliseconds)
{
    static void (*real)(unsigned int);
    if (real == NULL) {
        real = (void (*)(unsigned int))nextSymbol("rest");
    }
    stopHolding();
    restRunLastCall = atomic_load(&ticks);
    if (!inRestRun) {
        inRestRun = 1;
        restRunStart = restRunLastCall;
        counterAtStart = readGameCounter();
        /* The check before the first call is not seen: it read no more than this. */
        counterAtLastReturn = counterAtStart;
    }
    counterReadToWait = counterAtLastReturn;
    real(milliseconds);
    pthread_mutex_lock(&holdLock);
    restRunEnd = atomic_load(&ticks);
    counterAtLastReturn = readGameCounter();
    counterReadToLeave = counterAtLastReturn;
    holding = restRunEnd - restRunStart >= SHORTEST_REST_RUN;
    pthread_mutex_unlock(&holdLock);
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
        const long tick = atomic_load(&ticks);
        fprintf(probeLog(), "%ld blit\n", tick);
        logWatchedTexts(tick);
        if (stepEnds(tick)) {
            raise(SIGSTOP);
        }
    }
}

void textout_ex(BITMAP* bitmap, const FONT* font, const char* text, int x, int y, int color,
                int background)
{
    static void (*real)(BITMAP*, const FONT*, const char*, int, int, int, int);
    if (real == NULL) {
        real = (void (*)(BITMAP*, const FONT*, const char*, int, int, int, int))nextSymbol(
            "textout_ex");
    }
    readWatchedTexts();
    BITMAP** screen = (BITMAP**)dlsym(RTLD_DEFAULT, "screen");
    const int toScreen = screen != NULL && bitmap == *screen;
    for (int i = 0; i < watchedCount; ++i) {
        if (strcmp(text, watchedTexts[i]) == 0) {
            drawnInFrame[i] = 1;
            /* Drawn straight to the screen it shows at once. */
            if (toScreen && !shownOnScreen[i]) {
                shownOnScreen[i] = 1;
                fprintf(probeLog(), "%ld shows %s\n", atomic_load(&ticks), text);
            }
        }
    }
    real(bitmap, font, text, x, y, color, background);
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
        real =
            (DATAFILE * (*)(const char*, void (*)(DATAFILE*))) nextSymbol("load_datafile_callback");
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
