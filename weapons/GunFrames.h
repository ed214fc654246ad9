#ifndef ZARN_WEAPONS_GUNFRAMES_H
#define ZARN_WEAPONS_GUNFRAMES_H

#include "core/ObjectList.h"

#include <allegro.h>

#include <memory>
#include <vector>

class CollisionShape;
class HullObject;
class SpaceObject;

// The collision grid of every player shot: cells of this many pixels, each solid from this
// share (percent) of opaque pixels.
constexpr int SHOT_SHAPE_CELL_SIZE = 3;
constexpr int SHOT_SHAPE_THRESHOLD = 30;

// The shot pictures a gun takes from a nested datafile (pictures stay the datafile's), with
// the collision shapes it builds from them. Entries that are not pictures are skipped, so a
// missing or empty datafile simply gives no pictures and no shapes.
class GunFrames {
public:
    enum class Shapes {
        NONE, // no shape
        FIRST, // one shape, of the first picture
        EACH // one shape per picture, in step with the pictures
    };

    // Each picture is listed `repeat` times in a row (the orb shows each for eight updates).
    GunFrames(const DATAFILE* source, Shapes shapes, int cellSize, int threshold, int repeat = 1);
    ~GunFrames();
    GunFrames(const GunFrames&) = delete;
    GunFrames& operator=(const GunFrames&) = delete;

    const DATAFILE* getSource() const { return source; }
    const std::vector<BITMAP*>& getPictures() const { return pictures; }
    bool isEmpty() const { return pictures.empty(); }
    // The first picture's shape; null without pictures or with Shapes::NONE.
    const CollisionShape* getShape() const;
    const std::vector<const CollisionShape*>& getShapes() const { return shapeViews; }
    // The usual body of an animated shot: life 1, plane 9, solid, the first picture's shape.
    HullObject* shotBody(float strength) const;

private:
    const DATAFILE* source = nullptr;
    std::vector<BITMAP*> pictures;
    std::vector<std::unique_ptr<CollisionShape>> shapes;
    std::vector<const CollisionShape*> shapeViews;
};

// The shape of a w x h bitmap cleared to magenta with a filled circle of `radius` centred on
// (cx, cy) in `colour`; null when the bitmap cannot be made.
std::unique_ptr<CollisionShape> circleShape(int w, int h, int cx, int cy, int radius, int colour,
                                            int cellSize, int threshold);

// The shape of a w x h bitmap filled with `colour`.
std::unique_ptr<CollisionShape> solidShape(int w, int h, int colour, int cellSize, int threshold);

// A bodiless stand-in for a shot of `side`: targets that cannot collide with it are ones a
// shot of that side cannot hit.
std::unique_ptr<SpaceObject> makeTargetProbe(int side);

// Non-null and able to collide with the probe.
bool canHitTarget(SpaceObject* target, SpaceObject* probe);

// Whether the list still holds the object; compares pointers only.
bool listHolds(const ObjectList& list, const SpaceObject* object);

// A clone of the shape for a new shot to own; null without a shape.
CollisionShape* cloneOf(const std::unique_ptr<CollisionShape>& shape);

#endif
