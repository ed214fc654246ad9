/*
 * A small filled circle body that owns its collision shape and exposes it through the base shape
 * pointer.
 */
#include "weapons/player/Angle_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

Angle_WHull::Angle_WHull(int damage, int color, CollisionShape* ownedShape)
    : HullWeapon(1.0f, static_cast<float>(damage)), damage(damage), ownShape(ownedShape)
{
    this->color = color;
    shape = ownShape.get();
}

Angle_WHull::~Angle_WHull()
{
    // Cleared before ownShape frees the shape it points at.
    shape = nullptr;
}

void Angle_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, 2, color);
}

HullObject* Angle_WHull::copy() const
{
    return withLifeOf(new Angle_WHull(damage, color, cloneOf(ownShape)), *this);
}
