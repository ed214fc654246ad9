/*
 * Drives a PlayerObject by setting the global key array and calling update, then checks velocity,
 * position, clamping, exhaust trail, gun selection, firing, key bindings, radar and smoke. Each
 * test starts with a fresh player at 480,240 built on a one-frame PlayerHull. The fixture keeps a
 * raw pointer to that hull so tests can read and set it directly. Bindings live in a temporary
 * configuration that must outlive the player, because destroying the player writes its bindings
 * back. Held keys are global, so TearDown clears them after the player is gone.
 */
#include "core/PlayerObject.h"

#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/RowGrid.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace testobjects;

namespace {

// A counting gun for either bay.
class CountingBayGun : public CountingGun {
public:
    // Sets the inherited bay field, so the gun joins bay 0 or bay 1 when it is added to the
    // player.
    explicit CountingBayGun(int bayNumber) { bay = bayNumber; }
};

class PlayerObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture holds the frame bitmap for the whole test, because the hull is built from a
        // pointer to it.
        frame = makeCanvas(20, 20, makecol(200, 200, 200));
        BITMAP* frames[1] = { frame.get() };
        // The fixture keeps this raw pointer after handing the hull to the player, so it must be
        // cleared if the player's hull is replaced.
        hull = new PlayerHull(frames, 1, 100, 100, nullptr);
        player = std::make_unique<PlayerObject>(480, 240, 2, hull);
    }
    void TearDown() override
    {
        // The player goes first so that its destructor, which writes the bindings, runs while the
        // temporary configuration still exists.
        player.reset();
        // The key array is global; without clearing it, keys held by one test would still be down
        // in the next.
        releaseKeys();
    }

    static void releaseKeys()
    {
        for (int i = 0; i < KEY_MAX; ++i) {
            ::key[i] = 0;
        }
    }
    // Replaces the whole key state: keys not listed are released, so hold({}) releases everything.
    static void hold(std::initializer_list<int> scancodes)
    {
        releaseKeys();
        for (int scancode : scancodes) {
            ::key[scancode] = 1;
        }
    }
    // One game step with the fixture's spawn, shot and target lists and its row grid; the last
    // argument is always null here.
    void tick() { player->update(ownSpawn, shots, targets, &grid, nullptr); }

    TempConfig config; // first in, last out: the player writes its keys on deletion
    PlayfieldSize playfield;
    BitmapPtr frame;
    PlayerHull* hull = nullptr;
    std::unique_ptr<PlayerObject> player;
    ObjectList ownSpawn;
    ObjectList shots;
    ObjectList targets;
    RowGrid grid;
};

// Each step holds some keys for one tick and names the velocity it must give on one axis.
struct SteerStep {
    std::vector<int> keys;
    float velocity;
};
// A named run of steps checked on one axis: vertical reads getDY, otherwise getDX.
struct SteerCase {
    const char* name;
    bool vertical;
    std::vector<SteerStep> steps;
};

TEST_F(PlayerObjectTest, SteeringAcceleratesToCruiseAndCoastsByTheSignOfTheTarget)
{
    const std::vector<int> right = { KEY_RIGHT };
    const std::vector<int> left = { KEY_LEFT };
    const std::vector<int> none = {};
    // The numbers show the rule. Each steering tick adds 2.21 until the speed reaches 9.54. After
    // rightward or downward travel with no key held, speed falls 3.90 per tick (9.54, 5.64, 1.74,
    // then 0 rather than going negative). Leftward or upward travel stops at once. Reversing from
    // 9.54 gives 3.95, then 0, then -2.21. With both keys of an axis held, left and down win.
    const SteerCase cases[] = {
        { "right, then coast",
          false,
          { { right, 2.21f },
            { right, 4.42f },
            { right, 6.63f },
            { right, 8.84f },
            { right, 9.54f },
            { right, 9.54f },
            { none, 5.64f },
            { none, 1.74f },
            { none, 0.0f } } },
        { "left, then stop at once",
          false,
          { { left, -2.21f },
            { left, -4.42f },
            { left, -6.63f },
            { left, -8.84f },
            { left, -9.54f },
            { none, 0.0f } } },
        { "reverse from full right",
          false,
          { { right, 2.21f },
            { right, 4.42f },
            { right, 6.63f },
            { right, 8.84f },
            { right, 9.54f },
            { left, 3.95f },
            { left, 0.0f },
            { left, -2.21f } } },
        { "down, then coast",
          true,
          { { { KEY_DOWN }, 2.21f }, { { KEY_DOWN }, 4.42f }, { none, 0.52f }, { none, 0.0f } } },
        { "up, then stop at once",
          true,
          { { { KEY_UP }, -2.21f }, { { KEY_UP }, -4.42f }, { none, 0.0f } } },
        { "up and down steer down", true, { { { KEY_UP, KEY_DOWN }, 2.21f } } },
        { "left and right steer left", false, { { { KEY_LEFT, KEY_RIGHT }, -2.21f } } },
    };
    // Position and velocity are reset for each case, so every case starts at rest in the middle.
    for (const SteerCase& c : cases) {
        player->setPosition(480, 240);
        player->setVelocity(0.0f, 0.0f);
        int step = 0;
        for (const SteerStep& s : c.steps) {
            releaseKeys();
            for (int scancode : s.keys) {
                ::key[scancode] = 1;
            }
            tick();
            const float v = c.vertical ? player->getDY() : player->getDX();
            EXPECT_NEAR(v, s.velocity, 1e-4f) << c.name << ", step " << ++step;
        }
    }
}

