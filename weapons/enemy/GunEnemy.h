#ifndef ZARN_WEAPONS_ENEMY_GUNENEMY_H
#define ZARN_WEAPONS_ENEMY_GUNENEMY_H

#include "weapons/WeaponObject.h"

#include <string>
#include <vector>

class HullObject;
class SpaceObject;
class Target;

// An enemy gun of the level (type REGULAR): every fire point shoots a copy of the shot hull,
// in volleys of `tear` shots `tearCounter` ticks apart, then a pause of `shotCounter` ticks.
// The level owns the shot hull; the gun only borrows it, and without one it shoots nothing.
class GunEnemy : public WeaponObject {
public:
    GunEnemy(const std::string& name, const HullObject* shotHull, int side, int shotCounter,
             int tear, int tearCounter, int start, bool friendly);
    ~GunEnemy() override;

    // Enemy guns have no HUD entry.
    void draw(BITMAP* dest, int x, int y) override;
    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    bool isFriendly() const override;
    void onDestroyed(int x, int y, ObjectList& ownSpawn, ObjectList& otherSpawn,
                     const ObjectList& targets) override;
    WeaponObject* copy() const override;

    virtual void setShotHull(const HullObject* hull);
    // The gun takes the fire point; null is ignored.
    virtual void addTarget(Target* target);
    // Whether a shot from the fire point leaves at a speed: one that does not would hang
    // where it was fired.
    virtual bool shotsMoveFrom(const Target& point) const;
    // Sets the reload counter for the next shot and advances the volley.
    virtual void rearm();

    const HullObject* getShotHull() const { return shotHull; }
    const std::vector<Target*>& getTargets() const { return targets; }
    int getTear() const { return tear; }
    int getTearLeft() const { return tearLeft; }
    int getTearCounter() const { return tearCounter; }
    int getShotCounter() const { return shotCounter; }
    int getStart() const { return start; }

protected:
    // Nothing to shoot: no shot hull or no fire points.
    bool isUnarmed() const;
    // One shot of the volley from (originX, originY) plus the fire point's offset.
    SpaceObject* makeShot(int originX, int originY, const Target& point, float dx, float dy) const;
    // One shot per fire point at its own velocity.
    void shootVolley(int originX, int originY, ObjectList& shots) const;
    void copyTargetsInto(GunEnemy* gun) const;

    int tear = 0;
    int tearLeft = 0;
    int tearCounter = 0;
    int shotCounter = 0;
    int start = 0;
    const HullObject* shotHull = nullptr;
    bool friendly = false;
    std::vector<Target*> targets;
};

#endif
