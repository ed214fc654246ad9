/*
 * Turns a gun block of a level file into a GunDef, and each location block inside it into a
 * LocationDef, reporting faults through levelMessage and marking the record invalid. The gun keeps
 * only the valid locations, owns them and deletes them when it is destroyed. firePointCount and
 * shotsPerVolley derive shot counts from those locations and the gun's type, and print writes the
 * whole record to standard output.
 */
#include "levels/GunDef.h"

#include <algorithm>

#include "core/Helpers.h"

#include <cstdio>

// Each key falls back to its default text and is held to its bound range; owner names this
// location's gun in any message.
LocationDef::LocationDef(const LineList& block, const std::string& gunName)
{
    const std::string owner = "a location of gun " + gunName;
    dx = getBoundedFloat("dx", block, "0", levelBounds::SPEED, owner);
    dy = getBoundedFloat("dy", block, "0", levelBounds::SPEED, owner);
    speed = getBoundedFloat("speed", block, "0", levelBounds::SPEED, owner);
    getBoundedIntList(angles, "angle", block, ',', levelBounds::ANGLE, owner);
    getBoundedIntList(loc, "loc", block, ',', levelBounds::OFFSET, owner);
    // A fire point needs both an x and a y. When only one value is given, it is reported before
    // the location is marked invalid, and GunDef then drops it.
    if (loc.size() < 2) {
        levelMessage("Not enough locations");
        if (loc.size() == 1) {
            levelMessage("Others were: " + intToString(loc[0]));
        }
        setInvalid();
    }
}

void LocationDef::print() const
{
    std::printf("\tLocation: \n");
    std::printf("\tDX: %g\n", dx);
    std::printf("\tDY: %g\n", dy);
    std::printf("\tSpeed: %g\n", speed);
    std::printf("\tAngles: ");
    for (int angle : angles) {
        std::printf("%d ", angle);
    }
    std::printf("\n\tLoc:\n");
    std::printf("\t\tX: %d\n", loc.size() > 0 ? loc[0] : 0);
    std::printf("\t\tY: %d\n", loc.size() > 1 ? loc[1] : 0);
    std::fflush(stdout);
}

GunDef::GunDef(const LineList& block)
{
    getStringValue(name, "name", block, missingValueText);
    getStringValue(hull, "hull", block, missingValueText);
    std::string typeText;
    getStringValue(typeText, "type", block, defaultTypeText);
    if (name == missingValueText) {
        levelMessage("*ERROR* Gun with no name given");
        setInvalid();
    }

    if (typeText == "FIND") {
        type = FIND;
    } else if (typeText == "DIE_RING") {
        type = DIE_RING;
    } else if (typeText == "DIE_SPLIT") {
        type = DIE_SPLIT;
    } else if (typeText == "REGULAR") {
        type = REGULAR;
    } else if (typeText == "BEAM") {
        type = BEAM;
    } else {
        levelMessage("*ERROR* Invalid gun type for gun " + name + ": " + typeText);
        setInvalid();
        // Falling back to REGULAR keeps the type known, so the hull and location checks below
        // still run on it.
        type = REGULAR;
    }

    // Only a BEAM gun may go without a hull, and the same holds for locations below.
    if (type != BEAM && hull == missingValueText) {
        levelMessage("*ERROR* Gun " + name + " not given hull");
        setInvalid();
    }

    // These still see the lines of the location blocks, which leave only below.
    const std::string owner = "gun " + name;
    shotCounter = getBoundedInt("shot_counter", block, "1", levelBounds::TICKS, owner);
    tear = getBoundedInt("tear", block, "0", levelBounds::TICKS, owner);
    tearCounter = getBoundedInt("tear_counter", block, "0", levelBounds::TICKS, owner);
    friendly = getBoundedInt("friend", block, "0", levelBounds::FLAG, owner);
    start = getBoundedInt("start", block, "0", levelBounds::TICKS, owner);
    strength = getBoundedFloat("strength", block, "1", levelBounds::LIFE, owner);

    // The location blocks are taken out of a copy, so the caller's block is left whole.
    LineList ownBlock = block;
    std::vector<LineList> locationBlocks;
    extractBlocks(ownBlock, locationBlocks, "location");
    if (type != BEAM && locationBlocks.empty()) {
        levelMessage("*ERROR* Gun " + name + " not given any locations");
        setInvalid();
    }
    for (const LineList& locationBlock : locationBlocks) {
        // An invalid location is deleted at once, so every pointer kept in locations is valid and
        // owned by this gun.
        LocationDef* location = new LocationDef(locationBlock, name);
        if (location->isInvalid()) {
            delete location;
        } else {
            locations.push_back(location);
        }
    }
}

GunDef::~GunDef()
{
    for (LocationDef* location : locations) {
        delete location;
    }
}

void GunDef::print() const
{
    // The names are indexed by the type constants, REGULAR 0 through BEAM 4, and the range test
    // keeps the index inside the table.
    static const char* const typeNames[] = { "Regular", "Find", "Die Ring", "Die Split", "Beam" };
    std::printf("Gun :%s\n", name.c_str());
    std::printf("Hull: %s\n", hull.c_str());
    std::printf("Type: %s\n", type >= REGULAR && type <= BEAM ? typeNames[type] : "");
    std::printf("Shot counter: %d\n", shotCounter);
    std::printf("Tear: %d\n", tear);
    std::printf("Tear counter: %d\n", tearCounter);
    std::printf("Friendly: %s\n", friendly != 0 ? "True" : "False");
    std::printf("Start: %d\n", start);
    std::printf("Strength: %g\n", strength);
    std::fflush(stdout);
    for (const LocationDef* location : locations) {
        location->print();
    }
}

long long GunDef::firePointCount() const
{
    long long count = 0;
    for (const LocationDef* location : locations) {
        // A location counts only with both coordinates, and then once per angle, or once when it
        // lists none. Angles 0,90,180 give 3; no angles give 1.
        if (location->getLoc().size() >= 2) {
            count += std::max<long long>(1, static_cast<long long>(location->getAngles().size()));
        }
    }
    return count;
}

long long GunDef::shotsPerVolley(long long maxFirePoints) const
{
    // A ring always fires DIE_RING_SHOTS and a beam fires no shots. Every other type fires one
    // shot per fire point, up to the cap: 5 points with a cap of 4 give 4.
    switch (type) {
    case DIE_RING:
        return DIE_RING_SHOTS;
    case BEAM:
        return 0;
    default:
        return std::min(firePointCount(), maxFirePoints);
    }
}
