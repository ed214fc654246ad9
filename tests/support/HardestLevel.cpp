/*
 * Sets up and drives an automated run of the last level of a level pak at difficulty 5. GameData
 * loads the graphics and sound datafiles once, unless globals already hold them, and builds the
 * spider base table from the graphics. Run builds an invincible, fully armed pilot ship, the
 * level, its paced link, a GameWorld and a DrawingHost. Each pass then presses keys as a pilot
 * would and runs one pass of the world. Keys live in the global key array, so the Run destructor
 * releases them.
 */
#include "tests/support/HardestLevel.h"

#include "tests/support/DrawingHost.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/KeyState.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"
#include "core/app/LevelPak.h"
#include "frontend/BuyMenu.h"
#include "frontend/SaveGame.h"
#include "levels/Level.h"
#include "levels/SpiderBaseTable.h"
#include "weapons/SpecialWeapons.h"
#include "weapons/WeaponObject.h"

#include <allegro.h>

#include <cstddef>
#include <cstdio>
#include <vector>

namespace hardestLevel {

namespace {

const int DIFFICULTY = 5;
const int START_ROWS_ABOVE_BOTTOM = 40;
// The pilot turns back this far from either edge of the playfield.
const int TURN_MARGIN = 120;

DATAFILE* loadWithPassword(const char* path)
{
    // The password is cleared right after the load, so later plain files are not read with it.
    packfile_password(datafilePassword.c_str());
    DATAFILE* data = load_datafile(path);
    packfile_password(nullptr);
    return data;
}

// Buys entry `index` of the bay and fills its power bar.
void buy(BuyMenu& shop, PlayerObject& player, int bay, int index)
{
    WeaponObject* gun = shop.getForSale(bay)[static_cast<std::size_t>(index)];
    // Money is set to exactly the gun's cost, so the purchase can succeed and leaves nothing over;
    // the button id is the bay's base id plus the entry index.
    player.setMoney(gun->getCost());
    if (shop.buy(&player, (bay == 0 ? BuyMenu::BUY_BAY0_ID : BuyMenu::BUY_BAY1_ID) + index)) {
        gun->upgrade(gun->getMaxPower());
    }
}

void arm(PlayerObject& player, int bay, Arms arms)
{
    BuyMenu shop;
    shop.buildCatalogue(&player);
    const std::vector<WeaponObject*>& guns = shop.getForSale(bay);
    int dearest = -1;
    // Null entries are skipped. With EVERY_GUN each gun is bought; otherwise only the dearest is
    // bought, and the comparison is strict, so on a tie the first one wins.
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
        if (guns[i] == nullptr) {
            continue;
        }
        if (arms == Arms::EVERY_GUN) {
            buy(shop, player, bay, i);
        } else if (dearest < 0 || guns[i]->getCost() > guns[dearest]->getCost()) {
            dearest = i;
        }
    }
    if (dearest >= 0) {
        buy(shop, player, bay, dearest);
    }
}

void setKey(int scancode, bool down)
{
    // Scancodes that isScancode rejects are ignored rather than written into the key array.
    if (isScancode(scancode)) {
        ::key[scancode] = down ? 1 : 0;
    }
}

} // namespace

GameData::GameData()
{
    initAngleTables();
    initFirePalette();
    // Ownership is recorded only for what this object loaded, so the destructor never unloads
    // datafiles that were set up elsewhere.
    if (graphicsDatafile == nullptr) {
        graphicsDatafile = loadWithPassword("data/velnor.dat");
        ownsGraphics = graphicsDatafile != nullptr;
    }
    if (soundDatafile == nullptr) {
        soundDatafile = loadWithPassword("data/sound.dat");
        ownsSound = soundDatafile != nullptr;
    }
    loaded = graphicsDatafile != nullptr && soundDatafile != nullptr;
    // The table is built even when the graphics failed to load.
    bases = std::make_unique<SpiderBaseTable>(graphicsDatafile);
}

GameData::~GameData()
{
    // The base table is released before the graphics it was built from are unloaded.
    bases.reset();
    if (ownsGraphics) {
        unload_datafile(graphicsDatafile);
        graphicsDatafile = nullptr;
    }
    if (ownsSound) {
        unload_datafile(soundDatafile);
        soundDatafile = nullptr;
    }
}

