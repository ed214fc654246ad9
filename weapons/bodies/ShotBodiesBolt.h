#ifndef ZARN_WEAPONS_BODIES_SHOTBODIESBOLT_H
#define ZARN_WEAPONS_BODIES_SHOTBODIESBOLT_H

#include "weapons/HullWeapon.h"

#include <memory>

class CollisionShape;

// A 5x16 streak hanging from the shot, bright at the top; the shape is the gun's.
class Arc_WHull : public HullWeapon {
public:
    static constexpr int STREAK_WIDTH = 5;
    static constexpr int STREAK_HEIGHT = 16;

    Arc_WHull(float damage, const CollisionShape* gunShape);
    ~Arc_WHull() override;

    void draw(BITMAP* dest, int x, int y) override;
    int getStreakColor(int row) const { return colors[row]; }

private:
    int colors[STREAK_HEIGHT] = {};
    BITMAP* sprite = nullptr;
};

// A bolt 1.5 pixels long per point of life (20 when whole), tested on a grid of points.
class Laser_WHull : public HullWeapon {
public:
    static constexpr float FULL_LIFE = 20.0f;

    explicit Laser_WHull(float damage);

    void draw(BITMAP* dest, int x, int y) override;
    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;

private:
    int colors[4] = {};
};

// A single bullet pixel with a one-box shape, coloured by its strength.
class Machine_WHull : public HullWeapon {
public:
    explicit Machine_WHull(float damage);
    ~Machine_WHull() override;

    void draw(BITMAP* dest, int x, int y) override;

private:
    std::unique_ptr<CollisionShape> ownShape;
};

#endif
