#include "levels/Level.h"

// Stand-in: the level file is not read yet.
Level::Level(const std::string& fileName, PlayerObject* /*player*/,
             SpiderBaseTable* /*spiderBases*/)
    : name(fileName)
{
}

void Level::update(ObjectList& /*objects*/, ObjectList& /*meteors*/)
{
    position -= 2;
}

bool Level::scheduleDone()
{
    return false;
}

SpaceObject* Level::makeDrop(int /*x*/, int /*y*/, PlayerObject* /*player*/)
{
    return nullptr;
}

void Level::drawStars(BITMAP* /*dest*/, int /*unused*/, int /*yOffset*/)
{
}
