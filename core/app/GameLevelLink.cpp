/*
 * Passes each LevelLink call straight on to the held Level and adds nothing: name, validity,
 * schedule, enemy and meteor update, drops and star drawing all come from the level.
 */
#include "core/app/GameLevelLink.h"

#include "levels/Level.h"

bool GameLevelLink::isInvalid() const
{
    return level->isInvalid();
}

bool GameLevelLink::scheduleDone()
{
    return level->scheduleDone();
}

void GameLevelLink::update(ObjectList& enemies, ObjectList& meteors)
{
    level->update(enemies, meteors);
}

SpaceObject* GameLevelLink::makeDrop(int x, int y, PlayerObject* player)
{
    return level->makeDrop(x, y, player);
}

std::string GameLevelLink::getName() const
{
    return level->getName();
}

void GameLevelLink::drawStars(BITMAP* dest, int cameraX, int yOffset)
{
    level->drawStars(dest, cameraX, yOffset);
}
