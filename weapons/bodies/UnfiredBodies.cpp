/*
 * Defines the shot bodies built by the weapons, each with its own look and hit test. Most test one
 * point, a few fixed points or a ring of points, and return a matching probe box so grid lookups
 * cover every tested point; the others rely on a shape or a moving ball. Animation state advances
 * inside draw, so it moves once per draw call. Each copy is a fresh body of the same class that
 * carries over only the life, so random colours, trails and paths start again.
 */
#include "weapons/bodies/UnfiredBodies.h"

#include "core/CollisionShape.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"
#include "core/SpaceObject.h"
#include "weapons/bodies/BodyHelpers.h"

#include <algorithm>

Cork_WHull::Cork_WHull(int damage) : HullWeapon(1.0f, static_cast<float>(damage)), damage(damage)
{
    const int black = makecol(0, 0, 0);
    // Each strand fades from a random, fully bright hue to black along the trail.
    makeGradient(strandA, TRAIL, hsvColor(static_cast<float>(randomInt(360)), 0.9f, 1.0f), black);
    makeGradient(strandB, TRAIL, hsvColor(static_cast<float>(randomInt(360)), 0.9f, 1.0f), black);
}

int Cork_WHull::getTrailAngle(int entry) const
{
    // Entry 0 is the newest angle, and higher entries step back through older ones around the ring
    // buffer.
    return trail[(newest + entry) % TRAIL];
}

int Cork_WHull::getStrandColor(int strand, int entry) const
{
    return strand == 0 ? strandA[entry] : strandB[entry];
}

void Cork_WHull::draw(BITMAP* dest, int x, int y)
{
    // The head angle advances 17 degrees per draw.
    angle = (angle + 17) % DEGREES_IN_CIRCLE;
    // Stepping the head back lands on the oldest entry, which the new angle replaces.
    newest = (newest + TRAIL - 1) % TRAIL;
    trail[newest] = angle;
    for (int i = 0; i < TRAIL; ++i) {
        // Each older entry sits 2 pixels higher, and the two strands swing in mirror by up to 7
        // pixels, which gives the twisted look.
        const float swing = 7.0f * sinTable[getTrailAngle(i)];
        circlefill(dest, static_cast<int>(x + swing), y - 2 * i, 1, strandA[i]);
        circlefill(dest, static_cast<int>(x - swing), y - 2 * i, 1, strandB[i]);
    }
}

bool Cork_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    // Only the shot's own point is tested, matching the point probe box.
    return pointInside(other, x, y);
}

ReachBox Cork_WHull::probeBox(int x, int y) const
{
    return ReachBox::point(x, y);
}

HullObject* Cork_WHull::copy() const
{
    return withLifeOf(new Cork_WHull(damage), *this);
}

Explode_WHull::Explode_WHull(int strength, const CollisionShape* const* shapes, int count)
    : HullObject(nullptr, 1.0f, static_cast<float>(strength), MAX_PLANE + 1, false, nullptr,
                 nullptr),
      initialStrength(strength), shapes(shapes), count(shapes != nullptr ? std::max(count, 0) : 0)
{
    // Without a list there is nothing to read, not even the first entry.
    if (this->count > 0) {
        shape = shapes[0];
    }
}

Explode_WHull::~Explode_WHull()
{
    // The shape list is borrowed; clearing the pointer keeps the base class from holding one of
    // its entries.
    shape = nullptr;
}

void Explode_WHull::update(float /*dx*/, float /*dy*/, float /*ax*/, float /*ay*/)
{
    // Each update takes the next shape and widens the circle by 3, and the update that takes the
    // last shape kills the blast. With 3 shapes, updates 1 and 2 take shapes 0 and 1, and update 3
    // takes shape 2 and sets life to -1. With no shapes, the first update kills the blast.
    if (index < count) {
        shape = shapes[index];
        ++index;
        radius += 3;
        if (index < count) {
            return;
        }
    }
    life = -1.0f;
}

int Explode_WHull::getCircleColor() const
{
    // Wide arithmetic: a strong blast must not overflow the channel sums.
    const long long s = static_cast<long long>(std::clamp(strength, -1.0e9f, 1.0e9f));
    const long long r = radius;
    // Strength 4 at radius 6 gives red 156, green 12 and blue 8; every channel is clamped to
    // 0..255.
    return makecol(channel(r + 150), channel((s / 2) * r), channel(r * s / 3));
}