Run::Run(const GameData& data, Arms arms, int pace, const std::string& pakName) : arms(arms)
{
    std::vector<std::string> names;
    // Messages from reading the pak go to /dev/null when it can be opened, and to stdout
    // otherwise.
    std::FILE* quiet = std::fopen("/dev/null", "w");
    readLevelPak(pakName, names, quiet != nullptr ? quiet : stdout);
    if (quiet != nullptr) {
        std::fclose(quiet);
    }
    if (!data.isLoaded() || names.empty()) {
        return;
    }
    name = names.back();
    playfieldWidth = 960;
    playfieldHeight = 480;
    difficultySetting = DIFFICULTY;

    pilot.reset(buildPlayerShip(DIFFICULTY));
    // The pilot presses the default keys, whatever a configuration file left bound.
    for (PlayerObject::Control control :
         { PlayerObject::CONTROL_LEFT, PlayerObject::CONTROL_RIGHT, PlayerObject::CONTROL_SHOOT,
           PlayerObject::CONTROL_NEXT_SLOT_1, PlayerObject::CONTROL_NEXT_SLOT_2 }) {
        pilot->setKey(control, PlayerObject::defaultKey(control));
    }
    // Writing the keys leaves the datafile password on; plain files are read without it.
    packfile_password(nullptr);
    arm(*pilot, 0, arms);
    arm(*pilot, 1, arms);
    pilot->setMoney(0);
    if (PlayerHull* hull = pilot->playerHull()) {
        hull->setInvincible(true);
    }
    // The ship starts centred, 40 rows above the bottom: (480, 440) on the 960 by 480 field.
    pilot->setPosition(playfieldWidth / 2, playfieldHeight - START_ROWS_ABOVE_BOTTOM);

    level = std::make_unique<Level>(name, pilot.get(), data.spiderBases());
    if (level->loadError() != 0) {
        return;
    }
    link = std::make_unique<PacedLevel>(*level, pace);
    gameWorld = std::make_unique<GameWorld>(false, soundDatafile, pilot.get(), *link, 1);
    host = std::make_unique<DrawingHost>(*gameWorld);
    ready = gameWorld->beginLevel(pilot.get());
    // The loop's first pass finds its tick already due.
    tickCounter.store(1);
}

Run::~Run()
{
    // Keys are global state, so each key the pilot may have held is released for later tests.
    if (pilot != nullptr) {
        for (int scancode : { pilot->getKeyShoot(), pilot->getKeyLeft(), pilot->getKeyRight(),
                              pilot->getKeyNextSlot1(), pilot->getKeyNextSlot2() }) {
            setKey(scancode, false);
        }
    }
}

void Run::steer()
{
    const int x = pilot->getX();
    // Between the margins, which are 120 and 840 on a 960-wide field, the pilot keeps its last
    // direction, so it sweeps from edge to edge while holding shoot the whole time.
    if (x < TURN_MARGIN) {
        direction = 1;
    } else if (x > playfieldWidth - TURN_MARGIN) {
        direction = -1;
    }
    setKey(pilot->getKeyShoot(), true);
    setKey(pilot->getKeyRight(), direction > 0);
    setKey(pilot->getKeyLeft(), direction < 0);
}

void Run::changeGuns()
{
    // Both next-slot keys are held on passes that are a multiple of GUN_CHANGE_PASSES, including
    // pass 0, and released on the others, so the keys go down and up again. Every SPECIAL_PASSES
    // passes a special weapon is added, cycling through the kinds: pass 0 gives kind 0, and the
    // next special pass gives kind 1.
    const bool change = arms == Arms::EVERY_GUN && passCount % GUN_CHANGE_PASSES == 0;
    setKey(pilot->getKeyNextSlot1(), change);
    setKey(pilot->getKeyNextSlot2(), change);
    if (arms == Arms::EVERY_GUN && passCount % SPECIAL_PASSES == 0) {
        const int kind = (passCount / SPECIAL_PASSES) % SPECIAL_KIND_COUNT;
        pilot->addGun(makeSpecialWeapon(kind, 0, -1, nullptr, SIDE_PLAYER));
    }
}

bool Run::pass()
{
    // Keys are set from the position before the world moves, and passCount is raised before the
    // pass, so the next call sees the new count.
    steer();
    changeGuns();
    ++passCount;
    return gameWorld->pass(*host);
}

} // namespace hardestLevel
