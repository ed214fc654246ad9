// What a level author can get wrong and a player would then meet: damage that heals, tints
// past the channel's range.

#include "levels/Level.h"

#include "core/HullObject.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"
#include "tests/levels/LevelTestSupport.h"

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
        levelTest::TempLevelDir dir;
        EXPECT_FALSE(dir.path().empty());
        dir.write("data/levels/case.lev", LEVEL_BLOCK + blocks);
        levelTest::ScopedDirectory inside(dir.path());
        std::unique_ptr<Level> level;
        output = captureStdout([&]() { level.reset(new Level("case.lev", nullptr, nullptr)); });
        return level;
    }

    std::string output;
};

// Damage of 0 or less, from a level file's strength, neither heals nor charges the shields.
TEST_F(LevelMistakesTest, DamageOfZeroOrLessChangesNothing)
{
    const struct {
        const char* strength;
        float enemyLife;   // of 10, after a blow at life 6
        float shields;     // of 100, after a blow at 20
        float fullShields; // after a blow at 100
    } cases[] = {
        {"-5", 6, 20, 100},
        {"0", 6, 20, 100},
        {"-1000000000", 6, 20, 100},
        {"3", 3, 17, 97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        const std::unique_ptr<Level> level =
            build("hull {\nname = SPIKE\npics = SHOT_PELLET\nexplode = NONE\nstrength = " +
                  std::string(c.strength) +
                  "\n}\nhull {\nname = TARGET\npics = SHIP_DART\nexplode = NONE\nlife = 10\n"
                  "translucent = 1\n}\n");
        SpaceObject spike(100, 100, 0.0f, 0.0f, level->findHull("SPIKE")->copy(), nullptr, 1, 1);
        const float damage = spike.getDamage();

        SpaceObject enemy(100, 100, 0.0f, 0.0f, level->findHull("TARGET")->copy(), nullptr, 1, 1);
        enemy.getHull()->setLife(6.0f);
        enemy.getHull()->containsPoint(100, 100, 100, 100);   // the blow lands
        enemy.takeDamage(damage);
        EXPECT_FLOAT_EQ(c.enemyLife, enemy.getLife());

        for (const float before : {20.0f, 100.0f}) {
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
        {"2147483647, 0, 0", INT_MAX, 0, 0},
        {"0, 2147483647, 0", 0, INT_MAX, 0},
        {"0, 0, 2147483647", 0, 0, INT_MAX},
        {"-2147483648, 2147483647, -2147483648", INT_MIN, INT_MAX, INT_MIN},
        {"300, 0, -300", 300, 0, -300},
        {"40, 0, 0", 40, 0, 0},
    };
    const auto clampChannel = [](long long value) {
        return static_cast<int>(std::min<long long>(255, std::max<long long>(0, value)));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tint);
        const std::unique_ptr<Level> level =
            build("hull {\nname = TINTED\npics = SHIP_WASP\nexplode = NONE\ntint = " +
                  std::string(c.tint) + "\n}\n");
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

}  // namespace
