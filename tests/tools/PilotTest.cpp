#include "tools/autopilot/Pilot.h"

#include "core/EnemyGeneric.h"
#include "core/Globals.h"
#include "core/Move.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/PowerUps.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

Pilot::Body body(float x, float y, float vx, float vy, float half)
{
    Pilot::Body b;
    b.x = x;
    b.y = y;
    b.vx = vx;
    b.vy = vy;
    b.halfW = half;
    b.halfH = half;
    return b;
}

float dangerOf(const Pilot::Body& ship, Pilot::Keys keys, const std::vector<Pilot::Body>& threats)
{
    float x = 0.0f;
    float y = 0.0f;
    return Pilot::danger(ship, keys, Pilot::MAX_LOOKAHEAD, Pilot::MAX_LOOKAHEAD,
                         Pilot::gameSteering(), threats, x, y);
}

TEST(PilotDangerTest, AShotMeetsTheShipOnlyOnTheWayItIsSteered)
{
    const int width = playfieldWidth;
    playfieldWidth = 960;
    const Pilot::Body ship = body(480, 440, 0, 0, 10);
    const Pilot::Keys stay{ 0, 0 };
    const Pilot::Keys left{ -1, 0 };
    const Pilot::Keys right{ 1, 0 };
    const struct {
        const char* what;
        Pilot::Body threat;
        bool hitsStaying;
        bool hitsLeft;
        bool hitsRight;
    } cases[] = {
        { "a shot falling straight at it", body(480, 300, 0, 12, 3), true, false, false },
        { "a shot falling just left of it", body(465, 380, 0, 12, 3), false, true, false },
        { "a ship sweeping in from the right", body(700, 440, -30, 0, 12), true, true, true },
        { "a rock far above", body(480, 0, 0, 3, 20), false, false, false },
        { "a shot flying away", body(480, 400, 0, -12, 3), false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.hitsStaying, dangerOf(ship, stay, { c.threat }) > 0.0f);
        EXPECT_EQ(c.hitsLeft, dangerOf(ship, left, { c.threat }) > 0.0f);
        EXPECT_EQ(c.hitsRight, dangerOf(ship, right, { c.threat }) > 0.0f);
    }
    // What meets the ship sooner weighs more.
    EXPECT_GT(dangerOf(ship, stay, { body(480, 400, 0, 12, 3) }),
              dangerOf(ship, stay, { body(480, 300, 0, 12, 3) }));
    playfieldWidth = width;
}

// The pilot's limits, each alone, on a ship that a shot falls straight down at.
class PilotLimitsTest : public testing::Test {
protected:
    PilotLimitsTest()
    {
        BITMAP* frames[1] = { shipFrame.get() };
        player = std::make_unique<PlayerObject>(SHIP_X, SHIP_Y, 2,
                                                new PlayerHull(frames, 1, 100, 100, nullptr));
    }

    SpaceObject* thing(int x, int y, BITMAP* picture)
    {
        return new SpaceObject(
            x, y, 0, 0, new HullObject(picture, 1, 1, 5, false, nullptr, nullptr), nullptr, 1, 1);
    }

    EnemyGeneric* ship(int x, int y, bool translucent = false)
    {
        return new EnemyGeneric(
            x, y, new HullObject(shipPicture.get(), 10, 1, 5, translucent, nullptr, nullptr),
            nullptr, new Move(0, 0), nullptr);
    }

    // The first tick at which the pilot steers away from the object, which starts at startY
    // straight above the ship and falls `speed` rows a tick; -1 when it never does. A shot
    // unless the object is given, in the enemy list when asked.
    int firstMove(const PilotLimits& limits, int startY, int speed, SpaceObject* given = nullptr,
                  bool enemy = false)
    {
        Pilot pilot(limits, 7);
        std::unique_ptr<SpaceObject> falling(
            given != nullptr ? given : thing(SHIP_X, startY, shotPicture.get()));
        falling->setPosition(SHIP_X, startY);
        const ObjectList list{ falling.get() };
        const ObjectList none;
        for (int tick = 0; tick < 60; ++tick) {
            pilot.look(*player, enemy ? none : list, enemy ? list : none, none, 0);
            const Pilot::Keys keys = pilot.decide();
            if (keys.x != 0 || keys.y != 0) {
                return tick;
            }
            falling->setPosition(SHIP_X, falling->getY() + speed);
        }
        return -1;
    }

