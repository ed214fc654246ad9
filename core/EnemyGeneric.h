#ifndef ZARN_CORE_ENEMYGENERIC_H
#define ZARN_CORE_ENEMYGENERIC_H

#include "core/ShipObject.h"

// A wave member, boss or spider: a level ship that pays 100 and shows on the radar.
class EnemyGeneric : public ShipObject {
public:
    static constexpr int BOUNTY = 100;
    static constexpr int RADAR_RADIUS = 2;

    // The hull takes the gun (a null gun is ignored); the ship owns hull and move.
    EnemyGeneric(int x, int y, HullObject* hull, WeaponObject* gun, Move* move, SpawnGroup* group);

    // An orange dot at the ship's place scaled to the radar; none for a non-solid hull.
    void drawRadar(BITMAP* radar) override;
    // The colour of that dot in the current colour depth.
    static int radarColor();
};

#endif
