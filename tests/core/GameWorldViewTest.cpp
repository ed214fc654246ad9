#include "core/GameWorldView.h"

#include "core/Explosion.h"
#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"
#include "tests/core/EmptyLevel.h"
#include "tests/support/DrawingHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

BITMAP* solidSquareSprite(int size, int color)
{
    BITMAP* sprite = create_bitmap(size, size);
    clear_to_color(sprite, color);
    return sprite;
}

class GameWorldViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWidth = playfieldWidth;
        initAngleTables();
        initFirePalette();
        shipFrame = solidSquareSprite(20, makecol(0, 0, 255));
    }

    void TearDown() override
    {
        world.reset();
        player.reset();
        destroy_bitmap(shipFrame);
        playfieldWidth = savedWidth;
        playfieldHeight = 480;
    }

    void makeWorld(int width)
    {
        playfieldWidth = width;
        playfieldHeight = 480;
        BITMAP* frames[1] = { shipFrame };
        player = std::make_unique<PlayerObject>(width / 2, 440, 2,
                                                new PlayerHull(frames, 1, 100, 100, nullptr));
        world = std::make_unique<GameWorld>(true, nullptr, player.get(), level, 1);
        ASSERT_TRUE(world->hasBuffer());
    }

    int pixelInView(int x, int y) const
    {
        return getpixel(world->getBuffer(), world->getCameraX() + x, WORLD_Y_OFFSET + y);
    }

    int savedWidth = 960;
    EmptyLevel level;
    BITMAP* shipFrame = nullptr;
    std::unique_ptr<PlayerObject> player;
    std::unique_ptr<GameWorld> world;
};

TEST(GameWorldViewCameraTest, KeepsTheViewOnThePlayfield)
{
    struct Case {
        int width;
        int camera;
        int expected;
    };
    const Case cases[] = {
        { 960, -500, 0 },
        { 960, -1, 0 },
        { 960, 0, 0 },
        { 960, 240, 240 },
        { 960, 320, 320 },
        { 960, 321, 320 },
        { 960, 5000, 320 },
        { 640, -30, 0 },
        { 640, 0, 0 },
        { 640, 160, 0 },
        { 640, 1000, 0 },
        // Narrower than the view: the view stays at the left edge, never left of it.
        { 500, 100, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, clampCamera(c.camera, c.width))
            << "width " << c.width << " camera " << c.camera;
    }
}

// However far the player flies, the camera the view uses stays on the playfield.
TEST_F(GameWorldViewTest, CameraFollowsThePlayerWithinThePlayfield)
{
    struct Case {
        int width;
        int startCamera;
        int farLeft;
        int farRight;
        // Moved for the player in the middle, as the autopilot moves it without drawing.
        int followed;
    };
    const Case cases[] = { { 960, 240, 0, 320, 240 }, { 640, 160, 0, 0, 0 } };
    for (const Case& c : cases) {
        makeWorld(c.width);
        EXPECT_EQ(c.startCamera, world->getCameraX());
        DrawingHost host(*world);
        ASSERT_TRUE(world->beginLevel(player.get()));
        world->moveCamera();
        EXPECT_EQ(c.followed, world->getCameraX()) << "width " << c.width;
        player->setPosition(100000, 440);
        tickCounter.store(1);
        world->pass(host);
        EXPECT_EQ(c.farRight, world->getCameraX()) << "width " << c.width;
        player->setPosition(-100000, 440);
        tickCounter.store(1);
        world->pass(host);
        EXPECT_EQ(c.farLeft, world->getCameraX()) << "width " << c.width;
        world->endLevel(host);
    }
}

