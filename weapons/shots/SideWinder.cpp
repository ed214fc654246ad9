#include "weapons/shots/SideWinder.h"

#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/MediaHelpers.h"
#include "core/RowGrid.h"

#include <allegro/internal/aintern.h>

namespace {

// Brightness of a missile by its weave phase: full on the near side, dark on the far side.
int phaseLight(int phase)
{
    return phase <= 179 ? phase : DEGREES_IN_CIRCLE - phase;
}

// Hands a live missile to the shot list. A spent one has had its hit: released, it would meet
// its row again before the world removed it, so it is deleted here.
void release(WeaponNode*& child, ObjectList& ownSpawn)
{
    if (child == nullptr) {
        return;
    }
    if (child->getLife() <= 0.0f) {
        delete child;
    } else {
        ownSpawn.push_back(child);
    }
    child = nullptr;
}

} // namespace

SideWinder::SideWinder(int x, int y, float dx, float dy, int side, const CollisionShape* shape,
                       const DATAFILE* frames, float strength)
    : WeaponNode(x, y, dx, dy, nullptr, side)
{
    BITMAP* picture = datafilePicture(frames, 0);
    childA = new WeaponNode(
        x, y, 0.0f, 0.0f,
        new HullObject(picture, 1.0f, strength, BODY_PLANE, false, shape, nullptr), side);
    childB = new WeaponNode(
        x, y, 0.0f, 0.0f,
        new HullObject(picture, 1.0f, strength, BODY_PLANE, false, shape, nullptr), side);
}

SideWinder::~SideWinder()
{
    delete childA;
    delete childB;
}

bool SideWinder::collidesWith(SpaceObject* other)
{
    if (childA != nullptr && childA->collidesWith(other)) {
        return true;
    }
    return childB != nullptr && childB->collidesWith(other);
}

bool SideWinder::overlapsShape(const CollisionShape* shape, int ox, int oy)
{
    if (childA != nullptr && childA->overlapsShape(shape, ox, oy)) {
        return true;
    }
    return childB != nullptr && childB->overlapsShape(shape, ox, oy);
}

void SideWinder::draw(BITMAP* dest, ExplosionRing* explosions, int plane, int yOffset)
{
    if (childA == nullptr || childB == nullptr) {
        return;
    }
    const int lightA = phaseLight(phase);
    const int lightB = phaseLight((phase + 180) % DEGREES_IN_CIRCLE);
    const int saved = _blender_col_16;
    set_trans_blender(0, 0, 0, 128);
    // A missile hit in the tick's last sub-step is spent but not yet let go: it is not drawn.
    auto drawLive = [&](WeaponNode* child, int light) {
        if (child->getLife() > 0.0f) {
            child->drawLit(dest, explosions, plane, yOffset, light);
        }
    };
    // The darker missile is the one behind.
    if (phase >= 90 && phase <= 270) {
        drawLive(childA, lightA);
        drawLive(childB, lightB);
    } else {
        drawLive(childB, lightB);
        drawLive(childA, lightA);
    }
    set_trans_blender(getr16(saved), getg16(saved), getb16(saved), 255);
}

bool SideWinder::update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                        RowGrid* grid, const DATAFILE* sounds)
{
    phase = (phase + PHASE_STEP) % DEGREES_IN_CIRCLE;
    if (childA != nullptr && childB != nullptr) {
        if (!broken) {
            broken = childA->takeCollided();
            if (!broken) {
                broken = childB->takeCollided();
            }
        }
        weave(*childA, phase, ownSpawn, otherSpawn, targets, grid, sounds);
        weave(*childB, phase + 180, ownSpawn, otherSpawn, targets, grid, sounds);
    }
    return WeaponNode::update(ownSpawn, otherSpawn, targets, grid, sounds);
}

void SideWinder::weave(WeaponNode& child, int childPhase, ObjectList& ownSpawn,
                       ObjectList& otherSpawn, const ObjectList& targets, RowGrid* grid,
                       const DATAFILE* sounds) const
{
    // A spent missile stays out of the grid, or it would meet its row again.
    if (child.getLife() <= 0.0f) {
        return;
    }
    child.setPosition(static_cast<int>(x + WEAVE * negSinDeg(childPhase)), y);
    child.update(ownSpawn, otherSpawn, targets, grid, sounds);
    child.setVelocity(negSinDeg(childPhase), dy);
}

float SideWinder::getLife() const
{
    return broken ? -1.0f : 1.0f;
}

void SideWinder::releaseOnDeath(ObjectList& ownSpawn, ObjectList& /*otherSpawn*/,
                                const ObjectList& /*targets*/)
{
    release(childA, ownSpawn);
    release(childB, ownSpawn);
}

void SideWinder::removeFromGrid(RowGrid* grid)
{
    if (grid == nullptr) {
        return;
    }
    grid->remove(this);
    if (childA != nullptr) {
        grid->remove(childA);
    }
    if (childB != nullptr) {
        grid->remove(childB);
    }
}

int SideWinder::getPlane() const
{
    return childA != nullptr ? childA->getPlane() : 0;
}

void SideWinder::onCollide(SpaceObject* other)
{
    broken = true;
    addCollided(other);
}
