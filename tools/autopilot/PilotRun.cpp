/*
 * Plays one try of one level with an automatic pilot and records it as a PilotFlight. flyWithPilot
 * sets the global playfield width and difficulty for the try, builds the level and a GameWorld,
 * then runs logic steps until the tick limit or the level's countdown starts. Each tick, either
 * the screen-reading pilot or the object-reading Pilot chooses the keys. After each step,
 * ScheduleWatch compares the enemy list with the level's scheduled ships to time releases, kills
 * and the boss, and watchAim counts shots and aim. newGamePlayer and startOf build and read the
 * player carried between levels.
 */
#include "tools/autopilot/PilotRun.h"

#include "tools/autopilot/Pilot.h"
#include "tools/autopilot/ScreenPilot.h"
#include "tools/pacing/PacingRun.h"

#include "core/EnemyGeneric.h"
#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/HullShow.h"
#include "core/LevelRewards.h"
#include "core/MeteorObject.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "core/SpawnGroup.h"
#include "frontend/SaveGame.h"
#include "levels/Level.h"
#include "weapons/player/GunSparkle.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// The player starts centred across the playfield, this many rows above its bottom edge.
const int START_ROWS_ABOVE_BOTTOM = 40;
// After the boss wave's release: time enough for any boss fight and what follows it.
const int TICKS_AFTER_BOSS_RELEASE = 4500;

// Sets the global playfield width and difficulty for one scope and restores the old values when it
// ends, early returns included; copying is deleted so the restore runs once.
class ScopedSettings {
public:
    // The initializer list saves the old globals before the body overwrites them.
    ScopedSettings(int width, int difficulty) : width(playfieldWidth), difficulty(difficultySetting)
    {
        playfieldWidth = width;
        difficultySetting = difficulty;
    }
    ~ScopedSettings()
    {
        playfieldWidth = width;
        difficultySetting = difficulty;
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

private:
    int width;
    int difficulty;
};

// The ships of the schedule by address, while they can still be hit: an address is
// forgotten as soon as its ship has left the world, before it can be handed out again.
class ScheduleWatch : public HitListener {
public:
    // Records the serial of each EnemyGeneric with a solid hull in every wave; members of the last
    // wave are the bosses.
    ScheduleWatch(Level& level, const PlayerObject& player) : player(&player)
    {
        const std::vector<SpawnGroup*>& waves = level.getWaves();
        // With no waves there are no bosses, bossCount stays 0, and bossDown is never set.
        const SpawnGroup* bossGroup = waves.empty() ? nullptr : waves.back();
        for (const SpawnGroup* wave : waves) {
            if (wave == nullptr) {
                continue;
            }
            for (SpaceObject* member : wave->members()) {
                // A spider base is a ship but no enemy, and scenery cannot be hit.
                const HullObject* hull = member->getHull();
                if (dynamic_cast<EnemyGeneric*>(member) == nullptr || hull == nullptr
                    || hull->isTranslucent()) {
                    continue;
                }
                pending.insert(member->getSerial());
                if (wave == bossGroup) {
                    bosses.insert(member->getSerial());
                }
            }
        }
        // bosses shrinks as ships leave the world, so the kill check compares against this fixed
        // count instead.
        bossCount = static_cast<int>(bosses.size());
    }

    // Each side of the collision is taken in turn as the one hit. Damage to the player is split by
    // its source: a meteor, otherwise a ship, otherwise a shot. Anything else on the player's side
    // hitting a non-power-up counts as a shot hit.
    void onHit(const SpaceObject& p, const SpaceObject& q, int, float damageToP,
               float damageToQ) override
    {
        for (const SpaceObject* object : { &p, &q }) {
            const SpaceObject* other = object == &p ? &q : &p;
            const float damage = object == &p ? damageToP : damageToQ;
            if (object == player && other->isPowerUp()) {
                habits.powerUpsTaken++;
            } else if (object == player) {
                const bool rock = dynamic_cast<const MeteorObject*>(other) != nullptr;
                const bool ship = dynamic_cast<const ShipObject*>(other) != nullptr;
                (rock   ? habits.hurtByRocks
                 : ship ? habits.hurtByShips
                        : habits.hurtByShots) += damage;
            } else if (object != player && object->getSide() == player->getSide()
                       && !other->isPowerUp()) {
                habits.shotsHit++;
            }
        }
        for (const SpaceObject* object : { &p, &q }) {
            // Only ships already seen in the world are noted; look then counts them as kills once
            // they leave the enemy list.
            if (object->getLife() <= 0.0f && inWorld.count(object->getSerial()) != 0) {
                killedNow.insert(object->getSerial());
            }
        }
    }

