#ifndef ZARN_CORE_HULLOBJECT_H
#define ZARN_CORE_HULLOBJECT_H

#include "core/ObjectList.h"
#include "core/ReachBox.h"

#include <allegro.h>

#include <vector>

class CollisionShape;
class ExplosionClass;
class ExplosionRing;
class HullObject;
class RowGrid;
class WeaponObject;

using GunList = std::vector<WeaponObject*>;

// One child part, fixed at a pixel offset from its parent's centre; the parent owns the hull.
struct HullChild {
    HullObject* hull = nullptr;
    int x = 0;
    int y = 0;
};

// The body of a space object: picture, life, contact strength, draw plane, shape, explosion,
// guns and child parts. Every walk over the parts visits the children first, in order.
class HullObject {
public:
    static constexpr int MAX_PLANE = 19;

    // Owns the explosion; the picture and the shape stay their owners'.
    HullObject(BITMAP* picture, float life, float strength, int plane, bool translucent,
               const CollisionShape* shape, ExplosionClass* explosion);
    HullObject(const HullObject&) = delete;
    HullObject& operator=(const HullObject&) = delete;

    virtual bool containsPoint(int x, int y, int px, int py);
    virtual void update(float dx, float dy, float ax, float ay);
    virtual void draw(BITMAP* dest, int x, int y);
    virtual void drawLit(BITMAP* dest, int x, int y, int light);
    // A subclass that tests other points or parts than its shapes widens probeBox with it.
    virtual bool collidesWith(int x, int y, SpaceObject* other);
    virtual bool overlapsShape(const CollisionShape* other, int x, int y, int ox, int oy);
    virtual void onCollide();
    virtual bool checkDestroyed(int x, int y, float dx, float dy, ExplosionRing* explosions);
    virtual float getStrength() const;
    virtual void setLife(float newLife);
    virtual void applyDamage(float amount);
    virtual void takeDamage(float amount);
    virtual void addToGrid(SpaceObject* owner, RowGrid* grid, int x, int y);
    // Rebuilt on every call; valid until the next call on this hull.
    virtual GunList& getGuns();
    virtual void addGun(WeaponObject* gun);
    virtual void removeGun(WeaponObject* gun);
    virtual void onDestroyed(int x, int y, ObjectList& ownSpawn, ObjectList& otherSpawn,
                             const ObjectList& targets);
    virtual HullObject* copy() const;
    virtual int getWidth() const;
    virtual int getHeight() const;
    virtual ~HullObject();
    // Where collidesWith at (x, y) can reach another object: the shapes of the tree.
    virtual ReachBox probeBox(int x, int y) const;
    // Outside this box containsPoint and overlapsShape at (x, y) answer false and change
    // nothing: the shapes of the tree and, for parts without one, their centres.
    virtual ReachBox touchBox(int x, int y) const;

    void addChild(HullObject* child, int childX, int childY);
    bool takeCollided();
    float getLife() const { return life; }
    float getMaxLife() const { return maxLife; }
    bool isTranslucent() const { return translucent; }
    int getPlane() const { return plane; }
    int getFlash() const { return flash; }
    bool isHit() const { return hit; }
    bool hasCollided() const { return collided; }
    const CollisionShape* getShape() const { return shape; }
    BITMAP* getPicture() const { return picture; }
    const ExplosionClass* getExplosion() const { return explosion; }
    const std::vector<HullChild>& getChildren() const { return children; }
    const GunList& getOwnGuns() const { return guns; }
    void setStrength(float newStrength) { strength = newStrength; }
    int getColor() const { return color; }
    void setColor(int newColor) { color = newColor; }

protected:
    // Copies guns and children of this hull onto a fresh copy (for subclasses' copy).
    void copyPartsInto(HullObject* target) const;
    // The picture centred on (x, y), lit while the damage flash lasts.
    void drawPicture(BITMAP* dest, int x, int y);

    bool collided = false;
    int color = 0;
    float life = 0.0f;
    float maxLife = 0.0f;
    bool translucent = false;
    float strength = 0.0f;
    int plane = 0;
    const CollisionShape* shape = nullptr;
    BITMAP* picture = nullptr;
    ExplosionClass* explosion = nullptr;
    GunList guns;
    GunList gunList;
    std::vector<HullChild> children;
    int flash = 0;
    bool hit = false;
};

#endif
