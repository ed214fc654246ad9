/*
 * Power-ups are level-side ships whose touch triggers a one-shot effect. checkDestroyed() sets the
 * collected flag and calls the virtual applyTo(), which each kind overrides to act on the scorer's
 * guns, money, life, shields or cloak. playerHullOf() narrows the scorer to a player hull for the
 * kinds that need one. update() removes an item once it has fallen wholly below the playfield, and
 * takeDamage() always reports the item as hit.
 */
#include "core/PowerUps.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/HullShow.h"
#include "core/MediaHelpers.h"
#include "core/Move.h"
#include "core/PlayerHull.h"
#include "weapons/SpecialWeapons.h"
#include "weapons/WeaponObject.h"

#include <cstddef>

PowerUp::PowerUp(int x, int y, int value, HullObject* hull, Move* move)
    : ShipObject(x, y, 0, hull, nullptr, move, SIDE), value(value)
{}

PowerUp::~PowerUp() = default;

bool PowerUp::takeDamage(float /*amount*/)
{
    if (hull != nullptr) {
        // Damage of one more than the current life empties it whatever the incoming amount.
        hull->takeDamage(getLife() + 1.0f);
    }
    return true;
}

bool PowerUp::countsAsKill()
{
    return false;
}

bool PowerUp::update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                     RowGrid* grid, const DATAFILE* sounds)
{
    if (ShipObject::update(ownSpawn, otherSpawn, targets, grid, sounds)) {
        return true;
    }
    const HullObject* body = getHull();
    const int halfHeight = body != nullptr ? body->getHeight() / 2 : 0;
    // Example: a hull 20 high has halfHeight 10, so at playfieldHeight plus 11 its top is 1 pixel
    // below the playfield and the item goes; with no hull the centre alone decides.
    return getY() - halfHeight > playfieldHeight;
}

bool PowerUp::isPowerUp() const
{
    return true;
}

bool PowerUp::checkDestroyed(SpaceObject* scorer, ExplosionRing* /*explosions*/,
                             const DATAFILE* sounds)
{
    // One touch, one effect, even should the world report the hit twice.
    if (collected) {
        return false;
    }
    // The flag is set before the effect, so any repeat call returns early without applying it
    // again.
    collected = true;
    applyTo(scorer, sounds);
    return false;
}

void PowerUp::drawRadar(BITMAP* radar)
{
    int rx = 0;
    int ry = 0;
    if (radarPosition(getX(), getY(), radar, rx, ry)) {
        circlefill(radar, rx, ry, 1, radarColor());
    }
}

int PowerUp::radarColor()
{
    return makecol(22, 221, 211);
}

void PowerUp::applyTo(SpaceObject* scorer, const DATAFILE* sounds)
{
    if (scorer != nullptr && scorer->getHull() != nullptr) {
        GunList candidates;
        for (WeaponObject* gun : scorer->getHull()->getGuns()) {
            // Only guns in bay 0 or 1 are candidates.
            if (gun != nullptr && (gun->getBay() == 0 || gun->getBay() == 1)) {
                candidates.push_back(gun);
            }
        }
        // Each round either upgrades one random gun and stops, or drops a gun already at its
        // maximum. The loop therefore ends, and at most one gun gains power; the sound plays even
        // when none did.
        while (!candidates.empty()) {
            const int pick = randomInt(static_cast<int>(candidates.size()));
            WeaponObject* gun = candidates[static_cast<std::size_t>(pick)];
            if (gun->getPower() < gun->getMaxPower()) {
                gun->upgrade(value);
                break;
            }
            candidates.erase(candidates.begin() + pick);
        }
    }
    playSound(sounds, UPGRADE_SAMPLE, static_cast<float>(UPGRADE_VOLUME));
}

PlayerHull* PowerUp::playerHullOf(SpaceObject* scorer)
{
    if (scorer == nullptr) {
        return nullptr;
    }
    return dynamic_cast<PlayerHull*>(scorer->getHull());
}

