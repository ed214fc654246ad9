/*
 * Builds the two-bay weapon shop: each catalogue row makes one weapon, scales its price by the
 * player's difficulty, and is matched against the guns the player already has. Each bay keeps
 * three parallel vectors, forSale, owned and descriptions, indexed alike, so slot i names one
 * catalogue weapon in one of two states. Buying moves a pointer from forSale[i] to owned[i] and
 * hands it to the player; selling moves it back. buildCatalogue must run before buy, sell or the
 * getters show anything, and clearCatalogue deletes only what is still for sale.
 */
#include "core/DataEntries.h"
#include "core/SpaceObject.h"
#include "frontend/BuyMenu.h"

#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "weapons/player/GunDumbMissle.h"
#include "weapons/player/GunFindMissle.h"
#include "weapons/player/GunFire.h"
#include "weapons/player/GunHammerHead.h"
#include "weapons/player/GunLargeFindMissle.h"
#include "weapons/player/GunMine.h"
#include "weapons/player/GunOrb.h"
#include "weapons/player/GunPhoton.h"
#include "weapons/player/GunRapid.h"
#include "weapons/player/GunSideWinder.h"
#include "weapons/player/GunSparkle.h"
#include "weapons/player/WeaponArc.h"
#include "weapons/player/WeaponBeam.h"
#include "weapons/player/WeaponFindGun.h"
#include "weapons/player/WeaponLaser.h"
#include "weapons/player/WeaponMissle.h"

#include <strings.h>

namespace {

// Construction arguments shared by every catalogue weapon; the shop copies are only priced and
// described here, never fired.
constexpr int SHOP_POWER = 0;
constexpr int SHOP_RESERVED = -1;
constexpr int SHOP_SIDE = SIDE_PLAYER;
// Volumes for the accept and refuse samples played by buy, sell and upgradeShields.
constexpr float BUY_VOLUME = 255.0f;
constexpr float REFUSE_VOLUME = 200.0f;

// A nested list of shot pictures in the graphics datafile, null when it is not there.
const DATAFILE* shotFrames(int entry)
{
    return nestedDatafile(graphicsDatafile, entry);
}

// One shop slot: which bay it goes in, how to build its weapon and the text shown with it.
struct CatalogueRow {
    // Bay index handed to bayAt, 0 or 1 in the rows below.
    int bay;
    // Returns a new heap weapon; the bay's forSale vector takes it and clearGuns deletes it.
    WeaponObject* (*make)();
    const char* description;
};

// Row order sets slot order: within a bay, a weapon's slot index is its position among that bay's
// rows, so buy and sell ids depend on it.
const CatalogueRow CATALOGUE[] = {
    { 0,
      []() -> WeaponObject* {
          return new GunSparkle(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                shotFrames(SPARKLE_SMALL_FRAMES_ENTRY),
                                shotFrames(SPARKLE_BIG_FRAMES_ENTRY));
      },
      "Shoots bright pulses of high energy light." },
    { 0, []() -> WeaponObject* { return new WeaponBeam(SHOP_POWER, SHOP_RESERVED, SHOP_SIDE); },
      "Shoots a massive cosmic ray that decays quickly." },
    { 0, []() -> WeaponObject* { return new WeaponLaser(SHOP_POWER, SHOP_RESERVED, SHOP_SIDE); },
      "Shoots multiple semi-guided lasers." },
    { 0,
      []() -> WeaponObject* {
          return new WeaponArc(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE);
      },
      "Creates an energy field in the shape of an arc that spreads as it moves farther away. "
      "Very powerful" },
    { 0, []() -> WeaponObject* { return new WeaponFindGun(SHOP_POWER, SHOP_RESERVED, SHOP_SIDE); },
      "Guidance system shoots small bullets toward enemies at ultra fast rate." },
    { 0,
      []() -> WeaponObject* {
          return new GunFire(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                             shotFrames(FIRE_FRAMES_ENTRY));
      },
      "Flamthrower." },
    { 0,
      []() -> WeaponObject* {
          return new GunHammerHead(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                   shotFrames(HAMMER_HEAD_FRAMES_ENTRY));
      },
      "Shoots rockets that push their way through all obstacles." },
    { 1,
      []() -> WeaponObject* {
          return new WeaponMissle(SHOP_POWER, SHOP_RESERVED, SHOP_SIDE,
                                  shotFrames(MISSLE_FRAMES_ENTRY));
      },
      "Shoots very powerful missles." },
    { 1,
      []() -> WeaponObject* {
          return new GunRapid(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                              shotFrames(RAPID_FRAMES_ENTRY));
      },
      "Rapid fire plasma cannon that shoots in a wave motion.\n" },
    { 1,
      []() -> WeaponObject* {
          return new GunPhoton(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                               shotFrames(PHOTON_FRAMES_ENTRY));
      },
      "Shoots a ball of contained energy that is released upon impact.\n" },
    { 1,
      []() -> WeaponObject* {
          return new GunOrb(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                            shotFrames(ORB_FRAMES_ENTRY));
      },
      "Shoots a gyrating orb that sprays bullets at all angles with a final burst after a "
      "few seconds." },
    { 1,
      []() -> WeaponObject* {
          return new GunFindMissle(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                   shotFrames(FIND_MISSLE_FRAMES_ENTRY));
      },
      "Shoots highly accurate guided missles." },
    { 1,
      []() -> WeaponObject* {
          return new GunSideWinder(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                   shotFrames(SIDE_WINDER_FRAMES_ENTRY));
      },
      "Shoots two missles that wind around each other. When one explodes, the other shoots "
      "off." },
    { 1,
      []() -> WeaponObject* {
          return new GunMine(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                             shotFrames(MINE_FRAMES_ENTRY));
      },
      "Lays Mines for your enemies to step on." },
    { 1,
      []() -> WeaponObject* {
          return new GunDumbMissle(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                   shotFrames(DUMB_MISSLE_FRAMES_ENTRY));
      },
      "Shoots missles at a fast rate that dont go where you want them to." },
    { 1,
      []() -> WeaponObject* {
          return new GunLargeFindMissle(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                        shotFrames(LARGE_FIND_MISSLE_FRAMES_ENTRY));
      },
      "Shoots very large guided missles." },
};

} // namespace

