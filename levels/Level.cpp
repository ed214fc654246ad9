/*
 * Builds a Level from a level file, owns every prototype it makes, and provides the name lookups
 * that construction and play share. The constructor adds the built-in wares, then feeds the file's
 * records through the add steps in a fixed order, lays out the schedule and places every star. The
 * destructor deletes every owned trigger, wave, ware, type, gun and shape, and destroys the tinted
 * frames.
 */
#include "levels/Level.h"

#include "core/CollisionShape.h"
#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/MediaHelpers.h"
#include "core/SpawnGroup.h"
#include "levels/Character.h"
#include "levels/HullWare.h"
#include "levels/LevelFile.h"
#include "levels/TextHelpers.h"
#include "levels/Trigger.h"
#include "weapons/enemy/GunEnemy.h"

#include <cstring>

Level::Level(const std::string& fileName, PlayerObject* player, SpiderBaseTable* spiderBases)
    : spiderBases(spiderBases)
{
    addBuiltInWares(player);
    {
        // The LevelFile is scoped to this block, so it is destroyed before the constructor
        // returns; the level keeps only what the add steps built from it.
        const LevelFile file(fileName);
        // Such a level would play an empty schedule and count as won.
        if (file.readFailed()) {
            // A failed read does not stop construction: the add steps below still run.
            loadFailed = 1;
        } else if (file.levels().empty()) {
            invalid = true;
            levelMessage("*ERROR* No level given for " + file.getPath());
        }
        // Guns and hulls are both added before linkShotHulls runs, so it can look up either.
        addGuns(file.guns());
        addHullWares(file.hulls());
        linkShotHulls(file.guns());
        addTriggers(file.triggers());
        addEnemyTypes(file.enemies());
        addBossTypes(file.bosses());
        addSpiderTypes(file.spiders());
        // The meteors' showers need the level's frequency.
        applyLevelDefs(file.levels());
        addMeteorTypes(file.meteors());
        // The schedule is built after every type and level value above is in place.
        buildSchedule(player);
        for (LevelStar& star : stars) {
            placeStar(star, true);
        }
        graceCounter = 0;
    }
}

Level::~Level()
{
    for (trigger* event : triggers) {
        delete event;
    }
    for (SpawnGroup* wave : waves) {
        delete wave;
    }
    for (HullWare* ware : wares) {
        delete ware;
    }
    for (Character* type : characters) {
        delete type;
    }
    for (GunEnemy* gun : guns) {
        delete gun;
    }
    for (CollisionShape* shape : shapes) {
        delete shape;
    }
    for (BITMAP* frame : tintedFrames) {
        destroy_bitmap(frame);
    }
}

GunEnemy* Level::findGun(const std::string& gunName) const
{
    // An empty name returns null without the warning an unknown name gets.
    if (gunName.empty()) {
        return nullptr;
    }
    for (GunEnemy* gun : guns) {
        if (gun->getNameString() == gunName) {
            return gun;
        }
    }
    levelMessage("*WARNING* Could not find gun " + gunName);
    return nullptr;
}

HullObject* Level::hullNamed(const std::string& hullName) const
{
    // The first ware with the name wins, so a duplicate name is never found.
    for (const HullWare* ware : wares) {
        if (ware->getName() == hullName) {
            return ware->getHull();
        }
    }
    return nullptr;
}

HullObject* Level::findHull(const std::string& hullName) const
{
    HullObject* hull = hullNamed(hullName);
    if (hull == nullptr) {
        levelMessage("*WARNING* Could not find hull " + hullName);
    }
    return hull;
}

HullObject* Level::findHull(const char* hullName) const
{
    // A null name is searched as an empty one, so it ends in the missing-hull warning.
    return findHull(std::string(hullName != nullptr ? hullName : ""));
}

DATAFILE* Level::findPictures(const std::string& picsName, const char* owner) const
{
    const std::string ownerName = owner != nullptr ? owner : "";
    // A record without a pics key is reported here and is never looked up.
    if (picsName == missingValueText) {
        levelMessage("*ERROR*: No pics given for \"" + ownerName + "\"");
        return nullptr;
    }
    // Only a nested picture set will do: a single picture or a font is no set of frames.
    DATAFILE* pictures = namedDatafile(graphicsDatafile, picsName);
    if (pictures == nullptr) {
        levelMessage("*Error*: Datafile " + picsName + " not found for " + ownerName);
    }
    return pictures;
}

Character* Level::findCharacter(const char* characterName) const
{
    // Returns the first type whose name matches exactly, or null without a message when none does.
    for (Character* type : characters) {
        if (type->nameIs(characterName)) {
            return type;
        }
    }
    return nullptr;
}
