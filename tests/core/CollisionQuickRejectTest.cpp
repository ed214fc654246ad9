#include "core/CollisionShape.h"
#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"
#include "tests/support/DrawingHost.h"
#include "tests/support/HardestLevel.h"
#include "weapons/WeaponNode.h"
#include "weapons/bodies/ShotBodiesBolt.h"
#include "weapons/bodies/ShotBodiesGlow.h"
#include "weapons/bodies/UnfiredBodies.h"
#include "weapons/player/LargePulse_WHull.h"
#include "weapons/player/Shatter_WHull.h"
#include "weapons/player/SmallPulse_WHull.h"
#include "weapons/player/Spread_WHull.h"
#include "weapons/shots/EMissle_WHull.h"
#include "weapons/shots/NovaPulse_WHull.h"
#include "weapons/shots/ShotsFragment.h"
#include "weapons/shots/ShotsSturdy.h"

#include <gtest/gtest.h>

// Linux only: the two runs of a scene must start from one heap, in children forked from it,
// which Windows cannot make.
#ifndef _WIN32

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

const unsigned SEED = 20261216;
// The level's waves this many times closer together than in the game.
const int PACE = 8;
const int PASS_LIMIT = 20000;

// Floats in hexadecimal, so that equal text means equal bits.
std::string describe(const SpaceObject& object)
{
    const HullObject* hull = object.getHull();
    char text[320];
    std::snprintf(text, sizeof text, "%s/%s@%d,%d v%a,%a life%a side%d plane%d;",
                  typeid(object).name(), hull != nullptr ? typeid(*hull).name() : "-",
                  object.getX(), object.getY(), object.getDX(), object.getDY(), object.getLife(),
                  object.getSide(), object.getPlane());
    return text;
}

void describeList(const char* name, const ObjectList& list, std::string& out)
{
    out += name;
    out += ":";
    for (const SpaceObject* object : list) {
        out += object != nullptr ? describe(*object) : std::string("null;");
    }
    out += "\n";
}

// Each pass: the text of its hits as they came, then a hash of every list as the pass left
// them (the text of every list after every pass would not fit in memory).
class PassRecorder : public HitListener {
public:
    static constexpr char PASS_END = '\x1e';

    void onHit(const SpaceObject& p, const SpaceObject& q, int sample, float damageToP,
               float damageToQ) override
    {
        char text[96];
        std::snprintf(text, sizeof text, " sample%d damage%a,%a\n", sample, damageToP, damageToQ);
        record += "hit " + describe(p) + " x " + describe(q) + text;
    }

    void endPass(GameWorld& world, const PlayerObject& player, int random)
    {
        std::string lists;
        describeList("playerShots", world.playerShotList(), lists);
        describeList("enemyShots", world.enemyShotList(), lists);
        describeList("enemies", world.enemyList(), lists);
        describeList("meteors", world.meteorList(), lists);
        lists += "player " + describe(player) + " money " + std::to_string(player.getMoney())
                 + " kills " + std::to_string(world.getKills()) + " next random "
                 + std::to_string(random) + "\n";
        record += "lists " + std::to_string(std::hash<std::string>()(lists)) + PASS_END;
    }

    std::string record;
};

// Plays a scene (world, player, pass) until it ends or `limit` passes have run; answers the
// record of its passes.
template <typename Scene>
std::string record(Scene& scene, bool quickReject, int limit)
{
    PassRecorder recorder;
    scene.world().setQuickReject(quickReject);
    scene.world().setHitListener(&recorder);
    bool ended = false;
    for (int pass = 0; pass < limit && !ended; ++pass) {
        ended = scene.pass();
        // A random number drawn out of turn shows in the next one the generator gives.
        const int random = std::rand();
        recorder.endPass(scene.world(), scene.player(), random);
    }
    scene.world().setHitListener(nullptr);
    return recorder.record;
}

struct Child {
    pid_t pid = -1;
    int output = -1;
};

// Runs `play` in a child process that writes what it answers to a pipe.
Child start(const std::function<std::string()>& play)
{
    Child child;
    int channel[2];
    if (pipe(channel) != 0) {
        return child;
    }
    std::fflush(stdout);
    child.pid = fork();
    if (child.pid == 0) {
        close(channel[0]);
        const std::string text = play();
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t written = write(channel[1], text.data() + done, text.size() - done);
            if (written <= 0) {
                break;
            }
            done += static_cast<std::size_t>(written);
        }
        std::fflush(stdout);
        _exit(0);
    }
    close(channel[1]);
    child.output = channel[0];
    return child;
}

