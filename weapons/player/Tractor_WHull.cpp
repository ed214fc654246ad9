/*
 * Draws a disc of radius 3 in the given colour, stored in the base's color; shape views ownShape
 * and is nulled before ownShape frees it, and copies clone the shape.
 */
#include "weapons/player/Tractor_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

Tractor_WHull::Tractor_WHull(int damage, int color, CollisionShape* ownedShape)
    : HullWeapon(1.0f, static_cast<float>(damage)), damage(damage), ownShape(ownedShape)
{
    this->color = color;
    shape = ownShape.get();
}

Tractor_WHull::~Tractor_WHull()
{
    shape = nullptr;
}

void Tractor_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, 3, color);
}

HullObject* Tractor_WHull::copy() const
{
    return withLifeOf(new Tractor_WHull(damage, color, cloneOf(ownShape)), *this);
}
