#ifndef ZARN_TESTS_DATA_DATAFILELOADING_H
#define ZARN_TESTS_DATA_DATAFILELOADING_H

// Loads the pack's datafiles as the game does: password on, counted through the callback,
// password off again afterwards so plain loads in other tests keep working.

#include <allegro.h>

#include <string>

struct CountedDatafile {
    DATAFILE* data = nullptr;
    int callbacks = 0;
};

CountedDatafile loadCountedDatafile(const std::string& path, const char* password);

// Objects in a datafile up to its end marker.
int countObjects(const DATAFILE* data);

// Distinct colours on a coarse grid: a drawn picture has many, a blank or flat one few.
int countSampledColours(BITMAP* picture);

#endif
