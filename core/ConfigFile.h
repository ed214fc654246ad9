#ifndef ZARN_CORE_CONFIGFILE_H
#define ZARN_CORE_CONFIGFILE_H

// The game's configuration file, "zarn.cfg".

extern const char* const CONFIG_FILE_NAME;

// Writes pending configuration changes to disk. Allegro writes the file through a packfile,
// which the datafile password would scramble: the password is off for the write.
void flushConfig();

#endif
