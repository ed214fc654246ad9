/*
 * Steers a homing missile. Each update keeps the current target while it is listed, no lower than
 * KEEP_MAX_Y and able to collide with the missile. Otherwise it draws a new target at random,
 * preferring ones within NEAR_DISTANCE. When the bearing differs from the heading, the heading
 * turns one degree and wearHeading swaps in the matching pre-rotated picture and shape and
 * recomputes the velocity. The sprite tables stay the gun's and are held by pointer.
 */
#include "weapons/shots/GuidedMissle.h"

#include "core/Helpers.h"
#include "core/HullObject.h"

#include <cstdlib>

namespace {

int normalAngle(int angle)
{
    // Negative angles are lifted first and large ones folded, so -370 becomes 350 and 725 becomes
    // 5.
    while (angle < 0) {
        angle += DEGREES_IN_CIRCLE;
    }
    return angle % DEGREES_IN_CIRCLE;
}

// A plain solid hull whose picture and shape follow the heading. Re-aiming it leaves it as a
// fresh hull would be, so the missile need not build one on every turning update.
class MissileBody : public HullObject {
public:
    MissileBody(BITMAP* picture, float strength, const CollisionShape* shape)
        : HullObject(picture, 1.0f, strength, GuidedMissle::BODY_PLANE, false, shape, nullptr)
    {}

    void aim(BITMAP* newPicture, const CollisionShape* newShape)
    {
        picture = newPicture;
        shape = newShape;
        life = 1.0f;
        maxLife = 1.0f;
        flash = 0;
        hit = false;
        collided = false;
    }
};

} // namespace

GuidedMissle::GuidedMissle(int x, int y, float speedX, float speedY, HullObject* body, int side,
                           int angle, const std::vector<const CollisionShape*>& shapes,
                           const std::vector<BITMAP*>& pictures)
    : WeaponNode(x, y, cosDeg(angle) * speedX, negSinDeg(angle) * speedY, body, side),
      shapes(&shapes), pictures(&pictures), angle(normalAngle(angle)), speedX(speedX),
      speedY(speedY)
{}

int GuidedMissle::turnToward(int from, int to)
{
    int next = from;
    // More than half a circle apart means the shorter arc crosses 0. From 350 toward 10 the step
    // gives 351, and from 0 toward 350 it gives -1, normalised to 359.
    if (std::abs(to - from) > DEGREES_IN_CIRCLE / 2) {
        next = from < to ? from - 1 : from + 1;
    } else {
        next = from < to ? from + 1 : from - 1;
    }
    return normalAngle(next);
}

int GuidedMissle::directionIndex(int angle)
{
    // Heading 90 gives (23040 + 69120) / 360 = 256, masked to 0. Heading 180 gives 320, masked to
    // 64. The mask relies on DIRECTIONS being a power of two.
    return ((angle * DIRECTIONS + 69120) / DEGREES_IN_CIRCLE) & (DIRECTIONS - 1);
}

bool GuidedMissle::keepsTarget(const ObjectList& targets)
{
    if (target == nullptr) {
        return false;
    }
    // Listed is not enough: a power-up made at a freed enemy's address is listed too, and a
    // missile cannot hit it.
    for (SpaceObject* candidate : targets) {
        if (candidate == target) {
            return candidate->getY() <= KEEP_MAX_Y && candidate->canCollideWith(this);
        }
    }
    return false;
}

void GuidedMissle::chooseTarget(const ObjectList& targets)
{
    target = nullptr;
    auto isCandidate = [this](SpaceObject* t) {
        return t != nullptr && t->canCollideWith(this) && t->getY() <= CHOOSE_MAX_Y;
    };
    auto isNear = [this](const SpaceObject* t) {
        return distance(x, y, t->getX(), t->getY()) <= NEAR_DISTANCE;
    };
    // Counted first and then walked to the drawn one, so choosing allocates nothing.
    int nearCount = 0;
    int farCount = 0;
    for (SpaceObject* t : targets) {
        if (isCandidate(t)) {
            ++(isNear(t) ? nearCount : farCount);
        }
    }
    // Near targets win outright. With 2 near and 5 far candidates, the pick is drawn from the 2
    // near ones.
    const bool pickNear = nearCount > 0;
    const int count = pickNear ? nearCount : farCount;
    // With no candidate the target stays null, and update leaves the heading unchanged.
    if (count == 0) {
        return;
    }
    int pick = randomInt(count);
    for (SpaceObject* t : targets) {
        if (!isCandidate(t) || isNear(t) != pickNear) {
            continue;
        }
        if (pick == 0) {
            target = t;
            return;
        }
        --pick;
    }
}

void GuidedMissle::wearHeading()
{
    const auto index = static_cast<std::size_t>(directionIndex(angle));
    // An index past either table yields a null picture or shape instead of reading out of range.
    BITMAP* picture = index < pictures->size() ? (*pictures)[index] : nullptr;
    const CollisionShape* shape = index < shapes->size() ? (*shapes)[index] : nullptr;
    // Only the body this missile built is re-aimed in place. Any other hull is replaced by a new
    // MissileBody that carries over its strength.
    if (hull != nullptr && hull == steeredBody) {
        static_cast<MissileBody*>(steeredBody)->aim(picture, shape);
    } else {
        const float strength = hull != nullptr ? hull->getStrength() : 0.0f;
        steeredBody = new MissileBody(picture, strength, shape);
        setHull(steeredBody);
    }
    dx = cosDeg(angle) * speedX;
    dy = negSinDeg(angle) * speedY;
}

bool GuidedMissle::update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                          RowGrid* grid, const DATAFILE* sounds)
{
    if (!keepsTarget(targets)) {
        chooseTarget(targets);
    }
    if (target != nullptr) {
        const int a = angleBetween(x, y, target->getX(), target->getY());
        // The body and velocity are rebuilt only on updates where the heading actually turns.
        if (a != angle) {
            angle = turnToward(angle, a);
            wearHeading();
        }
    }
    // Moves, animates the body on every update and enters the grid.
    return SpaceObject::update(ownSpawn, otherSpawn, targets, grid, sounds);
}
