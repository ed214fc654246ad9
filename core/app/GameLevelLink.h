/*
 * Declares a LevelLink that forwards to a Level it only points to; every call goes through that
 * pointer unchecked, so the level must exist for as long as the link is used.
 */
#ifndef ZARN_CORE_APP_GAMELEVELLINK_H
#define ZARN_CORE_APP_GAMELEVELLINK_H

#include "core/LevelLink.h"

class Level;

// The link to the game's own level, which stays its creator's.
class GameLevelLink : public LevelLink {
public:
    explicit GameLevelLink(Level* level) : level(level) {}

    bool isInvalid() const override;
    bool scheduleDone() override;
    void update(ObjectList& enemies, ObjectList& meteors) override;
    SpaceObject* makeDrop(int x, int y, PlayerObject* player) override;
    std::string getName() const override;
    void drawStars(BITMAP* dest, int cameraX, int yOffset) override;

private:
    Level* level;
};

#endif
