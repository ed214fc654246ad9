#ifndef ZARN_LEVELS_HULLWARE_H
#define ZARN_LEVELS_HULLWARE_H

#include <string>

class HullObject;

// A named hull prototype of a level. Ships copy the prototype; nobody else gets it.
class HullWare {
public:
    // Takes the hull; its size is measured now.
    HullWare(const std::string& name, HullObject* hull);
    virtual ~HullWare();

    HullWare(const HullWare&) = delete;
    HullWare& operator=(const HullWare&) = delete;

    virtual const std::string& getName() const { return name; }
    virtual HullObject* getHull() const { return hull; }
    virtual int getWidth() const { return width; }
    virtual int getHeight() const { return height; }

private:
    std::string name;
    HullObject* hull;
    int width;
    int height;
};

#endif
