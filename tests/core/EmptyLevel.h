#ifndef ZARN_TESTS_CORE_EMPTYLEVEL_H
#define ZARN_TESTS_CORE_EMPTYLEVEL_H

// A level that never ends and releases nothing: the world plays only what a test puts in.

#include "core/LevelLink.h"

#include <string>

class EmptyLevel : public LevelLink {
public:
    bool isInvalid() const override { return false; }
    bool scheduleDone() override { return false; }
    void update(ObjectList&, ObjectList&) override {}
    SpaceObject* makeDrop(int, int, PlayerObject*) override { return nullptr; }
    const std::string& getName() const override { return name; }
    void drawStars(BITMAP*, int, int) override {}

private:
    std::string name = "Empty";
};

#endif
