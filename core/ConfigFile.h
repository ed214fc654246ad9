#ifndef ZARN_CORE_CONFIGFILE_H
#define ZARN_CORE_CONFIGFILE_H

// The game's configuration file, "zarn.cfg".

#include <cstddef>
#include <string>

extern const char* const CONFIG_FILE_NAME;

// A hand-edited file may be anything; a settings file is a few hundred bytes. A larger file
// is not read, and a text that would grow past it is not written.
constexpr std::size_t CONFIG_SIZE_LIMIT = 1024 * 1024;

// The sections the game reads and writes: the player's bindings, one select key per gun name,
// and the music's resampling quality.
extern const char* const CONFIG_KEYS_SECTION;
extern const char* const CONFIG_GUNS_SECTION;
extern const char* const CONFIG_SOUND_SECTION;

// Call before the library starts: its configuration reader spins for ever on bytes that are
// no UTF-8, and a hand-edited file may hold any.
void useAsciiText();

// Reads the file (CONFIG_FILE_NAME in the game), only when it is a plain file or a link to
// one, and makes it the one flushConfig writes; call after install_allegro. The library's
// get_config_* and set_config_* serve the game's three sections from the file's own text
// from then on, so that a change lands in its own line and every other byte stays as the
// player wrote it. A file that cannot be read is said once and never replaced. A change still
// pending when the program exits is written through flushConfig.
void openConfig(const std::string& path = CONFIG_FILE_NAME);

// Writes the file when the game's sections changed since it was read or written (nothing
// before openConfig): through a link to its target, with the mode it had, through a temporary
// file of its own beside it moved over it, so that a full disk, a kill or another game writing
// at the same moment leaves one whole file. A file the player may not write is not written; a
// file in a folder where no temporary file can be made is written in place. A failure is said
// once on standard output, and so is a write in place.
void flushConfig();

// The whole entry as a decimal int; false when it is missing, is no number, or is out of
// int's range (nothing wraps into a valid value).
bool readConfigNumber(const char* section, const char* name, int& value);

// The entry when it is a number in lowest..highest, else fallback.
int readConfigInt(const char* section, const char* name, int fallback, int lowest, int highest);

#endif
