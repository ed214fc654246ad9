/*
 * Builds the Spread_Gun. Each fire call plays its sound, sets the reload and emits mirrored pairs
 * of shots at angles 90 + k and 90 - k, fanning out from straight up. Each shot starts one unit
 * from (x, y) along its own direction.
 */
#include "weapons/player/WeaponSpreadGun.h"

#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "weapons/GunFrames.h"
#include "weapons/player/Spread_WHull.h"
#include "weapons/shots/ShotsPath.h"

WeaponSpreadGun::WeaponSpreadGun(int power, int reserved, SAMPLE* sound, int side)
    : WeaponObject(reserved, "Spread_Gun", COST, side, power, MAX_POWER, 0)
{
    this->sound = sound;
}

WeaponSpreadGun::~WeaponSpreadGun() = default;

void WeaponSpreadGun::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    playSoundSample(sound, 255.0f);
    reloadCounter = RELOAD;
    // Power 0 gives a limit of 30 and a step of 25, so k is 0 and 25. Power 4 gives 150 and 8, so
    // k runs 0, 8, ..., 144, which is 19 values.
    const int limit = power * 30 + 30;
    const int step = 50 / (power + 2);
    for (int k = 0; k < limit; k += step) {
        // At k = 0 both angles are 90, so two shots leave straight up together.
        for (const int a : { wrapDegrees(90 + k), wrapDegrees(90 - k) }) {
            const int sx = static_cast<int>(x + cosDeg(a));
            const int sy = static_cast<int>(y + negSinDeg(a));
            shots.push_back(new WeaponNode(sx, sy, SHOT_SPEED * cosDeg(a),
                                           SHOT_SPEED * negSinDeg(a), new Spread_WHull(SHOT_DAMAGE),
                                           side));
        }
    }
}

WeaponObject* WeaponSpreadGun::copy() const
{
    return new WeaponSpreadGun(power, reserved, sound, side);
}