    // Home, where the pilot stays while nothing comes.
    static constexpr int SHIP_X = 480;
    static constexpr int SHIP_Y = 430;
    testobjects::TempConfig config;
    testobjects::PlayfieldSize field;
    testobjects::BitmapPtr shipFrame = testobjects::makeCanvas(60, 60, 1);
    testobjects::BitmapPtr shotPicture = testobjects::makeCanvas(6, 6, 1);
    testobjects::BitmapPtr shipPicture = testobjects::makeCanvas(32, 32, 1);
    std::unique_ptr<PlayerObject> player;
};

TEST_F(PilotLimitsTest, EachLimitDelaysTheDodgeByWhatItCosts)
{
    PilotLimits late = expertLimits();
    late.reactionTicks = 6;
    PilotLimits shortSighted = expertLimits();
    shortSighted.lookahead = 10;
    PilotLimits windowOnly = expertLimits();
    windowOnly.windowOnly = true;
    PilotLimits slowEyes = expertLimits();
    slowEyes.looksPerSecond = 5;
    const struct {
        const char* what;
        PilotLimits limits;
        int startY;
        int speed;
        int expected;
    } cases[] = {
        // Its speed is known from the second look on.
        { "a shot appearing close", expertLimits(), 300, 10, 1 },
        { "the same, six ticks late", late, 300, 10, 7 },
        // A look every fifth tick: the speed is known at the second, five ticks on.
        { "the same, five looks a second", slowEyes, 300, 10, 5 },
        // A shot flying on as it did is seen in time whenever it was seen.
        { "a shot from afar, six ticks late", late, 20, 10, 25 },
        { "a shot from afar", expertLimits(), 20, 10, 25 },
        { "the same, four ticks less ahead", shortSighted, 20, 10, 29 },
        { "the same, the window only", windowOnly, 20, 10, 25 },
        { "a fast shot from above the window", expertLimits(), -100, 40, 1 },
        // In the window from its fourth look, its speed known at the fifth.
        { "the same, the window only", windowOnly, -100, 40, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, firstMove(c.limits, c.startY, c.speed));
    }
    // A new player's misjudged positions are the seed's: the same seed, the same run.
    EXPECT_EQ(firstMove(newPlayerLimits(), 20, 10), firstMove(newPlayerLimits(), 20, 10));
    // A new player has every limit at once: late to a shot that appears close.
    EXPECT_GE(firstMove(newPlayerLimits(), 300, 10), 7);
    EXPECT_EQ(shortSighted.lookahead, newPlayerLimits().lookahead);
}

// What the pilot knows of speeds it has from the places its looks saw, each as far off as
// its eyes are: a shot that falls evenly seems to speed up and slow down, its own ship at
// rest seems to drift.
TEST_F(PilotLimitsTest, SpeedsAndItsOwnShipAreJudgedFromMisjudgedLooks)
{
    for (int off : { 0, 3 }) {
        SCOPED_TRACE(off);
        PilotLimits limits = expertLimits();
        limits.misjudgePixels = off;
        Pilot pilot(limits, 3);
        std::unique_ptr<SpaceObject> shot(thing(SHIP_X, 20, shotPicture.get()));
        const ObjectList shots{ shot.get() };
        const ObjectList none;
        float worstSpeed = 0.0f;
        float sumSpeed = 0.0f;
        float worstPlace = 0.0f;
        float worstDrift = 0.0f;
        int looks = 0;
        for (int tick = 0; tick < 30; ++tick) {
            pilot.look(*player, shots, none, none, 0);
            shot->setPosition(SHIP_X, shot->getY() + 10);
            if (tick < 3) {
                continue;
            }
            const Pilot::Scene scene = pilot.newestScene();
            ASSERT_EQ(1u, scene.seen.size());
            const float vy = scene.seen[0].body.vy;
            worstSpeed = std::max(worstSpeed, std::fabs(vy - 10.0f));
            sumSpeed += vy;
            ++looks;
            worstPlace = std::max(worstPlace, std::fabs(scene.ship.x - SHIP_X));
            worstDrift =
                std::max({ worstDrift, std::fabs(scene.ship.vx), std::fabs(scene.ship.vy) });
        }
        if (off == 0) {
            EXPECT_EQ(0.0f, worstSpeed);
            EXPECT_EQ(0.0f, worstPlace);
            EXPECT_EQ(0.0f, worstDrift);
        } else {
            // Judged over the last three looks: up to twice the error over three ticks.
            EXPECT_GT(worstSpeed, 0.5f);
            EXPECT_LE(worstSpeed, 2.0f * off / 3.0f + 0.01f);
            EXPECT_NEAR(10.0f, sumSpeed / looks, 0.5f);
            EXPECT_GT(worstPlace, 0.0f);
            EXPECT_LE(worstPlace, static_cast<float>(off));
            EXPECT_GT(worstDrift, 0.5f);
        }
    }
}

