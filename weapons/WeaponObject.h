#ifndef ZARN_WEAPONS_WEAPONOBJECT_H
#define ZARN_WEAPONS_WEAPONOBJECT_H

#include "core/ObjectList.h"

#include <allegro.h>

#include <string>
#include <vector>

// The base of every gun: reload counter, power, price, name, the side of its shots, the bay,
// the select key (kept in the "guns" section of the configuration, one entry per name,
// written when it is set) and the HUD entry.
// A carrier calls fire when reloadCounter is below 1, else idle, once per logic tick.
class WeaponObject {
public:
    static constexpr int NO_KEY = -1;
    static constexpr int DEFAULT_KEY = KEY_W;
    // The colour ramps of the power bar were sized for this many levels.
    static constexpr int MAX_POWER_LIMIT = 199;

    WeaponObject(int reserved, const std::string& name, int cost, int side, int power, int maxPower,
                 int bay);
    WeaponObject(const WeaponObject&) = delete;
    WeaponObject& operator=(const WeaponObject&) = delete;

    virtual void draw(BITMAP* dest, int x, int y);
    virtual void fire(int x, int y, ObjectList& shots, const ObjectList& targets);
    virtual void idle(int x, int y, ObjectList& shots, const ObjectList& targets);
    virtual void upgrade(int levels);
    virtual const char* getName() const;
    virtual const std::string& getNameString() const;
    virtual int getPower() const;
    virtual int getCost() const;
    virtual void setCost(int newCost);
    virtual bool isFriendly() const;
    virtual void onDestroyed(int x, int y, ObjectList& ownSpawn, ObjectList& otherSpawn,
                             const ObjectList& targets);
    virtual int getBay() const;
    virtual int getMaxPower() const;
    // Stores the key and writes it to the configuration file at once (not -1).
    virtual void setKey(int scancode);
    virtual int getKey() const;
    virtual bool isKeyPressed() const;
    virtual int getX(int baseX) const;
    virtual int getY(int baseY) const;
    virtual void setOffset(int newX, int newY);
    virtual int getOffsetX() const;
    virtual int getOffsetY() const;
    virtual WeaponObject* copy() const;
    virtual ~WeaponObject();

    // The key from the "guns" entry of the name again (as built): W when the entry is
    // missing or holds no key, 0 for a nameless gun.
    void loadKey();

    int getReloadCounter() const { return reloadCounter; }
    void setReloadCounter(int ticks) { reloadCounter = ticks; }
    int getSide() const { return side; }
    const BITMAP* getBarBitmap() const { return barBitmap; }
    const BITMAP* getLabelBitmap() const { return labelBitmap; }

    // price * factor truncated, saturated into int: the shop reprices with it every visit.
    static int scaledCost(int price, double factor);

protected:
    int reloadCounter = 0;
    int power = 0;
    int maxPower = 1;
    int reserved = 0;
    int cost = 0;
    std::string name;
    int side = 0;
    int bay = 0;
    SAMPLE* sound = nullptr;
    BITMAP* barBitmap = nullptr;
    BITMAP* labelBitmap = nullptr;
    std::vector<int> brightColors;
    std::vector<int> dimColors;
    int key = 0;
    int offsetX = 0;
    int offsetY = 0;

private:
    void fillBarColumn(int column, int colour);
};

#endif
