/*
 * Builds a level-side ship that pays BOUNTY, gives its gun to the hull, and shows it on the radar
 * as an orange dot of radius RADAR_RADIUS.
 */
#include "core/EnemyGeneric.h"

#include "core/HullObject.h"

EnemyGeneric::EnemyGeneric(int x, int y, HullObject* hull, WeaponObject* gun, Move* move,
                           SpawnGroup* group)
    : ShipObject(x, y, BOUNTY, hull, group, move, SIDE_LEVEL)
{
    // Without a hull the gun has no owner and is deleted.
    SpaceObject::addGun(gun);
}

void EnemyGeneric::drawRadar(BITMAP* radar)
{
    if (hull == nullptr || hull->isTranslucent()) {
        return;
    }
    int rx = 0;
    int ry = 0;
    // Draws nothing when the position falls outside the radar.
    if (radarPosition(getX(), getY(), radar, rx, ry)) {
        circlefill(radar, rx, ry, RADAR_RADIUS, radarColor());
    }
}

int EnemyGeneric::radarColor()
{
    return makecol(240, 120, 0);
}
