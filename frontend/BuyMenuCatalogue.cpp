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

constexpr int SHOP_POWER = 0;
constexpr int SHOP_RESERVED = -1;
constexpr int SHOP_SIDE = 2;
constexpr float BUY_VOLUME = 255.0f;
constexpr float REFUSE_VOLUME = 200.0f;

// A nested list of shot pictures in the graphics datafile, null when it is not there.
const DATAFILE* shotFrames(int entry)
{
    if (graphicsDatafile == nullptr || entry >= countDatafileEntries(graphicsDatafile)) {
        return nullptr;
    }
    const DATAFILE& object = graphicsDatafile[entry];
    return object.type == DAT_FILE ? static_cast<const DATAFILE*>(object.dat) : nullptr;
}

struct CatalogueRow {
    int bay;
    WeaponObject* (*make)();
    const char* description;
};

const CatalogueRow CATALOGUE[] = {
    {0, [] () -> WeaponObject* {
         return new GunSparkle(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE, shotFrames(71),
                               shotFrames(72));
     }, "Shoots bright pulses of high energy light."},
    {0, [] () -> WeaponObject* {
         return new WeaponBeam(SHOP_POWER, SHOP_RESERVED, SHOP_SIDE);
     }, "Shoots a massive cosmic ray that decays quickly."},
    {0, [] () -> WeaponObject* {
         return new WeaponLaser(SHOP_POWER, SHOP_RESERVED, SHOP_SIDE);
     }, "Shoots multiple semi-guided lasers."},
    {0, [] () -> WeaponObject* {
         return new WeaponArc(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE);
     }, "Creates an energy field in the shape of an arc that spreads as it moves farther away. "
        "Very powerful"},
    {0, [] () -> WeaponObject* {
         return new WeaponFindGun(SHOP_POWER, SHOP_RESERVED, SHOP_SIDE);
     }, "Guidance system shoots small bullets toward enemies at ultra fast rate."},
    {0, [] () -> WeaponObject* {
         return new GunFire(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE, shotFrames(62));
     }, "Flamthrower."},
    {0, [] () -> WeaponObject* {
         return new GunHammerHead(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                  shotFrames(64));
     }, "Shoots rockets that push their way through all obstacles."},
    {1, [] () -> WeaponObject* {
         return new WeaponMissle(SHOP_POWER, SHOP_RESERVED, SHOP_SIDE, shotFrames(66));
     }, "Shoots very powerful missles."},
    {1, [] () -> WeaponObject* {
         return new GunRapid(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE, shotFrames(73));
     }, "Rapid fire plasma cannon that shoots in a wave motion.\n"},
    {1, [] () -> WeaponObject* {
         return new GunPhoton(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE, shotFrames(68));
     }, "Shoots a ball of contained energy that is released upon impact.\n"},
    {1, [] () -> WeaponObject* {
         return new GunOrb(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE, shotFrames(67));
     }, "Shoots a gyrating orb that sprays bullets at all angles with a final burst after a "
        "few seconds."},
    {1, [] () -> WeaponObject* {
         return new GunFindMissle(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                  shotFrames(63));
     }, "Shoots highly accurate guided missles."},
    {1, [] () -> WeaponObject* {
         return new GunSideWinder(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                  shotFrames(69));
     }, "Shoots two missles that wind around each other. When one explodes, the other shoots "
        "off."},
    {1, [] () -> WeaponObject* {
         return new GunMine(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE, shotFrames(57));
     }, "Lays Mines for your enemies to step on."},
    {1, [] () -> WeaponObject* {
         return new GunDumbMissle(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                  shotFrames(59));
     }, "Shoots missles at a fast rate that dont go where you want them to."},
    {1, [] () -> WeaponObject* {
         return new GunLargeFindMissle(SHOP_POWER, SHOP_RESERVED, nullptr, SHOP_SIDE,
                                       shotFrames(65));
     }, "Shoots very large guided missles."},
};

// Moves every player gun that matches an entry still for sale into the owned list, priced
// again, and drops the shop's copy.
void matchOwned(std::vector<WeaponObject*>& forSale, std::vector<WeaponObject*>& owned,
                const GunList& playerGuns, double factor)
{
    for (std::size_t i = 0; i < forSale.size(); ++i) {
        for (WeaponObject* gun : playerGuns) {
            if (forSale[i] == nullptr) {
                break;
            }
            if (gun != nullptr && strcasecmp(gun->getName(), forSale[i]->getName()) == 0) {
                gun->setCost(WeaponObject::scaledCost(gun->getCost(), factor));
                owned[i] = gun;
                delete forSale[i];
                forSale[i] = nullptr;
            }
        }
    }
}

} // namespace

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

int BuyMenu::shieldCost(int difficulty)
{
    return WeaponObject::scaledCost(SHIELD_BASE_COST, priceFactor(difficulty));
}

