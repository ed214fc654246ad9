/*
 * Checks three small level types through their accessors alone. Character copies its gun, move and
 * formation lists when built, and reads null lists back as empty. Its nameIs matches only the
 * exact name. A trigger keeps its data bytes, kind and place until disable turns its kind to
 * spent. HullWare reports the size of its hull's picture and hands back the hull it was given.
 */
#include <gtest/gtest.h>

#include "core/HullObject.h"
#include "levels/Character.h"
#include "levels/HullWare.h"
#include "levels/Trigger.h"

#include <allegro.h>

#include <string>
#include <vector>

namespace {

TEST(LevelTypes, CharacterCopiesItsListsAndMatchesNamesExactly)
{
    std::vector<std::string> guns = { "PEA", "ORB" };
    std::vector<int> moves = { 1, 9 };
    std::vector<int> formations = { 3 };
    // The guns and moves vectors are changed right after construction, so the getters below only
    // pass if the character keeps copies rather than pointers.
    Character wasp("WASP", "SHIP_WASP", 20, 4, &guns, &moves, &formations);
    guns.clear();
    moves.push_back(5);
    EXPECT_EQ((std::vector<std::string>{ "PEA", "ORB" }), wasp.getGunNames());
    EXPECT_EQ((std::vector<int>{ 1, 9 }), wasp.getMoves());
    EXPECT_EQ((std::vector<int>{ 3 }), wasp.getFormations());
    EXPECT_EQ("SHIP_WASP", wasp.getHullName());
    EXPECT_EQ(20, wasp.getValue());
    EXPECT_EQ(4, wasp.getNumber());

    // Null list pointers are expected to read back as empty lists, not as a failure.
    const Character bare("ROCK", "ROCK_SMALL", 5, 0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(bare.getGunNames().empty());
    EXPECT_TRUE(bare.getMoves().empty());
    EXPECT_TRUE(bare.getFormations().empty());

    const Character unnamed("", "H", 1, 1, nullptr, nullptr, nullptr);
    struct NameCase {
        const Character* character;
        const char* text;
        bool expected;
    };
    // nameIs is expected to be exact and case-sensitive: a prefix, a longer word, other case, an
    // empty string or null all fail, while an empty name matches only the empty string.
    const NameCase cases[] = {
        { &wasp, "WASP", true },  { &wasp, "WAS", false },  { &wasp, "WASPS", false },
        { &wasp, "wasp", false }, { &wasp, "", false },     { &wasp, nullptr, false },
        { &unnamed, "", true },   { &unnamed, "H", false },
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.expected, c.character->nameIs(c.text))
            << c.character->getName() << " vs " << (c.text != nullptr ? c.text : "null");
    }
}

TEST(LevelTypes, TriggerKeepsItsBytesAndStaysSpent)
{
    trigger shower({ 44, 200 }, TRIGGER_METEOR_ON, 480, -3000);
    EXPECT_EQ(2, shower.getDataLength());
    EXPECT_EQ(44, shower.getData()[0]);
    // 200 does not fit a signed char, so read back as one it wraps to -56 (200 - 256), showing the
    // byte was kept as given.
    EXPECT_EQ(-56, static_cast<signed char>(shower.getData()[1]));
    EXPECT_EQ(TRIGGER_METEOR_ON, shower.getKind());
    EXPECT_EQ(480, shower.getX());
    EXPECT_EQ(-3000, shower.getY());
    shower.disable();
    // A second disable must leave the kind at TRIGGER_SPENT as the first did.
    shower.disable();
    EXPECT_EQ(TRIGGER_SPENT, shower.getKind());

    trigger empty({}, TRIGGER_POWER_UP, 0, -10);
    EXPECT_EQ(0, empty.getDataLength());
}

TEST(LevelTypes, HullWareMeasuresAndOwnsItsPrototype)
{
    BITMAP* picture = create_bitmap(32, 24);
    ASSERT_NE(nullptr, picture);
    HullObject* hull = new HullObject(picture, 1.0f, 0.0f, 10, false, nullptr, nullptr);
    {
        HullWare ware("COIN", hull);
        EXPECT_EQ("COIN", ware.getName());
        EXPECT_EQ(32, ware.getWidth());
        EXPECT_EQ(24, ware.getHeight());
        EXPECT_EQ(hull, ware.getHull());
        EXPECT_EQ(ware.getHull(), ware.getHull());
    }
    // The picture is destroyed only after the ware's scope has closed, since the ware's width and
    // height come from it.
    destroy_bitmap(picture);

    // With no hull the ware reports a width of 0 and a null hull.
    const HullWare none("NONE", nullptr);
    EXPECT_EQ(0, none.getWidth());
    EXPECT_EQ(nullptr, none.getHull());
}

} // namespace