    // After every logic step, with the world's enemy list and the view's left edge.
    void look(const ObjectList& enemies, int tick, int cameraX, PilotFlight& flight)
    {
        // present is rebuilt on every step from the current enemy list.
        present.clear();
        bool bossInView = false;
        for (const SpaceObject* object : enemies) {
            if (object == nullptr) {
                continue;
            }
            const std::uint64_t serial = object->getSerial();
            present.insert(serial);
            if (bosses.count(serial) != 0 && Pilot::inWindow(*object, cameraX)) {
                bossInView = true;
            }
            // A serial leaves pending the first step it is listed, so each ship counts as released
            // once.
            if (pending.erase(serial) != 0) {
                inWorld.insert(serial);
                flight.released++;
            }
            // A ship counts as arrived the first step its position lies inside the playfield, and
            // only once.
            if (inWorld.count(serial) == 0 || shown.count(serial) != 0 || !onPlayfield(object)) {
                continue;
            }
            shown.insert(serial);
            if (bosses.count(serial) != 0) {
                // bossArrival is the first tick any boss entered the playfield; a non-boss
                // arriving after that marks a wave after the boss.
                if (flight.bossArrival < 0) {
                    flight.bossArrival = tick;
                }
            } else if (flight.bossArrival >= 0) {
                flight.waveAfterBoss = true;
            }
        }
        // Ships missing from this step's list are kills only if a hit left them lifeless; either
        // way they are dropped from every set, so a ship that scrolled away unhurt is not a kill.
        for (auto it = inWorld.begin(); it != inWorld.end();) {
            const std::uint64_t object = *it;
            if (present.count(object) != 0) {
                ++it;
                continue;
            }
            if (killedNow.count(object) != 0) {
                flight.killed++;
                if (bosses.count(object) != 0) {
                    bossesKilled++;
                }
            }
            killedNow.erase(object);
            shown.erase(object);
            bosses.erase(object);
            it = inWorld.erase(it);
        }
        // With two bosses, bossDown waits until both have been killed and gone; a boss that leaves
        // unkilled keeps it unset.
        if (flight.bossDown < 0 && bossCount > 0 && bossesKilled == bossCount) {
            flight.bossDown = tick;
        }
        // Fight ticks run from arrival until bossDown; the in-view ticks are those with any boss
        // inside the camera window.
        if (flight.bossArrival >= 0 && flight.bossDown < 0) {
            flight.bossFightTicks++;
            flight.bossInViewTicks += bossInView ? 1 : 0;
        }
    }

    // Uses the global playfield size that ScopedSettings set for this difficulty.
    static bool onPlayfield(const SpaceObject* object)
    {
        return object->getX() >= 0 && object->getX() < playfieldWidth && object->getY() >= 0
               && object->getY() < playfieldHeight;
    }

