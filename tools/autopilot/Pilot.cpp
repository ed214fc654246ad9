#include "tools/autopilot/Pilot.h"

#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"

#include <allegro.h>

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

bool isEnemyShip(const SpaceObject* object)
{
    const HullObject* hull = object->getHull();
    return !object->isPowerUp() && hull != nullptr && !hull->isTranslucent()
           && object->getLife() > 0.0f;
}

bool onPlayfield(const SpaceObject* object)
{
    return object->getX() >= 0 && object->getX() < playfieldWidth && object->getY() >= 0
           && object->getY() < playfieldHeight;
}

void setKey(int scancode, bool down)
{
    if (scancode > 0 && scancode < KEY_MAX) {
        ::key[scancode] = down ? 1 : 0;
    }
}

} // namespace

Pilot::Body Pilot::bodyOf(const SpaceObject& object, float shrink)
{
    Body body;
    body.x = static_cast<float>(object.getX());
    body.y = static_cast<float>(object.getY());
    const HullObject* hull = object.getHull();
    body.halfW = std::max(SMALLEST_HALF, hull != nullptr ? hull->getWidth() * shrink / 2 : 0.0f);
    body.halfH = std::max(SMALLEST_HALF, hull != nullptr ? hull->getHeight() * shrink / 2 : 0.0f);
    const auto last = lastSeen.find(&object);
    if (last != lastSeen.end()) {
        const float vx = body.x - static_cast<float>(last->second.first);
        const float vy = body.y - static_cast<float>(last->second.second);
        if (std::fabs(vx) < MOST_PLAUSIBLE_SPEED && std::fabs(vy) < MOST_PLAUSIBLE_SPEED) {
            body.vx = vx;
            body.vy = vy;
        }
    }
    seenNow[&object] = { object.getX(), object.getY() };
    return body;
}

float Pilot::danger(const Body& ship, Keys keys, int hold, const std::vector<Body>& threats,
                    float& endX, float& endY)
{
    float x = ship.x;
    float y = ship.y;
    float vx = ship.vx;
    float vy = ship.vy;
    std::vector<float> path(2 * LOOKAHEAD);
    const float bottom = static_cast<float>(playfieldHeight - PlayerObject::BOTTOM_MARGIN);
    for (int t = 0; t < LOOKAHEAD; ++t) {
        const bool held = t < hold;
        vx = PlayerObject::steerAxis(vx, held ? keys.x * PlayerObject::STEER_TARGET : 0.0f);
        vy = PlayerObject::steerAxis(vy, held ? keys.y * PlayerObject::STEER_TARGET : 0.0f);
        x = std::min(std::max(x + vx, 0.0f), static_cast<float>(playfieldWidth));
        y = std::min(std::max(y + vy, 0.0f), bottom);
        path[2 * t] = x;
        path[2 * t + 1] = y;
    }
    endX = x;
    endY = y;
    float total = 0.0f;
    const float reach = LOOKAHEAD * (PlayerObject::STEER_TARGET + FASTEST_SHIP_SPEED);
    for (const Body& threat : threats) {
        const float speed = std::fabs(threat.vx) + std::fabs(threat.vy);
        if (std::fabs(threat.x - ship.x) > reach + speed * LOOKAHEAD + threat.halfW
            || std::fabs(threat.y - ship.y) > reach + speed * LOOKAHEAD + threat.halfH) {
            continue;
        }
        for (int t = 0; t < LOOKAHEAD; ++t) {
            const float tx = threat.x + threat.vx * (t + 1);
            const float ty = threat.y + threat.vy * (t + 1);
            if (std::fabs(tx - path[2 * t]) < threat.halfW + ship.halfW
                && std::fabs(ty - path[2 * t + 1]) < threat.halfH + ship.halfH) {
                const float soon = static_cast<float>(LOOKAHEAD - t);
                total += soon * soon;
                break;
            }
        }
    }
    return total;
}

Pilot::Keys Pilot::decide(const PlayerObject& player, const ObjectList& enemyShots,
                          const ObjectList& enemies, const ObjectList& meteors)
{
    seenNow.clear();
    threats.clear();
    for (const ObjectList* list : { &enemyShots, &meteors }) {
        for (const SpaceObject* object : *list) {
            if (object != nullptr && object->getLife() > 0.0f) {
                threats.push_back(bodyOf(*object, THREAT_SHRINK));
            }
        }
    }
    const float homeY = static_cast<float>(playfieldHeight - HOME_ROWS_ABOVE_BOTTOM);
    float goalX = static_cast<float>(playfieldWidth / 2);
    float goalY = homeY;
    float nearestEnemy = std::numeric_limits<float>::max();
    float nearestPowerUp = std::numeric_limits<float>::max();
    const float px = static_cast<float>(player.getX());
    const float py = static_cast<float>(player.getY());
    for (const SpaceObject* object : enemies) {
        if (object == nullptr) {
            continue;
        }
        const float dx = static_cast<float>(object->getX()) - px;
        const float dy = static_cast<float>(object->getY()) - py;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (object->isPowerUp()) {
            if (onPlayfield(object) && distance < nearestPowerUp) {
                nearestPowerUp = distance;
                goalX = static_cast<float>(object->getX());
                goalY = std::max(static_cast<float>(object->getY()), homeY - 150.0f);
            }
            continue;
        }
        if (!isEnemyShip(object)) {
            continue;
        }
        threats.push_back(bodyOf(*object, THREAT_SHRINK));
        // A boss counts as nearer than the small ships around it: a player shoots it down
        // rather than chase its drones.
        const bool big = object->getHull()->getWidth() >= BOSS_WIDTH;
        const float reckoned = big ? distance / BOSS_PULL : distance;
        if (nearestPowerUp == std::numeric_limits<float>::max() && onPlayfield(object) && dy < 0.0f
            && reckoned < nearestEnemy) {
            nearestEnemy = reckoned;
            goalX = static_cast<float>(object->getX());
        }
    }
    lastSeen.swap(seenNow);

    Body ship = bodyOf(player, SHIP_SHRINK);
    ship.vx = player.getDX();
    ship.vy = player.getDY();
    Keys best = previous;
    float bestCost = std::numeric_limits<float>::max();
    for (int hold : { LOOKAHEAD, TAP_TICKS }) {
        for (int kx = -1; kx <= 1; ++kx) {
            for (int ky = -1; ky <= 1; ++ky) {
                const Keys keys{ kx, ky };
                float endX = 0.0f;
                float endY = 0.0f;
                const float risk = danger(ship, keys, hold, threats, endX, endY);
                float cost = DANGER_WEIGHT * risk + std::fabs(endX - goalX)
                             + GOAL_Y_WEIGHT * std::fabs(endY - goalY);
                // Keep to the keys already held when nothing is gained by changing them.
                if (kx == previous.x && ky == previous.y && hold == LOOKAHEAD) {
                    cost -= 1.0f;
                }
                if (cost < bestCost) {
                    bestCost = cost;
                    best = keys;
                }
            }
        }
    }
    previous = best;
    return best;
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
