/*
 * A ShipObject of side SIDE_LEVEL with a null fifth argument; destruction checks go to ShipObject
 * and explode does nothing.
 */
#include "core/MeteorObject.h"

MeteorObject::MeteorObject(int x, int y, int bounty, HullObject* hull, Move* move)
    : ShipObject(x, y, bounty, hull, nullptr, move, SIDE_LEVEL)
{}

bool MeteorObject::checkDestroyed(SpaceObject* scorer, ExplosionRing* explosions,
                                  const DATAFILE* sounds)
{
    return ShipObject::checkDestroyed(scorer, explosions, sounds);
}

void MeteorObject::explode()
{}