TEST_F(PlayerObjectTest, SteeringTargetsAndPositionFollowTheKeys)
{
    hold({ KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT });
    tick();
    // With all four keys held, the stored accelerations follow the same tie rule as the
    // velocities: left wins across and down wins vertically.
    EXPECT_FLOAT_EQ(player->getAccelX(), -PlayerObject::STEER_TARGET);
    EXPECT_FLOAT_EQ(player->getAccelY(), PlayerObject::STEER_TARGET);
    // 480 + 0 - 2.21 truncated; 240 + 2.21 truncated.
    EXPECT_EQ(player->getX(), 477);
    EXPECT_EQ(player->getY(), 242);
}

TEST_F(PlayerObjectTest, ClampKeepsTheShipOnThePlayfield)
{
    struct Case {
        int x;
        int y;
        int clampedX;
        int clampedY;
    };
    // The cases show the playable range is 0 to 960 across and 0 to 450 down, edges included, with
    // each axis clamped on its own.
    const Case cases[] = {
        { 960, 449, 960, 449 }, { 961, 450, 960, 450 }, { 2000, 900, 960, 450 },
        { 0, 0, 0, 0 },         { -1, -1, 0, 0 },       { -500, 451, 0, 450 },
    };
    for (const Case& c : cases) {
        player->setPosition(c.x, c.y);
        player->clampToPlayfield();
        EXPECT_EQ(player->getX(), c.clampedX) << c.x << "," << c.y;
        EXPECT_EQ(player->getY(), c.clampedY) << c.x << "," << c.y;
    }

    // Flying into a corner stops there and the exact position stops with it, while the
    // velocity keeps pushing: reversing takes 3.95, 0, -2.21.
    player->setPosition(950, 440);
    hold({ KEY_RIGHT, KEY_DOWN });
    for (int i = 0; i < 10; ++i) {
        tick();
    }
    EXPECT_EQ(player->getX(), 960);
    EXPECT_EQ(player->getY(), 450);
    // The clamp leaves the velocity at its cruise value of 9.54, even though the ship is held at
    // the edge.
    EXPECT_NEAR(player->getDX(), 9.54f, 1e-4f);
    hold({ KEY_LEFT, KEY_UP });
    for (int i = 0; i < 3; ++i) {
        tick();
    }
    // Trace across: 960 + 3.95 clamps back to 960, 960 + 0 stays, and 960 - 2.21 = 957.79
    // truncates to 957. The vertical axis goes from 450 to 447 the same way.
    EXPECT_EQ(player->getX(), 957);
    EXPECT_EQ(player->getY(), 447);
}

TEST_F(PlayerObjectTest, UpDropsTwoExhaustDotsEverySecondTick)
{
    // Sideways steering alone lays no exhaust.
    hold({ KEY_RIGHT });
    for (int i = 0; i < 4; ++i) {
        tick();
    }
    EXPECT_EQ(player->getTrail().size(), 0);

    hold({ KEY_UP });
    tick();
    const int afterOdd = player->getTrail().size();
    tick();
    const int afterEven = player->getTrail().size();
    // The first up tick adds nothing and the second adds two dots, so four up ticks leave four
    // dots.
    EXPECT_EQ(afterEven - afterOdd, 2);
    tick();
    tick();
    EXPECT_EQ(player->getTrail().size(), 4);
    const auto& dots = player->getTrail().getParticles();
    // The two dots of one drop sit 14 pixels apart on the same row.
    EXPECT_EQ(dots[1].x - dots[0].x, 14);
    EXPECT_EQ(dots[1].y, dots[0].y);

    BitmapPtr canvas = makeCanvas(960, 1000);
    // Drawing ages the trail: the four dots survive twelve draws and are gone after the
    // thirteenth.
    for (int draws = 1; draws <= 13; ++draws) {
        player->draw(canvas.get(), nullptr, player->getPlane(), 500);
        EXPECT_EQ(player->getTrail().size(), draws < 13 ? 4 : 0) << "draw " << draws;
    }
}

