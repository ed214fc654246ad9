/*
 * Checks the starting values of three process-wide settings the game reads.
 */
#include "core/Globals.h"

#include <gtest/gtest.h>

TEST(Globals, DefaultsOfTheProcessWideSettings)
{
    EXPECT_EQ(difficultySetting, 2);
    EXPECT_EQ(playfieldHeight, 480);
    EXPECT_FALSE(datafilePassword.empty());
}
