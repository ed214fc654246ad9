/*
 * Flies a level with no player input to measure its pacing. flyLevel sets the shared
 * playfieldWidth for the difficulty, builds the level from a seeded rand with stdout silenced, and
 * hands it to a Flight. Flight's constructor disarms every wave member, counts the waves that can
 * be fought and their life, and sets a tick limit from the boss wave's depth. Each tick, run()
 * updates the level and its objects and records whether an enemy is on screen. It deletes an enemy
 * once it has been shown for SHOT_DOWN_TICKS, as if it had been shot down, and stops when a member
 * of the boss group shows.
 */
#include "tools/pacing/PacingRun.h"

#include "core/EnemyGeneric.h"
#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpawnGroup.h"
#include "levels/Level.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace {

const int NARROW_PLAYFIELD = 640;
const int WIDE_PLAYFIELD = 960;
// Where the game cycle puts the player's ship: what the aiming moves fly at.
const int PLAYER_ROWS_ABOVE_BOTTOM = 40;
// A boss that has not shown this long after its release is not coming.
const int BOSS_WAIT_TICKS = 1500;
// SHOT_DOWN_SECONDS converted to ticks at 25 per second.
const int SHOT_DOWN_TICKS = SHOT_DOWN_SECONDS * 25;
const int CAMERA_LEFT_MARGIN = 210;
const int CAMERA_RIGHT_MARGIN = 430;

// Keeps the level reader's lines off standard output while it lives.
class QuietStdout {
public:
    // Flushes first, so anything already buffered goes to the real stdout and not to /dev/null. If
    // /dev/null cannot be opened, output is left as it is.
    QuietStdout()
    {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        if (sink >= 0) {
            dup2(sink, STDOUT_FILENO);
            close(sink);
        }
    }
    // Flushes the level reader's buffered lines into /dev/null before the saved descriptor is put
    // back.
    ~QuietStdout()
    {
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, STDOUT_FILENO);
            close(saved);
        }
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved = -1;
};

// Keeps the playfield width of the game's difficulty while it lives.
class ScopedPlayfield {
public:
    // The old width is restored when the object leaves scope, even if the scope is left by an
    // exception.
    explicit ScopedPlayfield(int width) : previous(playfieldWidth) { playfieldWidth = width; }
    ~ScopedPlayfield() { playfieldWidth = previous; }
    ScopedPlayfield(const ScopedPlayfield&) = delete;
    ScopedPlayfield& operator=(const ScopedPlayfield&) = delete;

private:
    int previous;
};

// Shots do not change where anything flies, and a run without them is much cheaper.
void disarm(SpaceObject* ship)
{
    HullObject* hull = ship != nullptr ? ship->getHull() : nullptr;
    if (hull == nullptr) {
        return;
    }
    // Loops over a copy of the gun list, so removing guns from the hull does not disturb the loop.
    const GunList guns = hull->getGuns();
    for (WeaponObject* gun : guns) {
        hull->removeGun(gun);
    }
}

// On the screen's columns of the playfield, where the camera stands for the ship at its start.
bool onScreen(const SpaceObject* object)
{
    // A box overlap test on half sizes; an object with no hull is treated as a point. Horizontally
    // it covers the SCREEN_COLUMNS from firstScreenColumn, and vertically the whole playfield
    // height.
    const HullObject* hull = object->getHull();
    const int halfW = hull != nullptr ? hull->getWidth() / 2 : 0;
    const int halfH = hull != nullptr ? hull->getHeight() / 2 : 0;
    const int left = firstScreenColumn(playfieldWidth);
    return object->getX() + halfW >= left && object->getX() - halfW < left + SCREEN_COLUMNS
           && object->getY() + halfH >= 0 && object->getY() - halfH < playfieldHeight;
}

// A wave ship, spider or boss: what shoots back. Spider bases and power-ups are not.
bool isEnemy(SpaceObject* object)
{
    const HullObject* hull = object->getHull();
    // A translucent EnemyGeneric is not counted as an enemy.
    return dynamic_cast<EnemyGeneric*>(object) != nullptr && hull != nullptr
           && !hull->isTranslucent();
}

