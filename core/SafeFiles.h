#ifndef ZARN_CORE_SAFEFILES_H
#define ZARN_CORE_SAFEFILES_H

// The files the game reads come from an install that may be damaged and the ones it writes
// go to a disk that may be full: nothing here hands the library a pipe, a cut file or a
// picture it cannot allocate, and nothing written replaces a file until it is whole.

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Opens a regular file for reading; null for a missing file, a folder, a device or a pipe,
// which would never end or never start.
std::FILE* openRegularFile(const std::string& path, const char* mode);

// The whole file when it is a plain file of at most limit bytes.
bool readRegularFile(const std::string& path, std::vector<unsigned char>& bytes, std::size_t limit);

// Writes the bytes to path through a temporary file of this call's own beside it
// ("path.PROCESS-N.tmp", made exclusively: whatever is already there, a link included, is
// neither followed nor removed), flushed to the disk and moved over path in one step. Any
// number of processes writing one path at once leave one writer's whole text. The new file
// gets the mode given (the old file's, say), or a new file's when it is negative. On any
// failure the temporary file is removed, the old file is left as it was and false is answered.
bool replaceFile(const std::string& path, const unsigned char* data, std::size_t size,
                 int mode = -1);

// Writes the bytes over the file at path in place (a link is not followed), ends it after them
// and flushes it to the disk: for a file in a folder where no temporary file can be made. A
// reader at that moment, or a full disk, can find a part of it.
bool rewriteFile(const std::string& path, const unsigned char* data, std::size_t size);

// Largest picture side the game reads from a file: far above the 640x480 of its screens,
// far below what would overflow the library's int pixel count.
constexpr int PICTURE_SIDE_LIMIT = 8192;

// True when the file is a plain BMP or PCX file whose header gives a size the library can
// allocate; the header is read here, before the library sees the file.
bool pictureHeaderFits(const std::string& path);

// The picture of a plain file (the datafile password off around the read), or null when it
// is no plain file, its header claims too large a size, or the library cannot read it.
BITMAP* loadPictureFile(const std::string& path);

// CRC-32 (the zip polynomial) of the bytes, carried on from crc.
std::uint32_t crc32Of(const unsigned char* data, std::size_t size, std::uint32_t crc = 0);

// The list of the datafiles and their sizes and checksums that the asset maker writes beside
// them: "NAME SIZE CRC" per line, the checksum in eight hexadecimal digits.
extern const char* const DATAFILE_MANIFEST;

// The manifest's line for one file.
std::string manifestLine(const std::string& name, const std::vector<unsigned char>& bytes);

// True when the datafile at folder/name is a plain file of the size and checksum that
// folder's manifest gives for it.
bool datafileMatchesManifest(const std::string& folder, const std::string& name);

#endif
