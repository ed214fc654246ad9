/*
 * Declares a tractor bead that owns its collision shape through ownShape and keeps damage and
 * colour so copy can rebuild an equal bead.
 */
#ifndef ZARN_WEAPONS_PLAYER_TRACTOR_WHULL_H
#define ZARN_WEAPONS_PLAYER_TRACTOR_WHULL_H

#include "weapons/HullWeapon.h"

#include <memory>

class CollisionShape;

// A bead of the tractor beam; owns its shape.
class Tractor_WHull : public HullWeapon {
public:
    Tractor_WHull(int damage, int color, CollisionShape* ownedShape);
    ~Tractor_WHull() override;

    void draw(BITMAP* dest, int x, int y) override;
    HullObject* copy() const override;

private:
    int damage = 0;
    std::unique_ptr<CollisionShape> ownShape;
};

#endif
