/*
 * Drives the player's ship by writing the global key array, as a player pressing keys would. Each
 * tick decide takes the newest glance at least reactionTicks old and rebuilds the scene from it.
 * It then picks a goal with chooseGoal, and searchKeys scores 18 key choices (9 key pairs, each
 * held for the whole look-ahead or as a tap). The scoring simulates flight with danger under the
 * believed steering. noteKeys records each change of keys, and learnSteering compares the ship's
 * later flight with that record to refine the believed step and top speed. The constructor clamps
 * the limits and sizes the glance history; press and releaseAll apply the chosen keys to the
 * player's scancodes.
 */
#include "tools/autopilot/Pilot.h"

#include "core/GameWorldView.h"
#include "core/Globals.h"
#include "core/PlayerObject.h"
#include "core/PowerUps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A threat is weighed only within the look-ahead's flight at the top speed and this margin a
// tick: what is farther cannot meet the ship.
const float FASTEST_SHIP_SPEED = 10.0f;
// The two ways a key is held: the whole look-ahead, or a short tap.
const int TAP_TICKS = 3;
// A vertical miss costs 0.3 as much as a horizontal one. With DANGER_WEIGHT, one predicted hit in
// the last tick of the look-ahead already costs 10000.
const float GOAL_Y_WEIGHT = 0.3f;
const float GOAL_SLACK = 4.0f;
const float DANGER_WEIGHT = 10000.0f;
// A power-up is fetched no higher than this above home.
const float POWER_UP_REACH = 150.0f;
// What a new player takes the ship's answer to be before it has seen it fly.
const Pilot::Steering FIRST_GUESS{ 2.0f, 6.0f, false };
// How much one sighting moves what the pilot believes of the steering.
const float LEARNING_RATE = 0.25f;
// After a press, the ship is timed from rest this long, and its top speed from this long
// on, over at least CRUISE_TICKS; near an edge its flight is cut short and tells nothing.
const int STEP_TICKS = 4;
const int CRUISE_AFTER_TICKS = 6;
const int CRUISE_TICKS = 6;
const float EDGE_MARGIN = 30.0f;
// A speed below 1 pixel a tick at a press counts as starting from rest.
const float AT_REST = 1.0f;

// The far edges are exclusive, so x == playfieldWidth is off the field.
bool onPlayfield(float x, float y)
{
    return x >= 0.0f && x < static_cast<float>(playfieldWidth) && y >= 0.0f
           && y < static_cast<float>(playfieldHeight);
}

// Scancodes outside 1..KEY_MAX-1 are ignored, so a player without a key bound (0) is skipped.
void setKey(int scancode, bool down)
{
    if (scancode > 0 && scancode < KEY_MAX) {
        ::key[scancode] = down ? 1 : 0;
    }
}

// One tick of one axis under a key, as the steering answers.
float steerAxis(float velocity, int key, const Pilot::Steering& steering)
{
    // With the game's own steering, the prediction runs the ship's real rule toward key *
    // STEER_TARGET.
    if (steering.game) {
        return PlayerObject::steerAxis(velocity,
                                       static_cast<float>(key) * PlayerObject::STEER_TARGET);
    }
    // In the learned model, speed moves by step toward key * top. For example, with step 2, top 6,
    // speed 5 and key 1, the result is min(7, 6) = 6.
    const float target = static_cast<float>(key) * steering.top;
    if (target > 0.0f) {
        return std::min(velocity + steering.step, target);
    }
    return std::max(velocity - steering.step, target);
}

// One tick of the ship under the keys.
void steer(float& x, float& y, float& vx, float& vy, Pilot::Keys keys,
           const Pilot::Steering& steering)
{
    // Clamps position the same way the ship is kept between 0 and the width across, and between 0
    // and the bottom margin down.
    const float bottom = static_cast<float>(playfieldHeight - PlayerObject::BOTTOM_MARGIN);
    vx = steerAxis(vx, keys.x, steering);
    vy = steerAxis(vy, keys.y, steering);
    x = std::min(std::max(x + vx, 0.0f), static_cast<float>(playfieldWidth));
    y = std::min(std::max(y + vy, 0.0f), bottom);
}

// How far a ship at rest flies in `ticks` ticks of a held key.
float flightFromRest(int ticks, const Pilot::Steering& steering)
{
    // For example, with FIRST_GUESS (step 2, top 6), speeds run 2, 4, 6, 6, so 4 ticks fly 18
    // pixels.
    float speed = 0.0f;
    float flown = 0.0f;
    for (int t = 0; t < ticks; ++t) {
        speed = steerAxis(speed, 1, steering);
        flown += speed;
    }
    return flown;
}

