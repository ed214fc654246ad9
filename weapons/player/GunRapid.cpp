/*
 * Plasma gun: each shot moves the sweep angle by the step and fires two shots mirrored about
 * vertical. When the angle leaves 45..135, the step turns around.
 */
#include "weapons/player/GunRapid.h"

#include "core/Helpers.h"
#include "weapons/WeaponNode.h"

GunRapid::GunRapid(int power, int reserved, SAMPLE* /*sound*/, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Plasma_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHOT_SHAPE_CELL_SIZE, SHOT_SHAPE_THRESHOLD)
{}

GunRapid::~GunRapid() = default;

void GunRapid::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // The angle moves before the reload and empty check, so the sweep keeps going even without
    // pictures.
    sweepAngle += sweepStep;
    reloadCounter = 2;
    // For example, angle 134 with step 2 reaches 136, which is past 135. The step becomes -2 and
    // the angle steps back to 134.
    if (sweepAngle < SWEEP_LOW || sweepAngle > SWEEP_HIGH) {
        sweepStep = -sweepStep;
        // The zero check keeps the loop from spinning forever when the step is 0.
        while (sweepStep != 0 && (sweepAngle < SWEEP_LOW || sweepAngle > SWEEP_HIGH)) {
            sweepAngle += sweepStep;
        }
    }
    if (frames.isEmpty()) {
        return;
    }
    const float strength = static_cast<float>(power + 8);
    // A sweep of 60 fires at 60 and 120 degrees.
    for (const int angle : { sweepAngle, 180 - sweepAngle }) {
        shots.push_back(new WeaponNode(x, y, SHOT_SPEED * cosDeg(angle),
                                       SHOT_SPEED * negSinDeg(angle), frames.shotBody(strength),
                                       side));
    }
}

void GunRapid::upgrade(int levels)
{
    WeaponObject::upgrade(levels);
    // Power 40 gives a step of 6. The new step is always recomputed as positive, whatever the
    // current direction.
    sweepStep = power / 9 + 2;
}

WeaponObject* GunRapid::copy() const
{
    // A copy starts over at angle 90 with step 2, because the constructor does not call upgrade.
    return new GunRapid(power, reserved, nullptr, side, frames.getSource());
}
