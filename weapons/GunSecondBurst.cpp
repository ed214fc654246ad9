/*
 * Builds three bay-1 guns that turn a nested graphics datafile into shots: the photon, the orb and
 * the sidewinder. Each constructor hands the datafile to a GunFrames member. Each fire sets the
 * reload first, then returns without a shot when the frames are empty. Photon and orb wrap the
 * pictures in a HullAnimation body carried by a new shot, while the sidewinder passes its shape
 * and datafile on directly. The orb gun also draws its own set of turned spinner bitmaps once, and
 * every orb it fires shares them.
 */
#include "weapons/GunSecondBurst.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "weapons/HullWeapon.h"
#include "weapons/ShotsBurst.h"
#include "weapons/ShotsSideWinder.h"

namespace {

// Cell size and threshold given to the GunFrames of all three guns.
constexpr int SHAPE_CELL_SIZE = 3;
constexpr int SHAPE_THRESHOLD = 30;

} // namespace

// sparkShape is built once per gun; each Photon receives the raw pointer from sparkShape.get(),
// while the unique_ptr stays with the gun.
GunPhoton::GunPhoton(int power, int reserved, SAMPLE* /*sound*/, int side,
                     const DATAFILE* frames)
    : WeaponObject(reserved, "Photon_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHAPE_CELL_SIZE, SHAPE_THRESHOLD),
      sparkShape(circleShape(6, 6, 3, 3, 2, makecol(255, 0, 0), 2, 20))
{
}

GunPhoton::~GunPhoton() = default;

float GunPhoton::burstSize() const
{
    // Grows linearly with power: power 0 gives 5, power 40 gives 85.
    return static_cast<float>(power * 2 + 5);
}

void GunPhoton::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Set before the empty check, so a gun without pictures still waits out its reload.
    reloadCounter = RELOAD;
    if (frames.isEmpty()) {
        return;
    }
    HullObject* body = new HullAnimation(frames.getPictures(), 1.0f, 2.0f,
                                         HullWeapon::SHOT_PLANE, false, frames.getShape(),
                                         nullptr);
    // dx 0 and dy -1.4 send the photon straight up the screen.
    shots.push_back(
        new Photon(x, y, 0.0f, -1.4f, body, side, sparkShape.get(), burstSize()));
}

WeaponObject* GunPhoton::copy() const
{
    // The constructor ignores the sound, so nullptr loses nothing; the frames are rebuilt from the
    // same datafile.
    return new GunPhoton(power, reserved, nullptr, side, frames.getSource());
}

GunOrb::GunOrb(int power, int reserved, SAMPLE* /*sound*/, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Orb_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::NONE, SHAPE_CELL_SIZE, SHAPE_THRESHOLD, FRAME_REPEAT)
{
    // Runs per construction, so each orb gun and each copy draws and owns its own spinner set.
    buildSpinners();
}

GunOrb::~GunOrb()
{
    // Entries can be null where create_bitmap failed, so only real bitmaps are destroyed.
    for (BITMAP* spinner : spinners) {
        if (spinner != nullptr) {
            destroy_bitmap(spinner);
        }
    }
}

// Draws one spinner per degree: two filled triangles from a tip on the full radius to wings 120
// degrees either side at half radius, both meeting at the centre.
void GunOrb::buildSpinners()
{
    const int mask = makecol(255, 0, 255);
    const int white = makecol(255, 255, 255);
    const int centre = SPINNER_SIZE / 2;
    const float radius = static_cast<float>(SPINNER_SIZE / 2);
    spinners.reserve(DEGREES_IN_CIRCLE);
    spinnerShapes.reserve(DEGREES_IN_CIRCLE);
    for (int i = 0; i < DEGREES_IN_CIRCLE; ++i) {
        BITMAP* spinner = create_bitmap(SPINNER_SIZE, SPINNER_SIZE);
        spinners.push_back(spinner);
        // A null shape is pushed for a failed bitmap, so spinners and spinnerShapes stay
        // index-aligned.
        if (spinner == nullptr) {
            spinnerShapes.push_back(nullptr);
            continue;
        }
        clear_to_color(spinner, mask);
        // negSinDeg flips y for the screen, so at i = 90 the tip sits at the top centre.
        const int tipX = static_cast<int>(centre + radius * cosDeg(i));
        const int tipY = static_cast<int>(centre + radius * negSinDeg(i));
        for (const int wing : {i + 120, i - 120}) {
            const int wingX = static_cast<int>(centre + radius * cosDeg(wing) * 0.5f);
            const int wingY = static_cast<int>(centre + radius * negSinDeg(wing) * 0.5f);
            triangle(spinner, tipX, tipY, wingX, wingY, centre, centre, white);
        }
        spinnerShapes.push_back(std::make_unique<CollisionShape>(spinner, 1, mask, 30));
    }
    // Filled after the loop, so shapeViews holds the same nulls as spinnerShapes.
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
    HullObject* body = new HullAnimation(frames.getPictures(), 1.0f, 2.0f,
                                         HullWeapon::SHOT_PLANE, true, nullptr, nullptr);
    // Strength is power + 12. The last argument is power / 15: 0 for power 0..14, 1 for 15..29 and
    // 2 for 30..40.
    shots.push_back(new Orb(x, y, 0.0f, -0.9f, body, side, shapeViews, spinners,
                            static_cast<float>(power + 12), power / 15));
}

WeaponObject* GunOrb::copy() const
{
    return new GunOrb(power, reserved, nullptr, side, frames.getSource());
}

GunSideWinder::GunSideWinder(int power, int reserved, SAMPLE* /*sound*/, int side,
                             const DATAFILE* frames)
    : WeaponObject(reserved, "SideWinder", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, SHAPE_CELL_SIZE, SHAPE_THRESHOLD)
{
}

GunSideWinder::~GunSideWinder() = default;

void GunSideWinder::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Reload shortens with power: 15 at power 0, 11 at power 40.
    reloadCounter = 15 - power / 10;
    if (frames.isEmpty()) {
        return;
    }
    // The last argument grows as power * 7 + 30: 30 at power 0, 310 at power 40.
    shots.push_back(new SideWinder(x, y, 0.0f, -1.6f, side, frames.getShape(),
                                   frames.getSource(), static_cast<float>(power * 7 + 30)));
}

WeaponObject* GunSideWinder::copy() const
{
    return new GunSideWinder(power, reserved, nullptr, side, frames.getSource());
}