void Explode_WHull::draw(BITMAP* dest, int x, int y)
{
    // The drawing mode is global, so it is restored to solid after the blended circle.
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    circlefill(dest, x, y, radius, getCircleColor());
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

HullObject* Explode_WHull::copy() const
{
    // The copy starts again from the first shape, using the strength given to the constructor.
    return withLifeOf(new Explode_WHull(initialStrength, shapes, count), *this);
}

Fire_WHull::Fire_WHull() : HullWeapon(1.0f, 9.0f)
{}

void Fire_WHull::draw(BITMAP* dest, int x, int y)
{
    for (int i = 0; i < 6; ++i) {
        // Six discs from y-12 down to y-2, with radii 1, 2, 2, 3, 3 and 4, take palette entries
        // 19, 32, 45, 59, 72 and 85.
        const int entry = static_cast<int>(i / 6.0 * 80 + 19);
        circlefill(dest, x, y - 12 + 2 * i, (i + 3) / 2, firePalette[entry]);
    }
}

bool Fire_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    // Tests the centre plus 8 points at radius 4, matching the ring probe box below.
    return ringInside(other, x, y, 4.0f, 45);
}

ReachBox Fire_WHull::probeBox(int x, int y) const
{
    return ringBox(x, y, 4.0f);
}

HullObject* Fire_WHull::copy() const
{
    return withLifeOf(new Fire_WHull(), *this);
}

FireTrail_WHull::FireTrail_WHull(int damage)
    : HullWeapon(FULL_LIFE, static_cast<float>(damage)), damage(damage)
{}

int FireTrail_WHull::getEmberColor() const
{
    // Red falls linearly with life, from full at FULL_LIFE to black at zero.
    const float red = std::clamp(life / FULL_LIFE * 255.0f, 0.0f, 255.0f);
    return makecol(static_cast<int>(red), 0, 0);
}

void FireTrail_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, 4, getEmberColor());
}

bool FireTrail_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    return pointInside(other, x, y);
}

ReachBox FireTrail_WHull::probeBox(int x, int y) const
{
    return ReachBox::point(x, y);
}

HullObject* FireTrail_WHull::copy() const
{
    return withLifeOf(new FireTrail_WHull(damage), *this);
}

// Has no hit test of its own, so HullWeapon's shape-or-point test applies.
Light_WHull::Light_WHull() : HullWeapon(1.0f, 1.0f)
{}

void Light_WHull::draw(BITMAP* dest, int x, int y)
{
    circlefill(dest, x, y, 2, makecol(0, 100, 250));
}

HullObject* Light_WHull::copy() const
{
    return withLifeOf(new Light_WHull(), *this);
}

HeavyRocket_WHull::HeavyRocket_WHull() : HullWeapon(1.0f, 40.0f)
{}

void HeavyRocket_WHull::draw(BITMAP* dest, int x, int y)
{
    rectfill(dest, x, y + 3, x + 6, y + 30, makecol(120, 120, 120));
    triangle(dest, x - 2, y + 3, x + 3, y, x + 8, y + 3, makecol(190, 190, 190));
}

bool HeavyRocket_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    // Tests the nose and one point 20 pixels down the body, and the probe box spans both.
    return pointInside(other, x, y) || pointInside(other, x + 3, y + 20);
}

ReachBox HeavyRocket_WHull::probeBox(int x, int y) const
{
    return pointsBox(x, y, 0, 0, 3, 20);
}

HullObject* HeavyRocket_WHull::copy() const
{
    return withLifeOf(new HeavyRocket_WHull(), *this);
}

NormalRocket_WHull::NormalRocket_WHull() : HullWeapon(1.0f, 20.0f)
{}

void NormalRocket_WHull::draw(BITMAP* dest, int x, int y)
{
    rectfill(dest, x, y + 3, x + 4, y + 20, makecol(200, 200, 200));
    triangle(dest, x, y + 3, x + 2, y, x + 4, y + 3, makecol(230, 230, 230));
}

bool NormalRocket_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    // Tests the nose and one point 13 pixels down the body, and the probe box spans both.
    return pointInside(other, x, y) || pointInside(other, x + 2, y + 13);
}

ReachBox NormalRocket_WHull::probeBox(int x, int y) const
{
    return pointsBox(x, y, 0, 0, 2, 13);
}

HullObject* NormalRocket_WHull::copy() const
{
    return withLifeOf(new NormalRocket_WHull(), *this);
}

SL_WHull::SL_WHull() : HullWeapon(1.0f, 3.0f)
{}

