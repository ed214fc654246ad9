#ifndef ZARN_WEAPONS_SHOTS_SHOTSFRAGMENT_H
#define ZARN_WEAPONS_SHOTS_SHOTSFRAGMENT_H

#include "weapons/WeaponNode.h"

// A fragment that bounces off the 640 x 480 screen box and off what it hits, one body life
// per contact.
class Bounce : public WeaponNode {
public:
    static constexpr int BOX_WIDTH = 640;
    static constexpr int BOX_HEIGHT = 480;

    Bounce(int x, int y, float dx, float dy, HullObject* body, int side);

    // True while the body has life left.
    bool takeDamage(float amount) override;
    void move() override;

private:
    // The extra move after a hit may meet a wall again; that contact costs no further life.
    bool rebounding = false;
};

// Breaks into 3 x strength bouncing fragments when a hit destroys it.
class Shatter : public WeaponNode {
public:
    static constexpr int FRAGMENT_LIFE = 4;

    Shatter(int x, int y, float dx, float dy, HullObject* body, int side, ObjectList* fragmentList);

    bool checkDestroyed(SpaceObject* scorer, ExplosionRing* explosions,
                        const DATAFILE* sounds) override;

private:
    ObjectList* fragmentList = nullptr;
};

// Splits into three faster copies of itself when its fuse burns down.
class Split : public WeaponNode {
public:
    static constexpr int FUSE = 175;

    Split(int x, int y, int angle, float speed, HullObject* body, int side);

    bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                RowGrid* grid, const DATAFILE* sounds) override;
    int getAngle() const { return angle; }
    float getSpeed() const { return speed; }
    int getFuse() const { return fuse; }

private:
    int angle = 0;
    float speed = 0.0f;
    int fuse = FUSE;
};

#endif
