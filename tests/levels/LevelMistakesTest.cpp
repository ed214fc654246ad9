// What a level author can get wrong and a player would then meet: friendly guns that feed
// themselves, shots that never move, damage that heals, tints past the channel's range.

#include "levels/Level.h"

#include "core/HullObject.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"
#include "levels/HullWare.h"
#include "tests/levels/LevelTestSupport.h"
#include "weapons/enemy/GunEnemy.h"
#include "weapons/enemy/Target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace {

using levelTest::captureStdout;

const char* const LEVEL_BLOCK = "level {\nname = T\nlength = 100\n}\n";

class LevelMistakesTest : public levelTest::DatafileTest {
protected:
    LevelMistakesTest() : DatafileTest(11) {}

    // The level of one file with the given blocks (and a level record); its report in output.
    std::unique_ptr<Level> build(const std::string& blocks)
    {
        return levelTest::buildLevelText(LEVEL_BLOCK + blocks, output);
    }

    static std::string gun(const std::string& name, const std::string& hull, bool friendly)
    {
        return "gun {\nname = " + name + "\nhull = " + hull + "\nfriend = " + (friendly ? "1" : "0")
               + "\nlocation {\nloc = 0, 0\ndy = 3\n}\n}\n";
    }

    static std::string hull(const std::string& name, const std::string& guns,
                            const std::string& nestedGuns = "")
    {
        std::string text = "hull {\nname = " + name + "\npics = SHOT_PELLET\nexplode = NONE\n";
        if (!guns.empty()) {
            text += "guns = " + guns + "\n";
        }
        if (!nestedGuns.empty()) {
            text += "hull {\npics = SHOT_PELLET\nexplode = NONE\nguns = " + nestedGuns + "\n}\n";
        }
        return text + "}\n";
    }

    std::string output;
};

