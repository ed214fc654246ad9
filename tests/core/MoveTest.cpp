/*
 * Tests Move and its variants, which steer a ship by writing into the position fields handed to
 * attach. Each update applies acceleration to velocity and velocity to the exact float position,
 * truncates that into the integer one, and returns true once the ship leaves the world bounds. The
 * fixture owns the four fields, and place resets them between updates to put a move where a case
 * needs it. MoveAimTest adds a standing player as the first target for the moves that aim at it or
 * react to it. Angle tables are filled and rand is seeded before each test, since several moves
 * pick random turns or waypoints.
 */
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Move.h"
#include "core/MovesAiming.h"
#include "core/MovesDrift.h"
#include "core/MovesPatrol.h"
#include "core/SpaceObject.h"
#include "tests/weapons/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace {

// A move's owner: the four position fields a ship hands to attach.
class MoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initAngleTables();
        std::srand(1234);
    }

    void place(int px, int py)
    {
        x = px;
        y = py;
        exactX = static_cast<float>(px);
        exactY = static_cast<float>(py);
    }

    // place runs first so the move starts from the given point; attach then gets pointers to all
    // four fields.
    void bind(Move& move, int px, int py)
    {
        place(px, py);
        move.attach(&x, &y, &exactX, &exactY);
    }

    // The length of the velocity vector, used where only the speed is fixed and not its direction.
    static float speedOf(const Move& move) { return std::hypot(move.getVX(), move.getVY()); }

    int x = 0;
    int y = 0;
    float exactX = 0.0f;
    float exactY = 0.0f;
    ObjectList noTargets;
    testobjects::PlayfieldSize playfield;
};

// A player standing still, as the first entry of the target list.
class MoveAimTest : public MoveTest {
protected:
    void SetUp() override
    {
        MoveTest::SetUp();
        // The player stands at 0, 0 until a test moves it with setPosition.
        player = std::make_unique<SpaceObject>(0, 0, 0.0f, 0.0f, nullptr, nullptr, 1, 2);
        targets.push_back(player.get());
    }

    std::unique_ptr<SpaceObject> player;
    ObjectList targets;
};

TEST_F(MoveTest, StraightLineFallsUntilTheBottomMargin)
{
    Move move(0.0f, 3.0f);
    bind(move, 480, -1000);
    int ticks = 0;
    // update returns true on the step that leaves, and y grows by 3 on each step that stays.
    while (!move.update(noTargets)) {
        ticks++;
        ASSERT_LT(ticks, 2000);
        ASSERT_EQ(y, -1000 + 3 * ticks);
    }
    // The 827th update moves y from 1478 to 1481, past the last kept row of 1479, so the move
    // leaves there.
    EXPECT_EQ(ticks + 1, 827);
    EXPECT_EQ(y, 1481);
    EXPECT_EQ(x, 480);
}

TEST_F(MoveTest, WorldBoundsIncludeTheirEdges)
{
    struct Case {
        int x;
        int y;
        bool leaves;
    };
    // The kept area runs from x -100 to 1060 and from y -2500 to 1479, edges included. Zero
    // velocity tests just the start point.
    const Case cases[] = {
        { 480, -2500, false }, { 480, -2501, true }, { -100, 0, false },   { -101, 0, true },
        { 1060, 0, false },    { 1061, 0, true },    { 480, 1479, false }, { 480, 1480, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
        Move move(0.0f, 0.0f);
        bind(move, c.x, c.y);
        EXPECT_EQ(move.update(noTargets), c.leaves);
    }
}

TEST_F(MoveTest, PositionTruncatesTowardZero)
{
    Move move(-0.5f, 0.75f);
    bind(move, 0, 0);
    // Exact x -0.5 truncates to 0 and y 0.75 to 0; after a second update, -1.0 and 1.5 give -1 and
    // 1.
    move.update(noTargets);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FLOAT_EQ(exactX, -0.5f);
    move.update(noTargets);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 1);
}