void deleteAll(ObjectList& list)
{
    for (SpaceObject* object : list) {
        delete object;
    }
    list.clear();
}

class Flight {
public:
    // The player is the only target, so anything that aims aims at the player's fixed position.
    Flight(Level& level, PlayerObject& player) : level(level), targets{ &player }
    {
        const std::vector<SpawnGroup*>& waves = level.getWaves();
        bossGroup = waves.empty() ? nullptr : waves.back();
        for (SpawnGroup* wave : waves) {
            if (wave == nullptr) {
                continue;
            }
            // Every member is disarmed, the boss group's members included, before the boss group
            // is skipped for counting.
            for (SpaceObject* member : wave->members()) {
                disarm(member);
            }
            if (wave == bossGroup) {
                continue;
            }
            const ObjectList& members = wave->members();
            int enemies = 0;
            bool base = false;
            for (SpaceObject* member : members) {
                if (isEnemy(member)) {
                    enemies++;
                    result.enemyLife += member->getLife();
                } else if (dynamic_cast<EnemyGeneric*>(member) == nullptr) {
                    base = true;
                }
            }
            // Scenery: nothing in the wave can be fought.
            if (!members.empty() && enemies == 0 && !base) {
                continue;
            }
            // Only a spider wave has a member that is no enemy ship: its base.
            if (base) {
                result.spiderWaves++;
                result.spiders += enemies;
            } else {
                result.waves++;
                result.ships += enemies;
            }
        }
        // The boss group's position is read as its negated depth. With no waves, the level length
        // is used instead.
        const int bossDepth = bossGroup != nullptr ? -bossGroup->getPosition() : level.getLength();
        // Enough ticks for the scroll to reach the boss's release, plus BOSS_WAIT_TICKS. A boss
        // within RELEASE_LEAD of the start leaves only the wait.
        tickLimit =
            std::max(0, bossDepth - Level::RELEASE_LEAD) / Level::SCROLL_STEP + BOSS_WAIT_TICKS;
    }

    // The flight owns everything the level released into ships and rocks, and everything left in
    // spawned.
    ~Flight()
    {
        deleteAll(ships);
        deleteAll(rocks);
        deleteAll(spawned);
    }

    Flight(const Flight&) = delete;
    Flight& operator=(const Flight&) = delete;

    BuildPacing run()
    {
        int gap = 0;
        // Stops at the tick limit or at the first tick on which a boss shows, whichever comes
        // first.
        for (int tick = 1; tick <= tickLimit && result.bossArrival < 0; ++tick) {
            level.update(ships, rocks);
            step(ships);
            step(rocks);
            bool enemySeen = false;
            // Only enemies on screen are looked at. A boss sets the arrival tick and is kept. Any
            // other enemy is deleted once it has been shown for SHOT_DOWN_TICKS ticks, and
            // returning true takes it out of the list.
            compactList(ships, [&](SpaceObject* ship) {
                if (!isEnemy(ship) || !onScreen(ship)) {
                    return false;
                }
                enemySeen = true;
                if (ship->getGroup() == bossGroup) {
                    result.bossArrival = tick;
                    return false;
                }
                // For example, with SHOT_DOWN_TICKS at 50, an enemy is removed on its 50th tick on
                // screen, whether or not those ticks came in a row.
                if (++shownTicks[ship] < SHOT_DOWN_TICKS) {
                    return false;
                }
                shownTicks.erase(ship);
                delete ship;
                return true;
            });
            if (result.firstRock < 0
                && std::any_of(rocks.begin(), rocks.end(), [](SpaceObject* rock) {
                       return rock != nullptr && onScreen(rock);
                   })) {
                result.firstRock = tick;
            }
            // The boss tick itself is not counted in ticks, gaps or empty ticks. Only the rocks on
            // screen at that moment are recorded before the loop ends.
            if (result.bossArrival >= 0) {
                result.rocksAtBoss = std::any_of(rocks.begin(), rocks.end(), [](SpaceObject* rock) {
                    return rock != nullptr && onScreen(rock);
                });
                break;
            }
            result.ticks = tick;
            if (enemySeen) {
                if (result.firstEnemy < 0) {
                    result.firstEnemy = tick;
                }
                // A run of empty ticks is closed and recorded only when an enemy appears after it.
                if (gap > 0) {
                    result.gaps.push_back(gap);
                }
                gap = 0;
            } else {
                ++gap;
                result.emptyTicks++;
            }
        }
        // A run of empty ticks still open at the end, for example when the tick limit ends the
        // loop, is recorded as well.
        if (gap > 0) {
            result.gaps.push_back(gap);
        }
        // When only the boss ever showed, the first enemy is the boss.
        if (result.firstEnemy < 0 && result.bossArrival >= 0) {
            result.firstEnemy = result.bossArrival;
        }
        return result;
    }

private:
    void step(ObjectList& list)
    {
        compactList(list, [this](SpaceObject* object) {
            // Power-ups are dropped at once. Any object whose update returns true is deleted, and
            // its on-screen count is erased with it.
            if (object->isPowerUp()
                || object->update(spawned, spawned, targets, nullptr, nullptr)) {
                shownTicks.erase(object);
                delete object;
                return true;
            }
            return false;
        });
        // Anything objects spawned during the update is deleted straight away, so it never moves
        // or counts.
        deleteAll(spawned);
    }

