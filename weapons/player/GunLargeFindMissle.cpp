/*
 * Launches a single large homing missile. It uses a RotatedMissile set built with 5 and true, and
 * its strength and reload rise with power.
 */
#include "weapons/player/GunLargeFindMissle.h"

#include "core/HullObject.h"
#include "weapons/shots/GuidedMissle.h"

GunLargeFindMissle::GunLargeFindMissle(int power, int reserved, SAMPLE* /*sound*/, int side,
                                       const DATAFILE* frames)
    : WeaponObject(reserved, "Large_Guided_Missles", COST, side, power, MAX_POWER, 1),
      rotated(frames, 5, true)
{}

GunLargeFindMissle::~GunLargeFindMissle() = default;

void GunLargeFindMissle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Power 40 gives a reload of 10, and power 0 gives 18.
    reloadCounter = 18 - power / 5;
    if (rotated.isEmpty()) {
        return;
    }
    // The body starts on the first rotated picture and shape. Power 40 gives a strength of 145.
    HullObject* body =
        new HullObject(rotated.getPictures()[0], 1.0f, static_cast<float>(power * 3 + 25),
                       RotatedMissile::MISSILE_PLANE, false, rotated.getShapes()[0], nullptr);
    // SPEED is given as both starting velocity components, and the full picture and shape lists
    // let the missile turn.
    shots.push_back(new GuidedMissle(x, y, SPEED, SPEED, body, RotatedMissile::MISSILE_SIDE,
                                     RotatedMissile::START_HEADING, rotated.getShapes(),
                                     rotated.getPictures()));
}

WeaponObject* GunLargeFindMissle::copy() const
{
    return new GunLargeFindMissle(power, reserved, nullptr, side, rotated.getSource());
}