// Axis 0 is x against the width; axis 1 is y against the bottom margin.
bool nearEdge(float place, int axis)
{
    const float far = axis == 0 ? static_cast<float>(playfieldWidth)
                                : static_cast<float>(playfieldHeight - PlayerObject::BOTTOM_MARGIN);
    return place < EDGE_MARGIN || place > far - EDGE_MARGIN;
}

} // namespace

// Speed-up and top speed are taken net of drag; game = true also makes steerAxis use the ship's
// own rule.
Pilot::Steering Pilot::gameSteering()
{
    // A held key speeds the ship up against the drag.
    return Steering{ PlayerObject::STEER_STEP - PlayerObject::DRAG,
                     PlayerObject::STEER_TARGET - PlayerObject::DRAG, true };
}

PilotLimits expertLimits()
{
    return PilotLimits();
}

PilotLimits newPlayerLimits()
{
    PilotLimits limits;
    limits.windowOnly = true;
    limits.looksPerSecond = 15;
    limits.reactionTicks = 6;
    limits.keyTicks = 2;
    limits.lookahead = 10;
    limits.misjudgePixels = 3;
    limits.knowsWhatCollides = false;
    limits.knowsPowerUps = false;
    limits.knowsSteering = false;
    limits.judgesByLook = true;
    limits.readsRadar = false;
    limits.panelsHide = true;
    limits.seesOwnShots = true;
    return limits;
}

Pilot::Pilot(const PilotLimits& limits, unsigned seed) : limits(limits), random(seed)
{
    // Reads the argument, not the member, and stores the clamped copy. Look rate is kept within
    // 1..PILOT_TICKS_PER_SECOND and look-ahead within 1..MAX_LOOKAHEAD.
    this->limits.looksPerSecond =
        std::min(std::max(1, limits.looksPerSecond), PILOT_TICKS_PER_SECOND);
    this->limits.reactionTicks = std::max(0, limits.reactionTicks);
    this->limits.keyTicks = std::max(1, limits.keyTicks);
    this->limits.lookahead = std::min(std::max(1, limits.lookahead), MAX_LOOKAHEAD);
    // Enough looks to reach back reactionTicks at the slowest rate, and one more.
    glances.resize(static_cast<std::size_t>(this->limits.reactionTicks) + 2);
    // Starting at keyTicks lets the first decide change keys at once.
    heldFor = this->limits.keyTicks;
    believed = this->limits.knowsSteering ? gameSteering() : FIRST_GUESS;
    // The radar bitmap and mark buffer are made only for a pilot limited to the window.
    if (this->limits.windowOnly) {
        radar = create_bitmap(RADAR_W, RADAR_H);
        marked.resize(static_cast<std::size_t>(RADAR_W * RADAR_H));
    }
}

Pilot::~Pilot()
{
    if (radar != nullptr) {
        destroy_bitmap(radar);
    }
}

// A watch is reset when no key is held, no press was recorded, or the ship is near an edge. held
// is the ticks since the press; flown is the distance moved along the key's direction.
void Pilot::learnSteering(const Body& ship)
{
    for (int axis = 0; axis < 2; ++axis) {
        AxisWatch& watch = axes[axis];
        const float place = axis == 0 ? ship.x : ship.y;
        if (watch.key == 0 || watch.pressTick < 0 || nearEdge(place, axis)) {
            watch.pressTick = -1;
            watch.cruiseTick = -1;
            continue;
        }
        const int held = tick - watch.pressTick;
        const float flown = (place - watch.pressPlace) * static_cast<float>(watch.key);
        // From rest: the step is the one whose flight fits how far it went.
        if (watch.fromRest && held >= STEP_TICKS && flown > 0.0f) {
            // Bisects the step over [0.1, max(top, 1)] for 20 rounds, so that flightFromRest over
            // held ticks matches flown. This is done once per press from rest.
            float low = 0.1f;
            float high = std::max(believed.top, 1.0f);
            for (int i = 0; i < 20; ++i) {
                const float mid = (low + high) / 2;
                const Steering trial{ mid, believed.top, false };
                (flightFromRest(held, trial) < flown ? low : high) = mid;
            }
            // Moves the belief a quarter of the way. For example, a belief of 2 and a measured 3
            // give 2.25.
            believed.step += LEARNING_RATE * ((low + high) / 2 - believed.step);
            watch.fromRest = false;
        }
        // After 6 ticks held, a timing window opens. Every 6 further ticks the average speed moves
        // top a quarter of the way and the window restarts.
        if (held >= CRUISE_AFTER_TICKS && watch.cruiseTick < 0) {
            watch.cruiseTick = tick;
            watch.cruisePlace = place;
        } else if (watch.cruiseTick >= 0 && tick - watch.cruiseTick >= CRUISE_TICKS) {
            const float speed = (place - watch.cruisePlace) * static_cast<float>(watch.key)
                                / static_cast<float>(tick - watch.cruiseTick);
            if (speed > 0.0f) {
                believed.top += LEARNING_RATE * (speed - believed.top);
            }
            watch.cruiseTick = tick;
            watch.cruisePlace = place;
        }
    }
}