    // Only the hit-based counts are copied into the flight afterwards; shots fired and aim are
    // written to flight.habits directly by watchAim.
    PilotHabits habits;

private:
    const PlayerObject* player = nullptr;
    // Scheduled serials not yet seen in the enemy list.
    std::unordered_set<std::uint64_t> pending;
    // Serials seen in the list and not yet gone from it.
    std::unordered_set<std::uint64_t> inWorld;
    // Serials of ships in the world that have already entered the playfield.
    std::unordered_set<std::uint64_t> shown;
    std::unordered_set<std::uint64_t> bosses;
    // Lifeless ships waiting for look to see them leave.
    std::unordered_set<std::uint64_t> killedNow;
    std::unordered_set<std::uint64_t> present;
    int bossCount = 0;
    int bossesKilled = 0;
};

// Returns the player's first GunSparkle, or null; startOf then leaves blasterPower at its default.
GunSparkle* blasterOf(PlayerObject& player)
{
    for (WeaponObject* gun : player.getAllGuns()) {
        if (GunSparkle* blaster = dynamic_cast<GunSparkle*>(gun)) {
            return blaster;
        }
    }
    return nullptr;
}

// The game's screens and menus are not shown: the pilot plays on, and a won level's rewards
// are paid by the world itself.
class SilentHost : public PlayHost {
public:
    // Every hook returns at once, so endLevel runs with no waiting, drawing or input.
    void waitForTick() override {}
    void drawFrame(const ObjectList&, PlayerObject*) override {}
    bool runMenu(PlayerObject*) override { return false; }
    void pause() override {}
    void levelComplete(PlayerObject*, const LevelRewards&) override {}
};

// A collected coin's number ages as it is drawn; nothing else here is drawn.
void ageShownNumbers(const ObjectList& enemies, BITMAP* scratch)
{
    // Without the scratch bitmap nothing ages; flyWithPilot frees it after the loop.
    if (scratch == nullptr) {
        return;
    }
    for (SpaceObject* object : enemies) {
        HullShow* shown = object != nullptr ? dynamic_cast<HullShow*>(object->getHull()) : nullptr;
        if (shown != nullptr) {
            // Drawing into the 1×1 scratch matters only for its side effect on the shown number.
            shown->draw(scratch, 0, 0);
        }
    }
}

// The frame a pass of the game draws, in the order the game lists the objects.
void drawFrame(GameWorld& world, PlayerObject& player, ObjectList& frame)
{
    // The frame is cleared and refilled every tick, which reuses its storage.
    frame.clear();
    for (const ObjectList* list :
         { &world.playerShotList(), &world.enemyShotList(), &world.enemyList(),
           &world.playerEntries(), &world.meteorList() }) {
        appendNonNull(frame, *list);
    }
    world.draw(frame, &player);
}

// The shots fired since the last tick, and where the ship is against the nearest ship of the
// level above it in the window.
void watchAim(GameWorld& world, const PlayerObject& player, std::vector<std::uint64_t>& fired,
              PilotHabits& habits)
{
    // fired holds last tick's shot serials, sorted for binary_search. For example, fired {3,5} and
    // now {5,6} counts one new shot, and fired becomes {5,6}.
    std::vector<std::uint64_t> now;
    for (const SpaceObject* shot : world.playerShotList()) {
        if (shot != nullptr) {
            now.push_back(shot->getSerial());
        }
    }
    std::sort(now.begin(), now.end());
    for (std::uint64_t shot : now) {
        if (!std::binary_search(fired.begin(), fired.end(), shot)) {
            habits.shotsFired++;
        }
    }
    fired.swap(now);
    const SpaceObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    // The target is the nearest live, solid enemy ship in the window with a smaller y than the
    // player, compared by squared distance.
    for (const SpaceObject* object : world.enemyList()) {
        const HullObject* hull = object != nullptr ? object->getHull() : nullptr;
        if (hull == nullptr || object->isPowerUp() || hull->isTranslucent()
            || object->getLife() <= 0.0f || object->getY() >= player.getY()
            || dynamic_cast<const EnemyGeneric*>(object) == nullptr
            || !Pilot::inWindow(*object, world.getCameraX())) {
            continue;
        }
        const float dx = static_cast<float>(object->getX() - player.getX());
        const float dy = static_cast<float>(object->getY() - player.getY());
        const float distance = dx * dx + dy * dy;
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    if (nearest != nullptr) {
        const float off = std::fabs(static_cast<float>(nearest->getX() - player.getX()));
        habits.targetTicks++;
        habits.targetOffsetSum += off;
        // With integer halving, a hull 30 wide counts an offset of 14 as under the target but not
        // 15.
        habits.underTargetTicks += off < nearest->getHull()->getWidth() / 2 ? 1 : 0;
    }
}

} // namespace

// Builds a new-game ship for the difficulty with default keys, the starting gun and starting
// money; the caller owns it.
std::unique_ptr<PlayerObject> newGamePlayer(int difficulty)
{
    std::unique_ptr<PlayerObject> player(buildPlayerShip(difficulty));
    // The pilot presses the default keys, whatever a configuration left bound.
    for (int control = 0; control < PlayerObject::CONTROL_COUNT; ++control) {
        const auto which = static_cast<PlayerObject::Control>(control);
        player->setKey(which, PlayerObject::defaultKey(which));
    }
    // Writing the keys leaves the datafile password on; plain files are read without it.
    packfile_password(nullptr);
    player->addGun(makeStartingGun());
    player->setMoney(PlayerObject::START_MONEY);
    return player;
}

// Life is truncated to int; without a Blaster or a player hull, those fields keep PilotStart's
// defaults.
PilotStart startOf(PlayerObject& player)
{
    PilotStart start;
    start.money = player.getMoney();
    start.life = static_cast<int>(player.getLife());
    if (const GunSparkle* blaster = blasterOf(player)) {
        start.blasterPower = blaster->getPower();
    }
    if (const PlayerHull* hull = player.playerHull()) {
        start.rechargeLevel = hull->getRechargeLevel();
    }
    return start;
}

// On a load error or a failed beginLevel, the flight returns early with only money and Blaster
// power filled in.
PilotFlight flyWithPilot(const std::string& levelFile, PlayerObject& player, int difficulty,
                         unsigned seed, SpiderBaseTable* spiderBases, const PilotLimits& limits)
{
    // Held for the whole call, so the player's position, the level and the world all use this
    // difficulty's width.
    ScopedSettings settings(playfieldWidthFor(difficulty), difficulty);
    PilotFlight flight;
    const PilotStart start = startOf(player);
    flight.money = start.money;
    flight.blasterPower = start.blasterPower;
    player.setPosition(playfieldWidth / 2, playfieldHeight - START_ROWS_ABOVE_BOTTOM);
    const std::unique_ptr<Level> level = buildLevel(levelFile, player, seed, spiderBases);
    if (level->loadError() != 0 || level->isInvalid()) {
        return flight;
    }
    const std::vector<SpawnGroup*>& waves = level->getWaves();
    // bossDepth is the last wave's negated position, or the level length when there is none. The
    // limit is the scroll ticks to the boss release plus TICKS_AFTER_BOSS_RELEASE: with depth D,
    // lead L and step S, it is (D−L)/S + 4500, and never below 4500.
    const int bossDepth = waves.empty() || waves.back() == nullptr ? level->getLength()
                                                                   : -waves.back()->getPosition();
    const int tickLimit = std::max(0, bossDepth - Level::RELEASE_LEAD) / Level::SCROLL_STEP
                          + TICKS_AFTER_BOSS_RELEASE;

    // Built before the world so every wave is still pending; it is detached after endLevel because
    // it dies with this call.
    ScheduleWatch watch(*level, player);
    GameWorld world(false, soundDatafile, &player, *level, player.levelIndex + 1);
    world.setHitListener(&watch);
    if (!world.beginLevel(&player)) {
        return flight;
    }
    Pilot pilot(limits, seed);
    ScreenPilot screenPilot(seed);
    world.moveCamera();
    BITMAP* scratch = create_bitmap(1, 1);
    ObjectList frame;
    std::vector<std::uint64_t> fired;
    int kills = 0;
    int tick = 0;
    // The loop stops when the world's countdown starts or the limit is hit; a countdown still at 0
    // afterwards means the try timed out.
    while (tick < tickLimit && world.getCountdown() == 0) {
        ++tick;
        // ScreenPilot reads the world's drawn buffer; Pilot reads the object lists.
        if (limits.readsScreen) {
            screenPilot.look(world.getBuffer(), world.getCameraX(), WORLD_Y_OFFSET, player);
            Pilot::press(player, screenPilot.decide());
        } else {
            pilot.look(player, world.enemyShotList(), world.enemyList(), world.meteorList(),
                       world.getCameraX(), &world.playerShotList());
            Pilot::press(player, pilot.decide());
        }
        world.logicStep();
        world.moveCamera();
        // Drawing the full frame keeps the buffer that ScreenPilot reads on the next tick current.
        if (limits.readsScreen) {
            // Every pass of the game draws a frame, which also ages what it shows.
            drawFrame(world, player, frame);
        } else {
            ageShownNumbers(world.enemyList(), scratch);
        }
        watch.look(world.enemyList(), tick, world.getCameraX(), flight);
        watchAim(world, player, fired, flight.habits);
        // lastKill is the last tick on which the world's kill count changed.
        if (world.getKills() != kills) {
            kills = world.getKills();
            flight.lastKill = tick;
        }
        // tally is the first tick the level reports done.
        if (world.isLevelDone() && flight.tally < 0) {
            flight.tally = tick;
        }
    }
    // Releasing every key keeps none pressed into the shop or the next level.
    Pilot::releaseAll(player);
    if (scratch != nullptr) {
        destroy_bitmap(scratch);
    }
    flight.ticks = tick;
    flight.habits.shotsHit = watch.habits.shotsHit;
    flight.habits.powerUpsTaken = watch.habits.powerUpsTaken;
    flight.habits.hurtByShots = watch.habits.hurtByShots;
    flight.habits.hurtByShips = watch.habits.hurtByShips;
    flight.habits.hurtByRocks = watch.habits.hurtByRocks;
    flight.kills = world.getKills();
    // A win needs both a started countdown and RESULT_WON.
    flight.survived = world.getCountdown() > 0 && world.getResult() == RESULT_WON;
    flight.timedOut = world.getCountdown() == 0;
    SilentHost host;
    // The silent host lets endLevel pay the rewards, so the money read next includes them; Blaster
    // power and life are updated only after a win.
    world.endLevel(host);
    world.setHitListener(nullptr);
    flight.money = player.getMoney();
    if (flight.survived) {
        flight.blasterPower = startOf(player).blasterPower;
        flight.life = static_cast<int>(player.getLife());
    }
    return flight;
}
