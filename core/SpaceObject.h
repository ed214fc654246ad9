#ifndef ZARN_CORE_SPACEOBJECT_H
#define ZARN_CORE_SPACEOBJECT_H

#include "core/ObjectList.h"
#include "core/ReachBox.h"

#include <allegro.h>

#include <cstdint>

class CollisionShape;
class ExplosionRing;
class HullObject;
class RowGrid;
class SpawnGroup;
class WeaponObject;

// Everything that lives in a level: ships, meteors, the player, power-ups and shots. The world
// drives every object through these operations and never asks for its class.
class SpaceObject {
public:
    SpaceObject(int x, int y, float dx, float dy, HullObject* hull, SpawnGroup* group,
                int collisionMask, int side);
    SpaceObject(const SpaceObject&) = delete;
    SpaceObject& operator=(const SpaceObject&) = delete;

    virtual bool containsPoint(int px, int py);
    // An override that reaches beyond the hull overrides probeBox and touchBox to match.
    virtual bool collidesWith(SpaceObject* other);
    virtual bool overlapsShape(const CollisionShape* shape, int ox, int oy);
    virtual bool takeDamage(float amount);
    virtual bool takeCollided();
    virtual float getDamage();
    virtual void draw(BITMAP* dest, ExplosionRing* explosions, int plane, int yOffset);
    virtual void drawLit(BITMAP* dest, ExplosionRing* explosions, int plane, int yOffset,
                         int light);
    virtual void move();
    virtual bool countsAsKill();
    virtual void setHull(HullObject* newHull);
    virtual bool isPowerUp() const;
    virtual bool canCollect() const;
    virtual SpawnGroup* getGroup() const;
    // ownSpawn joins the object's own list after the pass, otherSpawn is its side's shot list.
    // Answers true when the object has left the world.
    virtual bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                        RowGrid* grid, const DATAFILE* sounds);
    virtual bool checkDestroyed(SpaceObject* scorer, ExplosionRing* explosions,
                                const DATAFILE* sounds);
    virtual float getLife() const;
    virtual int getSide() const;
    virtual void releaseOnDeath(ObjectList& ownSpawn, ObjectList& otherSpawn,
                                const ObjectList& targets);
    virtual void removeFromGrid(RowGrid* grid);
    virtual int getX() const;
    virtual int getY() const;
    virtual float getDX() const;
    virtual float getDY() const;
    virtual float getAccelX() const;
    virtual float getAccelY() const;
    // Saturates at INT_MIN and INT_MAX.
    virtual void addMoney(int amount);
    virtual int getPlane() const;
    virtual bool canCollideWith(SpaceObject* other);
    virtual void clearGroup();
    virtual void addGun(WeaponObject* gun);
    virtual void removeGun(WeaponObject* gun);
    virtual void onCollide(SpaceObject* other);
    virtual void addCollided(SpaceObject* other);
    virtual bool hasCollided(const SpaceObject* other) const;
    virtual void clearCollided();
    virtual int getMoney() const;
    virtual ~SpaceObject();
    virtual SpaceObject* clone() const;
    virtual void drawRadar(BITMAP* radar);
    // The hull's boxes where the object stands; without a hull, everywhere.
    virtual ReachBox probeBox() const;
    virtual ReachBox touchBox() const;

    void setPosition(int newX, int newY);
    void setVelocity(float newDX, float newDY);
    void setMoney(int amount) { money = amount; }
    HullObject* getHull() const { return hull; }
    int getCollisionMask() const { return collisionMask; }
    // A number no object made before this one in the process had: where an object stood at
    // one look and at the next is told by it, as an address may be a new object's once the
    // old one is gone.
    std::uint64_t getSerial() const { return serial; }

protected:
    // True when (getX, getY) lies outside the box an object may fly in.
    bool isOutsidePlayfield() const;
    // Fires or idles every gun of the hull tree; the base update's step 3.
    void runGuns(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets);

    int x = 0;
    int y = 0;
    float exactX = 0.0f;
    float exactY = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    float accelX = 0.0f;
    float accelY = 0.0f;
    int money = 0;
    int collisionMask = 0;
    int side = 0;
    HullObject* hull = nullptr;
    ShortObjectList collidedWith;
    SpawnGroup* group = nullptr;

private:
    friend class RowGrid;
    // The rows of one grid this object was entered into since that grid's last clear.
    struct GridMark {
        const RowGrid* grid = nullptr;
        unsigned generation = 0;
        std::uint64_t rows = 0;
    };
    GridMark gridMark;
    std::uint64_t serial = 0;
};

// Objects of one side never collide. The level's ships, meteors and power-ups are one side,
// the player the other; a shot takes the side of its gun.
const int SIDE_LEVEL = 1;
const int SIDE_PLAYER = 2;

// Guns keep their carriers silent above this row (off the top of the playfield).
constexpr int FIRE_MIN_Y = -9;

#endif
