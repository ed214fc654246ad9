#ifndef ZARN_CORE_METEOROBJECT_H
#define ZARN_CORE_METEOROBJECT_H

#include "core/ShipObject.h"

// A rock of the level's meteor shower: a ship of no wave, paying the bounty it was given.
class MeteorObject : public ShipObject {
public:
    MeteorObject(int x, int y, int bounty, HullObject* hull, Move* move);

    bool checkDestroyed(SpaceObject* scorer, ExplosionRing* explosions,
                        const DATAFILE* sounds) override;
    void explode() override;
};

#endif