TEST_F(PlayerObjectTest, AHeldSlotKeyStepsEveryEighthUpdate)
{
    for (int i = 0; i < 4; ++i) {
        player->addGun(new CountingBayGun(0));
    }
    for (int i = 0; i < 3; ++i) {
        player->addGun(new CountingBayGun(1));
    }
    hold({ KEY_Z });
    std::vector<int> steps;
    unsigned last = hull->getSelected(0);
    for (int update = 1; update <= 20; ++update) {
        tick();
        if (hull->getSelected(0) != last) {
            steps.push_back(update);
            last = hull->getSelected(0);
        }
    }
    // A held key steps on its first update and then every eight updates (1, 9, 17). This moves bay
    // 0 from 0 to 3, the last of its four guns.
    EXPECT_EQ(steps, (std::vector<int>{ 1, 9, 17 }));
    EXPECT_EQ(hull->getSelected(0), 3u);
    // Bay 0's key leaves bay 1 untouched.
    EXPECT_EQ(hull->getSelected(1), 0u);

    // After the delay has run out the other bay's previous key wraps to its last gun.
    hold({});
    // Eight idle updates let the repeat delay run out, so the next press acts at once.
    for (int i = 0; i < 8; ++i) {
        tick();
    }
    hold({ KEY_V });
    tick();
    // Stepping back from 0 wraps to index 2, the last of bay 1's three guns.
    EXPECT_EQ(hull->getSelected(1), 2u);
}

TEST_F(PlayerObjectTest, SelectedGunsFireWhileShootIsHeldAndTheOthersReloadTwiceAsFast)
{
    auto* selected = new CountingBayGun(0);
    auto* spare = new CountingBayGun(0);
    player->addGun(selected);
    player->addGun(spare);
    selected->setReloadCounter(6);
    spare->setReloadCounter(6);
    for (int i = 0; i < 3; ++i) {
        tick();
    }
    // Without the shoot key, the spare counts down two per tick (6 to 0 in three ticks) and the
    // selected gun one per tick (6 to 3).
    EXPECT_EQ(spare->getReloadCounter(), 0) << "ready after 3 ticks";
    EXPECT_EQ(selected->getReloadCounter(), 3);
    EXPECT_EQ(selected->fires + spare->fires, 0);

    // Zeroing the counter makes the selected gun ready, so one tick with shoot held fires it.
    selected->setReloadCounter(0);
    hold({ KEY_SPACE });
    tick();
    EXPECT_EQ(selected->fires, 1);
    // Shots go into the shot list passed to update, not the spawn list.
    EXPECT_EQ(selected->lastList, &shots);
    EXPECT_EQ(spare->fires, 0) << "a gun that is not selected never fires";
}

TEST_F(PlayerObjectTest, ASetterWritesItsKeyToTheConfigurationAtOnce)
{
    player->setKeyRight(40);
    EXPECT_EQ(player->getKeyRight(), 40);
    // The file is read back while the player is still alive, so the setter itself must have
    // written it.
    EXPECT_NE(config.readFile().find("key_right = 40"), std::string::npos);
    player->setKeyPrevSlot2(KEY_B);
    EXPECT_NE(config.readFile().find("key_prev_slot_2 = " + std::to_string(KEY_B)),
              std::string::npos);
}

TEST_F(PlayerObjectTest, BindingsComeFromTheConfigurationWithTheirDefaults)
{
    // Expected default scancodes in the order of the Control enumeration, compared as plain
    // numbers.
    const int defaults[PlayerObject::CONTROL_COUNT] = { 84, 85, 82, 83, 75, 26, 3, 24, 22 };
    for (int c = 0; c < PlayerObject::CONTROL_COUNT; ++c) {
        const auto control = static_cast<PlayerObject::Control>(c);
        EXPECT_EQ(player->getKey(control), defaults[c]) << PlayerObject::configKeyName(control);
    }
    player->setKeyUp(KEY_W);
    // Destroying the player writes every binding, so key_down appears in the file with its default
    // even though it was never set.
    player.reset();
    EXPECT_NE(config.readFile().find("key_down = 85"), std::string::npos)
        << "the destructor writes every binding";

    // A value stored before construction is read by the next player. key_up comes back as W from
    // the previous player's destructor.
    set_config_int("keys", "key_shoot", KEY_LCONTROL);
    BITMAP* frames[1] = { frame.get() };
    player = std::make_unique<PlayerObject>(0, 0, 1, new PlayerHull(frames, 1, 100, 100, nullptr));
    EXPECT_EQ(player->getKeyShoot(), KEY_LCONTROL);
    EXPECT_EQ(player->getKeyUp(), KEY_W);
    EXPECT_EQ(player->getMoney(), PlayerObject::START_MONEY);
    EXPECT_FALSE(player->countsAsKill());
    EXPECT_TRUE(player->canCollect());
}

