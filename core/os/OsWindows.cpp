#ifdef _WIN32

#include "core/os/Os.h"

#include <allegro.h>
#include <winalleg.h>

#include <cstdio>
#include <cstdlib>

namespace {

// What Windows itself gives a program that Ctrl+C ended.
constexpr UINT INTERRUPTED = 0xC000013A;

BOOL WINAPI endOnControlEvent(DWORD event)
{
    (void)event;
    endNow();
}

} // namespace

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
