#ifndef ZARN_TOOLS_ASSETS_GRAPHICSSHEET_H
#define ZARN_TOOLS_ASSETS_GRAPHICSSHEET_H

// A contact sheet of the graphics datafile, for a person to review the art at a glance.

#include <allegro.h>

#include <string>

// Draws every picture of a loaded datafile, nested frames included, on one sheet with its
// index path and name, and saves it as a 24-bit BMP.
bool writeContactSheet(DATAFILE* datafile, const std::string& path);

#endif