void SL_WHull::draw(BITMAP* dest, int x, int y)
{
    const int red = makecol(255, 0, 0);
    const int white = makecol(255, 250, 250);
    // The larger ring first, so the smaller stays visible inside it.
    if (ringA > ringB) {
        circlefill(dest, x, y, ringA, red);
        circlefill(dest, x, y, ringB, white);
    } else {
        circlefill(dest, x, y, ringB, white);
        circlefill(dest, x, y, ringA, red);
    }
    // Both rings grow one pixel per draw and restart at 1 after MAX_RING, so which one is larger
    // keeps changing.
    if (++ringA > MAX_RING) {
        ringA = 1;
    }
    if (++ringB > MAX_RING) {
        ringB = 1;
    }
}

bool SL_WHull::collidesWith(int x, int y, SpaceObject* other)
{
    // Tests the full MAX_RING radius, whatever size the rings are currently drawn at.
    return ringInside(other, x, y, static_cast<float>(MAX_RING), 45);
}

ReachBox SL_WHull::probeBox(int x, int y) const
{
    return ringBox(x, y, static_cast<float>(MAX_RING));
}

HullObject* SL_WHull::copy() const
{
    return withLifeOf(new SL_WHull(), *this);
}

// Takes ownership of the shape; the sprite is borrowed.
Twirl_WHull::Twirl_WHull(BITMAP* sprite, CollisionShape* ownedShape)
    : HullWeapon(1.0f, 3.0f), ownShape(ownedShape)
{
    picture = sprite;
    shape = ownShape.get();
}

Twirl_WHull::~Twirl_WHull()
{
    // Both pointers are cleared so the base class never holds the freed shape or the borrowed
    // sprite.
    shape = nullptr;
    picture = nullptr;
}

void Twirl_WHull::draw(BITMAP* dest, int x, int y)
{
    if (picture == nullptr) {
        return;
    }
    pivot_scaled_sprite(dest, picture, x, y, picture->w / 2, picture->h / 2, itofix(angle),
                        itofix(1));
    // The rotation advances 8 Allegro angle units per draw and wraps at FULL_TURN.
    angle = (angle + 8) % FULL_TURN;
}

HullObject* Twirl_WHull::copy() const
{
    // The copy shares the sprite and gets its own clone of the shape.
    return withLifeOf(new Twirl_WHull(picture, cloneOf(ownShape)), *this);
}

ProtectHull::ProtectHull(int unusedA, int unusedB)
    : HullObject(nullptr, LIFE, 3.0f, 9, false, nullptr, nullptr), unusedA(unusedA),
      unusedB(unusedB)
{
    // Each axis gets a random starting angle and a random turning direction.
    angleX = randomInt(360);
    angleY = randomInt(360);
    dirX = randomInt(2) * 2 - 1;
    dirY = randomInt(2) * 2 - 1;
}

void ProtectHull::setPath(int newAngleX, int newAngleY, int newDirX, int newDirY)
{
    angleX = wrapDegrees(newAngleX);
    angleY = wrapDegrees(newAngleY);
    // Any negative direction becomes -1, and anything else becomes +1.
    dirX = newDirX < 0 ? -1 : 1;
    dirY = newDirY < 0 ? -1 : 1;
}

int ProtectHull::ballX(int x) const
{
    // The ball sits REACH away from the centre on each axis, driven by two separate angles, so it
    // traces a looping path around the centre.
    return static_cast<int>(x + REACH * cosTable[angleX]);
}

int ProtectHull::ballY(int y) const
{
    return static_cast<int>(y + REACH * negSinTable[angleY]);
}

bool ProtectHull::containsPoint(int x, int y, int px, int py)
{
    // Records whether the ball was hit as well as returning it.
    collided = distance(ballX(x), ballY(y), px, py) <= TOUCH_RADIUS;
    return collided;
}

ReachBox ProtectHull::touchBox(int /*x*/, int /*y*/) const
{
    // An unbounded box sends every candidate to the ball test.
    return ReachBox::everywhere();
}

void ProtectHull::draw(BITMAP* dest, int x, int y)
{
    // Both angles step 10 degrees per draw, each in its own direction, before the ball is placed.
    angleX = wrapDegrees(angleX + 10 * dirX);
    angleY = wrapDegrees(angleY + 10 * dirY);
    const int bx = ballX(x);
    const int by = ballY(y);
    circlefill(dest, bx, by, 9, makecol(186, 16, 16));
    circle(dest, bx, by, 9, makecol(40, 40, 40));
}

HullObject* ProtectHull::copy() const
{
    // The copy gets a new random path and keeps only the life.
    return withLifeOf(new ProtectHull(unusedA, unusedB), *this);
}
