#ifndef ZARN_LEVELS_LEVEL_H
#define ZARN_LEVELS_LEVEL_H

// Stand-in for the run-time level: an empty schedule that never runs out.

#include "core/ObjectList.h"

#include <allegro.h>

#include <string>

class PlayerObject;
class SpiderBaseTable;

class Level {
public:
    Level(const std::string& fileName, PlayerObject* player, SpiderBaseTable* spiderBases);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void update(ObjectList& objects, ObjectList& meteors);
    bool scheduleDone();
    SpaceObject* makeDrop(int x, int y, PlayerObject* player);
    const std::string& getName() const { return name; }
    bool isInvalid() const { return invalid; }
    int loadError() const { return loadFailed; }
    void drawStars(BITMAP* dest, int unused, int yOffset);

private:
    bool invalid = false;
    int loadFailed = 0;
    int position = 0;
    std::string name;
};

#endif
