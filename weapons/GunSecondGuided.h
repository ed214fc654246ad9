#ifndef ZARN_WEAPONS_GUNSECONDGUIDED_H
#define ZARN_WEAPONS_GUNSECONDGUIDED_H

#include "weapons/WeaponObject.h"

#include <memory>
#include <vector>

class CollisionShape;

// The missile picture turned into 256 headings, with a shape for each: picture 0 points
// straight up and each next one is turned a 256th of a circle further counter-clockwise.
// Without a picture the set stays empty.
class RotatedMissile {
public:
    static constexpr int DIRECTIONS = 256;

    // The large missile is drawn at three quarters of the picture's size before it turns.
    RotatedMissile(const DATAFILE* source, int cellSize, bool threeQuarters);
    ~RotatedMissile();
    RotatedMissile(const RotatedMissile&) = delete;
    RotatedMissile& operator=(const RotatedMissile&) = delete;

    const DATAFILE* getSource() const { return source; }
    bool isEmpty() const { return pictures.empty(); }
    const std::vector<BITMAP*>& getPictures() const { return pictures; }
    const std::vector<const CollisionShape*>& getShapes() const { return shapeViews; }

private:
    const DATAFILE* source = nullptr;
    std::vector<BITMAP*> pictures;
    std::vector<std::unique_ptr<CollisionShape>> shapes;
    std::vector<const CollisionShape*> shapeViews;
};

// "Guided_Missles": a fan of up to eight homing missiles. The sound is never kept.
class GunFindMissle : public WeaponObject {
public:
    static constexpr int COST = 92000;
    static constexpr int MAX_POWER = 40;
    static constexpr int FRAMES_ENTRY = 63;
    static constexpr int RELOAD = 10;
    static constexpr float SPEED = 1.4f;

    GunFindMissle(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunFindMissle() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const RotatedMissile& getRotated() const { return rotated; }

private:
    void addMissile(ObjectList& shots, int x, int y, float strength) const;

    RotatedMissile rotated;
};

// "Large_Guided_Missles": one big, strong homing missile. The sound is never kept.
class GunLargeFindMissle : public WeaponObject {
public:
    static constexpr int COST = 320000;
    static constexpr int MAX_POWER = 40;
    static constexpr int FRAMES_ENTRY = 65;
    static constexpr float SPEED = 1.6f;

    GunLargeFindMissle(int power, int reserved, SAMPLE* sound, int side,
                       const DATAFILE* frames);
    ~GunLargeFindMissle() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    const RotatedMissile& getRotated() const { return rotated; }

private:
    RotatedMissile rotated;
};

#endif
