/*
 * Declares the large guided-missile gun. It holds its own RotatedMissile set, which fire uses to
 * build one strong missile per shot, and copy rebuilds that set from the same datafile.
 */
#ifndef ZARN_WEAPONS_PLAYER_GUNLARGEFINDMISSLE_H
#define ZARN_WEAPONS_PLAYER_GUNLARGEFINDMISSLE_H

#include "weapons/WeaponObject.h"
#include "weapons/player/RotatedMissile.h"

// "Large_Guided_Missles": one big, strong homing missile. The sound is never kept.
class GunLargeFindMissle : public WeaponObject {
public:
    static constexpr int COST = 320000;
    static constexpr int MAX_POWER = 40;
    // Used for both starting velocity components of the missile.
    static constexpr float SPEED = 1.6f;

    GunLargeFindMissle(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunLargeFindMissle() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const RotatedMissile& getRotated() const { return rotated; }

private:
    RotatedMissile rotated;
};

#endif
