#ifndef ZARN_WEAPONS_PLAYER_GUNSPARKLE_H
#define ZARN_WEAPONS_PLAYER_GUNSPARKLE_H

#include "weapons/WeaponObject.h"

#include <memory>
#include <vector>

class CollisionShape;

// The "Blaster", the bay-0 gun every game starts with. It fires straight up every fifth tick;
// its power decides how many shots leave, where, and whether they are small or big.
class GunSparkle : public WeaponObject {
public:
    static constexpr int COST = 28000;
    static constexpr int MAX_POWER = 40;
    static constexpr int RELOAD = 4;
    static constexpr float SHOT_SPEED = -2.7f;

    // The frame lists are nested datafiles that stay their owner's; either may be null, and a
    // shot size without pictures is not fired. The sound is kept for copies, never played.
    GunSparkle(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* smallFrames,
               const DATAFILE* bigFrames);
    ~GunSparkle() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    // The strength of a small shot at the current power; a big one hits 1.5 times as hard.
    float smallStrength() const;
    const CollisionShape* getShotShape() const { return shotShape.get(); }
    int getSmallCount() const { return smallCount; }
    int getBigCount() const { return bigCount; }

private:
    void addShot(int x, int y, bool big, ObjectList& shots) const;

    const DATAFILE* smallFrames = nullptr;
    const DATAFILE* bigFrames = nullptr;
    std::unique_ptr<CollisionShape> shotShape;
    int smallCount = 0;
    int bigCount = 0;
    std::vector<BITMAP*> smallPictures;
    std::vector<BITMAP*> bigPictures;
};

#endif
