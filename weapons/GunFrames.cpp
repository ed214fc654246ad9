#include "weapons/GunFrames.h"

#include "core/CollisionShape.h"
#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "core/MediaHelpers.h"
#include "core/SpaceObject.h"
#include "weapons/HullWeapon.h"
#include "weapons/WeaponNode.h"

#include <algorithm>

GunFrames::GunFrames(const DATAFILE* source, Shapes shapeKind, int cellSize, int threshold,
                     int repeat)
    : source(source)
{
    const std::vector<BITMAP*> found = datafilePictures(source);
    const int times = std::max(repeat, 1);
    pictures.reserve(found.size() * static_cast<size_t>(times));
    for (BITMAP* picture : found) {
        for (int i = 0; i < times; ++i) {
            pictures.push_back(picture);
        }
    }
    if (found.empty() || shapeKind == Shapes::NONE) {
        return;
    }
    if (shapeKind == Shapes::FIRST) {
        shapes.push_back(std::make_unique<CollisionShape>(found.front(), cellSize,
                                                          spriteMaskColor(), threshold));
    } else {
        for (BITMAP* picture : pictures) {
            shapes.push_back(
                std::make_unique<CollisionShape>(picture, cellSize, spriteMaskColor(), threshold));
        }
    }
    for (const std::unique_ptr<CollisionShape>& shape : shapes) {
        shapeViews.push_back(shape.get());
    }
}

GunFrames::~GunFrames() = default;

const CollisionShape* GunFrames::getShape() const
{
    return shapes.empty() ? nullptr : shapes.front().get();
}

HullObject* GunFrames::shotBody(float strength) const
{
    return new HullAnimation(pictures, 1.0f, strength, HullWeapon::SHOT_PLANE, false, getShape(),
                             nullptr);
}

std::unique_ptr<CollisionShape> circleShape(int w, int h, int cx, int cy, int radius, int colour,
                                            int cellSize, int threshold)
{
    BITMAP* canvas = create_bitmap(w, h);
    if (canvas == nullptr) {
        return nullptr;
    }
    clear_to_color(canvas, spriteMaskColor());
    circlefill(canvas, cx, cy, radius, colour);
    auto shape = std::make_unique<CollisionShape>(canvas, cellSize, spriteMaskColor(), threshold);
    destroy_bitmap(canvas);
    return shape;
}

std::unique_ptr<CollisionShape> solidShape(int w, int h, int colour, int cellSize, int threshold)
{
    BITMAP* canvas = create_bitmap(w, h);
    if (canvas == nullptr) {
        return nullptr;
    }
    rectfill(canvas, 0, 0, w - 1, h - 1, colour);
    auto shape = std::make_unique<CollisionShape>(canvas, cellSize, spriteMaskColor(), threshold);
    destroy_bitmap(canvas);
    return shape;
}

std::unique_ptr<SpaceObject> makeTargetProbe(int side)
{
    return std::make_unique<SpaceObject>(0, 0, 0.0f, 0.0f, nullptr, nullptr,
                                         WeaponNode::COLLISION_MASK, side);
}

bool canHitTarget(SpaceObject* target, SpaceObject* probe)
{
    return target != nullptr && target->canCollideWith(probe);
}

bool listHolds(const ObjectList& list, const SpaceObject* object)
{
    return object != nullptr && std::find(list.begin(), list.end(), object) != list.end();
}

CollisionShape* cloneOf(const std::unique_ptr<CollisionShape>& shape)
{
    return shape != nullptr ? shape->clone() : nullptr;
}
