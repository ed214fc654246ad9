/*
 * Builds the Missle gun. Each fire call sets the reload count from the power level and pushes one
 * to five Rocket shots, all moving straight up at 2 pixels per tick and spread sideways around (x,
 * y). Rockets take their bodies from the gun's GunFrames, so with empty frames no rocket is made,
 * although the reload is still set.
 */
#include "weapons/player/WeaponMissle.h"

#include "weapons/shots/ShotsPath.h"

WeaponMissle::WeaponMissle(int power, int reserved, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Missle", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHOT_SHAPE_CELL_SIZE, SHOT_SHAPE_THRESHOLD)
{}

WeaponMissle::~WeaponMissle() = default;

void WeaponMissle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    switch (power) {
    case 0:
        // Powers 0 and 1 reload at 17, while power 2 and above reload at 15.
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
        // The fifth rocket starts 5 pixels higher than the four rockets flanking it.
        shootRocket(shots, x, y - 5);
        break;
    }
}

void WeaponMissle::shootRocket(ObjectList& shots, int x, int y)
{
    if (frames.isEmpty()) {
        return;
    }
    shots.push_back(new Rocket(x, y, 0.0f, -2.0f, frames.shotBody(ROCKET_STRENGTH), side));
}

WeaponObject* WeaponMissle::copy() const
{
    // The copy builds its own GunFrames from the same source datafile instead of sharing this one.
    return new WeaponMissle(power, reserved, side, frames.getSource());
}
