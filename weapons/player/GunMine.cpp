/*
 * Drops one slow mine per shot, with strength and fire rate rising with power.
 */
#include "weapons/player/GunMine.h"

#include "weapons/WeaponNode.h"

#include <cmath>

GunMine::GunMine(int power, int reserved, SAMPLE* /*sound*/, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Mine_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHOT_SHAPE_CELL_SIZE, SHOT_SHAPE_THRESHOLD)
{}

GunMine::~GunMine() = default;

void GunMine::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Power 40 gives trunc(14.0) = 14, and power 5 gives trunc(17.5) = 17.
    reloadCounter = static_cast<int>(std::trunc(18 - power / 10.0));
    if (frames.isEmpty()) {
        return;
    }
    const float strength = static_cast<float>(power * 8 + 30);
    // A positive vertical speed of 0.3 moves the mine the opposite way to upward shots. Power 40
    // gives a strength of 350.
    shots.push_back(new WeaponNode(x, y, 0.0f, 0.3f, frames.shotBody(strength), side));
}

WeaponObject* GunMine::copy() const
{
    return new GunMine(power, reserved, nullptr, side, frames.getSource());
}
