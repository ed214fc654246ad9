#ifndef ZARN_WEAPONS_SHOTS_GUIDEDMISSLE_H
#define ZARN_WEAPONS_SHOTS_GUIDEDMISSLE_H

#include "weapons/WeaponNode.h"

#include <vector>

class CollisionShape;

// A missile that picks a target among the objects it may hit (near ones first) and turns
// toward it one degree per update, wearing the gun's pre-rotated picture for its heading.
class GuidedMissle : public WeaponNode {
public:
    static constexpr int DIRECTIONS = 256;
    static constexpr int NEAR_DISTANCE = 499;
    static constexpr int CHOOSE_MAX_Y = 479;
    static constexpr int KEEP_MAX_Y = 500;
    static constexpr int BODY_PLANE = 10;

    // The pictures and shapes, one per direction, stay the gun's.
    GuidedMissle(int x, int y, float speedX, float speedY, HullObject* body, int side, int angle,
                 const std::vector<const CollisionShape*>& shapes,
                 const std::vector<BITMAP*>& pictures);

    bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                RowGrid* grid, const DATAFILE* sounds) override;

    int getAngle() const { return angle; }
    const SpaceObject* getTarget() const { return target; }

    // The heading one degree nearer to `to` along the shorter arc, in 0..359.
    static int turnToward(int from, int to);
    // The sprite of a heading: 0 points straight up, indices turn counter-clockwise.
    static int directionIndex(int angle);

private:
    bool keepsTarget(const ObjectList& targets);
    void chooseTarget(const ObjectList& targets);
    void wearHeading();

    const std::vector<const CollisionShape*>* shapes = nullptr;
    const std::vector<BITMAP*>* pictures = nullptr;
    int angle = 0;
    // Only compared with the targets list, never followed unless it is found there.
    SpaceObject* target = nullptr;
    float speedX = 0.0f;
    float speedY = 0.0f;
    // The body this missile made for itself; it is re-aimed in place on later turns.
    HullObject* steeredBody = nullptr;
};

#endif