// A friendly gun's shots join the enemies and fire their hull's guns: a shot hull carrying a
// friendly gun would breed shots without end, so that one link is refused.
TEST_F(LevelMistakesTest, AFriendlyGunNeverFiresAHullThatCarriesAFriendlyGun)
{
    const char* const loop =
        "*ERROR* Gun F fires hull SHOT, which carries guns that lead back to it: no shots\n";
    const char* const friendly =
        "*ERROR* Friendly gun F fires hull SHOT, which carries a friendly gun: no shots\n";
    const struct {
        const char* name;
        std::string blocks;
        const char* line; // null: F has its shot hull
    } cases[] = {
        // A loop is refused by the reader's own check, friendly or not.
        { "feeds itself", gun("F", "SHOT", true) + hull("SHOT", "F"), loop },
        { "through a nested hull", gun("F", "SHOT", true) + hull("SHOT", "", "F"), loop },
        { "feeds another friendly gun",
          gun("F", "SHOT", true) + gun("G", "PLAIN", true) + hull("SHOT", "G") + hull("PLAIN", ""),
          friendly },
        { "carries only an enemy gun",
          gun("F", "SHOT", true) + gun("N", "PLAIN", false) + hull("SHOT", "N") + hull("PLAIN", ""),
          nullptr },
        { "an enemy gun may fire it",
          gun("F", "PLAIN", true) + gun("N", "SHOT", false) + hull("SHOT", "F") + hull("PLAIN", ""),
          nullptr },
        { "a plain shot", gun("F", "PLAIN", true) + hull("PLAIN", ""), nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Level> level = build(
            c.blocks + "hull {\nname = SHIP\npics = SHIP_DART\nexplode = NONE\nguns = F\n}\n");
        const GunEnemy* prototype = level->findGun("F");
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(c.line == nullptr, prototype->getShotHull() != nullptr);
        // The copy on a ship is refused the same, once, and the rest is built.
        const GunList mounted = level->findHull("SHIP")->getGuns();
        ASSERT_EQ(1u, mounted.size());
        EXPECT_EQ(prototype->getShotHull(),
                  static_cast<const GunEnemy*>(mounted[0])->getShotHull());
        const std::size_t line = output.find("*ERROR*");
        EXPECT_EQ(c.line == nullptr, line == std::string::npos) << output;
        if (line != std::string::npos) {
            EXPECT_EQ(line, output.find(c.line)) << output;
            EXPECT_EQ(std::string::npos, output.find("*ERROR*", line + 1)) << output;
        }
        for (const GunEnemy* other : level->getGuns()) {
            if (other->getNameString() != "F") {
                EXPECT_NE(other->getShotHull(), nullptr) << other->getNameString();
            }
        }
    }
}

// A fire point whose shot would leave without speed is left out, with a line naming the gun.
TEST_F(LevelMistakesTest, FirePointsThatCannotMoveAreLeftOut)
{
    const struct {
        const char* type;
        const char* location;
        std::size_t points;
    } cases[] = {
        { "regular", "", 0 },
        { "regular", "speed = 2\n", 0 }, // a speed needs an angle
        { "regular", "speed = 2\ndy = 3\n", 1 }, // ... the dx and dy still count
        { "regular", "speed = 0\nangle = 90, 270\n", 0 },
        { "regular", "speed = 2\nangle = 90, 270\n", 2 },
        { "regular", "dx = 1\n", 1 },
        { "die_split", "", 0 },
        // The aimed gun flies at the larger of the two speeds, signed.
        { "find", "dx = -3\n", 0 },
        { "find", "dx = -3\ndy = -1\n", 1 },
        { "find", "speed = -2\nangle = 0, 90\n", 1 },
        { "find", "dy = 4\n", 1 },
        // The ring flies at its own speed: its fire points are never used.
        { "die_ring", "", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + ": " + c.location);
        const std::unique_ptr<Level> level =
            build(hull("SHOT", "") + "gun {\nname = G\ntype = " + c.type
                  + "\nhull = SHOT\nlocation {\nloc = 1, 2\n" + c.location + "}\n}\n");
        const GunEnemy* gun = level->findGun("G");
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(c.points, gun->getTargets().size());
        for (const Target* point : gun->getTargets()) {
            EXPECT_TRUE(gun->shotsMoveFrom(*point));
        }
        const bool warned = output.find("*WARNING* Fire point without speed left out of gun G\n")
                            != std::string::npos;
        const bool droppedSome = std::string(c.location).find("angle") != std::string::npos
                                     ? c.points < 2
                                     : c.points == 0;
        EXPECT_EQ(droppedSome, warned) << output;
    }
}

// Damage of 0 or less, from a level file's strength, neither heals nor charges the shields.
TEST_F(LevelMistakesTest, DamageOfZeroOrLessChangesNothing)
{
    const struct {
        const char* strength;
        float enemyLife; // of 10, after a blow at life 6
        float shields; // of 100, after a blow at 20
        float fullShields; // after a blow at 100
    } cases[] = {
        { "-5", 6, 20, 100 },
        { "0", 6, 20, 100 },
        { "-1000000000", 6, 20, 100 },
        { "3", 3, 17, 97 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        const std::unique_ptr<Level> level =
            build("hull {\nname = SPIKE\npics = SHOT_PELLET\nexplode = NONE\nstrength = "
                  + std::string(c.strength)
                  + "\n}\nhull {\nname = TARGET\npics = SHIP_DART\nexplode = NONE\nlife = 10\n"
                    "translucent = 1\n}\n");
        SpaceObject spike(100, 100, 0.0f, 0.0f, level->findHull("SPIKE")->copy(), nullptr, 1, 1);
        const float damage = spike.getDamage();

        SpaceObject enemy(100, 100, 0.0f, 0.0f, level->findHull("TARGET")->copy(), nullptr, 1, 1);
        enemy.getHull()->setLife(6.0f);
        enemy.getHull()->containsPoint(100, 100, 100, 100); // the blow lands
        enemy.takeDamage(damage);
        EXPECT_FLOAT_EQ(c.enemyLife, enemy.getLife());

        for (const float before : { 20.0f, 100.0f }) {
            PlayerHull hull(nullptr, 0, 100, 100, nullptr);
            hull.setLife(60.0f);
            hull.setShields(before);
            hull.applyDamage(damage);
            EXPECT_FLOAT_EQ(before == 20.0f ? c.shields : c.fullShields, hull.getShields());
            EXPECT_FLOAT_EQ(60.0f, hull.getLife());
        }
    }
}

// A tint adds to every channel and stops at 0 and 255, however far the level file reaches.
TEST_F(LevelMistakesTest, TintsSaturateAtTheChannelLimits)
{
    const struct {
        const char* tint;
        int red;
        int green;
        int blue;
    } cases[] = {
        { "2147483647, 0, 0", INT_MAX, 0, 0 },
        { "0, 2147483647, 0", 0, INT_MAX, 0 },
        { "0, 0, 2147483647", 0, 0, INT_MAX },
        { "-2147483648, 2147483647, -2147483648", INT_MIN, INT_MAX, INT_MIN },
        { "300, 0, -300", 300, 0, -300 },
        { "40, 0, 0", 40, 0, 0 },
    };
    const auto clampChannel = [](long long value) {
        return static_cast<int>(std::min<long long>(255, std::max<long long>(0, value)));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tint);
        const std::unique_ptr<Level> level =
            build("hull {\nname = TINTED\npics = SHIP_WASP\nexplode = NONE\ntint = "
                  + std::string(c.tint) + "\n}\n");
        ASSERT_FALSE(level->getTintedFrames().empty());
        const BITMAP* tinted = level->findHull("TINTED")->getPicture();
        const DATAFILE* set =
            static_cast<const DATAFILE*>(find_datafile_object(graphicsDatafile, "SHIP_WASP")->dat);
        BITMAP* source = static_cast<BITMAP*>(set[0].dat);
        ASSERT_EQ(source->w, tinted->w);
        int checked = 0;
        for (int y = 0; y < source->h; ++y) {
            for (int x = 0; x < source->w; ++x) {
                const int pixel = getpixel(source, x, y);
                if (pixel == MASK_COLOR_16) {
                    continue;
                }
                const int expected = makecol16(clampChannel(getr16(pixel) + 0LL + c.red),
                                               clampChannel(getg16(pixel) + 0LL + c.green),
                                               clampChannel(getb16(pixel) + 0LL + c.blue));
                ASSERT_EQ(expected, getpixel(const_cast<BITMAP*>(tinted), x, y)) << x << "," << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 50);
    }
}

} // namespace
