/* Linked into a copy of the Windows game (zarn_frame_probe.exe) for the figures of
 * scripts/windows-figures, as the tick probe is preloaded into the Linux game: Wine runs no
 * preload. The linker hands it the game's calls of install_int_ex and blit (--wrap): it counts
 * the ticks of the game's timer and the frames the game puts on the screen, and rewrites
 * "TICKS FRAMES" to $ZARN_FRAME_LOG once a second of frames. */
#include <allegro.h>

#include <stdio.h>
#include <stdlib.h>

int __real_install_int_ex(void (*handler)(void), long speed);
void __real_blit(BITMAP* source, BITMAP* dest, int sourceX, int sourceY, int destX, int destY,
                 int width, int height);

static void (*gameHandler)(void);
static volatile long ticks;
static long frames;

static void countTick(void)
{
    ++ticks;
    gameHandler();
}

int __wrap_install_int_ex(void (*handler)(void), long speed)
{
    gameHandler = handler;
    return __real_install_int_ex(countTick, speed);
}

void __wrap_blit(BITMAP* source, BITMAP* dest, int sourceX, int sourceY, int destX, int destY,
                 int width, int height)
{
    __real_blit(source, dest, sourceX, sourceY, destX, destY, width, height);
    if (dest != screen || ++frames % 25 != 0) {
        return;
    }
    const char* path = getenv("ZARN_FRAME_LOG");
    FILE* log = path != NULL ? fopen(path, "wb") : NULL;
    if (log != NULL) {
        fprintf(log, "%ld %ld\n", (long)ticks, frames);
        fclose(log);
    }
}
