#ifndef ZARN_WEAPONS_PLAYER_WEAPONARC_H
#define ZARN_WEAPONS_PLAYER_WEAPONARC_H

#include "weapons/WeaponObject.h"

#include <memory>

class CollisionShape;

// Bay-0 guns of pure energy: the spreading arc and the growing beam.

// "Arc": a fan of 26 streaks that all rise at one speed and drift apart sideways.
class WeaponArc : public WeaponObject {
public:
    static constexpr int COST = 105000;
    static constexpr int MAX_POWER = 40;
    static constexpr int SHOT_COUNT = 26;

    WeaponArc(int power, int reserved, SAMPLE* sound, int side);
    ~WeaponArc() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    float shotDamage() const;
    const CollisionShape* getShotShape() const { return shotShape.get(); }

private:
    std::unique_ptr<CollisionShape> shotShape;
};

#endif
