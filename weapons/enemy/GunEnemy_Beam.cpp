/*
 * Drives the beam gun as a cycle of fire calls: charge ticks count up chargeCount, then each beam
 * tick pushes one Beam shot with a Saber body whose frame grows, and the last beam tick sets the
 * shotCounter pause. draw shows the charge as a yellow disc with sparks drifting inward, and shows
 * nothing while the beam fires because chargeCount is back at 0.
 */
#include "weapons/enemy/GunEnemy_Beam.h"

#include "core/Helpers.h"
#include "weapons/bodies/ShotBodiesBeam.h"
#include "weapons/shots/ShotsDecay.h"

#include <algorithm>

GunEnemy_Beam::GunEnemy_Beam(const std::string& name, const HullObject* shotHull, int side,
                             int shotCounter, int tear, int tearCounter, int start, bool friendly,
                             float width)
    : GunEnemy(name, shotHull, side, shotCounter, tear, tearCounter, start, friendly),
      width(std::max(width, MIN_WIDTH))
{}

GunEnemy_Beam::~GunEnemy_Beam() = default;

void GunEnemy_Beam::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    charging = true;
    // Cleared on every call; only the last beam tick leaves a pause in reloadCounter.
    reloadCounter = 0;
    if (beamFrame < 1) {
        ++chargeCount;
        if (chargeCount > tearCounter) {
            chargeCount = 0;
            beamFrame = 1;
            sparks.clear();
        }
        return;
    }
    // The column's centre sits half its length below the gun, so it hangs straight down.
    shots.push_back(new Beam(x, y + BEAM_LENGTH / 2, 0.0f, 0.0f, 1,
                             new Saber_WHull(width, beamFrame, BEAM_LENGTH), side));
    ++beamFrame;
    // With tear 0 the first frame already passes it, so at least one beam tick fires.
    if (beamFrame > tear) {
        beamFrame = 0;
        reloadCounter = shotCounter;
    }
}

void GunEnemy_Beam::draw(BITMAP* dest, int x, int y)
{
    if (!charging || chargeCount == 0 || tearCounter < 1 || dest == nullptr) {
        return;
    }
    // chargeCount never exceeds tearCounter here, so level runs from 50 to 250 and radius from 2
    // to 12; with tearCounter 10 and chargeCount 5, level is 150 and radius is 7.
    const int level = chargeCount * 200 / tearCounter + 50;
    const int radius = chargeCount * 10 / tearCounter + 2;
    circlefill(dest, x, y, radius, makecol(level, level, 0));

    for (int added = 0; randomInt(2) > added; ++added) {
        BeamSpark spark;
        spark.angle = randomInt(DEGREES_IN_CIRCLE);
        spark.distance = 2.0f * static_cast<float>(radius) + randomInt(10) * 0.5f;
        sparks.push_back(spark);
    }

    // Compacts in place: sparks that fall below distance 1 are dropped, and the survivors keep
    // their order.
    std::size_t write = 0;
    for (std::size_t read = 0; read < sparks.size(); ++read) {
        BeamSpark spark = sparks[read];
        const int r = std::max(1, static_cast<int>(static_cast<float>(radius) / spark.distance));
        const int c =
            std::clamp(static_cast<int>(static_cast<float>(level) - spark.distance * 5.0f), 0, 255);
        circlefill(dest, static_cast<int>(cosDeg(spark.angle) * spark.distance + x),
                   static_cast<int>(negSinDeg(spark.angle) * spark.distance + y), r,
                   makecol(c, c, 0));
        spark.distance -= 0.3f;
        if (spark.distance < 1.0f) {
            continue;
        }
        sparks[write++] = spark;
    }
    sparks.resize(write);
}

WeaponObject* GunEnemy_Beam::copy() const
{
    return new GunEnemy_Beam(name, shotHull, side, shotCounter, tear, tearCounter, start, friendly,
                             width);
}