// A new player cannot tell what is drawn but cannot hit it: a translucent ship, or one shot
// down that is still drawn, falling at it makes it dodge as a solid one does.
TEST_F(PilotLimitsTest, WhatIsDrawnIsDodgedUnlessThePilotKnowsItCannotHit)
{
    PilotLimits unknowing = expertLimits();
    unknowing.knowsWhatCollides = false;
    const struct {
        const char* what;
        bool translucent;
        float life;
        int knowing;
    } cases[] = {
        { "a ship", false, 10.0f, 1 },
        { "a translucent ship", true, 10.0f, -1 },
        { "a ship shot down", false, 0.0f, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool knows : { true, false }) {
            EnemyGeneric* falling = ship(SHIP_X, 300, c.translucent);
            falling->getHull()->setLife(c.life);
            const int move = firstMove(knows ? expertLimits() : unknowing, 300, 10, falling, true);
            EXPECT_EQ(knows ? c.knowing : 1, move) << (knows ? "knowing" : "unknowing");
        }
    }
}

TEST_F(PilotLimitsTest, LooksAsOftenAsItsLimitsAllow)
{
    for (const int rate : { 25, 15, 5 }) {
        SCOPED_TRACE(rate);
        PilotLimits limits = expertLimits();
        limits.looksPerSecond = rate;
        Pilot pilot(limits, 1);
        const ObjectList none;
        for (int tick = 0; tick < 50; ++tick) {
            pilot.look(*player, none, none, none, 0);
        }
        EXPECT_EQ(2 * rate, pilot.looksTaken());
    }
    EXPECT_EQ(15, newPlayerLimits().looksPerSecond);
}

// A pilot that does not know how the game steers learns it from how its own ship is seen
// to fly: here a ship that answers its keys more slowly than the game's does.
TEST_F(PilotLimitsTest, LearnsHowTheShipSteersFromHowItFlies)
{
    const Pilot::Steering slow{ 1.5f, 5.0f };
    for (const bool knows : { true, false }) {
        SCOPED_TRACE(knows);
        PilotLimits limits = expertLimits();
        limits.knowsSteering = knows;
        Pilot pilot(limits, 1);
        player->setPosition(100, SHIP_Y);
        const ObjectList none;
        float x = 100.0f;
        float speed = 0.0f;
        int heldRight = 0;
        for (int tick = 0; tick < 90; ++tick) {
            pilot.look(*player, none, none, none, 0);
            const Pilot::Keys keys = pilot.decide();
            heldRight += keys.x > 0 ? 1 : 0;
            const float target = static_cast<float>(keys.x) * slow.top;
            speed = target > 0.0f ? std::min(speed + slow.step, target)
                                  : std::max(speed - slow.step, target);
            x += speed;
            player->setPosition(static_cast<int>(x), SHIP_Y);
        }
        EXPECT_GT(heldRight, 40) << "the ship must fly long enough to be timed";
        const Pilot::Steering believed = pilot.steering();
        if (knows) {
            EXPECT_EQ(Pilot::gameSteering().top, believed.top);
            EXPECT_EQ(Pilot::gameSteering().step, believed.step);
        } else {
            EXPECT_NEAR(slow.top, believed.top, 0.5f);
            EXPECT_NEAR(slow.step, believed.step, 0.6f);
        }
    }
    EXPECT_FALSE(newPlayerLimits().knowsSteering);
}

