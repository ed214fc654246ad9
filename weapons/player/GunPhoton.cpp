/*
 * Fires a slow photon ball with a fixed body strength of 2. The ball carries a borrowed spark
 * shape and a burst size that grows with power.
 */
#include "weapons/player/GunPhoton.h"

#include "core/CollisionShape.h"
#include "core/HullAnimation.h"
#include "weapons/HullWeapon.h"
#include "weapons/shots/ShotsBurst.h"

GunPhoton::GunPhoton(int power, int reserved, SAMPLE* /*sound*/, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Photon_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHOT_SHAPE_CELL_SIZE, SHOT_SHAPE_THRESHOLD),
      sparkShape(circleShape(6, 6, 3, 3, 2, makecol(255, 0, 0), 2, 20))
{}

GunPhoton::~GunPhoton() = default;

float GunPhoton::burstSize() const
{
    // Power 40 gives a burst size of 85, and power 0 gives 5.
    return static_cast<float>(power * 2 + 5);
}

void GunPhoton::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = RELOAD;
    if (frames.isEmpty()) {
        return;
    }
    // The body strength is fixed at 2, so power only changes the burst.
    HullObject* body = new HullAnimation(frames.getPictures(), 1.0f, 2.0f, HullWeapon::SHOT_PLANE,
                                         false, frames.getShape(), nullptr);
    shots.push_back(new Photon(x, y, 0.0f, -1.4f, body, side, sparkShape.get(), burstSize()));
}

WeaponObject* GunPhoton::copy() const
{
    // The copy builds a new spark shape of its own through the constructor.
    return new GunPhoton(power, reserved, nullptr, side, frames.getSource());
}
