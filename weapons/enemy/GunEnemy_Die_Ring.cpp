/*
 * Makes a gun that does nothing in fire and, when its carrier is destroyed, throws a ring of
 * decaying shots from the carrier's position, each with a copy of the shot hull. The constructor
 * replaces zero ring speeds with the default, so copies pass on speeds that are already fixed.
 */
#include "weapons/enemy/GunEnemy_Die_Ring.h"

#include "core/Helpers.h"
#include "core/HullObject.h"
#include "weapons/shots/ShotsDecay.h"

namespace {

float ringSpeedOrDefault(float speed)
{
    return speed == 0.0f ? GunEnemy_Die_Ring::DEFAULT_RING_SPEED : speed;
}

} // namespace

GunEnemy_Die_Ring::GunEnemy_Die_Ring(const std::string& name, const HullObject* shotHull, int side,
                                     int shotCounter, int tear, int tearCounter, int start,
                                     bool friendly, float ringX, float ringY)
    : GunEnemy(name, shotHull, side, shotCounter, tear, tearCounter, start, friendly),
      ringX(ringSpeedOrDefault(ringX)), ringY(ringSpeedOrDefault(ringY))
{}

void GunEnemy_Die_Ring::fire(int /*x*/, int /*y*/, ObjectList& /*shots*/,
                             const ObjectList& /*targets*/)
{}

void GunEnemy_Die_Ring::onDestroyed(int x, int y, ObjectList& /*ownSpawn*/, ObjectList& otherSpawn,
                                    const ObjectList& /*targets*/)
{
    if (shotHull == nullptr) {
        return;
    }
    // Even a friendly gun's ring goes out among the shots.
    for (int a = 0; a < DEGREES_IN_CIRCLE && hasShotRoom(otherSpawn); a += RING_STEP) {
        otherSpawn.push_back(new Damage_Weapon(x, y, cosDeg(a) * ringX, negSinDeg(a) * ringY,
                                               RING_DECAY, shotHull->copy(), side));
    }
}

bool GunEnemy_Die_Ring::shotsMoveFrom(const Target& /*point*/) const
{
    return true;
}

WeaponObject* GunEnemy_Die_Ring::copy() const
{
    auto* gun = new GunEnemy_Die_Ring(name, shotHull, side, shotCounter, tear, tearCounter, start,
                                      friendly, ringX, ringY);
    copyTargetsInto(gun);
    return gun;
}
