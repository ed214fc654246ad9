#ifndef ZARN_CORE_POWERUPS_H
#define ZARN_CORE_POWERUPS_H

#include "core/ShipObject.h"
#include "weapons/SpecialWeapons.h"

class Move;
class PlayerHull;

// The collectable items of a level. Each flies by its move on side 1 and can only be touched
// by a collector (the player); the touch destroys it and applies its effect to the collector,
// once. The plain PowerUp is the weapon upgrade: `value` power levels for one of the selected
// bay guns that is not yet at its maximum.
class PowerUp : public ShipObject {
public:
    static constexpr int SIDE = SIDE_LEVEL;
    static constexpr int UPGRADE_VOLUME = 200;

    // Takes over the hull and the move, as every ship does.
    PowerUp(int x, int y, int value, HullObject* hull, Move* move);
    ~PowerUp() override;

    // Any touch empties the life, whatever the amount; answers true.
    bool takeDamage(float amount) override;
    bool countsAsKill() override;
    bool isPowerUp() const override;
    // Leaves the world when its move says so, and also once it has fallen wholly below the
    // playfield: there no player can reach it, and the rows a wave may fly below the screen
    // would hold a won level open for half a minute while it falls them.
    bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                RowGrid* grid, const DATAFILE* sounds) override;
    // Applies the effect to the scorer (when there is one) on the first call only; plays the
    // kind's sample. No explosion is handed over.
    bool checkDestroyed(SpaceObject* scorer, ExplosionRing* explosions,
                        const DATAFILE* sounds) override;
    void drawRadar(BITMAP* radar) override;
    // The colour of a power-up's radar dot in the current colour depth.
    static int radarColor();

    int getValue() const { return value; }
    bool isCollected() const { return collected; }

protected:
    // The effect of the kind; scorer may be null.
    virtual void applyTo(SpaceObject* scorer, const DATAFILE* sounds);
    // The scorer's hull when it is the player's, else null.
    static PlayerHull* playerHullOf(SpaceObject* scorer);

    int value = 0;

private:
    bool collected = false;
};

// A coin: pays its amount (kept as the bounty) and turns into the floating number, which
// lingers where the coin stopped until its life has run out.
class Money : public PowerUp {
public:
    static constexpr int VOLUME = 255;

    Money(int x, int y, int amount, HullObject* hull, Move* move);

    bool takeDamage(float amount) override;

protected:
    void applyTo(SpaceObject* scorer, const DATAFILE* sounds) override;
};

// A repair kit: 20 life, no more than the hull's capacity.
class Health : public PowerUp {
public:
    static constexpr int REPAIR = 20;
    static constexpr int VOLUME = 255;

    Health(int x, int y, HullObject* hull, Move* move);

protected:
    void applyTo(SpaceObject* scorer, const DATAFILE* sounds) override;
};

// One power level for every gun that fires: both selected bay guns and the special weapon.
class PowerUp_All : public PowerUp {
public:
    PowerUp_All(int x, int y, HullObject* hull, Move* move);

protected:
    void applyTo(SpaceObject* scorer, const DATAFILE* sounds) override;
};

// A shield pack of `value`, clamped by the hull's shield capacity. Silent.
class PowerUp_Shields : public PowerUp {
public:
    PowerUp_Shields(int x, int y, int amount, HullObject* hull, Move* move);

protected:
    void applyTo(SpaceObject* scorer, const DATAFILE* sounds) override;
};

// A special weapon for a limited time, its kind drawn at construction. Silent.
class PowerUp_Weapon : public PowerUp {
public:
    enum Kind {
        KIND_SABER = SPECIAL_SABER,
        KIND_MASSIVE_GUN = SPECIAL_MASSIVE_GUN,
        KIND_SWIRL_GUN = SPECIAL_SWIRL_GUN,
        KIND_COUNT = SPECIAL_KIND_COUNT
    };

    PowerUp_Weapon(int x, int y, HullObject* hull, Move* move);

protected:
    void applyTo(SpaceObject* scorer, const DATAFILE* sounds) override;

private:
    // The new special weapon of the kind in `value` (owned by the caller), or null.
    WeaponObject* makeSpecial() const;
};

// Cloaks the player's hull for a while. The level shows its cloak drop as a PowerUp_Weapon,
// so nothing builds this one.
class Cloak : public PowerUp {
public:
    static constexpr int CLOAK_UPDATES = 300;
    static constexpr int VOLUME = 255;

    Cloak(int x, int y, HullObject* hull, Move* move);

protected:
    void applyTo(SpaceObject* scorer, const DATAFILE* sounds) override;
};

#endif