// A stored value that is no key plays as the control's default and stays in the file until
// the player sets that key; a key stays as it is.
TEST_F(PlayerObjectTest, AStoredValueThatIsNoKeyPlaysAsTheDefault)
{
    struct Case {
        const char* stored;
        int key;
    };
    // Zero, negative, too large, non-numeric and 127 all fall back to KEY_LEFT. The stored text 1
    // is a valid key and reads as KEY_A.
    const Case cases[] = { { "0", KEY_LEFT },       { "-5", KEY_LEFT },  { "999", KEY_LEFT },
                           { "garbage", KEY_LEFT }, { "127", KEY_LEFT }, { "1", KEY_A } };
    BITMAP* frames[1] = { frame.get() };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The old player is destroyed first so that its write cannot overwrite the value stored
        // next.
        player.reset();
        set_config_string("keys", "key_left", c.stored);
        player = std::make_unique<PlayerObject>(480, 240, 2,
                                                new PlayerHull(frames, 1, 100, 100, nullptr));
        EXPECT_EQ(player->getKeyLeft(), c.key);
        EXPECT_STRNE(keyName(player->getKeyLeft()), "");
        hold({ c.key });
        tick();
        EXPECT_LT(player->getDX(), 0.0f) << "the control steers";
        player.reset();
        // The destructor leaves the unusable stored text in place.
        EXPECT_NE(config.readFile().find(std::string("key_left = ") + c.stored), std::string::npos);
    }
    player =
        std::make_unique<PlayerObject>(480, 240, 2, new PlayerHull(frames, 1, 100, 100, nullptr));
    set_config_string("keys", "key_left", "999");
    // An explicit setter replaces the invalid text, and the destructor keeps the new value.
    player->setKeyLeft(KEY_A);
    player.reset();
    EXPECT_EQ(get_config_int("keys", "key_left", 0), KEY_A);
}

TEST_F(PlayerObjectTest, ABodyThatIsNoPlayerHullIsLeftAlone)
{
    // The replacement body is a plain hull, not a PlayerHull. The fixture's pointer is cleared so
    // nothing reads the old hull afterwards.
    player->setHull(plainHull(20.0f));
    hull = nullptr;
    // Slot, shoot and steering keys, then recharge and discard cleanup, must all pass over a body
    // that has no bays.
    hold({ KEY_Z, KEY_C, KEY_SPACE, KEY_UP });
    tick();
    player->rechargeUp();
    player->deleteDiscarded();
    EXPECT_TRUE(player->getAllGuns().empty());
    // Steering still works: 240 - 2.21 = 237.79, truncated to 237.
    EXPECT_EQ(player->getY(), 237);
}

TEST_F(PlayerObjectTest, RadarDotAndSmokeOfADamagedShip)
{
    BitmapPtr radar = makeCanvas(100, 80);
    player->drawRadar(radar.get());
    // On a 100 by 80 radar the ship at 480,240 shows as a two-pixel dot at 50,40 and 51,40.
    EXPECT_EQ(getpixel(radar.get(), 50, 40), makecol(100, 200, 50));
    EXPECT_EQ(getpixel(radar.get(), 51, 40), makecol(100, 200, 50));
    EXPECT_NE(getpixel(radar.get(), 52, 40), makecol(100, 200, 50));

    BitmapPtr canvas = makeCanvas(960, 1000);
    ExplosionRing ring(200);
    player->draw(canvas.get(), &ring, player->getPlane(), 500);
    EXPECT_EQ(ring.countOccupied(), 0) << "full life does not smoke";
    hull->setLife(0.5f);
    player->draw(canvas.get(), &ring, player->getPlane(), 500);
    EXPECT_EQ(ring.countOccupied(), 3) << "below 1 every try smokes";
    // Drawing with no ring, or for a plane other than the ship's, adds no smoke, so the count
    // stays at 3.
    player->draw(canvas.get(), nullptr, player->getPlane(), 500);
    player->draw(canvas.get(), &ring, player->getPlane() + 1, 500);
    EXPECT_EQ(ring.countOccupied(), 3);
}

} // namespace
