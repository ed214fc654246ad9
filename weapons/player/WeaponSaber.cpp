/*
 * Drives the Saber_Gun charge-and-release cycle. While no blade runs, fire adds one to the charge
 * up to MAX_CHARGE. The next idle call starts the blade. From then on, each fire or idle call
 * emits one narrowing Beam until the step reaches a third of the charge, which ends the blade and
 * clears the charge.
 */
#include "weapons/player/WeaponSaber.h"

#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/shots/ShotsDecay.h"

#include <algorithm>
#include <cmath>

WeaponSaber::WeaponSaber(int power, int reserved, SAMPLE* /*sound*/, int side)
    : WeaponObject(reserved, "Saber_Gun", COST, side, power, MAX_POWER, BAY)
{}

WeaponSaber::~WeaponSaber() = default;

void WeaponSaber::bladeStepOnce(int x, int y, ObjectList& shots, bool held)
{
    bladeStep += 2;
    // At full charge 200 the reach is 66. bladeStep starts at 1 and gains 2 per call, so the
    // widths run 64, 62, ... down to 2, and the blade stops at step 67.
    const int reach = charge / 3;
    if (bladeStep >= reach) {
        bladeOn = false;
        charge = 0;
        return;
    }
    const int width = reach - bladeStep + 1;
    // The halving is integer division before the cast, so width 64 gives damage 32 when held and
    // 64 otherwise.
    const float damage = held ? static_cast<float>(width / 2) : static_cast<float>(width);
    shots.push_back(new Beam(x, y - BLADE_HEIGHT / 2, 0.0f, 0.0f, 1,
                             new Saber_WHull(damage, 2 * width, BLADE_HEIGHT), side));
}

void WeaponSaber::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = 0;
    if (bladeOn) {
        bladeStepOnce(x, y, shots, true);
    } else if (charge < MAX_CHARGE) {
        ++charge;
    }
}

void WeaponSaber::idle(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    if (bladeOn) {
        bladeStepOnce(x, y, shots, false);
    } else if (charge > 0) {
        glowRed = GLOW_START;
        glowGreen = GLOW_START;
        bladeOn = true;
        bladeStep = 1;
    }
}

void WeaponSaber::draw(BITMAP* dest, int x, int y)
{
    if (charge == 0 || dest == nullptr) {
        return;
    }
    glowRed = std::min(glowRed + 1, 255);
    glowGreen = std::min(glowGreen + 1, 255);
    makeGradient(discColors, DISC_COLORS, makecol(250, 250, 0), makecol(glowRed, glowGreen, 0));
    const int cy = y - DISC_LIFT;
    for (int i = DISC_COLORS - 1; i >= 0; --i) {
        // Discs are drawn largest first so the smaller, brighter ones stay on top. The outer
        // radius is 14 * 200 / 100 = 28 at full charge.
        circlefill(dest, x, cy, (i * charge) / 100, discColors[i]);
    }

    SaberSpark& born = sparks[static_cast<size_t>(randomInt(SPARK_COUNT))];
    if (born.distance <= 0.0f) {
        born.distance = static_cast<float>(charge / 3) + static_cast<float>(randomInt(9));
        born.angle = randomInt(DEGREES_IN_CIRCLE);
    }
    for (SaberSpark& spark : sparks) {
        const float d = spark.distance;
        if (d <= 0.0f) {
            continue;
        }
        // A spark at distance 40 gets radius 1 and level 130. Sparks grow and brighten as they
        // fall inward.
        const int radius = std::min(static_cast<int>(20.0f / (d + 1.0f) + 1.0f), 4);
        const int level = std::clamp(static_cast<int>(250.0f - 3.0f * d), 0, 255);
        circlefill(dest, static_cast<int>(x + d * cosDeg(spark.angle)),
                   static_cast<int>(cy + d * negSinDeg(spark.angle)), radius,
                   makecol(level, level, 0));
        spark.distance = d - SPARK_FALL;
    }
}

WeaponObject* WeaponSaber::copy() const
{
    return new WeaponSaber(power, reserved, nullptr, side);
}