// Where the pilot wants to be, from a scene of what it sees.
TEST(PilotGoalTest, UnderTheNearestShipAboveAPowerUpFirstAndNoShipPreferred)
{
    const int width = playfieldWidth;
    playfieldWidth = 960;
    using Kind = Pilot::Kind;
    const auto seen = [](Kind kind, float x, float y, float half) {
        return Pilot::Seen{ body(x, y, 0, 0, half), kind };
    };
    const float home = static_cast<float>(playfieldHeight - Pilot::HOME_ROWS_ABOVE_BOTTOM);
    const struct {
        const char* what;
        std::vector<Pilot::Seen> seen;
        std::vector<Pilot::Dot> dots;
        float x;
        float y;
    } cases[] = {
        { "nothing: home", {}, {}, 480, home },
        { "a ship above", { seen(Kind::SHIP, 300, 100, 16) }, {}, 300, home },
        { "a ship below is no goal", { seen(Kind::SHIP, 300, 460, 16) }, {}, 480, home },
        { "a shot is no goal", { seen(Kind::THREAT, 300, 100, 3) }, {}, 480, home },
        { "a sight above, as a ship", { seen(Kind::SIGHT, 700, 200, 8) }, {}, 700, home },
        // A boss is a ship like any other: the nearer one is the goal.
        { "a small ship nearer than a big one",
          { seen(Kind::SHIP, 580, 200, 16), seen(Kind::SHIP, 280, 200, 60) },
          {},
          580,
          home },
        { "a big ship nearer than a small one",
          { seen(Kind::SHIP, 880, 100, 16), seen(Kind::SHIP, 380, 200, 60) },
          {},
          380,
          home },
        { "a power-up before any ship",
          { seen(Kind::SHIP, 480, 300, 16), seen(Kind::POWER_UP, 100, 200, 8) },
          {},
          100,
          home - 150 },
        { "a dot of the radar above", {}, { { 900, 50, false } }, 900, home },
        { "a ship in the window before any dot",
          { seen(Kind::SHIP, 300, 100, 16) },
          { { 900, 50, false } },
          300,
          home },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pilot::Scene scene;
        scene.ship = body(480, 430, 0, 0, 20);
        scene.seen = c.seen;
        scene.dots = c.dots;
        const Pilot::Goal goal = Pilot::chooseGoal(scene);
        EXPECT_FLOAT_EQ(c.x, goal.x);
        EXPECT_FLOAT_EQ(c.y, goal.y);
    }
    playfieldWidth = width;
}

// The keys for a goal, the threats in the way: towards the goal when nothing comes, and
// away from a shot that would meet it there.
TEST_F(PilotLimitsTest, TheKeysLeadToTheGoalAroundWhatWouldHit)
{
    Pilot pilot(expertLimits(), 1);
    const Pilot::Body at = body(480, 430, 0, 0, 20);
    const struct {
        const char* what;
        Pilot::Goal goal;
        std::vector<Pilot::Body> threats;
        int x;
    } cases[] = {
        { "the goal to the right", { 700, 430 }, {}, 1 },
        { "the goal to the left", { 200, 430 }, {}, -1 },
        { "the goal here", { 480, 430 }, {}, 0 },
        { "a shot about to fall on it, the goal right",
          { 700, 430 },
          { body(495, 380, 0, 12, 6) },
          -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.x, pilot.searchKeys(at, c.goal, c.threats).x);
    }
}

