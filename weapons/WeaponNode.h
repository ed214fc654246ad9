#ifndef ZARN_WEAPONS_WEAPONNODE_H
#define ZARN_WEAPONS_WEAPONNODE_H

#include "core/SpaceObject.h"

// A projectile. The world updates shots eight times a logic tick, so every count here is in
// shot updates. Any hit destroys a plain shot; its body animates on every ninth update.
class WeaponNode : public SpaceObject {
public:
    static constexpr int COLLISION_MASK = 3;
    static constexpr int HIT_VOLUME = 50;
    static constexpr int BODY_UPDATE_INTERVAL = 8;

    WeaponNode(int x, int y, float dx, float dy, HullObject* body, int side);

    bool takeDamage(float amount) override;
    bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                RowGrid* grid, const DATAFILE* sounds) override;
    bool checkDestroyed(SpaceObject* scorer, ExplosionRing* explosions,
                        const DATAFILE* sounds) override;
    virtual void explode(ExplosionRing* explosions);

    int getUpdateCount() const { return updateCount; }

protected:
    // The body's slow animation and the grid entry: the shot update's second step.
    void updateBody(RowGrid* grid);
    // Death by a hit: the hit sample and a small explosion.
    void playDeath(ExplosionRing* explosions, const DATAFILE* sounds);

    int updateCount = 0;
};

#endif