void BuyMenu::buildCatalogue(PlayerObject* player)
{
    if (player == nullptr) {
        return;
    }
    const double factor = priceFactor(player->difficulty);
    clearCatalogue();
    descriptions0.clear();
    descriptions1.clear();
    for (const CatalogueRow& row : CATALOGUE) {
        const bool bay0 = row.bay == 0;
        (bay0 ? forSale0 : forSale1).push_back(row.make());
        (bay0 ? descriptions0 : descriptions1).push_back(row.description);
        (bay0 ? owned0 : owned1).push_back(nullptr);
    }
    const GunList playerGuns = player->getAllGuns();
    for (std::vector<WeaponObject*>* list : {&forSale0, &forSale1}) {
        for (WeaponObject* gun : *list) {
            gun->setCost(WeaponObject::scaledCost(gun->getCost(), factor));
        }
    }
    matchOwned(forSale0, owned0, playerGuns, factor);
    matchOwned(forSale1, owned1, playerGuns, factor);
}

void BuyMenu::clearCatalogue()
{
    for (std::vector<WeaponObject*>* list : {&forSale0, &forSale1}) {
        for (WeaponObject* gun : *list) {
            delete gun;
        }
        list->clear();
    }
    owned0.clear();
    owned1.clear();
}

bool BuyMenu::buy(PlayerObject* player, int id)
{
    const bool bay0 = id >= BUY_TAB_ID && id < BUY_BAY1_ID - 1;
    const int index = id - (bay0 ? BUY_BAY0_ID : BUY_BAY1_ID);
    std::vector<WeaponObject*>& forSale = bay0 ? forSale0 : forSale1;
    std::vector<WeaponObject*>& owned = bay0 ? owned0 : owned1;
    if (player == nullptr || index < 0 || index >= static_cast<int>(forSale.size())
        || forSale[index] == nullptr) {
        return false;
    }
    WeaponObject* gun = forSale[index];
    const int cost = gun->getCost();
    if (cost > player->getMoney()) {
        playSound(soundDatafile, REFUSE_SOUND, REFUSE_VOLUME);
        return false;
    }
    playSound(soundDatafile, BUY_SOUND, BUY_VOLUME);
    player->addMoney(-cost);
    player->addGun(gun);
    owned[index] = gun;
    forSale[index] = nullptr;
    return true;
}

bool BuyMenu::sell(PlayerObject* player, int id)
{
    const bool bay0 = id >= SELL_TAB_ID && id < SELL_BAY1_ID - 1;
    const int index = id - (bay0 ? SELL_BAY0_ID : SELL_BAY1_ID);
    std::vector<WeaponObject*>& forSale = bay0 ? forSale0 : forSale1;
    std::vector<WeaponObject*>& owned = bay0 ? owned0 : owned1;
    if (player == nullptr || index < 0 || index >= static_cast<int>(owned.size())
        || owned[index] == nullptr) {
        return true;
    }
    WeaponObject* gun = owned[index];
    player->addMoney(gun->getCost() / 2);
    player->removeGun(gun);
    delete forSale[index];
    forSale[index] = gun;
    owned[index] = nullptr;
    return true;
}

void BuyMenu::upgradeShields(PlayerObject* player)
{
    if (player == nullptr) {
        return;
    }
    const PlayerHull* hull = dynamic_cast<const PlayerHull*>(player->getHull());
    const int cost = shieldCost(player->difficulty);
    if (hull == nullptr || hull->getRechargeLevel() >= hull->maxRechargeLevel()
        || player->getMoney() < cost) {
        playSound(soundDatafile, REFUSE_SOUND, REFUSE_VOLUME);
        return;
    }
    player->addMoney(-cost);
    player->rechargeUp();
    playSound(soundDatafile, BUY_SOUND, BUY_VOLUME);
}

std::string BuyMenu::buyText(const WeaponObject& gun, const char* description)
{
    return std::string(gun.getName()) + "\nCost:" + std::to_string(gun.getCost()) + "\nBay:"
        + std::to_string(gun.getBay() + 1) + "\n" + (description != nullptr ? description : "");
}

std::string BuyMenu::sellText(const WeaponObject& gun, const char* description)
{
    return std::string(gun.getName()) + "\nCost:" + std::to_string(gun.getCost() / 2)
        + "\nPower:" + std::to_string(gun.getPower() + 1) + "\n Bay:"
        + std::to_string(gun.getBay() + 1) + "\n" + (description != nullptr ? description : "");
}

std::string BuyMenu::shieldText(int level, int maxLevel, int cost)
{
    if (level >= maxLevel) {
        return "Shields at maximum power";
    }
    return "Upgrade Shields\n\nCurrent Shield Strength:" + std::to_string(level)
        + "\n\nCost to Upgrade:" + std::to_string(cost);
}

const std::vector<WeaponObject*>& BuyMenu::getForSale(int bay) const
{
    return bay == 0 ? forSale0 : forSale1;
}

const std::vector<WeaponObject*>& BuyMenu::getOwned(int bay) const
{
    return bay == 0 ? owned0 : owned1;
}

const std::vector<const char*>& BuyMenu::getDescriptions(int bay) const
{
    return bay == 0 ? descriptions0 : descriptions1;
}
