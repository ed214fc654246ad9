/*
 * Draws a white disc of radius 10; the base's shape pointer views ownShape, is nulled before
 * ownShape frees it, and each copy clones the shape for itself.
 */
#include "weapons/player/Rotate_WHull.h"

#include "weapons/bodies/BodyHelpers.h"

Rotate_WHull::Rotate_WHull(int damage, CollisionShape* ownedShape)
    : HullWeapon(1.0f, static_cast<float>(damage)), damage(damage), ownShape(ownedShape)
{
    shape = ownShape.get();
}

Rotate_WHull::~Rotate_WHull()
{
    shape = nullptr;
}

void Rotate_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, 10, makecol(255, 255, 255));
}

HullObject* Rotate_WHull::copy() const
{
    return withLifeOf(new Rotate_WHull(damage, cloneOf(ownShape)), *this);
}
