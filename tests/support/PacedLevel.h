#ifndef ZARN_TESTS_SUPPORT_PACEDLEVEL_H
#define ZARN_TESTS_SUPPORT_PACEDLEVEL_H

// A level whose schedule runs `pace` steps for each of the world's: a long level's waves come
// in a fraction of its passes. Everything else is asked of the level itself.

#include "core/LevelLink.h"

#include <string>

class PacedLevel : public LevelLink {
public:
    // The level is borrowed.
    PacedLevel(LevelLink& level, int pace) : level(level), pace(pace) {}

    bool isInvalid() const override { return level.isInvalid(); }
    bool scheduleDone() override { return level.scheduleDone(); }
    void update(ObjectList& enemies, ObjectList& meteors) override
    {
        for (int i = 0; i < pace; ++i) {
            level.update(enemies, meteors);
        }
    }
    SpaceObject* makeDrop(int x, int y, PlayerObject* player) override
    {
        return level.makeDrop(x, y, player);
    }
    const std::string& getName() const override { return level.getName(); }
    void drawStars(BITMAP* dest, int cameraX, int yOffset) override
    {
        level.drawStars(dest, cameraX, yOffset);
    }

private:
    LevelLink& level;
    int pace;
};

#endif
