#ifndef ZARN_CORE_OS_OS_H
#define ZARN_CORE_OS_OS_H

// The few calls that differ between Linux and Windows, one file of each system's
// (OsPosix.cpp, OsWindows.cpp): the rest of the game is the same on both.

// From now on Ctrl+C (and on Linux SIGTERM) ends the program at once, by the system's own
// means: the library's handlers would shut it down from inside the signal, and a rest or a
// malloc caught there crashes or waits for ever. Nothing is written on the way out. Call it
// after every driver is in, so that none puts its own handler back.
void endOnInterrupt();

// Ends the program at once, as Ctrl+C does: the window's close button.
[[noreturn]] void endNow();

// The library's driver for a graphics mode the game asks for. Windows' windowed one is GDI:
// the DirectDraw driver locks the screen for every draw, slow where DirectDraw is emulated.
int graphicsDriver(int mode);

// Sets the library up for the game's sound; the driver to install. Windows' is the library's
// own mixer into one DirectSound stream at 48 kHz, Windows' own rate: a buffer a voice, or a
// rate to convert, costs several times the game's mixing where DirectSound mixes in software.
int prepareSound();

// Standard output reaches a file or a pipe as it is printed: Windows' runtime would hold it
// all in its buffer until the program ends (Linux's is read through stdbuf).
void printAtOnce();

#endif
