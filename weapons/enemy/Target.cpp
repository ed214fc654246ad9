/*
 * Stores a fire point's offset and shot velocity as given; clone copies all four values into a new
 * point.
 */
#include "weapons/enemy/Target.h"

Target::Target(int x, int y, float dx, float dy) : x(x), y(y), dx(dx), dy(dy)
{}

Target::~Target() = default;

int Target::getX() const
{
    return x;
}

int Target::getY() const
{
    return y;
}

float Target::getDX() const
{
    return dx;
}

float Target::getDY() const
{
    return dy;
}

Target* Target::clone() const
{
    return new Target(x, y, dx, dy);
}