// Only an axis whose key changed gets a new press record, taken from lastShip. Releasing to 0 also
// records a press, but learnSteering ignores key 0.
void Pilot::noteKeys(Keys keys)
{
    const int pressed[2] = { keys.x, keys.y };
    for (int axis = 0; axis < 2; ++axis) {
        AxisWatch& watch = axes[axis];
        if (pressed[axis] == watch.key) {
            continue;
        }
        watch.key = pressed[axis];
        watch.pressTick = tick;
        watch.cruiseTick = -1;
        const float speed = axis == 0 ? lastShip.vx : lastShip.vy;
        watch.fromRest = std::fabs(speed) < AT_REST;
        watch.pressPlace = axis == 0 ? lastShip.x : lastShip.y;
    }
}

// Simulates holding keys for hold ticks, then none, and adds (lookahead - t)^2 for each threat at
// the first tick its box overlaps the ship's. With lookahead 10, a hit at t = 0 adds 100 and one
// at t = 9 adds 1. Threats move in straight lines and count at most once.
float Pilot::danger(const Body& ship, Keys keys, int hold, int lookahead, const Steering& steering,
                    const std::vector<Body>& threats, float& endX, float& endY)
{
    // The clamp keeps every index within the fixed path array.
    lookahead = std::min(std::max(lookahead, 1), MAX_LOOKAHEAD);
    float x = ship.x;
    float y = ship.y;
    float vx = ship.vx;
    float vy = ship.vy;
    std::array<float, 2 * MAX_LOOKAHEAD> path{};
    for (int t = 0; t < lookahead; ++t) {
        steer(x, y, vx, vy, t < hold ? keys : Keys(), steering);
        path[static_cast<std::size_t>(2 * t)] = x;
        path[static_cast<std::size_t>(2 * t + 1)] = y;
    }
    endX = x;
    endY = y;
    float total = 0.0f;
    const float reach = lookahead * (steering.top + FASTEST_SHIP_SPEED);
    for (const Body& threat : threats) {
        const float speed = std::fabs(threat.vx) + std::fabs(threat.vy);
        // Skips threats farther than the ship and the threat together can close in the look-ahead,
        // plus the threat's half size.
        if (std::fabs(threat.x - ship.x) > reach + speed * lookahead + threat.halfW
            || std::fabs(threat.y - ship.y) > reach + speed * lookahead + threat.halfH) {
            continue;
        }
        for (int t = 0; t < lookahead; ++t) {
            const float tx = threat.x + threat.vx * (t + 1);
            const float ty = threat.y + threat.vy * (t + 1);
            if (std::fabs(tx - path[static_cast<std::size_t>(2 * t)]) < threat.halfW + ship.halfW
                && std::fabs(ty - path[static_cast<std::size_t>(2 * t + 1)])
                       < threat.halfH + ship.halfH) {
                const float soon = static_cast<float>(lookahead - t);
                total += soon * soon;
                break;
            }
        }
    }
    return total;
}

