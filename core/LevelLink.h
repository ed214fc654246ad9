#ifndef ZARN_CORE_LEVELLINK_H
#define ZARN_CORE_LEVELLINK_H

// What the play loop asks of the level it plays: the game's Level serves it, a test may play
// a level of its own script.

#include "core/ObjectList.h"

#include <allegro.h>

#include <string>

class PlayerObject;

class LevelLink {
public:
    virtual ~LevelLink() = default;

    virtual bool isInvalid() const = 0;
    // Asked once per logic step until the level is done.
    virtual bool scheduleDone() = 0;
    // One level step: released ships and power-ups join enemies, new meteors meteors.
    virtual void update(ObjectList& enemies, ObjectList& meteors) = 0;
    // A power-up for the last of a wave, or null; the player may be null (dead).
    virtual SpaceObject* makeDrop(int x, int y, PlayerObject* player) = 0;
    virtual const std::string& getName() const = 0;
    virtual void drawStars(BITMAP* dest, int cameraX, int yOffset) = 0;
};

#endif
