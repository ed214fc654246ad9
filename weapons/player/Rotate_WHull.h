#ifndef ZARN_WEAPONS_PLAYER_ROTATE_WHULL_H
#define ZARN_WEAPONS_PLAYER_ROTATE_WHULL_H

#include "weapons/HullWeapon.h"

#include <memory>

class CollisionShape;

// A white ball of the swinging Rotate shots; owns its shape.
class Rotate_WHull : public HullWeapon {
public:
    Rotate_WHull(int damage, CollisionShape* ownedShape);
    ~Rotate_WHull() override;

    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;

private:
    int damage = 0;
    std::unique_ptr<CollisionShape> ownShape;
};

#endif
