/*
 * Checks the special-weapon factory: each listed kind yields a gun whose name matches the kind,
 * placed in bay 2, with the power and side passed in. Any kind outside the listed range yields a
 * null pointer. TempConfig keeps the named guns' key reads and writes off the game's real
 * configuration.
 */
#include "weapons/SpecialWeapons.h"

#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The weapon power-up draws its kind at random, so its own test may never meet every kind.
TEST(SpecialWeapons, EachKindGivesItsOwnSpecialBuiltAsAsked)
{
    testobjects::TempConfig config;
    struct Case {
        int kind;
        const char* name;
    };
    const Case cases[] = {
        { SPECIAL_SABER, "Saber_Gun" },
        { SPECIAL_MASSIVE_GUN, "Massive_Gun" },
        { SPECIAL_SWIRL_GUN, "Swirl_Gun" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<WeaponObject> gun(makeSpecialWeapon(c.kind, 1, -1, nullptr, 3));
        ASSERT_NE(gun, nullptr);
        EXPECT_STREQ(gun->getName(), c.name);
        EXPECT_EQ(gun->getBay(), 2);
        EXPECT_EQ(gun->getPower(), 1);
        EXPECT_EQ(gun->getSide(), 3);
    }
}

TEST(SpecialWeapons, AnyOtherKindGivesNone)
{
    // These are the values just outside the valid range, one on each side.
    for (const int kind : { -1, static_cast<int>(SPECIAL_KIND_COUNT) }) {
        EXPECT_EQ(makeSpecialWeapon(kind, 0, -1, nullptr, 2), nullptr);
    }
}

} // namespace
