/*
 * Fires two straight missiles, 20 pixels either side of the muzzle, with strength and reload tied
 * to power.
 */
#include "weapons/player/GunDumbMissle.h"

#include "weapons/WeaponNode.h"

#include <cmath>

GunDumbMissle::GunDumbMissle(int power, int reserved, SAMPLE* /*sound*/, int side,
                             const DATAFILE* frames)
    : WeaponObject(reserved, "Dumb_Missle_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHOT_SHAPE_CELL_SIZE, SHOT_SHAPE_THRESHOLD)
{}

GunDumbMissle::~GunDumbMissle() = default;

void GunDumbMissle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Power 40 gives trunc(2.67) = 2, so the reload is 2. Power 0 gives 4.
    reloadCounter = 4 - static_cast<int>(std::trunc(power / 15.0));
    if (frames.isEmpty()) {
        return;
    }
    // Power 40 gives a strength of 125.
    const float strength = static_cast<float>(power * 3 + 5);
    for (const int offset : { 20, -20 }) {
        shots.push_back(
            new WeaponNode(x + offset, y, 0.0f, -3.4f, frames.shotBody(strength), side));
    }
}

WeaponObject* GunDumbMissle::copy() const
{
    // The copy rebuilds its frames from the same source datafile and does not carry the sound.
    return new GunDumbMissle(power, reserved, nullptr, side, frames.getSource());
}
