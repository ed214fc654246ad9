#include "tools/autopilot/Pilot.h"

#include "core/EnemyGeneric.h"
#include "core/GameWorldView.h"
#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/PlayerObject.h"
#include "core/PowerUps.h"
#include "core/SpaceObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A sprite's corners are mostly empty: the pilot dodges a box a little smaller than it.
const float THREAT_SHRINK = 0.8f;
const float SHIP_SHRINK = 0.7f;
const float SMALLEST_HALF = 2.0f;
// Faster than this between two ticks is a new object at an old address, not a flight.
const float MOST_PLAUSIBLE_SPEED = 60.0f;
const float FASTEST_SHIP_SPEED = 10.0f;
// The two ways a key is held: the whole look-ahead, or a short tap.
const int TAP_TICKS = 3;
const float GOAL_Y_WEIGHT = 0.3f;
const float DANGER_WEIGHT = 10000.0f;
const int BOSS_WIDTH = 100;
const float BOSS_PULL = 4.0f;
// A power-up is fetched no higher than this above home.
const float POWER_UP_REACH = 150.0f;

bool isEnemyShip(const SpaceObject* object)
{
    const HullObject* hull = object->getHull();
    return !object->isPowerUp() && hull != nullptr && !hull->isTranslucent()
           && object->getLife() > 0.0f;
}

bool onPlayfield(float x, float y)
{
    return x >= 0.0f && x < static_cast<float>(playfieldWidth) && y >= 0.0f
           && y < static_cast<float>(playfieldHeight);
}

void setKey(int scancode, bool down)
{
    if (scancode > 0 && scancode < KEY_MAX) {
        ::key[scancode] = down ? 1 : 0;
    }
}

// One tick of the ship under the keys, as the player's own update steers it.
void steer(float& x, float& y, float& vx, float& vy, Pilot::Keys keys)
{
    const float bottom = static_cast<float>(playfieldHeight - PlayerObject::BOTTOM_MARGIN);
    vx = PlayerObject::steerAxis(vx, keys.x * PlayerObject::STEER_TARGET);
    vy = PlayerObject::steerAxis(vy, keys.y * PlayerObject::STEER_TARGET);
    x = std::min(std::max(x + vx, 0.0f), static_cast<float>(playfieldWidth));
    y = std::min(std::max(y + vy, 0.0f), bottom);
}

using Sighting = std::pair<const SpaceObject*, std::pair<int, int>>;

bool byAddress(const Sighting& a, const Sighting& b)
{
    return a.first < b.first;
}

} // namespace

PilotLimits expertLimits()
{
    return PilotLimits();
}

PilotLimits newPlayerLimits()
{
    PilotLimits limits;
    limits.windowOnly = true;
    limits.reactionTicks = 6;
    limits.keyTicks = 3;
    limits.lookahead = 10;
    limits.misjudgePixels = 3;
    return limits;
}

