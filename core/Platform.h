#ifndef ZARN_CORE_PLATFORM_H
#define ZARN_CORE_PLATFORM_H

// The operating system's part in the files the game writes, in its datafile trial and in its
// start, as plain functions: PlatformPosix.cpp serves them where there is POSIX (Linux),
// PlatformWindows.cpp on Windows. The code above (SafeFiles, ConfigFile, the trial, start-up)
// calls the system only through these; the rest of the game is the same on both.

#include <cstddef>
#include <cstdio>
#include <string>

// --- paths -------------------------------------------------------------------------------

// A plain file is there (a link to one counts).
bool isPlainFile(const std::string& path);
// The open file is a plain file: its name may have changed hands since it was looked at.
bool isPlainFile(std::FILE* file);
// Something is there, a link to nothing included.
bool pathIsTaken(const std::string& path);
bool isSymbolicLink(const std::string& path);
// The path with every link on it resolved; empty when that cannot be done.
std::string resolvedPath(const std::string& path);
// The permission bits of what the path leads to; -1 when nothing is there.
int fileMode(const std::string& path);
// This process may write the file, or make files in the folder: asked of the system, which
// knows the player, the groups and the mounts.
bool mayWrite(const std::string& path);
// The folder a file lies in ("." for a bare name).
std::string folderOf(const std::string& path);

// --- writing -----------------------------------------------------------------------------

// A file open for writing, or NO_FILE. Bytes go to it as they are: no line end is translated.
constexpr int NO_FILE = -1;

// Makes a new file for writing, exclusively: never through a link, never over anything that
// is there (taken is then true). It gets the mode, or a new file's when that is negative.
int createNewFile(const std::string& path, int mode, bool& taken);
// Opens a plain file that is there for writing over its bytes; a link is not followed.
int openForRewrite(const std::string& path);
bool writeWhole(int file, const unsigned char* data, std::size_t size);
// Ends the file after size bytes.
bool cutFile(int file, std::size_t size);
// Returns once what was written is on the disk (at once where the file system cannot tell).
bool flushToDisk(int file);
bool closeFile(int file);
bool removeFile(const std::string& path);
// Puts the file at from in the place of the one at to in one step: whoever opens to finds the
// old file or the new one, never a part.
bool moveOver(const std::string& from, const std::string& to);
// A number no other running process has, for names of this process's own.
unsigned long processNumber();

// --- a child process ---------------------------------------------------------------------

// What a child may take: it is ended after the seconds, and may not take more than the bytes
// of memory beyond what this process takes.
struct ChildLimits {
    unsigned seconds;
    std::size_t memory;
};

// Work a child process does: a name the game's own program knows it by on the command line
// (where a child is the program started again) and the call, whose answer is the child's
// exit status.
struct ChildWork {
    const char* argument;
    int (*call)(const std::string& input);
};

enum class ChildEnd { EXITED, STOPPED, NOT_STARTED };

struct ChildOutcome {
    ChildEnd end;
    int status; // the exit status when EXITED
};

// Does the work on the input in a child process tied to this one: the child ends when this
// process ends, however it ends. A child that crashes, runs past its limits or is killed has
// STOPPED; NOT_STARTED when the system would start none.
ChildOutcome runInChild(const ChildWork& work, const std::string& input, const ChildLimits& limits);

// --- the game's process ------------------------------------------------------------------

// From now on Ctrl+C (and where there is POSIX, SIGTERM) ends the program at once, by the
// system's own means: the library's handlers would shut it down from inside the signal, and a
// rest or a malloc caught there crashes or waits for ever. Nothing is written on the way out.
// Call it after every driver is in, so that none puts its own handler back.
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
