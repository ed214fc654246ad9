/*
 * Flame gun: it may fire every tick and sends one animated flame that drifts a little sideways and
 * rises faster as power grows. The flame's life grows with the number of pictures.
 */
#include "weapons/player/GunFire.h"

#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "weapons/HullWeapon.h"
#include "weapons/shots/ShotsDecay.h"
#include "weapons/shots/ShotsSturdy.h"

GunFire::GunFire(int power, int reserved, SAMPLE* /*sound*/, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Fire", COST, side, power, MAX_POWER, 0),
      frames(frames, GunFrames::Shapes::EACH, 3, 45)
{}

GunFire::~GunFire() = default;

float GunFire::flameStrength() const
{
    // Power 40 gives 23, and power 0 gives 3.
    return power * 0.5f + 3.0f;
}

void GunFire::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // A reload of 0 lets the gun fire on every tick.
    reloadCounter = 0;
    if (frames.isEmpty()) {
        return;
    }
    // The random integer is offset by 5 and scaled by 1/40, so a draw of 7 gives a drift of 0.05.
    const float drift = (randomInt(9) - 5) / 40.0f;
    // Power 40 gives -3.5, the fastest rise.
    const float rise = -1.5f - power / 20.0f;
    // Four pictures give a life of 32 updates.
    const float life = 8.0f * static_cast<float>(frames.getPictures().size());
    HullObject* body = new HullAnimation(frames.getPictures(), frames.getShapes(), life,
                                         flameStrength(), FLAME_PLANE, false, nullptr);
    shots.push_back(new Damage_Weapon(x, y, drift, rise, 1.0f, body, side));
}

WeaponObject* GunFire::copy() const
{
    return new GunFire(power, reserved, nullptr, side, frames.getSource());
}