// A new player takes a power-up by its look: a warm-coloured one for a shot, any other for
// something to fly under; the expert fetches each.
TEST_F(PilotLimitsTest, APowerUpIsTakenByItsLook)
{
    const testobjects::BitmapPtr gold = testobjects::makeCanvas(20, 20, makecol(230, 180, 40));
    const testobjects::BitmapPtr green = testobjects::makeCanvas(20, 20, makecol(40, 170, 60));
    EXPECT_TRUE(Pilot::looksWarm(gold.get()));
    EXPECT_FALSE(Pilot::looksWarm(green.get()));
    PilotLimits unknowing = expertLimits();
    unknowing.knowsPowerUps = false;
    for (BITMAP* picture : { gold.get(), green.get() }) {
        for (const bool knows : { true, false }) {
            Pilot pilot(knows ? expertLimits() : unknowing, 1);
            std::unique_ptr<SpaceObject> powerUp(
                new Health(700, 300, new HullObject(picture, 1, 1, 5, false, nullptr, nullptr),
                           new Move(0, 0)));
            const ObjectList enemies{ powerUp.get() };
            const ObjectList none;
            pilot.look(*player, none, enemies, none, 0);
            const Pilot::Scene scene = pilot.newestScene();
            ASSERT_EQ(1u, scene.seen.size());
            const Pilot::Kind expected = knows                   ? Pilot::Kind::POWER_UP
                                         : picture == gold.get() ? Pilot::Kind::THREAT
                                                                 : Pilot::Kind::SIGHT;
            EXPECT_EQ(expected, scene.seen[0].kind)
                << (picture == gold.get() ? "gold" : "green") << (knows ? ", knowing" : "");
        }
    }
    EXPECT_FALSE(newPlayerLimits().knowsPowerUps);
}

TEST_F(PilotLimitsTest, KeysChangeNoMoreOftenThanTheLimitAllows)
{
    PilotLimits quick = expertLimits();
    quick.keyTicks = 1;
    PilotLimits slow = expertLimits();
    slow.keyTicks = 3;
    const struct {
        const char* what;
        PilotLimits limits;
        int keyTicks;
    } cases[] = {
        { "every tick", quick, 1 },
        { "every third tick", slow, 3 },
        // Its looks come a tick or two apart: without the limit it answers two in a row.
        { "a new player", newPlayerLimits(), 2 },
    };
    // Shots from both sides in turn make the pilot steer one way, then the other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int keyTicks = c.keyTicks;
        Pilot pilot(c.limits, 1);
        std::vector<std::unique_ptr<SpaceObject>> owned;
        ObjectList shots;
        for (int i = 0; i < 12; ++i) {
            owned.emplace_back(
                thing(SHIP_X + (i % 2 == 0 ? -14 : 14), 200 - 25 * i, shotPicture.get()));
            shots.push_back(owned.back().get());
        }
        const ObjectList none;
        int lastChange = -100;
        int shortest = 100;
        int changes = 0;
        Pilot::Keys held;
        for (int tick = 0; tick < 60; ++tick) {
            pilot.look(*player, shots, none, none, 0);
            const Pilot::Keys keys = pilot.decide();
            if (keys.x != held.x || keys.y != held.y) {
                shortest = std::min(shortest, tick - lastChange);
                lastChange = tick;
                ++changes;
                held = keys;
            }
            // The ship stays where it is: what changes is the threats.
            for (SpaceObject* shot : shots) {
                shot->setPosition(shot->getX(), shot->getY() + 8);
            }
        }
        EXPECT_GT(changes, 2);
        EXPECT_GE(shortest, keyTicks);
        if (keyTicks == 1) {
            EXPECT_LT(shortest, 3) << "the scene must call for quick changes";
        }
    }
}