TEST_F(MoveTest, UnattachedMoveReadsZeroAndDoesNotStep)
{
    // Without attach there is no position, so the getters read 0 and update moves nothing and
    // reports staying.
    Move move(1.0f, 1.0f);
    EXPECT_EQ(move.getX(), 0);
    EXPECT_EQ(move.getY(), 0);
    EXPECT_FALSE(move.update(noTargets));
    move.setVelocity(0.0f, 0.0f);
    EXPECT_EQ(move.getVX(), 0.0f);
    EXPECT_EQ(move.getVY(), 0.0f);
}

TEST_F(MoveTest, HorizontalTurnsAtTheWalls)
{
    MoveHorizontal move(2.0f, 1.0f);
    bind(move, 941, 0);
    // Past x 940 the horizontal speed is made negative, and below 20 it is made positive. The sign
    // is set by the side, so 940 and 20 keep the current direction.
    move.update(noTargets);
    EXPECT_EQ(move.getVX(), -2.0f);
    EXPECT_EQ(move.getVY(), 1.0f);

    place(20, 0);
    move.update(noTargets);
    EXPECT_EQ(move.getVX(), -2.0f) << "x = 20 keeps its direction";

    place(19, 0);
    move.update(noTargets);
    EXPECT_EQ(move.getVX(), 2.0f);

    place(940, 0);
    move.update(noTargets);
    EXPECT_EQ(move.getVX(), 2.0f) << "x = 940 is still inside the right wall";
}

TEST_F(MoveTest, SineCrossesZeroAtTheSixteenthUpdateAndRepeatsEverySixty)
{
    MoveSine move(-4.0f, 2.0f);
    bind(move, 480, 0);
    // vx is the base's magnitude times a cosine that advances 6 degrees per update: 4 * cos 0 = 4,
    // then 4 * cos 6 = 3.978. It reaches zero at the 16th update (90 degrees) and returns to 4 at
    // the 61st (360).
    move.update(noTargets);
    EXPECT_FLOAT_EQ(move.getVX(), 4.0f);
    move.update(noTargets);
    EXPECT_NEAR(move.getVX(), 3.978f, 0.001f);
    for (int update = 3; update <= 16; update++) {
        move.update(noTargets);
    }
    EXPECT_NEAR(move.getVX(), 0.0f, 1e-5f);
    // ax holds the cosine itself.
    EXPECT_FLOAT_EQ(move.getAX(), move.getVX() / 4.0f);
    move.update(noTargets);
    EXPECT_LT(move.getVX(), 0.0f);
    for (int update = 18; update <= 61; update++) {
        move.update(noTargets);
    }
    EXPECT_FLOAT_EQ(move.getVX(), 4.0f);
    EXPECT_EQ(move.getVY(), 2.0f);
}

