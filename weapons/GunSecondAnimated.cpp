#include "weapons/GunSecondAnimated.h"

#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "weapons/HullWeapon.h"
#include "weapons/ShotsPath.h"
#include "weapons/WeaponNode.h"

#include <cmath>

namespace {

constexpr int SHAPE_CELL_SIZE = 3;
constexpr int SHAPE_THRESHOLD = 30;

// The usual body of an animated shot: life 1, plane 9, solid, the gun's shape.
HullObject* shotBody(const GunFrames& frames, float strength)
{
    return new HullAnimation(frames.getPictures(), 1.0f, strength, HullWeapon::SHOT_PLANE,
                             false, frames.getShape(), nullptr);
}

} // namespace

GunDumbMissle::GunDumbMissle(int power, int reserved, SAMPLE* /*sound*/, int side,
                             const DATAFILE* frames)
    : WeaponObject(reserved, "Dumb_Missle_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHAPE_CELL_SIZE, SHAPE_THRESHOLD)
{
}

GunDumbMissle::~GunDumbMissle() = default;

void GunDumbMissle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = 4 - static_cast<int>(std::trunc(power / 15.0));
    if (frames.isEmpty()) {
        return;
    }
    const float strength = static_cast<float>(power * 3 + 5);
    for (const int offset : {20, -20}) {
        shots.push_back(
            new WeaponNode(x + offset, y, 0.0f, -3.4f, shotBody(frames, strength), side));
    }
}

WeaponObject* GunDumbMissle::copy() const
{
    return new GunDumbMissle(power, reserved, nullptr, side, frames.getSource());
}

GunMine::GunMine(int power, int reserved, SAMPLE* /*sound*/, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Mine_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHAPE_CELL_SIZE, SHAPE_THRESHOLD)
{
}

GunMine::~GunMine() = default;

void GunMine::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = static_cast<int>(std::trunc(18 - power / 10.0));
    if (frames.isEmpty()) {
        return;
    }
    const float strength = static_cast<float>(power * 8 + 30);
    shots.push_back(new WeaponNode(x, y, 0.0f, 0.3f, shotBody(frames, strength), side));
}

WeaponObject* GunMine::copy() const
{
    return new GunMine(power, reserved, nullptr, side, frames.getSource());
}

WeaponMissle::WeaponMissle(int power, int reserved, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Missle", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHAPE_CELL_SIZE, SHAPE_THRESHOLD)
{
}

WeaponMissle::~WeaponMissle() = default;

void WeaponMissle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    switch (power) {
    case 0:
        reloadCounter = 17;
        shootRocket(shots, x, y);
        break;
    case 1:
        reloadCounter = 17;
        shootRocket(shots, x - 10, y);
        shootRocket(shots, x + 10, y);
        break;
    case 2:
        reloadCounter = 15;
        shootRocket(shots, x - 15, y);
        shootRocket(shots, x, y);
        shootRocket(shots, x + 15, y);
        break;
    default:
        // The pattern of power 3 stays the top one: the gun never falls silent as it grows.
        reloadCounter = 15;
        shootRocket(shots, x - 15, y);
        shootRocket(shots, x + 15, y);
        shootRocket(shots, x - 25, y);
        shootRocket(shots, x + 25, y);
        shootRocket(shots, x, y - 5);
        break;
    }
}

void WeaponMissle::shootRocket(ObjectList& shots, int x, int y)
{
    if (frames.isEmpty()) {
        return;
    }
    shots.push_back(new Rocket(x, y, 0.0f, -2.0f, shotBody(frames, ROCKET_STRENGTH), side));
}

WeaponObject* WeaponMissle::copy() const
{
    return new WeaponMissle(power, reserved, side, frames.getSource());
}

GunRapid::GunRapid(int power, int reserved, SAMPLE* /*sound*/, int side,
                   const DATAFILE* frames)
    : WeaponObject(reserved, "Plasma_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHAPE_CELL_SIZE, SHAPE_THRESHOLD)
{
}

GunRapid::~GunRapid() = default;

void GunRapid::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    sweepAngle += sweepStep;
    reloadCounter = 2;
    if (sweepAngle < SWEEP_LOW || sweepAngle > SWEEP_HIGH) {
        sweepStep = -sweepStep;
        while (sweepStep != 0 && (sweepAngle < SWEEP_LOW || sweepAngle > SWEEP_HIGH)) {
            sweepAngle += sweepStep;
        }
    }
    if (frames.isEmpty()) {
        return;
    }
    const float strength = static_cast<float>(power + 8);
    for (const int angle : {sweepAngle, 180 - sweepAngle}) {
        shots.push_back(new WeaponNode(x, y, SHOT_SPEED * cosDeg(angle),
                                       SHOT_SPEED * negSinDeg(angle),
                                       shotBody(frames, strength), side));
    }
}

void GunRapid::upgrade(int levels)
{
    WeaponObject::upgrade(levels);
    sweepStep = power / 9 + 2;
}

WeaponObject* GunRapid::copy() const
{
    return new GunRapid(power, reserved, nullptr, side, frames.getSource());
}
