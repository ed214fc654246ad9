/*
 * Launches one animated Pulse rocket straight up at SPEED, with strength power+3. One shape taken
 * from the first frame is used for collisions.
 */
#include "weapons/player/GunHammerHead.h"

#include "core/HullAnimation.h"
#include "weapons/HullWeapon.h"
#include "weapons/shots/ShotsSturdy.h"

GunHammerHead::GunHammerHead(int power, int reserved, SAMPLE* /*sound*/, int side,
                             const DATAFILE* frames)
    : WeaponObject(reserved, "Hammer_Head", COST, side, power, MAX_POWER, 0),
      frames(frames, GunFrames::Shapes::FIRST, 3, 30)
{}

GunHammerHead::~GunHammerHead() = default;

void GunHammerHead::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Power 40 gives a reload of 9, and power 0 gives 17.
    reloadCounter = 17 - power / 5;
    if (frames.isEmpty()) {
        return;
    }
    // Power 40 gives a body strength of 43.
    HullObject* body = new HullAnimation(frames.getPictures(), 1.0f, static_cast<float>(power + 3),
                                         HullWeapon::SHOT_PLANE, false, frames.getShape(), nullptr);
    shots.push_back(new Pulse(x, y, 0.0f, SPEED, body, side));
}

WeaponObject* GunHammerHead::copy() const
{
    // The copy rebuilds its frames from the same datafile and drops the sound.
    return new GunHammerHead(power, reserved, nullptr, side, frames.getSource());
}
