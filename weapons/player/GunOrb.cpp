/*
 * Orb gun. The constructor draws one spinner bitmap per angle step, a white blade on a magenta
 * background, and builds a collision shape for each. Every fired Orb borrows these lists, so they
 * stay fixed while the gun lives. The orb body itself is shapeless, and it carries a spinner
 * strength and a count taken from power.
 */
#include "weapons/player/GunOrb.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "weapons/HullWeapon.h"
#include "weapons/shots/ShotsBurst.h"
#include "weapons/shots/SideWinder.h"

GunOrb::GunOrb(int power, int reserved, SAMPLE* /*sound*/, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Orb_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::NONE, SHOT_SHAPE_CELL_SIZE, SHOT_SHAPE_THRESHOLD,
             FRAME_REPEAT)
{
    // Each constructor call, copies included, draws and owns its own spinner set.
    buildSpinners();
}

GunOrb::~GunOrb()
{
    // Entries stay null where create_bitmap failed, so they are skipped here.
    for (BITMAP* spinner : spinners) {
        if (spinner != nullptr) {
            destroy_bitmap(spinner);
        }
    }
}

void GunOrb::buildSpinners()
{
    // Magenta fills each background and is also passed to CollisionShape as the mask colour.
    const int mask = makecol(255, 0, 255);
    const int white = makecol(255, 255, 255);
    const int centre = SPINNER_SIZE / 2;
    const float radius = static_cast<float>(SPINNER_SIZE / 2);
    spinners.reserve(DEGREES_IN_CIRCLE);
    spinnerShapes.reserve(DEGREES_IN_CIRCLE);
    for (int i = 0; i < DEGREES_IN_CIRCLE; ++i) {
        BITMAP* spinner = create_bitmap(SPINNER_SIZE, SPINNER_SIZE);
        spinners.push_back(spinner);
        // A failed bitmap still gets a null shape, so both lists stay indexed by angle.
        if (spinner == nullptr) {
            spinnerShapes.push_back(nullptr);
            continue;
        }
        clear_to_color(spinner, mask);
        // The tip lies on the full radius at angle i. With SPINNER_SIZE 20 the centre is 10 and
        // the radius is 10, so i = 0 puts the tip at (20, 10). negSinDeg is used for y.
        const int tipX = static_cast<int>(centre + radius * cosDeg(i));
        const int tipY = static_cast<int>(centre + radius * negSinDeg(i));
        // Two triangles run from the tip to points at half radius, 120 degrees either side, and
        // meet at the centre to form one blade.
        for (const int wing : { i + 120, i - 120 }) {
            const int wingX = static_cast<int>(centre + radius * cosDeg(wing) * 0.5f);
            const int wingY = static_cast<int>(centre + radius * negSinDeg(wing) * 0.5f);
            triangle(spinner, tipX, tipY, wingX, wingY, centre, centre, white);
        }
        spinnerShapes.push_back(std::make_unique<CollisionShape>(spinner, 1, mask, 30));
    }
    // The raw views are taken only after every shape exists. The unique_ptrs keep ownership, and
    // null entries stay null.
    for (const std::unique_ptr<CollisionShape>& shape : spinnerShapes) {
        shapeViews.push_back(shape.get());
    }
}

void GunOrb::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = RELOAD;
    if (frames.isEmpty()) {
        return;
    }
    // Translucent and shapeless: the orb itself never collides, its spinners do.
    HullObject* body = new HullAnimation(frames.getPictures(), 1.0f, 2.0f, HullWeapon::SHOT_PLANE,
                                         true, nullptr, nullptr);
    // Power 40 gives spinners of strength 52 and a last argument of 40/15 = 2.
    shots.push_back(new Orb(x, y, 0.0f, -0.9f, body, side, shapeViews, spinners,
                            static_cast<float>(power + 12), power / 15));
}

WeaponObject* GunOrb::copy() const
{
    return new GunOrb(power, reserved, nullptr, side, frames.getSource());
}
