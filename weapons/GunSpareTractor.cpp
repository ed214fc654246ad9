/*
 * Two bay-0 guns that act on one target or one spot instead of firing free shots. On each fire,
 * the tractor beam keeps its lock while the locked object is still listed, inside the 640 by 480
 * box and hittable. Otherwise it locks the first hittable target, then lays stationary damage
 * beads along the line to it. Destruct only records where it last fired and into which list.
 * onDestroyed spends that record once to scatter shards.
 */
#include "weapons/GunSpareTractor.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/SpaceObject.h"
#include "weapons/GunFrames.h"
#include "weapons/HullWeapon.h"
#include "weapons/ShotBodiesSpare.h"
#include "weapons/ShotsDecay.h"

WeaponTractorBeam::WeaponTractorBeam(int power, int reserved, int side)
    : WeaponObject(reserved, "Tractor_Beam", COST, side, power, MAX_POWER, 0),
      beadShape(circleShape(8, 8, 4, 4, 3, makecol(255, 0, 0), 2, 30)),
      probe(makeTargetProbe(side))
{
}

WeaponTractorBeam::~WeaponTractorBeam() = default;

int WeaponTractorBeam::beadColor() const
{
    // Hue (power * 50 + 100) wrapped to the circle: 100 at power 0, 300 at power 4.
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
    // With nothing hittable the lock is dropped, the reload is left as it was and no beads are
    // laid.
    if (firstHittable == nullptr) {
        locked = nullptr;
        return;
    }
    // Reload 0 lets the beam be laid again on the next tick.
    reloadCounter = 0;
    // listHolds is checked first and && short-circuits, so locked is only dereferenced while it is
    // still in the target list.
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
    // A bead every 5 pixels from the ship; a length of 23 gives beads at t = 0, 5, 10, 15 and 20,
    // none on the target itself.
    for (int t = 0; t < length; t += BEAD_SPACING) {
        CollisionShape* shape = beadShape != nullptr ? beadShape->clone() : nullptr;
        // Zero velocity: beads stay where they are laid. Strength is power * 2 + 1.
        shots.push_back(new Damage_Weapon(static_cast<int>(x + t * cosDeg(a)),
                                          static_cast<int>(y + t * negSinDeg(a)), 0.0f, 0.0f,
                                          1.0f, new Tractor_WHull(power * 2 + 1, colour, shape),
                                          side));
    }
}

WeaponObject* WeaponTractorBeam::copy() const
{
    return new WeaponTractorBeam(power, reserved, side);
}

GunDestruct::GunDestruct(int reserved, int side)
    : WeaponObject(reserved, "Destruct", 0, side, 0, 0, 0)
{
}

GunDestruct::~GunDestruct() = default;

void GunDestruct::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Only the list's address is kept, and it is used later just for comparison.
    lastShots = &shots;
    lastX = x;
    lastY = y;
}

void GunDestruct::onDestroyed(int /*x*/, int /*y*/, ObjectList& ownList, ObjectList& otherList,
                              const ObjectList& /*targets*/)
{
    if (lastShots == nullptr) {
        return;
    }
    // Chosen by comparing addresses, so the kept pointer is never read through.
    ObjectList& shards = (lastShots == &ownList) ? ownList : otherList;
    // Cleared before the shards are made, so a second call throws nothing until the gun fires
    // again.
    lastShots = nullptr;
    for (int i = 0; i < randomInt(10) + MIN_SHARDS; ++i) {
        const int spreadX = randomInt(11) + 11;
        // Turns randomInt(2) into a sign, so each shard moves either way on both axes.
        const int signX = 2 * randomInt(2) - 1;
        const int spreadY = randomInt(11) + 11;
        const int signY = 2 * randomInt(2) - 1;
        // Shards start from the last fire position, not from the x and y given to onDestroyed.
        shards.push_back(new WeaponNode(lastX, lastY, static_cast<float>(signX * spreadX / 19.0),
                                        static_cast<float>(signY * spreadY / 20.0),
                                        new SS_WHull(), side));
    }
}

WeaponObject* GunDestruct::copy() const
{
    // The copy starts with no record, so it throws nothing until it has fired.
    return new GunDestruct(reserved, side);
}
