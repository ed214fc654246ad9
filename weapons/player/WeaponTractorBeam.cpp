/*
 * Builds the Tractor_Beam. fire keeps its previous lock while that target is still listed, inside
 * the 640 by 480 box and hittable. Otherwise it locks onto the first hittable target. It then lays
 * a line of stationary Damage_Weapon beads from (x, y) toward the lock, one every BEAD_SPACING
 * pixels, each with its own bead shape.
 */
#include "weapons/player/WeaponTractorBeam.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/SpaceObject.h"
#include "weapons/GunFrames.h"
#include "weapons/HullWeapon.h"
#include "weapons/player/Tractor_WHull.h"
#include "weapons/shots/ShotsDecay.h"

WeaponTractorBeam::WeaponTractorBeam(int power, int reserved, int side)
    : WeaponObject(reserved, "Tractor_Beam", COST, side, power, MAX_POWER, 0),
      beadShape(circleShape(8, 8, 4, 4, 3, makecol(255, 0, 0), 2, 30)), probe(makeTargetProbe(side))
{}

WeaponTractorBeam::~WeaponTractorBeam() = default;

int WeaponTractorBeam::beadColor() const
{
    // The hue steps 50 degrees per power level from 100, so power 0 gives 100 and power 4 gives
    // 300.
    return hsvColor(static_cast<float>((power * 50 + 100) % DEGREES_IN_CIRCLE), 1.0f, 1.0f);
}

void WeaponTractorBeam::fire(int x, int y, ObjectList& shots, const ObjectList& targets)
{
    SpaceObject* firstHittable = nullptr;
    for (SpaceObject* target : targets) {
        if (canHitTarget(target, probe.get())) {
            firstHittable = target;
            break;
        }
    }
    // With nothing hittable, the lock is dropped and the reload count is left as it was.
    if (firstHittable == nullptr) {
        locked = nullptr;
        return;
    }
    reloadCounter = 0;
    // listHolds is tested first, so locked is followed only while it is still in the list.
    const bool keep = listHolds(targets, locked) && locked->getX() >= 0
                      && locked->getX() <= BOX_WIDTH && locked->getY() >= 0
                      && locked->getY() <= BOX_HEIGHT && canHitTarget(locked, probe.get());
    if (!keep) {
        locked = firstHittable;
    }
    const int colour = beadColor();
    const int tx = locked->getX();
    const int ty = locked->getY();
    const int length = distance(x, y, tx, ty);
    const int a = angleBetween(x, y, tx, ty);
    // A target 23 pixels away gets beads at t = 0, 5, 10, 15 and 20. A target at the ship's own
    // point gets none.
    for (int t = 0; t < length; t += BEAD_SPACING) {
        CollisionShape* shape = beadShape != nullptr ? beadShape->clone() : nullptr;
        shots.push_back(new Damage_Weapon(static_cast<int>(x + t * cosDeg(a)),
                                          static_cast<int>(y + t * negSinDeg(a)), 0.0f, 0.0f, 1.0f,
                                          new Tractor_WHull(power * 2 + 1, colour, shape), side));
    }
}

WeaponObject* WeaponTractorBeam::copy() const
{
    return new WeaponTractorBeam(power, reserved, side);
}
