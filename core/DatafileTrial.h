#ifndef ZARN_CORE_DATAFILETRIAL_H
#define ZARN_CORE_DATAFILETRIAL_H

// A datafile that matches its manifest line can still be one the library's loader crashes on
// (a damaged object inside a whole file), one whose pictures claim more memory than there is,
// or one whose entries are not what the game takes them for (a title menu of buttons no click
// can find). Each is tried first in a child process, where a crash, a hang or a refusal costs
// nothing: the child reads the objects' headers and refuses, before anything is allocated, a
// picture larger than the game could show or empty, and a file whose load would take more
// than a bound; then it loads the file and checks every entry the game reads against the
// rules of core/DataEntries.h.

#include "core/Platform.h"

#include <allegro.h>

#include <cstddef>
#include <string>

// What loading one datafile may take, by its headers: twenty times the game's largest.
constexpr std::size_t DATAFILE_MEMORY_LIMIT = 256u * 1024 * 1024;
// The game's datafiles are tried in about a second; a trial past this has hung.
constexpr unsigned DATAFILE_TRIAL_SECONDS = 60;

// The child's answers. A sanitizer that caught a crash exits with 1.
constexpr int TRIAL_LOADED = 0;
constexpr int TRIAL_REFUSED = 3; // the library's loader answered nothing: the game's load says so
constexpr int TRIAL_UNFIT = 4; // the file is no datafile this game can use

// What a datafile's headers say, read with the password in force without loading an object.
struct DatafileHeaders {
    // Why the file is unfit: a picture of a side past DATAFILE_PICTURE_WIDTH_LIMIT or
    // _HEIGHT_LIMIT or of no pixels, a load of more than DATAFILE_MEMORY_LIMIT, a cut or
    // malformed file. Empty when it fits.
    std::string unfit;
    // The memory its load takes, as far as the headers were read.
    std::size_t memory;
};
DatafileHeaders readDatafileHeaders(const std::string& path);

// Why a loaded datafile of that file name is unfit for the game: an entry the game reads is
// missing or of another type than the rules for that name give. Empty when it fits; a name
// without rules fits.
std::string datafileEntriesUnfit(const DATAFILE* datafile, const std::string& name);

// The trial's own work, done in the child: headers, load, entries; a TRIAL_ status. Before the
// library is installed it installs it without a system, at the game's colour depth and with
// the game's password; after, the password in force is the one tried with. A file found unfit
// is named on standard output with the reason.
int tryDatafile(const std::string& path);

// The work as a child does it; its argument is what the game's program, started again for
// the trial, is given before the file's path.
extern const ChildWork DATAFILE_TRIAL;

// True unless the trial in its child crashed, hung, ran past its memory or found the file
// unfit. Call it before the library starts the threads of its timer, window and sound: a child
// forked beside them could inherit a lock one of them held, and hang. The child ends when the
// game does. A path that is no plain file is not tried (the manifest refuses it).
bool datafilePassesTrial(const std::string& path);

#endif
