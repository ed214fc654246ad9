/*
 * Launches a fan of homing missiles: one at the muzzle, plus one for each offset that the power
 * exceeds, on alternating sides. Each body starts on the first rotated picture and shape, and the
 * GuidedMissle gets both whole lists so it can turn.
 */
#include "weapons/player/GunFindMissle.h"

#include "core/HullObject.h"
#include "weapons/shots/GuidedMissle.h"

GunFindMissle::GunFindMissle(int power, int reserved, SAMPLE* /*sound*/, int side,
                             const DATAFILE* frames)
    : WeaponObject(reserved, "Guided_Missles", COST, side, power, MAX_POWER, 1),
      rotated(frames, 3, false)
{}

GunFindMissle::~GunFindMissle() = default;

void GunFindMissle::addMissile(ObjectList& shots, int x, int y, float strength) const
{
    HullObject* body =
        new HullObject(rotated.getPictures()[0], 1.0f, strength, RotatedMissile::MISSILE_PLANE,
                       false, rotated.getShapes()[0], nullptr);
    shots.push_back(new GuidedMissle(x, y, SPEED, SPEED, body, RotatedMissile::MISSILE_SIDE,
                                     RotatedMissile::START_HEADING, rotated.getShapes(),
                                     rotated.getPictures()));
}

void GunFindMissle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // The reload is set before the empty check, so a gun without pictures still waits.
    reloadCounter = RELOAD;
    if (rotated.isEmpty()) {
        return;
    }
    // The centre missile always has strength 5, whatever the power.
    addMissile(shots, x, y, 5.0f);
    int sign = 1;
    // Offsets run 4, 9, ..., 34, seven in all. Power 20 adds missiles at x+4, x-9, x+14 and x-19,
    // each with strength 20/10+5 = 7.
    for (int offset = 4; offset <= 34; offset += 5) {
        if (power > offset) {
            addMissile(shots, x + sign * offset, y, static_cast<float>(power / 10 + 5));
        }
        // The sign flips even when an offset is skipped, so each offset keeps a fixed side.
        sign = -sign;
    }
}

WeaponObject* GunFindMissle::copy() const
{
    return new GunFindMissle(power, reserved, nullptr, side, rotated.getSource());
}