// For each shop slot, finds a player gun with the same name, ignoring case; the player's gun takes
// the slot's owned entry and the shop copy is deleted, so the slot shows as owned.
void BuyMenu::Bay::matchOwned(const std::vector<WeaponObject*>& playerGuns, double factor)
{
    for (std::size_t i = 0; i < forSale.size(); ++i) {
        for (WeaponObject* gun : playerGuns) {
            // Once a slot has been matched its forSale entry is null, so later player guns with
            // the same name are skipped and only the first match counts.
            if (forSale[i] == nullptr) {
                break;
            }
            if (gun != nullptr && strcasecmp(gun->getName(), forSale[i]->getName()) == 0) {
                // The player's own gun is priced by the same difficulty factor as the shop copy it
                // replaces.
                gun->setCost(WeaponObject::scaledCost(gun->getCost(), factor));
                owned[i] = gun;
                delete forSale[i];
                forSale[i] = nullptr;
            }
        }
    }
}

// Deletes only the weapons still for sale; owned entries point at the player's guns and are only
// forgotten.
void BuyMenu::Bay::clearGuns()
{
    for (WeaponObject* gun : forSale) {
        delete gun;
    }
    forSale.clear();
    owned.clear();
}

// Difficulty 1 to 5 maps to a price multiplier, for example 2 gives 0.85; any other value prices
// at 1.0.
float BuyMenu::priceFactor(int difficulty)
{
    switch (difficulty) {
    case 1:
        return 0.7f;
    case 2:
        return 0.85f;
    case 3:
        return 1.0f;
    case 4:
        return 1.13f;
    case 5:
        return 1.3f;
    default:
        return 1.0f;
    }
}

// Shield upgrade price, scaled by the same difficulty multiplier as the weapons.
int BuyMenu::shieldCost(int difficulty)
{
    return WeaponObject::scaledCost(SHIELD_BASE_COST, priceFactor(difficulty));
}

// A null player leaves the catalogue as it was.
void BuyMenu::buildCatalogue(PlayerObject* player)
{
    if (player == nullptr) {
        return;
    }
    const double factor = priceFactor(player->difficulty);
    // Old shop copies are deleted first so a rebuild does not leak them; descriptions are cleared
    // separately because clearGuns leaves them alone.
    clearCatalogue();
    for (Bay& bay : bays) {
        bay.descriptions.clear();
    }
    // Each row pushes one entry into all three vectors of its bay, keeping them the same length
    // and aligned by index.
    for (const CatalogueRow& row : CATALOGUE) {
        Bay& bay = bayAt(row.bay);
        bay.forSale.push_back(row.make());
        bay.descriptions.push_back(row.description);
        bay.owned.push_back(nullptr);
    }
    const GunList playerGuns = player->getAllGuns();
    // Prices are scaled before matching, so every shop copy is scaled once even if matchOwned then
    // deletes it.
    for (Bay& bay : bays) {
        for (WeaponObject* gun : bay.forSale) {
            gun->setCost(WeaponObject::scaledCost(gun->getCost(), factor));
        }
    }
    for (Bay& bay : bays) {
        bay.matchOwned(playerGuns, factor);
    }
}

void BuyMenu::clearCatalogue()
{
    for (Bay& bay : bays) {
        bay.clearGuns();
    }
}

