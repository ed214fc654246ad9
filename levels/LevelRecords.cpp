/*
 * Builds each record from its block of lines. Each constructor reads named values with defaults,
 * reads bounded integers whose range messages name an owner such as "boss" plus the name, and
 * flags the record when a required value is missing, so removeInvalid drops it later. Each print
 * writes its record to standard output and flushes it.
 */
#include "levels/LevelRecords.h"

#include "levels/Trigger.h"

#include <cstdio>
#include <string>

namespace {

// Each value is followed by a space, and an empty list prints the label and the line end alone.
void printIntList(const char* label, const std::vector<int>& values)
{
    std::printf("%s", label);
    for (int value : values) {
        std::printf("%d ", value);
    }
    std::printf("\n");
}

} // namespace

// kind is the word makeRecords passed ("enemy", "boss" or "spider"), so the range messages name
// the list. The name is read first so that owner carries it. A missing name or hull flags the
// record, while a value of 0 only warns.
EnemyDef::EnemyDef(const LineList& block, const char* kind)
{
    getStringValue(name, "NAME", block, missingValueText);
    getStringValue(hull, "HULL", block, missingValueText);
    const std::string owner = std::string(kind) + " " + name;
    value = getBoundedInt("VALUE", block, "0", levelBounds::MONEY, owner);
    number = getBoundedInt("NUMBER", block, "1", levelBounds::COUNT, owner);
    if (name == missingValueText) {
        levelMessage("No name given for enemy/spider/boss");
        setInvalid();
    }
    if (hull == missingValueText) {
        levelMessage("No hull given for " + name);
        setInvalid();
    }
    if (value == 0) {
        levelMessage("*WARNING* No value given for " + name);
    }
    getBoundedIntList(moves, "move", block, ',', levelBounds::CODE, owner);
    getBoundedIntList(formations, "formation", block, ',', levelBounds::CODE, owner);
    getStringList(guns, "guns", block, ',');
}

void EnemyDef::print() const
{
    std::printf("Enemy: %s\n", name.c_str());
    std::printf("Hull: %s\n", hull.c_str());
    std::printf("Value: %d\n", value);
    std::printf("Number: %d\n", number);
    printIntList("Move: ", moves);
    printIntList("Formation: ", formations);
    std::printf("Guns: ");
    for (const std::string& gun : guns) {
        std::printf("%s ", gun.c_str());
    }
    std::printf("\n\n");
    // Flushed so the record appears at once even when stdout is buffered.
    std::fflush(stdout);
}

// Keys are read in lower case here, where EnemyDef uses upper case. A missing name or hull flags
// the meteor, while a value of 0 only warns.
MeteorDef::MeteorDef(const LineList& block)
{
    getStringValue(name, "name", block, missingValueText);
    getStringValue(hull, "hull", block, missingValueText);
    value = getBoundedInt("value", block, "0", levelBounds::MONEY, "meteor " + name);
    if (name == missingValueText) {
        levelMessage("*ERROR* No name given for meteor");
        setInvalid();
    }
    if (hull == missingValueText) {
        levelMessage("*ERROR* No hull given for meteor " + name);
        setInvalid();
    }
    if (value == 0) {
        levelMessage("*WARNING* No value given for meteor " + name);
    }
}

void MeteorDef::print() const
{
    std::printf("Meteor: %s\n", name.c_str());
    std::printf("Hull: %s\n", hull.c_str());
    std::printf("Value: %d\n", value);
    std::fflush(stdout);
}

// Any type text other than the four names, a missing one included, sets NONE and flags the
// trigger. y reads 0 both when it is absent and when it is written as 0, and either case flags the
// trigger, while x may be 0.
TriggerDef::TriggerDef(const LineList& block)
{
    getStringValue(name, "name", block, missingValueText);
    if (name == missingValueText) {
        levelMessage("*ERROR* No name given for trigger");
        setInvalid();
    }
    std::string typeText;
    getStringValue(typeText, "type", block, missingValueText);
    if (typeText == "METEOR_ON") {
        type = METEOR_ON;
    } else if (typeText == "METEOR_OFF") {
        type = METEOR_OFF;
    } else if (typeText == "SPIDER_ON") {
        type = SPIDER_ON;
    } else if (typeText == "SPIDER_OFF") {
        type = SPIDER_OFF;
    } else {
        levelMessage("*ERROR* Invalid trigger type for trigger " + name + ": " + typeText);
        setInvalid();
        type = NONE;
    }
    const std::string owner = "trigger " + name;
    x = getBoundedInt("x", block, "0", levelBounds::OFFSET, owner);
    y = getBoundedInt("y", block, "0", levelBounds::DEPTH, owner);
    if (y == 0) {
        levelMessage("*ERROR* No y value given for trigger " + name);
        setInvalid();
    }
    getTriggerData(data, "data", block, ',', owner);
}

void TriggerDef::print() const
{
    // The range test below keeps a type outside NONE to SPIDER_OFF from indexing past this table,
    // and such a type prints as empty.
    static const char* const typeNames[] = { "", "METEOR_ON", "METEOR_OFF", "SPIDER_ON",
                                             "SPIDER OFF" };
    std::printf("Trigger: %s\n", name.c_str());
    std::printf("Type: %s\n", type >= NONE && type <= SPIDER_OFF ? typeNames[type] : "");
    std::printf("X: %d\n", x);
    std::printf("Y: %d\n", y);
    printIntList("Data: ", data);
    std::printf("\n");
    std::fflush(stdout);
}

// A missing name only warns, while a length of 0, whether absent or written out, flags the level.
LevelDef::LevelDef(const LineList& block)
{
    // The name comes first for the range messages; its own warning keeps its place.
    getStringValue(name, "name", block, missingValueText);
    const std::string owner = "level " + name;
    meteorOn = getBoundedInt("METEOR_ON", block, "0", levelBounds::FREQUENCY, owner);
    spiderOn = getBoundedInt("SPIDER_ON", block, "0", levelBounds::FREQUENCY, owner);
    length = getBoundedInt("LENGTH", block, "0", levelBounds::DEPTH, owner);
    if (name == missingValueText) {
        levelMessage("*WARNING* No level name given");
    }
    // A negative length is a short level: the schedule sees to a span below 1.
    if (length == 0) {
        levelMessage("*ERROR* No length given for level " + name);
        setInvalid();
    }
}

void LevelDef::print() const
{
    std::printf("Level: %s\n", name.c_str());
    std::printf("Meteor: %d\n", meteorOn);
    std::printf("Spider: %d\n", spiderOn);
    std::printf("Length: %d\n", length);
    std::fflush(stdout);
}