// Outside the window only the radar tells where something is: a dot for each ship and
// power-up that it draws, none for a shot, a rock or the scenery; ships close together make
// one dot.
TEST_F(PilotLimitsTest, OutsideTheWindowTheRadarShowsDotsOfShipsAndPowerUps)
{
    PilotLimits radarReader = newPlayerLimits();
    radarReader.readsRadar = true;
    enum What { SHIP, SCENERY, POWER_UP, SHOT };
    struct Placed {
        What what;
        int x;
        int y;
    };
    const auto make = [&](const Placed& p) -> SpaceObject* {
        switch (p.what) {
        case SHIP:
        case SCENERY:
            return new EnemyGeneric(
                p.x, p.y,
                new HullObject(shipPicture.get(), 10, 1, 5, p.what == SCENERY, nullptr, nullptr),
                nullptr, new Move(0, 0), nullptr);
        case POWER_UP:
            return new Health(p.x, p.y, testobjects::plainHull(1), new Move(0, 0));
        default:
            return thing(p.x, p.y, shotPicture.get());
        }
    };
    // The view is columns 0 to 639; x and y 0 where the dot's place is not checked.
    const struct {
        const char* what;
        std::vector<Placed> objects;
        int ships;
        int powerUps;
        float x;
        float y;
    } cases[] = {
        { "a ship right of the window", { { SHIP, 800, 240 } }, 1, 0, 800, 240 },
        { "a ship in the window", { { SHIP, 300, 240 } }, 0, 0, 0, 0 },
        { "scenery", { { SCENERY, 800, 240 } }, 0, 0, 0, 0 },
        { "two ships side by side", { { SHIP, 800, 100 }, { SHIP, 804, 100 } }, 1, 0, 802, 100 },
        { "two ships apart", { { SHIP, 800, 100 }, { SHIP, 900, 400 } }, 2, 0, 0, 0 },
        { "a power-up", { { POWER_UP, 850, 300 } }, 0, 1, 850, 300 },
        { "a shot", { { SHOT, 800, 240 } }, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<SpaceObject>> owned;
        ObjectList objects;
        for (const Placed& placed : c.objects) {
            owned.emplace_back(make(placed));
            objects.push_back(owned.back().get());
        }
        Pilot pilot(radarReader, 1);
        const ObjectList none;
        pilot.look(*player, none, objects, none, 0);
        int ships = 0;
        int powerUps = 0;
        for (const Pilot::Dot& dot : pilot.radarDots()) {
            (dot.powerUp ? powerUps : ships)++;
            if (c.x > 0) {
                // A radar pixel is 9.6 by 6 playfield pixels.
                EXPECT_NEAR(c.x, dot.x, 10.0f);
                EXPECT_NEAR(c.y, dot.y, 6.0f);
            }
        }
        EXPECT_EQ(c.ships, ships);
        EXPECT_EQ(c.powerUps, powerUps);
    }
    // A new player reads no radar: what lies outside the window is not there for it.
    std::unique_ptr<SpaceObject> outside(make({ SHIP, 800, 240 }));
    const ObjectList objects{ outside.get() };
    const ObjectList none;
    Pilot pilot(newPlayerLimits(), 1);
    pilot.look(*player, none, objects, none, 0);
    EXPECT_TRUE(pilot.radarDots().empty());
    EXPECT_TRUE(pilot.newestScene().seen.empty());
}

// A new player knows a thing only by its look, cut into the eye's cells: one with warm
// patches and no more of other colours is dodged, whatever list it is in; anything else is
// flown under, never dodged, even a shot. Here a blue picture with three warm pixels in
// each of its cells: hardly any of it is warm, yet every cell of it looks so.
TEST_F(PilotLimitsTest, AThingIsKnownByItsLookAlone)
{
    const testobjects::BitmapPtr blue = testobjects::makeCanvas(32, 32, makecol(40, 80, 220));
    const testobjects::BitmapPtr speckled = testobjects::makeCanvas(32, 32, makecol(40, 80, 220));
    for (int y = 0; y < 32; y += EyeCells::SIZE) {
        for (int x = 0; x < 32; x += EyeCells::SIZE) {
            for (int i = 0; i < EyeCells::WARM_PIXELS; ++i) {
                putpixel(speckled.get(), x + i, y, makecol(250, 120, 20));
            }
        }
    }
    EXPECT_FALSE(Pilot::looksWarm(speckled.get()));
    EXPECT_TRUE(Pilot::warmInPatches(speckled.get()));
    EXPECT_FALSE(Pilot::warmInPatches(blue.get()));
    const testobjects::BitmapPtr warmShot = testobjects::makeCanvas(6, 6, makecol(250, 120, 20));
    EXPECT_TRUE(Pilot::warmInPatches(warmShot.get()));
    using Kind = Pilot::Kind;
    const struct {
        const char* what;
        BITMAP* picture;
        bool enemy;
        Kind byLook;
        Kind knowing;
    } cases[] = {
        { "a speckled ship", speckled.get(), true, Kind::THREAT, Kind::SHIP },
        { "a blue ship", blue.get(), true, Kind::SIGHT, Kind::SHIP },
        { "a blue shot", blue.get(), false, Kind::SIGHT, Kind::THREAT },
        { "a warm shot", warmShot.get(), false, Kind::THREAT, Kind::THREAT },
    };
    PilotLimits byLook = expertLimits();
    byLook.judgesByLook = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool judges : { true, false }) {
            std::unique_ptr<SpaceObject> object(
                c.enemy ? static_cast<SpaceObject*>(new EnemyGeneric(
                    700, 300, new HullObject(c.picture, 10, 1, 5, false, nullptr, nullptr), nullptr,
                    new Move(0, 0), nullptr))
                        : thing(700, 300, c.picture));
            const ObjectList list{ object.get() };
            const ObjectList none;
            Pilot pilot(judges ? byLook : expertLimits(), 1);
            pilot.look(*player, c.enemy ? none : list, c.enemy ? list : none, none, 0);
            const Pilot::Scene scene = pilot.newestScene();
            ASSERT_EQ(1u, scene.seen.size());
            EXPECT_EQ(judges ? c.byLook : c.knowing, scene.seen[0].kind)
                << (judges ? "by its look" : "knowing");
        }
    }
    // Not dodged: a blue shot falling straight at the ship, and a speckled one is.
    EXPECT_EQ(-1, firstMove(byLook, 300, 10, thing(SHIP_X, 300, blue.get())));
    EXPECT_EQ(1, firstMove(byLook, 300, 10, thing(SHIP_X, 300, speckled.get())));
    EXPECT_TRUE(newPlayerLimits().judgesByLook);
}