// Returns true only when the gun was paid for and handed over; a bad id, an empty slot or too
// little money gives false.
bool BuyMenu::buy(PlayerObject* player, int id)
{
    // Ids from BUY_TAB_ID up to but not including BUY_BAY1_ID - 1 belong to bay 0; every other id,
    // even one below that range, falls to bay 1 and relies on the index check below.
    const int number = id >= BUY_TAB_ID && id < BUY_BAY1_ID - 1 ? 0 : 1;
    const int index = id - FIRST_BUY_IDS[number];
    std::vector<WeaponObject*>& forSale = bayAt(number).forSale;
    std::vector<WeaponObject*>& owned = bayAt(number).owned;
    if (player == nullptr || index < 0 || index >= static_cast<int>(forSale.size())
        || forSale[index] == nullptr) {
        return false;
    }
    WeaponObject* gun = forSale[index];
    const int cost = gun->getCost();
    // The player may spend exactly what they have; only a cost above their money is refused.
    if (cost > player->getMoney()) {
        playSound(soundDatafile, REFUSE_SAMPLE, REFUSE_VOLUME);
        return false;
    }
    playSound(soundDatafile, BUY_SAMPLE, BUY_VOLUME);
    player->addMoney(-cost);
    // From here the player holds the gun and the slot's owned entry points at it; forSale is
    // nulled so clearGuns will not delete it.
    player->addGun(gun);
    owned[index] = gun;
    forSale[index] = nullptr;
    return true;
}

// Returns true in every case, including a bad id or a slot with nothing owned, so callers cannot
// tell a sale from a no-op.
bool BuyMenu::sell(PlayerObject* player, int id)
{
    const int number = id >= SELL_TAB_ID && id < SELL_BAY1_ID - 1 ? 0 : 1;
    const int index = id - FIRST_SELL_IDS[number];
    std::vector<WeaponObject*>& forSale = bayAt(number).forSale;
    std::vector<WeaponObject*>& owned = bayAt(number).owned;
    if (player == nullptr || index < 0 || index >= static_cast<int>(owned.size())
        || owned[index] == nullptr) {
        return true;
    }
    WeaponObject* gun = owned[index];
    // The refund is half the scaled cost, rounded down by integer division: a cost of 301 returns
    // 150.
    player->addMoney(gun->getCost() / 2);
    player->removeGun(gun);
    // The sold gun goes back into forSale, replacing whatever was there, so the next clearGuns
    // deletes it.
    delete forSale[index];
    forSale[index] = gun;
    owned[index] = nullptr;
    return true;
}

// Refuses with a sound, and charges nothing, when there is no hull, the recharge level is already
// at its maximum or money is short.
void BuyMenu::upgradeShields(PlayerObject* player)
{
    if (player == nullptr) {
        return;
    }
    const PlayerHull* hull = player->playerHull();
    const int cost = shieldCost(player->difficulty);
    if (hull == nullptr || hull->getRechargeLevel() >= hull->maxRechargeLevel()
        || player->getMoney() < cost) {
        playSound(soundDatafile, REFUSE_SAMPLE, REFUSE_VOLUME);
        return;
    }
    player->addMoney(-cost);
    player->rechargeUp();
    playSound(soundDatafile, BUY_SAMPLE, BUY_VOLUME);
}

// The bay is shown counted from one, so bay 0 reads as Bay:1; a null description adds nothing
// after the last line break.
std::string BuyMenu::buyText(const WeaponObject& gun, const char* description)
{
    return std::string(gun.getName()) + "\nCost:" + std::to_string(gun.getCost()) + "\nBay:"
           + std::to_string(gun.getBay() + 1) + "\n" + (description != nullptr ? description : "");
}

// Shows the resale price, half the cost as sell pays it, with power and bay both shown counted
// from one.
std::string BuyMenu::sellText(const WeaponObject& gun, const char* description)
{
    return std::string(gun.getName()) + "\nCost:" + std::to_string(gun.getCost() / 2) + "\nPower:"
           + std::to_string(gun.getPower() + 1) + "\n Bay:" + std::to_string(gun.getBay() + 1)
           + "\n" + (description != nullptr ? description : "");
}

// At or above the maximum level only the maximum message is shown and the cost is left out.
std::string BuyMenu::shieldText(int level, int maxLevel, int cost)
{
    if (level >= maxLevel) {
        return "Shields at maximum power";
    }
    return "Upgrade Shields\n\nCurrent Shield Strength:" + std::to_string(level)
           + "\n\nCost to Upgrade:" + std::to_string(cost);
}

// The bay getters return references into the live vectors, which buildCatalogue, buy and sell
// change in place.
const std::vector<WeaponObject*>& BuyMenu::getForSale(int bay) const
{
    return bayAt(bay).forSale;
}

const std::vector<WeaponObject*>& BuyMenu::getOwned(int bay) const
{
    return bayAt(bay).owned;
}

const std::vector<const char*>& BuyMenu::getDescriptions(int bay) const
{
    return bayAt(bay).descriptions;
}