Pilot::Pilot(const PilotLimits& limits, unsigned seed) : limits(limits), random(seed)
{
    this->limits.reactionTicks = std::max(0, limits.reactionTicks);
    this->limits.keyTicks = std::max(1, limits.keyTicks);
    this->limits.lookahead = std::min(std::max(1, limits.lookahead), MAX_LOOKAHEAD);
    glances.resize(static_cast<std::size_t>(this->limits.reactionTicks) + 1);
    heldFor = this->limits.keyTicks;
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

bool Pilot::inWindow(const SpaceObject& object, int cameraX)
{
    const HullObject* hull = object.getHull();
    const int halfW = hull != nullptr ? hull->getWidth() / 2 : 0;
    const int halfH = hull != nullptr ? hull->getHeight() / 2 : 0;
    return object.getX() + halfW >= cameraX && object.getX() - halfW < cameraX + VIEW_WIDTH
           && object.getY() + halfH >= 0 && object.getY() - halfH < VIEW_HEIGHT;
}

float Pilot::misjudged()
{
    if (limits.misjudgePixels <= 0) {
        return 0.0f;
    }
    std::uniform_int_distribution<int> off(-limits.misjudgePixels, limits.misjudgePixels);
    return static_cast<float>(off(random));
}

void Pilot::see(const SpaceObject& object, Kind kind, float shrink, Glance& glance)
{
    Seen seen;
    seen.kind = kind;
    Body& body = seen.body;
    body.x = static_cast<float>(object.getX());
    body.y = static_cast<float>(object.getY());
    const HullObject* hull = object.getHull();
    body.halfW = std::max(SMALLEST_HALF, hull != nullptr ? hull->getWidth() * shrink / 2 : 0.0f);
    body.halfH = std::max(SMALLEST_HALF, hull != nullptr ? hull->getHeight() * shrink / 2 : 0.0f);
    const Sighting now{ &object, { object.getX(), object.getY() } };
    const auto last = std::lower_bound(lastSeen.begin(), lastSeen.end(), now, byAddress);
    if (last != lastSeen.end() && last->first == &object) {
        const float vx = body.x - static_cast<float>(last->second.first);
        const float vy = body.y - static_cast<float>(last->second.second);
        if (std::fabs(vx) < MOST_PLAUSIBLE_SPEED && std::fabs(vy) < MOST_PLAUSIBLE_SPEED) {
            body.vx = vx;
            body.vy = vy;
        }
    }
    seenNow.push_back(now);
    body.x += misjudged();
    body.y += misjudged();
    glance.seen.push_back(seen);
}

void Pilot::readRadar(const ObjectList* const* lists, int count, int cameraX)
{
    dots.clear();
    if (radar == nullptr) {
        return;
    }
    clear_bitmap(radar);
    bool drawn = false;
    for (int i = 0; i < count; ++i) {
        for (SpaceObject* object : *lists[i]) {
            if (object != nullptr && !inWindow(*object, cameraX)) {
                object->drawRadar(radar);
                drawn = true;
            }
        }
    }
    if (!drawn) {
        return;
    }
    const int shipColor = EnemyGeneric::radarColor();
    const int powerUpColor = PowerUp::radarColor();
    std::fill(marked.begin(), marked.end(), 0);
    const float toX = static_cast<float>(playfieldWidth) / RADAR_W;
    const float toY = static_cast<float>(playfieldHeight) / RADAR_H;
    for (int y = 0; y < RADAR_H; ++y) {
        for (int x = 0; x < RADAR_W; ++x) {
            const int color = getpixel(radar, x, y);
            if (marked[static_cast<std::size_t>(y * RADAR_W + x)] != 0
                || (color != shipColor && color != powerUpColor)) {
                continue;
            }
            // The patch of touching pixels of this colour, filled from here.
            float sumX = 0.0f;
            float sumY = 0.0f;
            int size = 0;
            patch.clear();
            patch.push_back(y * RADAR_W + x);
            marked[static_cast<std::size_t>(y * RADAR_W + x)] = 1;
            while (!patch.empty()) {
                const int at = patch.back();
                patch.pop_back();
                const int px = at % RADAR_W;
                const int py = at / RADAR_W;
                sumX += static_cast<float>(px);
                sumY += static_cast<float>(py);
                ++size;
                const int next[4][2] = {
                    { px - 1, py }, { px + 1, py }, { px, py - 1 }, { px, py + 1 }
                };
                for (const auto& n : next) {
                    if (n[0] < 0 || n[0] >= RADAR_W || n[1] < 0 || n[1] >= RADAR_H) {
                        continue;
                    }
                    const std::size_t index = static_cast<std::size_t>(n[1] * RADAR_W + n[0]);
                    if (marked[index] == 0 && getpixel(radar, n[0], n[1]) == color) {
                        marked[index] = 1;
                        patch.push_back(n[1] * RADAR_W + n[0]);
                    }
                }
            }
            Dot dot;
            dot.x = (sumX / static_cast<float>(size) + 0.5f) * toX;
            dot.y = (sumY / static_cast<float>(size) + 0.5f) * toY;
            dot.powerUp = color == powerUpColor;
            dots.push_back(dot);
        }
    }
}

void Pilot::look(const PlayerObject& player, const ObjectList& enemyShots,
                 const ObjectList& enemies, const ObjectList& meteors, int cameraX)
{
    newest = (newest + 1) % static_cast<int>(glances.size());
    ++looks;
    Glance& glance = glances[static_cast<std::size_t>(newest)];
    glance.seen.clear();
    seenNow.clear();
    const bool all = !limits.windowOnly;
    for (const ObjectList* list : { &enemyShots, &meteors }) {
        for (const SpaceObject* object : *list) {
            if (object != nullptr && object->getLife() > 0.0f
                && (all || inWindow(*object, cameraX))) {
                see(*object, Kind::THREAT, THREAT_SHRINK, glance);
            }
        }
    }
    for (const SpaceObject* object : enemies) {
        if (object == nullptr || !(all || inWindow(*object, cameraX))) {
            continue;
        }
        if (object->isPowerUp()) {
            see(*object, Kind::POWER_UP, THREAT_SHRINK, glance);
        } else if (isEnemyShip(object)) {
            // A boss is told by its size: a player shoots it down rather than chase its
            // drones.
            const bool big = object->getHull()->getWidth() >= BOSS_WIDTH;
            see(*object, big ? Kind::BOSS : Kind::SHIP, THREAT_SHRINK, glance);
        }
    }
    std::sort(seenNow.begin(), seenNow.end(), byAddress);
    lastSeen.swap(seenNow);
    if (limits.windowOnly) {
        const ObjectList* lists[] = { &enemyShots, &enemies, &meteors };
        readRadar(lists, 3, cameraX);
    }
    glance.dots = dots;
    Body& ship = glance.ship;
    ship.x = static_cast<float>(player.getX());
    ship.y = static_cast<float>(player.getY());
    ship.vx = player.getDX();
    ship.vy = player.getDY();
    const HullObject* hull = player.getHull();
    ship.halfW =
        std::max(SMALLEST_HALF, hull != nullptr ? hull->getWidth() * SHIP_SHRINK / 2 : 0.0f);
    ship.halfH =
        std::max(SMALLEST_HALF, hull != nullptr ? hull->getHeight() * SHIP_SHRINK / 2 : 0.0f);
}

float Pilot::danger(const Body& ship, Keys keys, int hold, int lookahead,
                    const std::vector<Body>& threats, float& endX, float& endY)
{
    lookahead = std::min(std::max(lookahead, 1), MAX_LOOKAHEAD);
    float x = ship.x;
    float y = ship.y;
    float vx = ship.vx;
    float vy = ship.vy;
    std::array<float, 2 * MAX_LOOKAHEAD> path{};
    for (int t = 0; t < lookahead; ++t) {
        steer(x, y, vx, vy, t < hold ? keys : Keys());
        path[static_cast<std::size_t>(2 * t)] = x;
        path[static_cast<std::size_t>(2 * t + 1)] = y;
    }
    endX = x;
    endY = y;
    float total = 0.0f;
    const float reach = lookahead * (PlayerObject::STEER_TARGET + FASTEST_SHIP_SPEED);
    for (const Body& threat : threats) {
        const float speed = std::fabs(threat.vx) + std::fabs(threat.vy);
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

Pilot::Keys Pilot::decide()
{
    if (looks == 0) {
        return previous;
    }
    if (heldFor < limits.keyTicks) {
        ++heldFor;
    } else {
        const int size = static_cast<int>(glances.size());
        const int back = std::min(limits.reactionTicks, looks - 1);
        const Glance& glance = glances[static_cast<std::size_t>((newest - back + size) % size)];
        // The ship too flies on as it seemed to then: a new player has not learnt how it
        // answers the keys.
        Body ship = glance.ship;
        ship.x += ship.vx * static_cast<float>(back);
        ship.y += ship.vy * static_cast<float>(back);
        const float homeY = static_cast<float>(playfieldHeight - HOME_ROWS_ABOVE_BOTTOM);
        float goalX = static_cast<float>(playfieldWidth / 2);
        float goalY = homeY;
        float nearestEnemy = std::numeric_limits<float>::max();
        float nearestPowerUp = std::numeric_limits<float>::max();
        threats.clear();
        for (const Seen& seen : glance.seen) {
            // Everything flies on as it seemed to then.
            Body body = seen.body;
            body.x += body.vx * static_cast<float>(back);
            body.y += body.vy * static_cast<float>(back);
            if (seen.kind == Kind::THREAT) {
                threats.push_back(body);
                continue;
            }
            const float dx = body.x - ship.x;
            const float dy = body.y - ship.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (seen.kind == Kind::POWER_UP) {
                if (onPlayfield(body.x, body.y) && distance < nearestPowerUp) {
                    nearestPowerUp = distance;
                    goalX = body.x;
                    goalY = std::max(body.y, homeY - POWER_UP_REACH);
                }
                continue;
            }
            threats.push_back(body);
            const float reckoned = seen.kind == Kind::BOSS ? distance / BOSS_PULL : distance;
            if (nearestPowerUp == std::numeric_limits<float>::max() && onPlayfield(body.x, body.y)
                && dy < 0.0f && reckoned < nearestEnemy) {
                nearestEnemy = reckoned;
                goalX = body.x;
            }
        }
        // Nothing to fly for in the window: towards the nearest dot of the radar above.
        if (nearestPowerUp == std::numeric_limits<float>::max()
            && nearestEnemy == std::numeric_limits<float>::max()) {
            float nearestDot = std::numeric_limits<float>::max();
            for (const Dot& dot : glance.dots) {
                const float dx = dot.x - ship.x;
                const float dy = dot.y - ship.y;
                const float distance = std::sqrt(dx * dx + dy * dy);
                if ((dot.powerUp || dy < 0.0f) && distance < nearestDot) {
                    nearestDot = distance;
                    goalX = dot.x;
                }
            }
        }
        Keys best = previous;
        float bestCost = std::numeric_limits<float>::max();
        for (int hold : { limits.lookahead, std::max(TAP_TICKS, limits.keyTicks) }) {
            for (int kx = -1; kx <= 1; ++kx) {
                for (int ky = -1; ky <= 1; ++ky) {
                    const Keys keys{ kx, ky };
                    float endX = 0.0f;
                    float endY = 0.0f;
                    const float risk =
                        danger(ship, keys, hold, limits.lookahead, threats, endX, endY);
                    float cost = DANGER_WEIGHT * risk + std::fabs(endX - goalX)
                                 + GOAL_Y_WEIGHT * std::fabs(endY - goalY);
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
        heldFor = best.x == previous.x && best.y == previous.y ? heldFor + 1 : 1;
        previous = best;
    }
    return previous;
}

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
