#ifndef ZARN_CORE_PLAYERHULL_H
#define ZARN_CORE_PLAYERHULL_H

#include "core/HullObject.h"

#include <array>
#include <memory>
#include <vector>

class RotateHull;

// The player's body: banking pictures with one shape each, shields that take damage before
// the life and recharge at the bought rate, the rings drawn around the ship, the guns of the
// two bays with the selected gun of each, a timed special weapon, invincibility and cloak.
// The base list of guns stays empty: the player's guns live in the bays and the special slot.
class PlayerHull : public HullObject {
public:
    static constexpr int RING_COUNT = 7;
    static constexpr int SPECIAL_DURATION = 500;
    static constexpr int MAX_RECHARGE_LEVEL = 10;
    static constexpr int BREAK_DRAWS = 40;
    static constexpr int SELECT_COOLDOWN = 8;
    static constexpr int INVINCIBLE_COOLDOWN = 10;
    static constexpr int STRENGTH = 7;
    static constexpr int PLANE = 10;
    static constexpr int SPECIAL_BAY = 2; // any bay other than 0 and 1 is the special slot
    static constexpr int BAY_COUNT = 2;

    // The pictures stay their owner's; the hull copies the array and builds one shape per
    // picture. With no pictures the hull has no picture and no shape and draws nothing.
    PlayerHull(BITMAP* const* frames, int frameCount, int lifeCapacity, int shieldCapacity,
               ExplosionClass* explosion);
    ~PlayerHull() override;

    void update(float dx, float dy, float ax, float ay) override;
    void draw(BITMAP* dest, int x, int y) override;
    void applyDamage(float amount) override;
    void addToGrid(SpaceObject* owner, RowGrid* grid, int x, int y) override;
    // The guns that fire: the selected gun of each non-empty bay, then the special weapon.
    // A list of its own: inactiveGuns and getAllGuns never write into it.
    GunList& getGuns() override;
    // Bay 0 or 1 by the gun's getBay, any other bay replaces the special weapon. Owned after.
    void addGun(WeaponObject* gun) override;
    // Takes the gun out of both bays without deleting it (the shop keeps what it sells).
    void removeGun(WeaponObject* gun) override;
    HullObject* copy() const override;

    // A vertical gauge 10 pixels wide growing upward from y + 471; nothing for max <= 0.
    static void drawBar(BITMAP* dest, int value, int max, int x, int y, const int* colors,
                        int ncolors);
    // Every gun of bay 0, then of bay 1 (not the special weapon).
    GunList getAllGuns() const;
    // The HUD entry of the selected gun of each non-empty bay, bay 0 first.
    void drawGunHud(BITMAP* dest, int x, int y);
    // The bay guns that are not selected, written into the caller's list (cleared first).
    void inactiveGuns(GunList& out) const;

    void selectNext(int bay);
    void selectPrevious(int bay);

    void rechargeUp();
    void setRechargeLevel(int level);
    int getRechargeLevel() const { return rechargeLevel; }
    int maxRechargeLevel() const { return MAX_RECHARGE_LEVEL; }
    float getRechargeRate() const { return rechargeRate; }

    // Clamped into 0..shieldCapacity.
    void addShields(float amount);
    void setShields(float amount);
    float getShields() const { return shields; }

    void toggleInvincible();
    bool isInvincible() const { return invincible; }
    void setInvincible(bool on) { invincible = on; }

    int getCloak() const { return cloak; }
    void setCloak(int updates) { cloak = updates; }

    // 0: life capacity, 1: shield capacity, 2: the special weapon's duration, else 0.
    int maxValue(int kind) const;
    int getLifeCapacity() const { return lifeCapacity; }
    int getShieldCapacity() const { return shieldCapacity; }

    // Deletes the special weapons that expired or were replaced; the end of a level.
    void deleteDiscarded();
    // Every gun takes its key from the configuration again: a copy kept since the level
    // started comes back with the keys the player set in the meantime.
    void loadGunKeys();

    // Bay 0 or 1; any other number answers an empty list.
    const GunList& getBay(int bay) const;
    // The stored selection of bay 0 or 1 (0 for other numbers); getGuns wraps it into range.
    unsigned getSelected(int bay) const;
    WeaponObject* getSpecial() const { return special; }
    int getSpecialTimer() const { return specialTimer; }
    const GunList& getDiscarded() const { return discarded; }

    int getFrameIndex() const { return frameIndex; }
    int getFrameCount() const { return static_cast<int>(frames.size()); }
    int getBreakCounter() const { return breakCounter; }
    bool hasShieldRing(int ring) const;
    bool hasBreakRing(int ring) const;

private:
    // One weapon bay: its guns, owned by the hull, and the index of the selected one. The
    // stored index may fall out of range when a gun is taken out; getGuns wraps it back.
    struct Bay {
        GunList guns;
        unsigned selected = 0;

        // The selected gun as the HUD sees it, without storing the wrap; null when empty.
        WeaponObject* shownGun() const;
        // Wraps the selection into range and stores it; null when empty.
        WeaponObject* firingGun();
        void appendInactive(GunList& out) const;
        // The last gun whose select key is held becomes the selection; false when none is.
        bool selectPressed();
        void selectNext();
        void selectPrevious();
        // Every occurrence, not deleted; the selection goes back to 0 when it was that gun.
        void remove(const WeaponObject* gun);
        void deleteGuns();
    };

    // Bay 0 or 1, else null.
    const Bay* findBay(int bay) const;
    Bay* findBay(int bay);
    void discardSpecial();
    void updateRings(int width, int height);

    float shields = 0.0f;
    int cloak = 0;
    std::array<std::unique_ptr<RotateHull>, RING_COUNT> shieldRings;
    std::array<std::unique_ptr<RotateHull>, RING_COUNT> breakRings;
    int shieldCapacity = 0;
    int lifeCapacity = 0;
    int breakCounter = 0;
    int breakColors[BREAK_DRAWS] = {};
    GunList discarded;
    std::array<Bay, BAY_COUNT> bays;
    GunList firing;
    WeaponObject* special = nullptr;
    int specialTimer = 0;
    int rechargeLevel = 0;
    float rechargeRate = 0.0f;
    std::vector<BITMAP*> frames;
    int frameIndex = 0;
    int selectCooldown = 0;
    std::vector<std::unique_ptr<CollisionShape>> shapes;
    bool invincible = false;
    int invincibleCooldown = 0;
};

#endif
