#ifndef ZARN_CORE_CONFIGFILE_H
#define ZARN_CORE_CONFIGFILE_H

// The game's configuration file, "zarn.cfg".

#include <string>

extern const char* const CONFIG_FILE_NAME;

// Call before the library starts: its configuration reader spins for ever on bytes that are
// no UTF-8, and a hand-edited file may hold any.
void useAsciiText();

// Reads the file (CONFIG_FILE_NAME in the game) into the library's settings and makes it the
// one flushConfig writes; call after install_allegro. The game reads the file itself, only
// when it is a plain file, and lays it out so that every key it adds lands in its own section.
// A file that cannot be read is said once and never replaced. A change still pending when
// the program exits is written through flushConfig.
void openConfig(const std::string& path = CONFIG_FILE_NAME);

// Writes the settings when they differ from the file (nothing before openConfig), through a
// temporary file and a rename: a full disk or a kill leaves the older file whole. A failure is
// said once on standard output. Comments of a hand-edited file do not survive a write.
void flushConfig();

// The whole entry as a decimal int; false when it is missing, is no number, or is out of
// int's range (nothing wraps into a valid value).
bool readConfigNumber(const char* section, const char* name, int& value);

// The entry when it is a number in lowest..highest, else fallback.
int readConfigInt(const char* section, const char* name, int fallback, int lowest, int highest);

#endif
