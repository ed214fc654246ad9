#ifndef ZARN_WEAPONS_SHOTS_SHOTSBURST_H
#define ZARN_WEAPONS_SHOTS_SHOTSBURST_H

#include "weapons/WeaponNode.h"

#include <vector>

class CollisionShape;

// Sprays three spinners every 30 updates and, when its fuse burns out, bursts into rings of
// 60 spinners each. A hit before that ends it without a burst.
class Orb : public WeaponNode {
public:
    static constexpr int FUSE = 250;
    static constexpr int SPRAY_INTERVAL = 30;
    static constexpr int RING_STEP = 6;
    static constexpr float SPINNER_SPEED = 1.7f;
    static constexpr float RING_SPEED_STEP = 0.5f;
    static constexpr int BURST_LIFE = 6;
    static constexpr int SPRAY_LIFE = 1;
    static constexpr int BODY_PLANE = 10;

    // The spinner pictures and shapes, one per degree, stay the gun's.
    Orb(int x, int y, float dx, float dy, HullObject* body, int side,
        const std::vector<const CollisionShape*>& spinnerShapes,
        const std::vector<BITMAP*>& spinnerPictures, float strength, int rings);

    bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                RowGrid* grid, const DATAFILE* sounds) override;

    int getAge() const { return age; }
    int getFuse() const { return fuse; }
    int getRings() const { return rings; }
    float getStrength() const { return strength; }

private:
    // One spinner flying in direction `direction`, wearing the picture of `frame`.
    WeaponNode* makeSpinner(int direction, int frame, float speed, int life) const;

    const std::vector<const CollisionShape*>* spinnerShapes = nullptr;
    const std::vector<BITMAP*>* spinnerPictures = nullptr;
    float strength = 0.0f;
    int age = 0;
    int fuse = FUSE;
    int rings = 0;
};

// Bursts into 90 fading sparks when a hit destroys it.
class Photon : public WeaponNode {
public:
    static constexpr int SPARKS = 90;

    // The spark shape stays the gun's.
    Photon(int x, int y, float dx, float dy, HullObject* body, int side,
           const CollisionShape* sparkShape, float size);

    void releaseOnDeath(ObjectList& ownSpawn, ObjectList& otherSpawn,
                        const ObjectList& targets) override;

    float getSize() const { return size; }

private:
    const CollisionShape* sparkShape = nullptr;
    float size = 0.0f;
};

#endif