Money::Money(int x, int y, int amount, HullObject* hull, Move* move) : PowerUp(x, y, 0, hull, move)
{
    // The amount goes to the bounty, while value stays 0.
    bounty = amount;
}

bool Money::takeDamage(float /*amount*/)
{
    // The number has no shape, so nothing touches the coin again.
    delete hull;
    // The old hull is freed before the number replaces it, and the move is stopped so the number
    // stays where the coin was.
    hull = new HullShow(bounty);
    if (move != nullptr) {
        move->setVelocity(0.0f, 0.0f);
    }
    return true;
}

void Money::applyTo(SpaceObject* scorer, const DATAFILE* sounds)
{
    if (scorer != nullptr) {
        scorer->addMoney(bounty);
    }
    playSound(sounds, MONEY_SAMPLE, static_cast<float>(VOLUME));
}

Health::Health(int x, int y, HullObject* hull, Move* move) : PowerUp(x, y, 0, hull, move)
{}

void Health::applyTo(SpaceObject* scorer, const DATAFILE* sounds)
{
    PlayerHull* body = playerHullOf(scorer);
    if (body != nullptr) {
        // Example: life 90 with a capacity of 100 gives 110, cut to 100.
        float life = body->getLife() + static_cast<float>(REPAIR);
        const float capacity = static_cast<float>(body->maxValue(0));
        if (life > capacity) {
            life = capacity;
        }
        body->setLife(life);
    }
    playSound(sounds, HEALTH_SAMPLE, static_cast<float>(VOLUME));
}

PowerUp_All::PowerUp_All(int x, int y, HullObject* hull, Move* move) : PowerUp(x, y, 1, hull, move)
{}

void PowerUp_All::applyTo(SpaceObject* scorer, const DATAFILE* sounds)
{
    if (scorer != nullptr && scorer->getHull() != nullptr) {
        for (WeaponObject* gun : scorer->getHull()->getGuns()) {
            if (gun != nullptr) {
                // Every non-null gun of the hull gets value, which is 1 for this kind.
                gun->upgrade(value);
            }
        }
    }
    playSound(sounds, UPGRADE_SAMPLE, static_cast<float>(UPGRADE_VOLUME));
}

PowerUp_Shields::PowerUp_Shields(int x, int y, int amount, HullObject* hull, Move* move)
    : PowerUp(x, y, amount, hull, move)
{}

void PowerUp_Shields::applyTo(SpaceObject* scorer, const DATAFILE* /*sounds*/)
{
    PlayerHull* body = playerHullOf(scorer);
    if (body != nullptr) {
        // No sound plays for shields.
        body->addShields(static_cast<float>(value));
    }
}

PowerUp_Weapon::PowerUp_Weapon(int x, int y, HullObject* hull, Move* move)
    : PowerUp(x, y, randomInt(KIND_COUNT), hull, move)
{}

void PowerUp_Weapon::applyTo(SpaceObject* scorer, const DATAFILE* /*sounds*/)
{
    // Only a player hull takes the weapon; playerHullOf also rejects a null scorer before scorer
    // is used.
    if (playerHullOf(scorer) == nullptr) {
        return;
    }
    // The hull takes it as the special weapon and discards the one it replaces.
    scorer->addGun(makeSpecial());
}

WeaponObject* PowerUp_Weapon::makeSpecial() const
{
    return makeSpecialWeapon(value, 0, -1, nullptr, SIDE_PLAYER);
}

Cloak::Cloak(int x, int y, HullObject* hull, Move* move) : PowerUp(x, y, 0, hull, move)
{}

void Cloak::applyTo(SpaceObject* scorer, const DATAFILE* sounds)
{
    PlayerHull* body = playerHullOf(scorer);
    if (body != nullptr) {
        // The cloak plays the money sample.
        body->setCloak(CLOAK_UPDATES);
    }
    playSound(sounds, MONEY_SAMPLE, static_cast<float>(VOLUME));
}