std::vector<std::string> finish(const Child& child)
{
    std::string text;
    char buffer[65536];
    ssize_t got = 0;
    while (child.output >= 0 && (got = read(child.output, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (child.output >= 0) {
        close(child.output);
    }
    if (child.pid > 0) {
        waitpid(child.pid, nullptr, 0);
    }
    std::vector<std::string> passes;
    std::size_t begin = 0;
    for (std::size_t end = text.find(PassRecorder::PASS_END); end != std::string::npos;
         end = text.find(PassRecorder::PASS_END, begin)) {
        passes.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return passes;
}

int hitsOf(const std::string& pass)
{
    int hits = 0;
    for (std::size_t at = pass.find("hit "); at != std::string::npos;
         at = pass.find("hit ", at + 1)) {
        ++hits;
    }
    return hits;
}

// Plays the scene with the quick rejection and with the whole test of every pair, and
// expects every pass alike. Some guns keep aiming at a target while its address is in the
// target list, so a run depends on where the heap puts new objects: both runs start in
// children forked from the same heap.
void expectAlikeBothWays(const std::function<std::string(bool)>& play, int minimumHits)
{
    const Child quickRun = start([&]() { return play(true); });
    const Child wholeRun = start([&]() { return play(false); });
    const std::vector<std::string> quick = finish(quickRun);
    const std::vector<std::string> whole = finish(wholeRun);
    ASSERT_FALSE(whole.empty()) << "the scene was not played";
    int hits = 0;
    for (std::size_t i = 0; i < whole.size() && i < quick.size(); ++i) {
        ASSERT_EQ(whole[i], quick[i]) << "pass " << i + 1;
        hits += hitsOf(whole[i]);
    }
    ASSERT_EQ(whole.size(), quick.size());
    // A scene busy enough to prove something.
    EXPECT_GE(hits, minimumHits);
}

BITMAP* solidRectSprite(int w, int h)
{
    BITMAP* sprite = create_bitmap_ex(16, w, h);
    clear_to_color(sprite, MASK_COLOR_16);
    ellipsefill(sprite, w / 2, h / 2, w / 2 - 1, h / 2 - 1, makecol(180, 160, 120));
    return sprite;
}

// Every pass a volley of player shots of every body and shot kind, half rising from the
// bottom and half falling from the top, into sinking enemies (every third with two turrets
// reaching past its sides, a few that jump aside when hit, a few guard balls that every point
// test touches) and a band of turreted meteors crossing the player's rows; a few enemy shots
// fall onto the player. Positions come from a generator of their own, the same in every run.
class MixedScene : public LevelLink {
public:
    static constexpr int ENEMIES = 200;
    static constexpr int METEORS = 24;
    static constexpr int VOLLEY = 60;

    MixedScene()
        : enemyPicture(solidRectSprite(32, 32)), turretPicture(solidRectSprite(12, 12)),
          shotPicture(solidRectSprite(4, 10)), playerPicture(solidRectSprite(24, 24)),
          enemyShape(enemyPicture, 3, MASK_COLOR_16, 35),
          turretShape(turretPicture, 2, MASK_COLOR_16, 35), tallPicture(solidRectSprite(4, 40)),
          shotShape(shotPicture, 1, MASK_COLOR_16, 35), tallShape(tallPicture, 1, MASK_COLOR_16, 35)
    {
        initAngleTables();
        initFirePalette();
        playfieldWidth = 960;
        playfieldHeight = 480;
        BITMAP* frames[1] = { playerPicture };
        auto* hull = new PlayerHull(frames, 1, 100, 100, nullptr);
        hull->setInvincible(true);
        pilot = std::make_unique<PlayerObject>(480, 440, 5, hull);
        gameWorld = std::make_unique<GameWorld>(false, nullptr, pilot.get(), *this, 1);
        host = std::make_unique<DrawingHost>(*gameWorld);
        gameWorld->beginLevel(pilot.get());
        tickCounter.store(1);
    }
    ~MixedScene() override
    {
        host.reset();
        gameWorld.reset();
        pilot.reset();
        for (BITMAP* picture :
             { enemyPicture, turretPicture, shotPicture, playerPicture, tallPicture }) {
            destroy_bitmap(picture);
        }
    }

    GameWorld& world() { return *gameWorld; }
    PlayerObject& player() { return *pilot; }
    bool pass() { return gameWorld->pass(*host); }

    bool isInvalid() const override { return false; }
    bool scheduleDone() override { return false; }
    void update(ObjectList& enemies, ObjectList& meteors) override
    {
        while (enemies.size() < ENEMIES) {
            enemies.push_back(makeEnemy(static_cast<int>(enemies.size())));
        }
        while (meteors.size() < METEORS) {
            meteors.push_back(makeMeteor());
        }
        ObjectList& shots = gameWorld->playerShotList();
        for (int i = 0; i < VOLLEY; ++i) {
            // Half rise from the bottom, half fall from the top, all slanting a little, so
            // that every side of every body leads into a target somewhere.
            const bool rising = i % 2 == 0;
            const float dx = static_cast<float>(coordinate(-30, 30)) / 10.0f;
            shots.push_back(makeShot(kind++ % SHOT_KINDS, coordinate(20, 940), rising ? 470 : 0, dx,
                                     rising ? -6.0f : 6.0f));
        }
        for (int i = 0; i < 4; ++i) {
            gameWorld->enemyShotList().push_back(new WeaponNode(
                coordinate(400, 560), coordinate(0, 300), 0.0f, 5.0f, new Machine_WHull(1.0f), 1));
        }
    }
    SpaceObject* makeDrop(int, int, PlayerObject*) override { return nullptr; }
    const std::string& getName() const override { return name; }
    void drawStars(BITMAP*, int, int) override {}

private:
    static constexpr int SHOT_KINDS = 18;

    std::string name = "Mixed";

    int coordinate(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(positions);
    }

    SpaceObject* makeEnemy(int index)
    {
        const int x = coordinate(30, 930);
        const int y = coordinate(-20, 300);
        if (index % 37 == 0) {
            return new SpaceObject(x, y, 0.0f, 0.3f, new ProtectHull(0, 0), nullptr, 1, 1);
        }
        if (index % 29 == 0) {
            // Jumps aside whenever it is hit.
            return new Bounce(
                x, y, 3.0f, 0.3f,
                new HullObject(enemyPicture, 8.0f, 1.0f, 5, false, &enemyShape, nullptr), 1);
        }
        HullObject* hull =
            new HullObject(enemyPicture, 12.0f, 3.0f, 5, false, &enemyShape, nullptr);
        return new SpaceObject(x, y, 0.0f, 0.3f, index % 3 == 0 ? withTurrets(hull) : hull, nullptr,
                               1, 1);
    }

    HullObject* withTurrets(HullObject* hull)
    {
        hull->addChild(new HullObject(turretPicture, 4.0f, 2.0f, 6, false, &turretShape, nullptr),
                       -22, 4);
        hull->addChild(new HullObject(turretPicture, 4.0f, 2.0f, 6, false, &turretShape, nullptr),
                       22, 4);
        return hull;
    }

    SpaceObject* makeMeteor()
    {
        HullObject* hull =
            withTurrets(new HullObject(enemyPicture, 30.0f, 4.0f, 4, false, &enemyShape, nullptr));
        const float dx = coordinate(0, 1) == 0 ? 1.5f : -1.5f;
        return new SpaceObject(coordinate(0, 960), coordinate(400, 470), dx, 0.0f, hull, nullptr, 1,
                               1);
    }

    SpaceObject* makeShot(int shotKind, int x, int y, float dx, float dy)
    {
        switch (shotKind) {
        case 0:
            return new WeaponNode(x, y, dx, dy, new Laser_WHull(3.0f), 2);
        case 1:
            return new WeaponNode(x, y, dx, dy, new Machine_WHull(2.0f), 2);
        case 2:
            // Moves on every hit, and lives through five.
            return new Bounce(
                x, y, dx, dy,
                new HullObject(shotPicture, 5.0f, 1.0f, 9, false, &shotShape, nullptr), 2);
        case 3:
            return new Pulse(x, y, dx, dy, new NovaPulse_WHull(), 2);
        case 4:
            return new Massive_Weapon(x, y, dx, dy, new LargePulse_WHull(), 2);
        case 5:
            return new LaserBullet(x, y, dx, dy, new Fire_WHull(), 2);
        case 6:
            return new WeaponNode(x, y, dx, dy, new Cork_WHull(2), 2);
        case 7:
            return new WeaponNode(x, y, dx, dy, new EMissle_WHull(), 2);
        case 8:
            return new WeaponNode(x, y, dx, dy, new FireTrail_WHull(2), 2);
        case 9:
            return new WeaponNode(x, y, dx, dy, new HeavyRocket_WHull(), 2);
        case 10:
            return new WeaponNode(x, y, dx, dy, new NormalRocket_WHull(), 2);
        case 11:
            return new WeaponNode(x, y, dx, dy, new SL_WHull(), 2);
        case 12:
            return new WeaponNode(x, y, dx, dy, new Shatter_WHull(4), 2);
        case 13:
            // Spent by its first hit to a life below 0, which it keeps while it flies on
            // through the rows under the one of the hit.
            return new Pulse(x, y, dx, dy, new Ring_WHull(10, 2.0f, &tallShape), 2);
        case 14:
            return new WeaponNode(x, y, dx, dy, new SmallPulse_WHull(), 2);
        case 15:
            return new Pulse(x, y, dx, dy, new Spread_WHull(3), 2);
        case 16:
            return new Shatter(x, y, dx, dy, new Machine_WHull(1.0f), 2,
                               &gameWorld->playerShotList());
        default:
            return new WeaponNode(
                x, y, dx, dy,
                new HullObject(shotPicture, 1.0f, 1.0f, 9, false, &shotShape, nullptr), 2);
        }
    }

    BITMAP* enemyPicture;
    BITMAP* turretPicture;
    BITMAP* shotPicture;
    BITMAP* playerPicture;
    CollisionShape enemyShape;
    CollisionShape turretShape;
    BITMAP* tallPicture;
    CollisionShape shotShape;
    CollisionShape tallShape;
    std::mt19937 positions{ 5 };
    int kind = 0;
    std::unique_ptr<PlayerObject> pilot;
    std::unique_ptr<GameWorld> gameWorld;
    std::unique_ptr<DrawingHost> host;
};

// Skipping the pairs whose boxes do not meet leaves every hit, its order, its damage and its
// sound, the random numbers and so every list exactly as the whole test of every pair does.
TEST(CollisionQuickReject, MixedSceneOfEveryBodyPlaysAlikeWithTheWholeTestOfEveryPair)
{
    const int passes = 300;
    expectAlikeBothWays(
        [&](bool quickReject) {
            std::srand(SEED);
            MixedScene scene;
            return record(scene, quickReject, passes);
        },
        10 * passes);
}

class CollisionQuickRejectLevel : public ::testing::TestWithParam<hardestLevel::Arms> {
protected:
    static void SetUpTestSuite() { data = new hardestLevel::GameData(); }
    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(data->isLoaded()) << "run the asset maker first"; }

    static hardestLevel::GameData* data;
};

hardestLevel::GameData* CollisionQuickRejectLevel::data = nullptr;

// The same for the game's hardest level, its waves PACE times closer, played to its end.
TEST_P(CollisionQuickRejectLevel, LongPlayPlaysAlikeWithTheWholeTestOfEveryPair)
{
    const hardestLevel::Arms arms = GetParam();
    expectAlikeBothWays(
        [&](bool quickReject) {
            std::srand(SEED);
            hardestLevel::Run run(*data, arms, PACE);
            return run.isReady() ? record(run, quickReject, PASS_LIMIT) : std::string();
        },
        // The citadel's hunting hornets ram the pilot instead of waiting to be shot: the
        // dearest guns score some 270 hits, every gun some 500.
        200);
}

INSTANTIATE_TEST_SUITE_P(Pilots, CollisionQuickRejectLevel,
                         ::testing::Values(hardestLevel::Arms::DEAREST,
                                           hardestLevel::Arms::EVERY_GUN),
                         [](const ::testing::TestParamInfo<hardestLevel::Arms>& info) {
                             return info.param == hardestLevel::Arms::DEAREST
                                        ? std::string("DearestGuns")
                                        : std::string("EveryGun");
                         });

} // namespace

#endif