// What lies behind the display's panels (the radar's corner, the gun labels along the top,
// the bars down the sides, the money along the bottom) a new player does not see.
TEST_F(PilotLimitsTest, NothingIsSeenBehindTheDisplaysPanels)
{
    PilotLimits panels = expertLimits();
    panels.windowOnly = true;
    panels.readsRadar = false;
    PilotLimits open = panels;
    panels.panelsHide = true;
    // A shot 6 pixels square.
    const struct {
        const char* what;
        int x;
        int y;
        bool seen;
    } cases[] = {
        { "in the open", 300, 240, true },
        { "behind the radar", 40, 40, false },
        { "below the radar", 40, 120, true },
        { "under the gun labels", 300, 10, false },
        { "half under them", 300, 27, true },
        { "behind the left bar", 5, 240, false },
        { "behind the right bars", 630, 240, false },
        { "behind the money", 300, 476, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool hide : { true, false }) {
            std::unique_ptr<SpaceObject> shot(thing(c.x, c.y, shotPicture.get()));
            const ObjectList shots{ shot.get() };
            const ObjectList none;
            Pilot pilot(hide ? panels : open, 1);
            pilot.look(*player, shots, none, none, 0);
            EXPECT_EQ(!hide || c.seen, pilot.newestScene().seen.size() == 1u)
                << (hide ? "panels hide" : "open");
        }
    }
    EXPECT_TRUE(newPlayerLimits().panelsHide);
}

// A new player sees its own shots among what is drawn and tells them only by their flight:
// a shot it has not yet seen fly is something above it like any other.
TEST_F(PilotLimitsTest, ItsOwnShotsAreToldByTheirFlightUp)
{
    PilotLimits sees = expertLimits();
    sees.seesOwnShots = true;
    for (const bool seesShots : { true, false }) {
        SCOPED_TRACE(seesShots);
        Pilot pilot(seesShots ? sees : expertLimits(), 1);
        std::unique_ptr<SpaceObject> shot(thing(SHIP_X + 60, SHIP_Y - 40, shotPicture.get()));
        const ObjectList shots{ shot.get() };
        const ObjectList none;
        pilot.look(*player, none, none, none, 0, &shots);
        const Pilot::Scene first = pilot.newestScene();
        ASSERT_EQ(seesShots ? 1u : 0u, first.seen.size());
        if (seesShots) {
            EXPECT_EQ(Pilot::Kind::SIGHT, first.seen[0].kind);
            EXPECT_FLOAT_EQ(SHIP_X + 60, Pilot::chooseGoal(first).x);
        }
        shot->setPosition(SHIP_X + 60, SHIP_Y - 60);
        pilot.look(*player, none, none, none, 0, &shots);
        EXPECT_TRUE(pilot.newestScene().seen.empty());
    }
    EXPECT_TRUE(newPlayerLimits().seesOwnShots);
}

} // namespace
