#ifndef ZARN_WEAPONS_PLAYER_WEAPONFINDGUN_H
#define ZARN_WEAPONS_PLAYER_WEAPONFINDGUN_H

#include "weapons/WeaponObject.h"

#include <array>
#include <memory>

class SpaceObject;

// Bay-0 guns that look at the enemies before they shoot.

// "Find_Gun": up to three streams of bullets, each following a target of its own and leading
// it by its speed.
class WeaponFindGun : public WeaponObject {
public:
    static constexpr int COST = 240000;
    static constexpr int MAX_POWER = 40;
    static constexpr int MAX_STREAMS = 10;
    static constexpr int KEEP_RANGE = 500;
    static constexpr int NEAR_RANGE = 499;
    static constexpr float BULLET_SPEED = 4.0f;

    WeaponFindGun(int power, int reserved, int side);
    ~WeaponFindGun() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    // The target a stream keeps (previous, while listed and nearer than 500) or takes: a
    // random hittable target within 499 pixels, else a random farther one, else null.
    SpaceObject* pickTarget(int x, int y, const ObjectList& targets, SpaceObject* previous);
    static bool isTracked(const SpaceObject* obj, const ObjectList& targets);

    int streamCount() const;
    float bulletDamage() const;
    const SpaceObject* getTracked(int stream) const;

private:
    // Compared with the target list before any use; never dereferenced otherwise.
    std::array<SpaceObject*, MAX_STREAMS> tracked = {};
    std::unique_ptr<SpaceObject> probe;
    ObjectList nearTargets;
    ObjectList farTargets;
};

#endif