    Level& level;
    ObjectList targets;
    ObjectList ships;
    ObjectList rocks;
    ObjectList spawned;
    // Keyed by address, and erased whenever an object is deleted, so a new object given the same
    // address starts again from 0.
    std::unordered_map<const SpaceObject*, int> shownTicks;
    SpawnGroup* bossGroup = nullptr;
    int tickLimit = 0;
    BuildPacing result;
};

} // namespace

int BuildPacing::longestGap() const
{
    // A build with no empty stretch gives 0.
    return gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
}

int BuildPacing::medianGap() const
{
    if (gaps.empty()) {
        return 0;
    }
    std::vector<int> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    // The upper median: for [2, 5, 7, 9] this takes index 2, which is 7.
    return sorted[sorted.size() / 2];
}

int firstScreenColumn(int width)
{
    // The world's camera: a quarter of the way in, moved to keep the ship between its margins.
    const int shipX = width / 2;
    int camera = width / 4;
    // For example, width 640 puts the ship at 320 and the camera at 160. Since 320 < 160 + 210,
    // the camera moves to 110. Width 960 puts the ship at 480 and leaves the camera at 240.
    if (shipX < camera + CAMERA_LEFT_MARGIN) {
        camera = shipX - CAMERA_LEFT_MARGIN;
    }
    if (shipX > camera + CAMERA_RIGHT_MARGIN) {
        camera = shipX - CAMERA_RIGHT_MARGIN;
    }
    return camera;
}

int playfieldWidthFor(int difficulty)
{
    // Difficulty 1 is the only one that gets the narrow playfield.
    return difficulty == 1 ? NARROW_PLAYFIELD : WIDE_PLAYFIELD;
}

std::unique_ptr<Level> buildLevel(const std::string& levelFile, PlayerObject& player, unsigned seed,
                                  SpiderBaseTable* spiderBases)
{
    // Seeds the C generator just before the level is built, so the same seed and level file build
    // the same level.
    std::srand(seed);
    // Stays alive until the function returns, so it covers the whole Level constructor.
    QuietStdout quiet;
    return std::make_unique<Level>(levelFile, &player, spiderBases);
}

BuildPacing flyLevel(const std::string& levelFile, int difficulty, unsigned seed,
                     SpiderBaseTable* spiderBases)
{
    ScopedPlayfield field(playfieldWidthFor(difficulty));
    // Placed where the game cycle puts the ship, at the playfield's current width, so it must come
    // after field.
    PlayerObject player(playfieldWidth / 2, playfieldHeight - PLAYER_ROWS_ABOVE_BOTTOM, difficulty,
                        new PlayerHull(nullptr, 0, 100, 100, nullptr));
    const std::unique_ptr<Level> level = buildLevel(levelFile, player, seed, spiderBases);
    // Declared after level and field, so the flight is destroyed first, while the level it refers
    // to and the narrowed playfield still exist.
    Flight flight(*level, player);
    return flight.run();
}