// Planes decide the order, not the list; explosions cover every plane.
TEST_F(GameWorldViewTest, DrawsByPlaneThenExplosions)
{
    makeWorld(960);
    BITMAP* top = solidSquareSprite(10, makecol(0, 255, 0));
    BITMAP* bottom = solidSquareSprite(10, makecol(255, 255, 0));
    const int x = world->getCameraX() + 320;
    SpaceObject high(x, 300, 0.0f, 0.0f,
                     new HullObject(top, 1.0f, 1.0f, 19, false, nullptr, nullptr), nullptr, 1, 1);
    SpaceObject low(x, 300, 0.0f, 0.0f,
                    new HullObject(bottom, 1.0f, 1.0f, 0, false, nullptr, nullptr), nullptr, 1, 1);
    const ObjectList objects = { &high, &low };
    world->draw(objects, nullptr);
    EXPECT_EQ(makecol(0, 255, 0), pixelInView(320, 300));

    // Within a plane the list decides: the later object is drawn over the earlier one.
    BITMAP* later = solidSquareSprite(10, makecol(0, 0, 255));
    SpaceObject alsoHigh(x, 300, 0.0f, 0.0f,
                         new HullObject(later, 1.0f, 1.0f, 19, false, nullptr, nullptr), nullptr, 1,
                         1);
    world->draw({ &alsoHigh, &low, &high }, nullptr);
    EXPECT_EQ(makecol(0, 255, 0), pixelInView(320, 300));
    world->draw({ &high, &low, &alsoHigh }, nullptr);
    EXPECT_EQ(makecol(0, 0, 255), pixelInView(320, 300));
    destroy_bitmap(later);

    world->getExplosions().addExplosion(
        new ExplosionClass(static_cast<float>(x), 300.0f, 0.0f, 0.0f, 8));
    world->draw(objects, nullptr);
    EXPECT_EQ(firePalette[FIRE_PALETTE_SIZE - 1], pixelInView(320, 300));
    destroy_bitmap(top);
    destroy_bitmap(bottom);
}

// Beside the view nothing shows, yet every object is drawn for what drawing changes: here
// its damage flash runs down.
TEST_F(GameWorldViewTest, DrawsBesideTheViewWithoutShowingIt)
{
    makeWorld(960);
    BITMAP* picture = solidSquareSprite(10, makecol(0, 255, 0));
    const int left = world->getCameraX();
    SpaceObject beside(left - 3, 300, 0.0f, 0.0f,
                       new HullObject(picture, 100.0f, 1.0f, 5, false, nullptr, nullptr), nullptr,
                       1, 1);
    SpaceObject away(left + 700, 300, 0.0f, 0.0f,
                     new HullObject(picture, 100.0f, 1.0f, 5, false, nullptr, nullptr), nullptr, 1,
                     1);
    away.getHull()->takeDamage(30.0f);
    const int flash = away.getHull()->getFlash();
    world->draw({ &beside, &away }, nullptr);
    EXPECT_EQ(flash - 6, away.getHull()->getFlash());
    // The part of the sprite inside the view shows.
    EXPECT_NE(0, pixelInView(0, 300));
    EXPECT_NE(0, pixelInView(1, 300));
    destroy_bitmap(picture);
}

// The HUD stands in the view wherever the camera is: the gauges at the sides, the money at
// the bottom left, the radar framed at the top left with the player's dot on it.
TEST_F(GameWorldViewTest, DrawsHudAndRadarInTheView)
{
    makeWorld(960);
    const ObjectList objects = { player.get() };
    world->draw(objects, player.get());
    world->draw(objects, player.get());

    EXPECT_NE(0, pixelInView(635, 470)) << "life gauge";
    EXPECT_EQ(0, pixelInView(5, 470)) << "no shields yet";
    int orange = 0;
    for (int y = 440; y < 480; ++y) {
        for (int x = 11; x < 100; ++x) {
            orange += pixelInView(x, y) == makecol(255, 128, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 10) << "money text";
    // The radar was framed after the first frame and shows through at 200 of 255.
    const int frame = pixelInView(50, 0);
    EXPECT_GT(getg(frame), 120);
    const int inside = pixelInView(50, 40);
    EXPECT_GT(getg(inside), getr(inside));
    const int dotX = player->getX() * 100 / playfieldWidth;
    const int dotY = player->getY() * 80 / playfieldHeight;
    const int dot = pixelInView(dotX, dotY);
    EXPECT_GT(getg(dot), getg(inside)) << "the player's dot on the radar";

    // The shield gauge rises with the shields.
    player->playerHull()->setShields(100.0f);
    world->draw(objects, player.get());
    EXPECT_NE(0, pixelInView(5, 470));
}

} // namespace
