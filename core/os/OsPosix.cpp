/*
 * The POSIX side of the system calls: an interrupt ends the program by its default action, and
 * graphics and sound choices pass through unchanged.
 */
#ifndef _WIN32

#include "core/os/Os.h"

#include <allegro.h>

#include <csignal>
#include <cstdlib>

namespace {

void endOnSignal(int signalNumber)
{
    // Restoring the default first makes the re-raised signal terminate instead of re-entering this
    // handler.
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
