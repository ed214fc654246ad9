#ifndef ZARN_WEAPONS_PLAYER_WEAPONBEAM_H
#define ZARN_WEAPONS_PLAYER_WEAPONBEAM_H

#include "weapons/WeaponObject.h"

// Bay-0 guns of pure energy: the spreading arc and the growing beam.

// "Beam": one fire starts a burst; every later tick adds a segment that reaches 63 pixels
// further up and is 2 pixels narrower. The reload counts down only once the burst is over.
class WeaponBeam : public WeaponObject {
public:
    static constexpr int COST = 65000;
    static constexpr int MAX_POWER = 40;
    static constexpr int GROWTH = 63;
    static constexpr int MAX_LENGTH = 480;
    static constexpr int WOBBLE_STEP = 343;

    WeaponBeam(int power, int reserved, int side);
    ~WeaponBeam() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    void idle(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    float segmentDamage() const;
    bool isFiring() const { return firing; }
    int getBurstLeft() const { return burstLeft; }
    int getLength() const { return length; }
    int getWobble() const { return wobble; }

private:
    int burstLeft = 20;
    int length = 0;
    int wobble = 0;
    bool firing = false;
};

#endif
