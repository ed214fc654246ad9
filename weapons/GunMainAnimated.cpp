#include "weapons/GunMainAnimated.h"

#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "weapons/HullWeapon.h"
#include "weapons/ShotsDecay.h"
#include "weapons/ShotsSturdy.h"

GunFire::GunFire(int power, int reserved, SAMPLE* /*sound*/, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Fire", COST, side, power, MAX_POWER, 0),
      frames(frames, GunFrames::Shapes::EACH, 3, 45)
{
}

GunFire::~GunFire() = default;

float GunFire::flameStrength() const
{
    return power * 0.5f + 3.0f;
}

void GunFire::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = 0;
    if (frames.isEmpty()) {
        return;
    }
    const float drift = (randomInt(9) - 5) / 40.0f;
    const float rise = -1.5f - power / 20.0f;
    const float life = 8.0f * static_cast<float>(frames.getPictures().size());
    HullObject* body = new HullAnimation(frames.getPictures(), frames.getShapes(), life,
                                         flameStrength(), FLAME_PLANE, false, nullptr);
    shots.push_back(new Damage_Weapon(x, y, drift, rise, 1.0f, body, side));
}

WeaponObject* GunFire::copy() const
{
    return new GunFire(power, reserved, nullptr, side, frames.getSource());
}

GunHammerHead::GunHammerHead(int power, int reserved, SAMPLE* /*sound*/, int side,
                             const DATAFILE* frames)
    : WeaponObject(reserved, "Hammer_Head", COST, side, power, MAX_POWER, 0),
      frames(frames, GunFrames::Shapes::FIRST, 3, 30)
{
}

GunHammerHead::~GunHammerHead() = default;

void GunHammerHead::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = 17 - power / 5;
    if (frames.isEmpty()) {
        return;
    }
    HullObject* body = new HullAnimation(frames.getPictures(), 1.0f,
                                         static_cast<float>(power + 3), HullWeapon::SHOT_PLANE,
                                         false, frames.getShape(), nullptr);
    shots.push_back(new Pulse(x, y, 0.0f, SPEED, body, side));
}

WeaponObject* GunHammerHead::copy() const
{
    return new GunHammerHead(power, reserved, nullptr, side, frames.getSource());
}
