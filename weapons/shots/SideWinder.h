#ifndef ZARN_WEAPONS_SHOTS_SIDEWINDER_H
#define ZARN_WEAPONS_SHOTS_SIDEWINDER_H

#include "weapons/WeaponNode.h"

class CollisionShape;

// Carries two missiles that weave 30 pixels to either side of its bodiless path. Only the
// missiles stand in the grid; once one of them is hit, both fly on as shots of their own.
class SideWinder : public WeaponNode {
public:
    static constexpr int WEAVE = 30;
    static constexpr int PHASE_STEP = 2;
    static constexpr int BODY_PLANE = 10;

    // The shape and the frames stay the gun's; only the first frame is worn.
    SideWinder(int x, int y, float dx, float dy, int side, const CollisionShape* shape,
               const DATAFILE* frames, float strength);
    ~SideWinder() override;

    bool collidesWith(SpaceObject* other) override;
    bool overlapsShape(const CollisionShape* shape, int ox, int oy) override;
    void draw(BITMAP* dest, ExplosionRing* explosions, int plane, int yOffset) override;
    bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                RowGrid* grid, const DATAFILE* sounds) override;
    float getLife() const override;
    void releaseOnDeath(ObjectList& ownSpawn, ObjectList& otherSpawn,
                        const ObjectList& targets) override;
    void removeFromGrid(RowGrid* grid) override;
    int getPlane() const override;
    void onCollide(SpaceObject* other) override;

    int getPhase() const { return phase; }
    bool isBroken() const { return broken; }
    const WeaponNode* getChildA() const { return childA; }
    const WeaponNode* getChildB() const { return childB; }

private:
    // Places one missile at its side of the path and flies it, unless it is spent.
    void weave(WeaponNode& child, int childPhase, ObjectList& ownSpawn, ObjectList& otherSpawn,
               const ObjectList& targets, RowGrid* grid, const DATAFILE* sounds) const;

    int phase = 0;
    bool broken = false;
    WeaponNode* childA = nullptr;
    WeaponNode* childB = nullptr;
};

#endif