// The default goal is the centre of the home row. Threats and bodies off the field are ignored.
// The nearest power-up sets both coordinates, but never more than POWER_UP_REACH above home.
// Bodies of any other kind above the ship set only x, and only while no power-up has been found.
Pilot::Goal Pilot::chooseGoal(const Scene& scene)
{
    const Body& ship = scene.ship;
    const float homeY = static_cast<float>(playfieldHeight - HOME_ROWS_ABOVE_BOTTOM);
    Goal goal{ static_cast<float>(playfieldWidth / 2), homeY };
    float nearestEnemy = std::numeric_limits<float>::max();
    float nearestPowerUp = std::numeric_limits<float>::max();
    for (const Seen& seen : scene.seen) {
        const Body& body = seen.body;
        if (seen.kind == Kind::THREAT || !onPlayfield(body.x, body.y)) {
            continue;
        }
        const float dx = body.x - ship.x;
        const float dy = body.y - ship.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (seen.kind == Kind::POWER_UP) {
            if (distance < nearestPowerUp) {
                nearestPowerUp = distance;
                goal = Goal{ body.x, std::max(body.y, homeY - POWER_UP_REACH) };
            }
        } else if (nearestPowerUp == std::numeric_limits<float>::max() && dy < 0.0f
                   && distance < nearestEnemy) {
            nearestEnemy = distance;
            goal.x = body.x;
        }
    }
    if (nearestPowerUp != std::numeric_limits<float>::max()
        || nearestEnemy != std::numeric_limits<float>::max()) {
        return goal;
    }
    // Nothing to fly for in the window: towards the nearest dot of the radar above.
    float nearestDot = std::numeric_limits<float>::max();
    for (const Dot& dot : scene.dots) {
        const float dx = dot.x - ship.x;
        const float dy = dot.y - ship.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if ((dot.powerUp || dy < 0.0f) && distance < nearestDot) {
            nearestDot = distance;
            goal.x = dot.x;
        }
    }
    return goal;
}

// The strict comparison lets the first-tried choice win ties. For example, with no risk, 10 pixels
// off in x and 20 in y, the cost is 6 + 0.3 * 16 = 10.8. Only the keys are returned; the hold just
// scores them.
Pilot::Keys Pilot::searchKeys(const Body& ship, Goal goal, const std::vector<Body>& threats) const
{
    Keys best = previous;
    float bestCost = std::numeric_limits<float>::max();
    for (int hold : { limits.lookahead, std::max(TAP_TICKS, limits.keyTicks) }) {
        for (int kx = -1; kx <= 1; ++kx) {
            for (int ky = -1; ky <= 1; ++ky) {
                const Keys keys{ kx, ky };
                float endX = 0.0f;
                float endY = 0.0f;
                const float risk =
                    danger(ship, keys, hold, limits.lookahead, believed, threats, endX, endY);
                // A few pixels off the goal are as good as on it.
                float cost =
                    DANGER_WEIGHT * risk + std::max(0.0f, std::fabs(endX - goal.x) - GOAL_SLACK)
                    + GOAL_Y_WEIGHT * std::max(0.0f, std::fabs(endY - goal.y) - GOAL_SLACK);
                // Keep to the keys already held when nothing is gained by changing them.
                if (kx == previous.x && ky == previous.y && hold == limits.lookahead) {
                    cost -= 1.0f;
                }
                if (cost < bestCost) {
                    bestCost = cost;
                    best = keys;
                }
            }
        }
    }
    return best;
}

Pilot::Keys Pilot::decide()
{
    ++heldFor;
    // No new decision until keys have been held keyTicks ticks.
    if (looks == 0 || heldFor < limits.keyTicks) {
        return previous;
    }
    // The newest look old enough to act on.
    const Glance* ripe = nullptr;
    for (const Glance& glance : glances) {
        // Glance tick 0 counts as empty.
        if (glance.tick > 0 && glance.tick <= tick - limits.reactionTicks
            && (ripe == nullptr || glance.tick > ripe->tick)) {
            ripe = &glance;
        }
    }
    // The same glance is never decided on twice.
    if (ripe == nullptr || ripe->tick == decidedOn) {
        return previous;
    }
    decidedOn = ripe->tick;
    sceneOf(*ripe, tick, scene);
    threats.clear();
    for (const Seen& seen : scene.seen) {
        // Ships seen are avoided as well as threats.
        if (seen.kind == Kind::THREAT || seen.kind == Kind::SHIP) {
            threats.push_back(seen.body);
        }
    }
    const Keys best = searchKeys(scene.ship, chooseGoal(scene), threats);
    if (best.x != previous.x || best.y != previous.y) {
        // heldFor restarts only when the keys actually change.
        heldFor = 0;
    }
    noteKeys(best);
    previous = best;
    return previous;
}

// Shoot is always held, and two opposite direction keys are never down together.
void Pilot::press(const PlayerObject& player, Keys keys)
{
    setKey(player.getKeyLeft(), keys.x < 0);
    setKey(player.getKeyRight(), keys.x > 0);
    setKey(player.getKeyUp(), keys.y < 0);
    setKey(player.getKeyDown(), keys.y > 0);
    setKey(player.getKeyShoot(), true);
}

void Pilot::releaseAll(const PlayerObject& player)
{
    for (int scancode : { player.getKeyLeft(), player.getKeyRight(), player.getKeyUp(),
                          player.getKeyDown(), player.getKeyShoot() }) {
        setKey(scancode, false);
    }
}
