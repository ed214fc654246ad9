/*
 * Fires one SideWinder upward and hands it the frame shape, the source datafile and a strength
 * that grows with power.
 */
#include "weapons/player/GunSideWinder.h"

#include "weapons/shots/SideWinder.h"

GunSideWinder::GunSideWinder(int power, int reserved, SAMPLE* /*sound*/, int side,
                             const DATAFILE* frames)
    : WeaponObject(reserved, "SideWinder", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHOT_SHAPE_CELL_SIZE, SHOT_SHAPE_THRESHOLD)
{}

GunSideWinder::~GunSideWinder() = default;

void GunSideWinder::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Power 40 gives a reload of 11, and power 0 gives 15.
    reloadCounter = 15 - power / 10;
    if (frames.isEmpty()) {
        return;
    }
    // Power 40 gives a strength of 310.
    shots.push_back(new SideWinder(x, y, 0.0f, -1.6f, side, frames.getShape(), frames.getSource(),
                                   static_cast<float>(power * 7 + 30)));
}

WeaponObject* GunSideWinder::copy() const
{
    return new GunSideWinder(power, reserved, nullptr, side, frames.getSource());
}