TEST_F(MoveTest, SteadyAccelerationsActOnlyWhereTheyShould)
{
    struct Case {
        const char* name;
        Move* (*make)();
        int y;
        float vx;
        float vy;
        float ax;
        float ay;
    };
    // The swings change vx by 0.15 only on screen (y 1), though ax is set either way. Swing down
    // adds 0.13 to vy even at y -500. The arc takes 0.12 off vy on screen without exposing it as
    // ay, and down keeps vx at 0 whatever its first value.
    const Case cases[] = {
        { "swing right on screen", []() -> Move* { return new MoveSwingRight(1, 2); }, 1, 1.15f, 2,
          0.15f, 0 },
        { "swing right above", []() -> Move* { return new MoveSwingRight(1, 2); }, 0, 1, 2, 0.15f,
          0 },
        { "swing left on screen", []() -> Move* { return new MoveSwingLeft(1, 2); }, 1, 0.85f, 2,
          -0.15f, 0 },
        { "swing left above", []() -> Move* { return new MoveSwingLeft(1, 2); }, 0, 1, 2, -0.15f,
          0 },
        { "swing down far above", []() -> Move* { return new MoveSwingDown(1, 2); }, -500, 1, 2.13f,
          0, 0.13f },
        { "arc on screen", []() -> Move* { return new MoveArc(1, 2); }, 1, 1, 1.88f, 0, 0 },
        { "arc above", []() -> Move* { return new MoveArc(1, 2); }, 0, 1, 2, 0, 0 },
        { "down ignores x", []() -> Move* { return new MoveDown(7, 2); }, 0, 0, 2, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Move> move(c.make());
        bind(*move, 480, c.y);
        move->update(noTargets);
        EXPECT_FLOAT_EQ(move->getVX(), c.vx);
        EXPECT_FLOAT_EQ(move->getVY(), c.vy);
        EXPECT_FLOAT_EQ(move->getAX(), c.ax);
        EXPECT_FLOAT_EQ(move->getAY(), c.ay);
    }
}

TEST_F(MoveTest, ArcStopsFallingAfterTwentyFiveTicksOnScreenThenRises)
{
    MoveArc move(0.0f, 3.0f);
    bind(move, 480, 1);
    // At 0.12 per tick, 3 / 0.12 = 25 ticks bring vy to zero, and after that it turns negative as
    // the ship rises.
    for (int tick = 1; tick <= 25; tick++) {
        move.update(noTargets);
    }
    EXPECT_NEAR(move.getVY(), 0.0f, 1e-4f);
    move.update(noTargets);
    EXPECT_LT(move.getVY(), 0.0f);
}

// Risen back off the screen, an arc ship is kept like any other until it is far above it.
TEST_F(MoveTest, ArcThatRoseOffTheScreenLeavesOnlyFarAboveIt)
{
    MoveArc move(0.0f, 3.0f);
    bind(move, 480, 1);
    int lastY = y;
    bool left = false;
    for (int tick = 0; tick < 5000 && !left; tick++) {
        lastY = y;
        // Rising back above y 0 does not end the move. update reports leaving only on the step
        // that takes y below MOVE_MIN_Y.
        left = move.update(noTargets);
    }
    EXPECT_TRUE(left);
    EXPECT_GE(lastY, MOVE_MIN_Y);
    EXPECT_LT(y, MOVE_MIN_Y);
}

TEST_F(MoveTest, AngularTurnsAFewDegreesPerTickWhileSinking)
{
    MoveAngular move(-3.0f, 5.0f);
    bind(move, 480, 0);
    // The first update picks a turn of 2 to 11 degrees, found here by matching ax and ay against
    // the angle tables; vy also gets an extra 2 for sinking.
    move.update(noTargets);
    int turn = 0;
    for (int t = 2; t <= 11; t++) {
        if (move.getAX() == cosDeg(t) && move.getAY() == negSinDeg(t)) {
            turn = t;
        }
    }
    ASSERT_NE(turn, 0) << "the first update turns by 2 to 11 degrees";
    EXPECT_FLOAT_EQ(move.getVX(), 3.0f * cosDeg(turn));
    EXPECT_FLOAT_EQ(move.getVY(), 5.0f * negSinDeg(turn) + 2.0f);

    // Later updates keep the same turn, so the heading is tick * turn degrees wrapped at 360; the
    // loop stops before 400.
    for (int tick = 2; tick * turn < 400; tick++) {
        move.update(noTargets);
        ASSERT_FLOAT_EQ(move.getAX(), cosDeg(tick * turn % 360));
    }
}

TEST_F(MoveTest, CircleUsesTheLargerValueNotTheLargerMagnitude)
{
    struct Case {
        float baseX;
        float baseY;
        float speed;
    };
    // The circle's speed is the larger of the two values, not of their magnitudes: 3 for (2, 3)
    // and 1 for (-5, 1).
    const Case cases[] = { { 2.0f, 3.0f, 3.0f }, { -5.0f, 1.0f, 1.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "values (" << c.baseX << ", " << c.baseY << ")");
        MoveCircle_Player move(c.baseX, c.baseY);
        bind(move, 480, 99);
        // At y 99 the circle has not started, and the base velocity stays.
        move.update(noTargets);
        EXPECT_EQ(move.getVX(), c.baseX) << "not started at y = 99";
        EXPECT_EQ(move.getVY(), c.baseY);

        place(480, 100);
        move.update(noTargets);
        EXPECT_NEAR(speedOf(move), c.speed, 1e-4f);
        EXPECT_GT(move.getVY(), 0.98f * c.speed) << "starts downward";
        // The ship circles at constant speed for 359 ticks, then returns to the base velocity.
        for (int tick = 2; tick <= 359; tick++) {
            move.update(noTargets);
            ASSERT_NEAR(speedOf(move), c.speed, 1e-4f) << "tick " << tick;
        }
        move.update(noTargets);
        EXPECT_EQ(move.getVX(), c.baseX) << "straight again after 359 ticks";
        EXPECT_EQ(move.getVY(), c.baseY);
    }
}

TEST_F(MoveTest, SquareFliesLegsOfFiftyOneTicksThenGoesStraightDown)
{
    MoveSquare move(2.0f, 3.0f);
    // Like the circle, the square waits until y 50 before it starts.
    bind(move, 700, 49);
    move.update(noTargets);
    EXPECT_EQ(move.getVX(), 2.0f) << "not started at y = 49";
    place(700, 50);

    struct Leg {
        float vx;
        float vy;
        int ticks;
    };
    // The first leg runs 52 updates from the start at y 50, and each later leg runs 51. Sideways
    // legs continue until tick 800, after which the next update goes straight down at vy 3.
    const Leg legs[] = { { 0, 3, 52 }, { -3, 0, 51 }, { 0, -3, 51 }, { 3, 0, 51 }, { 0, 3, 51 } };
    int ticks = 0;
    for (const Leg& leg : legs) {
        for (int t = 0; t < leg.ticks; t++) {
            move.update(noTargets);
            ticks++;
            ASSERT_EQ(move.getVX(), leg.vx) << "tick " << ticks;
            ASSERT_EQ(move.getVY(), leg.vy) << "tick " << ticks;
        }
    }
    while (ticks < 800) {
        move.update(noTargets);
        ticks++;
    }
    EXPECT_NE(move.getVX(), 0.0f) << "tick 800 is still on a sideways leg";
    move.update(noTargets);
    EXPECT_EQ(move.getVX(), 0.0f);
    EXPECT_EQ(move.getVY(), 3.0f);
}

TEST_F(MoveTest, SquareReleasedInTheRightThirdGoesLeftFirst)
{
    struct Case {
        int x;
        float sideways;
    };
    // Released right of x 640, the first sideways leg goes left; at 640 or less it goes right.
    // After 53 updates from y 100, the first down leg is over.
    const Case cases[] = { { 700, -3.0f }, { 641, -3.0f }, { 640, 3.0f }, { 100, 3.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "released at x = " << c.x);
        MoveSquare move(2.0f, 3.0f);
        bind(move, c.x, 100);
        for (int tick = 0; tick < 53; tick++) {
            move.update(noTargets);
        }
        EXPECT_EQ(move.getVX(), c.sideways);
    }
}

TEST_F(MoveTest, FindSteersTowardItsWaypointsInTurn)
{
    // MoveFind draws its waypoints from rand at construction, so seeding 77 twice lets the test
    // draw the same waypoints first.
    std::srand(77);
    int wx[FIND_WAYPOINTS];
    int wy[FIND_WAYPOINTS];
    for (int i = 0; i < FIND_WAYPOINTS; i++) {
        wx[i] = randomInt(960);
        wy[i] = randomInt(240);
    }
    std::srand(77);
    MoveFind move(5.0f, 5.0f);
    EXPECT_EQ(move.getVX(), 0.0f);
    EXPECT_EQ(move.getVY(), 0.0f);

    // At the first waypoint it heads for the second, turning by at most 0.2 per axis.
    bind(move, wx[0], wy[0]);
    move.update(noTargets);
    const int angle = angleBetween(wx[0], wy[0], wx[1], wy[1]);
    const float tx = cosDeg(angle) * 5.0f;
    const float ty = negSinDeg(angle) * 5.0f;
    // Starting from zero velocity, each axis moves toward the target by at most 0.2 per update.
    EXPECT_FLOAT_EQ(move.getVX(), std::fabs(tx) <= 0.2f ? tx : std::copysign(0.2f, tx));
    EXPECT_FLOAT_EQ(move.getVY(), std::fabs(ty) <= 0.2f ? ty : std::copysign(0.2f, ty));

    // Far below every waypoint the velocity settles on the target velocity exactly.
    const int farX = wx[1] > 480 ? wx[1] - 400 : wx[1] + 400;
    for (int tick = 0; tick < 60; tick++) {
        place(farX, 470);
        move.update(noTargets);
    }
    const int far = angleBetween(farX, 470, wx[1], wy[1]);
    EXPECT_FLOAT_EQ(move.getVX(), cosDeg(far) * 5.0f);
    EXPECT_FLOAT_EQ(move.getVY(), negSinDeg(far) * 5.0f);
}

TEST_F(MoveAimTest, NoPlayerKeepsTheAimingMovesOnCourse)
{
    const ObjectList empty;
    // A list whose first entry is null counts as no player, the same as an empty list.
    const ObjectList deadPlayer(1, nullptr);
    for (const ObjectList* list : { &empty, &deadPlayer }) {
        MoveMine mine(2.0f, -4.0f);
        MoveTowards towards(2.0f, -4.0f);
        MoveJump jump(2.0f, -4.0f);
        for (Move* move : std::initializer_list<Move*>{ &mine, &towards, &jump }) {
            bind(*move, 480, -50);
            move->update(*list);
            EXPECT_EQ(move->getVX(), 2.0f);
            EXPECT_EQ(move->getVY(), -4.0f);
        }
    }
}

TEST_F(MoveAimTest, MineAimsAtOnceAtTheLargerMagnitude)
{
    MoveMine move(-5.0f, 2.0f);
    player->setPosition(480, 400);
    bind(move, 480, 100);
    // The mine aims at the player in a single update at speed 5, the larger magnitude of (-5, 2).
    // vx is the x part of the direction, held in ax, times 5.
    move.update(targets);
    EXPECT_NEAR(speedOf(move), 5.0f, 1e-4f);
    EXPECT_GT(move.getVY(), 4.9f) << "the player is straight below, give or take 10";
    EXPECT_FLOAT_EQ(move.getVX(), move.getAX() * 5.0f);
}

TEST_F(MoveAimTest, TowardsAimsWhileAboveTheTopEdgeThenHoldsCourse)
{
    MoveTowards move(3.0f, 4.0f);
    player->setPosition(480, 300);
    bind(move, 480, -50);
    // Above the top edge (y -50), the move aims at the player at speed 4.
    move.update(targets);
    EXPECT_NEAR(speedOf(move), 4.0f, 1e-4f);
    EXPECT_GT(move.getVY(), 3.9f);

    player->setPosition(900, -40);
    place(480, -40);
    move.update(targets);
    EXPECT_GT(move.getVX(), 3.9f) << "still above the top edge: re-aimed";

    const float heldX = move.getVX();
    const float heldY = move.getVY();
    player->setPosition(0, 479);
    // At y 0 it no longer aims and keeps its last velocity, wherever the player is.
    place(480, 0);
    move.update(targets);
    EXPECT_EQ(move.getVX(), heldX);
    EXPECT_EQ(move.getVY(), heldY);
}

TEST_F(MoveAimTest, JumpDashesOnceWhenThePlayerComesWithinRange)
{
    MoveJump move(2.0f, -4.0f);
    player->setPosition(480, 300);
    bind(move, 480, 100);
    move.update(targets);
    // The dash triggers only when the player is closer than 200 pixels.
    EXPECT_EQ(move.getVX(), 2.0f) << "200 pixels away: no dash";
    EXPECT_EQ(move.getVY(), -4.0f);

    place(480, 101);
    move.update(targets);
    // The dash speed is 1.5 times 4, the larger magnitude of (2, -4).
    EXPECT_NEAR(speedOf(move), 6.0f, 1e-4f) << "199 pixels away: dash at 1.5 times 4";
    EXPECT_GT(move.getVY(), 5.9f);

    const float dashX = move.getVX();
    const float dashY = move.getVY();
    player->setPosition(900, 200);
    move.update(targets);
    EXPECT_EQ(move.getVX(), dashX) << "aimed once, never again";
    EXPECT_EQ(move.getVY(), dashY);
}

} // namespace
