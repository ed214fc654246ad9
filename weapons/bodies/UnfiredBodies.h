#ifndef ZARN_WEAPONS_BODIES_UNFIREDBODIES_H
#define ZARN_WEAPONS_BODIES_UNFIREDBODIES_H

#include "weapons/HullWeapon.h"

#include <memory>

class CollisionShape;

// Bodies that no gun or shot of the game fires yet. Each one draws itself at its shot's
// position. Every body's copy is a fresh body of its own class with the original's life (a
// body that owns a shape gives its copy a clone of it).

// A two-stranded corkscrew trailing 26 pixels upward, fading to black.
class Cork_WHull : public HullWeapon {
public:
    static constexpr int TRAIL = 14;

    explicit Cork_WHull(int damage);

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;

    int getAngle() const { return angle; }
    // Entry 0 is the newest angle of the trail.
    int getTrailAngle(int entry) const;
    int getStrandColor(int strand, int entry) const;

private:
    int damage = 0;
    int strandA[TRAIL] = {};
    int strandB[TRAIL] = {};
    int angle = 0;
    // A fixed ring of the last TRAIL angles: no allocation while drawing.
    int trail[TRAIL] = {};
    int newest = 0;
};

// A translucent circle that grows through a borrowed list of shapes and ends after the last.
// The list and its shapes stay their owner's and must outlive the body.
class Explode_WHull : public HullObject {
public:
    Explode_WHull(int strength, const CollisionShape* const* shapes, int count);
    ~Explode_WHull() override;

    void update(float dx, float dy, float ax, float ay) override;
    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;

    int getRadius() const { return radius; }
    int getIndex() const { return index; }
    int getCircleColor() const;

private:
    int initialStrength = 0;
    int radius = 3;
    int index = 0;
    const CollisionShape* const* shapes = nullptr;
    int count = 0;
};

// A short flame column from the fire palette, tested on a small ring of points.
class Fire_WHull : public HullWeapon {
public:
    Fire_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;
};

// A red ember that darkens with its life (104 when fresh).
class FireTrail_WHull : public HullWeapon {
public:
    static constexpr float FULL_LIFE = 104.0f;

    explicit FireTrail_WHull(int damage);

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;
    int getEmberColor() const;

private:
    int damage = 0;
};

class Light_WHull : public HullWeapon {
public:
    Light_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;
};

class HeavyRocket_WHull : public HullWeapon {
public:
    HeavyRocket_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;
};

class NormalRocket_WHull : public HullWeapon {
public:
    NormalRocket_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;
};

// Red and white rings pulsing out of step, radii 1 to 5.
class SL_WHull : public HullWeapon {
public:
    static constexpr int MAX_RING = 5;

    SL_WHull();

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
    HullObject* copy() const override;
    int getRingA() const { return ringA; }
    int getRingB() const { return ringB; }

private:
    int ringA = 0;
    int ringB = 3;
};

// A borrowed sprite spinning about its centre, 8 of 256 steps per draw; owns its shape.
class Twirl_WHull : public HullWeapon {
public:
    static constexpr int FULL_TURN = 256;

    Twirl_WHull(BITMAP* sprite, CollisionShape* ownedShape);
    ~Twirl_WHull() override;

    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;
    int getAngle() const { return angle; }

private:
    int angle = 0;
    std::unique_ptr<CollisionShape> ownShape;
};

// A guard ball wandering on a 35-pixel Lissajous path round its carrier. It is touched only
// through points (within 8 pixels of the ball); shapes never reach it.
class ProtectHull : public HullObject {
public:
    static constexpr float LIFE = 100000.0f;
    static constexpr int REACH = 35;
    static constexpr int TOUCH_RADIUS = 8;

    // The two arguments are kept only for the copy.
    ProtectHull(int unusedA, int unusedB);

    // Every point test moves the touch mark, so no test of it may be skipped.
    bool containsPoint(int x, int y, int px, int py) override;
    ReachBox touchBox(int x, int y) const override;
    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;

    int getAngleX() const { return angleX; }
    int getAngleY() const { return angleY; }
    int getDirX() const { return dirX; }
    int getDirY() const { return dirY; }
    void setPath(int newAngleX, int newAngleY, int newDirX, int newDirY);
    int ballX(int x) const;
    int ballY(int y) const;

private:
    int unusedA = 0;
    int unusedB = 0;
    int angleX = 0;
    int angleY = 0;
    int dirX = 1;
    int dirY = 1;
};

#endif
