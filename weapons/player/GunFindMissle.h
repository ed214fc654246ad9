/*
 * Declares the guided-missile gun. It keeps one RotatedMissile set built from its datafile and
 * builds each launched missile from that set. SPEED serves as both starting velocity components.
 */
#ifndef ZARN_WEAPONS_PLAYER_GUNFINDMISSLE_H
#define ZARN_WEAPONS_PLAYER_GUNFINDMISSLE_H

#include "weapons/WeaponObject.h"
#include "weapons/player/RotatedMissile.h"

// "Guided_Missles": a fan of up to eight homing missiles. The sound is never kept.
class GunFindMissle : public WeaponObject {
public:
    static constexpr int COST = 92000;
    static constexpr int MAX_POWER = 40;
    static constexpr int RELOAD = 10;
    static constexpr float SPEED = 1.4f;

    GunFindMissle(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunFindMissle() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const RotatedMissile& getRotated() const { return rotated; }

private:
    // Indexes the first picture and shape, so the caller must first check that rotated is not
    // empty.
    void addMissile(ObjectList& shots, int x, int y, float strength) const;

    RotatedMissile rotated;
};

#endif
