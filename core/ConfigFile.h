#ifndef ZARN_CORE_CONFIGFILE_H
#define ZARN_CORE_CONFIGFILE_H

// The game's configuration file, "zarn.cfg".

extern const char* const CONFIG_FILE_NAME;

// Makes CONFIG_FILE_NAME the configuration file; call after install_allegro. A change still
// pending when the program exits is written through flushConfig then, ahead of Allegro's own
// last write, which would go out scrambled.
void openConfig();

// Writes pending configuration changes to disk. Allegro writes the file through a packfile,
// which the datafile password would scramble: the password is off for the write.
void flushConfig();

#endif
