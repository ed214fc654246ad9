/*
 * Runs the Swirl_Gun charge-and-release cycle. fire only arms the charge at 1. While charged, each
 * draw call advances the pulse three steps, and every time the pulse reaches its peak the charge
 * grows. The next idle call with a charge releases a ring of Damage_Weapon shots worth twice the
 * charge, then clears it and resets the pulse.
 */
#include "weapons/player/WeaponSwirlGun.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "weapons/GunFrames.h"
#include "weapons/bodies/ShotBodiesGlow.h"
#include "weapons/shots/ShotsDecay.h"

#include <algorithm>

WeaponSwirlGun::WeaponSwirlGun(int power, int reserved, SAMPLE* /*sound*/, int side)
    : WeaponObject(reserved, "Swirl_Gun", COST, side, power, MAX_POWER, BAY),
      shotShape(circleShape(12, 12, 6, 6, 6, makecol(20, 0, 0), 4, 52))
{
    makeGradient(ringColors, RING_COUNT, makecol(100, 0, 0), makecol(250, 250, 250));
}

WeaponSwirlGun::~WeaponSwirlGun() = default;

void WeaponSwirlGun::fire(int /*x*/, int /*y*/, ObjectList& /*shots*/,
                          const ObjectList& /*targets*/)
{
    reloadCounter = 0;
    if (charge == 0) {
        charge = 1;
    }
}

void WeaponSwirlGun::idle(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    if (charge == 0) {
        return;
    }
    for (int a = 0; a < DEGREES_IN_CIRCLE; a += SHOT_STEP) {
        shots.push_back(new Damage_Weapon(x, y, SHOT_SPEED * cosDeg(a), SHOT_SPEED * negSinDeg(a),
                                          1.0f, new Dissipate_WHull(2 * charge, shotShape.get()),
                                          side));
    }
    charge = 0;
    // A peak of 0 with the direction rising makes the first step of the next charge hit the peak
    // at once. That step lifts the peak to MIN_PEAK.
    pulsePeak = 0;
    pulseDir = 1;
}

void WeaponSwirlGun::pulseStep()
{
    if (pulseDir > 0) {
        ++pulsePos;
        if (pulsePos >= pulsePeak) {
            ++pulsePeak;
            // Starting from 1 and adding 4 while at most 99, the charge tops out at 101, which
            // gives shots worth 202.
            if (charge <= CHARGE_LIMIT) {
                charge += CHARGE_STEP;
            }
            pulseDir = -1;
            // The peak grows by one per pulse but stays between MIN_PEAK and 1.5 times the charge.
            // For example, charge 33 caps it at 49, and 40 still wins below that.
            pulsePeak = std::min(pulsePeak, 3 * charge / 2);
            pulsePeak = std::max(pulsePeak, MIN_PEAK);
        }
    } else {
        --pulsePos;
        if (pulsePos <= pulsePeak - 14) {
            pulseDir = 1;
        }
    }
    for (int j = 0; j < RING_COUNT; ++j) {
        // The ring at pulsePeak - pulsePos lights at full level, while the others fade one level
        // per step, leaving a trail.
        if (j == pulsePeak - pulsePos) {
            ringLevels[j] = RING_COUNT - 1;
        } else if (ringLevels[j] > 0) {
            --ringLevels[j];
        }
    }
}

void WeaponSwirlGun::draw(BITMAP* dest, int x, int y)
{
    if (charge == 0) {
        return;
    }
    // The pulse steps before the null check, so the charge still grows when there is no bitmap.
    for (int i = 0; i < PULSE_STEPS; ++i) {
        pulseStep();
    }
    if (dest == nullptr) {
        return;
    }
    for (int i = 0; i < RING_COUNT; ++i) {
        const int radius = pulsePeak - 14 - i;
        if (radius >= 0) {
            circle(dest, x, y, radius, ringColors[ringLevels[i]]);
        }
    }
}

WeaponObject* WeaponSwirlGun::copy() const
{
    return new WeaponSwirlGun(power, reserved, nullptr, side);
}
