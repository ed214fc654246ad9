#ifndef ZARN_CORE_SHIPOBJECT_H
#define ZARN_CORE_SHIPOBJECT_H

#include "core/SpaceObject.h"

class Move;

// An object that flies under its own movement rule and is worth a bounty when it dies.
class ShipObject : public SpaceObject {
public:
    static constexpr int DEATH_VOLUME = 180;
    // A ship without a move drifts out of the world this far below the playfield.
    static constexpr int FALL_OUT_MARGIN = 100;

    // The ship owns the move and binds it to its own position fields.
    ShipObject(int x, int y, int bounty, HullObject* hull, SpawnGroup* group, Move* move, int side);
    ~ShipObject() override;

    // Never more than the life left: a nearly dead ship hurts little, a dead one not at all.
    float getDamage() override;
    bool countsAsKill() override;
    bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                RowGrid* grid, const DATAFILE* sounds) override;
    // A dead ship plays its death sample and pays its bounty; scorer may be null.
    bool checkDestroyed(SpaceObject* scorer, ExplosionRing* explosions,
                        const DATAFILE* sounds) override;
    float getDX() const override;
    float getDY() const override;
    float getAccelX() const override;
    float getAccelY() const override;
    virtual void explode();

    int getBounty() const { return bounty; }
    const Move* getMove() const { return move; }

protected:
    Move* move = nullptr;
    int bounty = 0;
};

// The spot of a playfield position on a radar bitmap (the playfield scaled to its size);
// false when either has no extent.
bool radarPosition(int x, int y, const BITMAP* radar, int& rx, int& ry);

#endif
