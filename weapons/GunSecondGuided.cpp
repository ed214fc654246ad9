/*
 * Two homing-missile guns share RotatedMissile, which turns the first picture of a datafile into
 * 256 pre-rotated bitmaps, each with a collision shape. The set is built in the gun's constructor
 * and owned by the gun. Every missile receives the gun's picture and shape vectors, and a body
 * made from entry 0. Both fire methods set the reload first and fire nothing when the set is
 * empty. The small gun fans out more missiles as power grows; the large one fires a single missile
 * whose strength grows with power.
 */
#include "weapons/GunSecondGuided.h"

#include "core/CollisionShape.h"
#include "core/HullObject.h"
#include "weapons/GunFrames.h"
#include "weapons/ShotsHoming.h"

#include <algorithm>

namespace {

constexpr int SHAPE_THRESHOLD = 30;
constexpr int MISSILE_PLANE = 10;
constexpr int START_HEADING = 90;
// Guided missiles are the player's whatever side the gun was built with.
constexpr int MISSILE_SIDE = 2;

} // namespace

RotatedMissile::RotatedMissile(const DATAFILE* source, int cellSize, bool threeQuarters)
    : source(source)
{
    // Only the first picture of the datafile is used.
    const std::vector<BITMAP*> found = datafilePictures(source);
    if (found.empty()) {
        return;
    }
    BITMAP* original = found.front();
    BITMAP* scaled = nullptr;
    if (threeQuarters) {
        // Integer three quarters with a floor of 1: a 10x5 picture becomes 7x3, and a 1x1 stays
        // 1x1.
        const int w = std::max(1, original->w * 3 / 4);
        const int h = std::max(1, original->h * 3 / 4);
        scaled = create_bitmap(w, h);
        // If the scaled bitmap cannot be made, the set stays empty and both guns fire nothing.
        if (scaled == nullptr) {
            return;
        }
        stretch_blit(original, scaled, 0, 0, original->w, original->h, 0, 0, w, h);
    }
    BITMAP* picture = scaled != nullptr ? scaled : original;
    const int mask = makecol(255, 0, 255);
    // The square's side is the larger dimension, so a 7x3 picture is turned inside 7x7 squares.
    const int size = std::max(picture->w, picture->h);
    pictures.reserve(DIRECTIONS);
    shapes.reserve(DIRECTIONS);
    for (int i = 0; i < DIRECTIONS; ++i) {
        BITMAP* square = create_bitmap(size, size);
        // Stops at the first failed bitmap; the size check below then throws away the partial set.
        if (square == nullptr) {
            break;
        }
        clear_to_color(square, mask);
        // Allegro's fixed-point angles have 256 units per circle, so neighbouring i differ by one
        // 256th of a turn.
        pivot_sprite(square, picture, size / 2, size / 2, picture->w / 2, picture->h / 2,
                     itofix(255 - i));
        pictures.push_back(square);
        shapes.push_back(std::make_unique<CollisionShape>(square, cellSize, mask,
                                                          SHAPE_THRESHOLD));
    }
    // The scaled copy is only needed while the turned pictures are drawn.
    if (scaled != nullptr) {
        destroy_bitmap(scaled);
    }
    // A missile picks its picture by heading from all 256: a partial set is no set.
    if (static_cast<int>(pictures.size()) < DIRECTIONS) {
        for (BITMAP* square : pictures) {
            destroy_bitmap(square);
        }
        pictures.clear();
        shapes.clear();
        return;
    }
    // Views are filled only once all 256 exist, so getShapes is empty exactly when isEmpty is
    // true.
    for (const std::unique_ptr<CollisionShape>& shape : shapes) {
        shapeViews.push_back(shape.get());
    }
}

RotatedMissile::~RotatedMissile()
{
    // Only the bitmaps need freeing by hand; the shapes go with their unique_ptrs.
    for (BITMAP* square : pictures) {
        destroy_bitmap(square);
    }
}

GunFindMissle::GunFindMissle(int power, int reserved, SAMPLE* /*sound*/, int side,
                             const DATAFILE* frames)
    : WeaponObject(reserved, "Guided_Missles", COST, side, power, MAX_POWER, 1),
      rotated(frames, 3, false)
{
}

GunFindMissle::~GunFindMissle() = default;

void GunFindMissle::addMissile(ObjectList& shots, int x, int y, float strength) const
{
    // Each missile starts with picture 0 and shape 0 in its body, and is also given the full
    // vectors to pick from by heading.
    HullObject* body = new HullObject(rotated.getPictures()[0], 1.0f, strength, MISSILE_PLANE,
                                      false, rotated.getShapes()[0], nullptr);
    shots.push_back(new GuidedMissle(x, y, SPEED, SPEED, body, MISSILE_SIDE, START_HEADING,
                                     rotated.getShapes(), rotated.getPictures()));
}

void GunFindMissle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = RELOAD;
    if (rotated.isEmpty()) {
        return;
    }
    // The centre missile always has strength 5.
    addMissile(shots, x, y, 5.0f);
    int sign = 1;
    // Offsets 4, 9, 14 … 34 on alternating sides. At power 20 the missiles land at x+4, x-9, x+14
    // and x-19 plus the centre, five in all. Power 35 and up gives all eight. Side missiles have
    // strength power / 10 + 5, so 7 at power 20.
    for (int offset = 4; offset <= 34; offset += 5) {
        if (power > offset) {
            addMissile(shots, x + sign * offset, y, static_cast<float>(power / 10 + 5));
        }
        // Flips even when the missile is skipped, so each offset always keeps its own side.
        sign = -sign;
    }
}

WeaponObject* GunFindMissle::copy() const
{
    return new GunFindMissle(power, reserved, nullptr, side, rotated.getSource());
}

// Cell size 5 and a three-quarter-size picture, unlike the small gun's 3 at full size.
GunLargeFindMissle::GunLargeFindMissle(int power, int reserved, SAMPLE* /*sound*/, int side,
                                       const DATAFILE* frames)
    : WeaponObject(reserved, "Large_Guided_Missles", COST, side, power, MAX_POWER, 1),
      rotated(frames, 5, true)
{
}

GunLargeFindMissle::~GunLargeFindMissle() = default;

void GunLargeFindMissle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Reload 18 at power 0, down to 10 at power 40.
    reloadCounter = 18 - power / 5;
    if (rotated.isEmpty()) {
        return;
    }
    // Strength power * 3 + 25: 25 at power 0, 145 at power 40.
    HullObject* body = new HullObject(rotated.getPictures()[0], 1.0f,
                                      static_cast<float>(power * 3 + 25), MISSILE_PLANE, false,
                                      rotated.getShapes()[0], nullptr);
    shots.push_back(new GuidedMissle(x, y, SPEED, SPEED, body, MISSILE_SIDE, START_HEADING,
                                     rotated.getShapes(), rotated.getPictures()));
}

WeaponObject* GunLargeFindMissle::copy() const
{
    return new GunLargeFindMissle(power, reserved, nullptr, side, rotated.getSource());
}
