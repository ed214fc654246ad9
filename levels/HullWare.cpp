/*
 * Holds a named hull prototype, measures its size once at construction, and deletes the hull when
 * destroyed.
 */
#include "levels/HullWare.h"

#include "core/HullObject.h"

HullWare::HullWare(const std::string& name, HullObject* hull)
    : name(name), hull(hull), width(hull != nullptr ? hull->getWidth() : 0),
      height(hull != nullptr ? hull->getHeight() : 0)
{}

HullWare::~HullWare()
{
    delete hull;
}
