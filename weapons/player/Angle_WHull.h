#ifndef ZARN_WEAPONS_PLAYER_ANGLE_WHULL_H
#define ZARN_WEAPONS_PLAYER_ANGLE_WHULL_H

#include "weapons/HullWeapon.h"

#include <memory>

class CollisionShape;

// A dot of the circling Taurus ring; owns its shape.
class Angle_WHull : public HullWeapon {
public:
    Angle_WHull(int damage, int color, CollisionShape* ownedShape);
    ~Angle_WHull() override;

    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;

private:
    int damage = 0;
    std::unique_ptr<CollisionShape> ownShape;
};

#endif
