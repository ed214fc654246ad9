/*
 * Fires one animated Split shot with a fixed strength of 4, so power does not change its shots.
 * Copies keep the sound.
 */
#include "weapons/player/GunSplit.h"

#include "core/HullAnimation.h"
#include "weapons/HullWeapon.h"
#include "weapons/shots/ShotsFragment.h"

GunSplit::GunSplit(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Multi_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, 3, 30)
{
    // The sound is kept only so copy can pass it on.
    this->sound = sound;
}

GunSplit::~GunSplit() = default;

void GunSplit::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = RELOAD;
    if (frames.isEmpty()) {
        return;
    }
    // The strength is fixed at 4 and does not depend on power.
    HullObject* body = new HullAnimation(frames.getPictures(), 1.0f, 4.0f, HullWeapon::SHOT_PLANE,
                                         false, frames.getShape(), nullptr);
    // Split gets 90 and SPEED in place of the velocity pair that other shots get.
    shots.push_back(new Split(x, y, 90, SPEED, body, side));
}

WeaponObject* GunSplit::copy() const
{
    return new GunSplit(power, reserved, sound, side, frames.getSource());
}
