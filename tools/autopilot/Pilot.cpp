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
// Faster than this between two looks is an object set down elsewhere, not a flight.
const float MOST_PLAUSIBLE_SPEED = 60.0f;
const float FASTEST_SHIP_SPEED = 10.0f;
// A speed is judged over this many looks: one look to the next is mostly the misjudgement.
const int SPEED_LOOKS = 3;
// The two ways a key is held: the whole look-ahead, or a short tap.
const int TAP_TICKS = 3;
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
const float AT_REST = 1.0f;
// Red to yellow, bright and strong: the colours of shots and fire.
const float WARMEST_HUE = 65.0f;
const float WARM_SATURATION = 0.45f;
const float WARM_VALUE = 0.45f;
// Darker than this, out of 255 in every channel, is the night between the stars.
const int DARKEST_LIT = 51;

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

// One tick of one axis under a key, as the steering answers.
float steerAxis(float velocity, int key, const Pilot::Steering& steering)
{
    if (steering.game) {
        return PlayerObject::steerAxis(velocity,
                                       static_cast<float>(key) * PlayerObject::STEER_TARGET);
    }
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
    const float bottom = static_cast<float>(playfieldHeight - PlayerObject::BOTTOM_MARGIN);
    vx = steerAxis(vx, keys.x, steering);
    vy = steerAxis(vy, keys.y, steering);
    x = std::min(std::max(x + vx, 0.0f), static_cast<float>(playfieldWidth));
    y = std::min(std::max(y + vy, 0.0f), bottom);
}

// How far a ship at rest flies in `ticks` ticks of a held key.
float flightFromRest(int ticks, const Pilot::Steering& steering)
{
    float speed = 0.0f;
    float flown = 0.0f;
    for (int t = 0; t < ticks; ++t) {
        speed = steerAxis(speed, 1, steering);
        flown += speed;
    }
    return flown;
}

bool nearEdge(float place, int axis)
{
    const float far = axis == 0 ? static_cast<float>(playfieldWidth)
                                : static_cast<float>(playfieldHeight - PlayerObject::BOTTOM_MARGIN);
    return place < EDGE_MARGIN || place > far - EDGE_MARGIN;
}

template <typename T>
bool byObject(const T& a, const T& b)
{
    return a.object < b.object;
}

} // namespace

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
    this->limits.looksPerSecond = std::min(std::max(1, limits.looksPerSecond), TICKS_PER_SECOND);
    this->limits.reactionTicks = std::max(0, limits.reactionTicks);
    this->limits.keyTicks = std::max(1, limits.keyTicks);
    this->limits.lookahead = std::min(std::max(1, limits.lookahead), MAX_LOOKAHEAD);
    // Enough looks to reach back reactionTicks at the slowest rate, and one more.
    glances.resize(static_cast<std::size_t>(this->limits.reactionTicks) + 2);
    heldFor = this->limits.keyTicks;
    believed = this->limits.knowsSteering ? gameSteering() : FIRST_GUESS;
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

bool Pilot::inSight(const SpaceObject& object, int cameraX)
{
    const HullObject* hull = object.getHull();
    const int halfW = hull != nullptr ? hull->getWidth() / 2 : 0;
    const int halfH = hull != nullptr ? hull->getHeight() / 2 : 0;
    const int left = object.getX() - cameraX - halfW;
    const int right = object.getX() - cameraX + halfW;
    const int top = object.getY() - halfH;
    const int bottom = object.getY() + halfH;
    const bool open =
        right >= ViewPanels::LEFT_COLUMNS && left < VIEW_WIDTH - ViewPanels::RIGHT_COLUMNS
        && bottom >= ViewPanels::TOP_ROWS && top < VIEW_HEIGHT - ViewPanels::BOTTOM_ROWS;
    const bool underRadar = right < ViewPanels::RADAR_RIGHT && bottom < ViewPanels::RADAR_BOTTOM;
    return open && !underRadar;
}

bool Pilot::visible(const SpaceObject& object, int cameraX) const
{
    if (!limits.windowOnly) {
        return true;
    }
    return limits.panelsHide ? inSight(object, cameraX) : inWindow(object, cameraX);
}

float Pilot::misjudged()
{
    if (limits.misjudgePixels <= 0) {
        return 0.0f;
    }
    std::uniform_int_distribution<int> off(-limits.misjudgePixels, limits.misjudgePixels);
    return static_cast<float>(off(random));
}

bool Pilot::warmColour(int r, int g, int b)
{
    float hue = 0.0f;
    float saturation = 0.0f;
    float value = 0.0f;
    rgb_to_hsv(r, g, b, &hue, &saturation, &value);
    return hue < WARMEST_HUE && saturation >= WARM_SATURATION && value >= WARM_VALUE;
}

Pilot::Shade Pilot::shadeOf(int r, int g, int b)
{
    if (warmColour(r, g, b)) {
        return Shade::WARM;
    }
    return std::max(r, std::max(g, b)) < DARKEST_LIT ? Shade::DARK : Shade::LIT;
}

bool Pilot::warmInPatches(BITMAP* picture)
{
    if (picture == nullptr) {
        return false;
    }
    const int mask = bitmap_mask_color(picture);
    const int depth = bitmap_color_depth(picture);
    const int size = EyeCells::SIZE;
    int warmCells = 0;
    int otherCells = 0;
    for (int top = 0; top < picture->h; top += size) {
        for (int left = 0; left < picture->w; left += size) {
            int warmPixels = 0;
            int litPixels = 0;
            for (int y = top; y < std::min(top + size, picture->h); ++y) {
                for (int x = left; x < std::min(left + size, picture->w); ++x) {
                    const int pixel = getpixel(picture, x, y);
                    if (pixel == mask) {
                        continue;
                    }
                    const Shade shade = shadeOf(getr_depth(depth, pixel), getg_depth(depth, pixel),
                                                getb_depth(depth, pixel));
                    warmPixels += shade == Shade::WARM ? 1 : 0;
                    litPixels += shade == Shade::LIT ? 1 : 0;
                }
            }
            if (warmPixels >= EyeCells::WARM_PIXELS) {
                ++warmCells;
            } else if (litPixels >= EyeCells::LIT_PIXELS) {
                ++otherCells;
            }
        }
    }
    return warmCells > 0 && warmCells >= otherCells;
}

bool Pilot::looksWarm(BITMAP* picture)
{
    if (picture == nullptr) {
        return false;
    }
    const int mask = bitmap_mask_color(picture);
    int drawn = 0;
    int warmPixels = 0;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            const int pixel = getpixel(picture, x, y);
            if (pixel == mask) {
                continue;
            }
            ++drawn;
            const int depth = bitmap_color_depth(picture);
            warmPixels += warmColour(getr_depth(depth, pixel), getg_depth(depth, pixel),
                                     getb_depth(depth, pixel))
                              ? 1
                              : 0;
        }
    }
    return drawn > 0 && warmPixels * 2 > drawn;
}

bool Pilot::warm(BITMAP* picture)
{
    const std::pair<BITMAP*, bool> key{ picture, false };
    auto at = std::lower_bound(warmth.begin(), warmth.end(), key,
                               [](const std::pair<BITMAP*, bool>& a,
                                  const std::pair<BITMAP*, bool>& b) { return a.first < b.first; });
    if (at == warmth.end() || at->first != picture) {
        at = warmth.insert(
            at, { picture, limits.judgesByLook ? warmInPatches(picture) : looksWarm(picture) });
    }
    return at->second;
}

bool Pilot::judgeSpeed(std::uint64_t object, float x, float y, float& vx, float& vy) const
{
    const Sighting key{ object, 0.0f, 0.0f };
    for (const Places& before : places) {
        const auto at = std::lower_bound(before.sightings.begin(), before.sightings.end(), key,
                                         byObject<Sighting>);
        if (at == before.sightings.end() || at->object != object || before.tick >= tick) {
            continue;
        }
        const float ticks = static_cast<float>(tick - before.tick);
        const float sx = (x - at->x) / ticks;
        const float sy = (y - at->y) / ticks;
        if (std::fabs(sx) < MOST_PLAUSIBLE_SPEED && std::fabs(sy) < MOST_PLAUSIBLE_SPEED) {
            vx = sx;
            vy = sy;
            return true;
        }
    }
    return false;
}

void Pilot::see(const SpaceObject& object, Kind kind, float shrink, Glance& glance)
{
    Seen seen;
    seen.kind = kind;
    Body& body = seen.body;
    body.x = static_cast<float>(object.getX()) + misjudged();
    body.y = static_cast<float>(object.getY()) + misjudged();
    const HullObject* hull = object.getHull();
    body.halfW = std::max(SMALLEST_HALF, hull != nullptr ? hull->getWidth() * shrink / 2 : 0.0f);
    body.halfH = std::max(SMALLEST_HALF, hull != nullptr ? hull->getHeight() * shrink / 2 : 0.0f);
    judgeSpeed(object.getSerial(), body.x, body.y, body.vx, body.vy);
    placesNow.sightings.push_back(Sighting{ object.getSerial(), body.x, body.y });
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

bool Pilot::looksNext() const
{
    // A look at the first tick, and after it whenever the count of looks due goes up.
    const int next = tick + 1;
    const int due = (next - 1) * limits.looksPerSecond / TICKS_PER_SECOND;
    const int dueBefore = std::max(0, next - 2) * limits.looksPerSecond / TICKS_PER_SECOND;
    return next == 1 || due != dueBefore;
}

void Pilot::look(const PlayerObject& player, const ObjectList& enemyShots,
                 const ObjectList& enemies, const ObjectList& meteors, int cameraX,
                 const ObjectList* playerShots)
{
    const bool due = looksNext();
    ++tick;
    if (due) {
        takeLook(player, enemyShots, enemies, meteors, cameraX, playerShots);
    }
}

void Pilot::lookAt(const Scene& seenNow)
{
    const bool due = looksNext();
    ++tick;
    if (!due) {
        return;
    }
    newest = (newest + 1) % static_cast<int>(glances.size());
    ++looks;
    Glance& glance = glances[static_cast<std::size_t>(newest)];
    glance.seen = seenNow.seen;
    glance.dots = seenNow.dots;
    glance.ship = seenNow.ship;
    glance.tick = tick;
    if (!limits.knowsSteering) {
        learnSteering(glance.ship);
    }
    lastShip = glance.ship;
}

void Pilot::takeLook(const PlayerObject& player, const ObjectList& enemyShots,
                     const ObjectList& enemies, const ObjectList& meteors, int cameraX,
                     const ObjectList* playerShots)
{
    newest = (newest + 1) % static_cast<int>(glances.size());
    ++looks;
    Glance& glance = glances[static_cast<std::size_t>(newest)];
    glance.seen.clear();
    glance.tick = tick;
    placesNow.sightings.clear();
    placesNow.tick = tick;
    const bool knows = limits.knowsWhatCollides;
    if (limits.seesOwnShots && playerShots != nullptr) {
        for (const SpaceObject* shot : *playerShots) {
            if (shot != nullptr && visible(*shot, cameraX)) {
                see(*shot, Kind::SIGHT, THREAT_SHRINK, glance);
                if (glance.seen.back().body.vy < -OWN_SHOT_SPEED) {
                    glance.seen.pop_back();
                }
            }
        }
    }
    if (limits.judgesByLook) {
        for (const ObjectList* list : { &enemyShots, &meteors, &enemies }) {
            for (const SpaceObject* object : *list) {
                if (object != nullptr && visible(*object, cameraX)) {
                    const HullObject* hull = object->getHull();
                    const bool threat = hull == nullptr || warm(hull->getPicture());
                    see(*object, threat ? Kind::THREAT : Kind::SIGHT, THREAT_SHRINK, glance);
                }
            }
        }
    }
    for (const ObjectList* list : { &enemyShots, &meteors }) {
        if (limits.judgesByLook) {
            break;
        }
        for (const SpaceObject* object : *list) {
            if (object != nullptr && (!knows || object->getLife() > 0.0f)
                && visible(*object, cameraX)) {
                see(*object, Kind::THREAT, THREAT_SHRINK, glance);
            }
        }
    }
    for (const SpaceObject* object : enemies) {
        if (limits.judgesByLook) {
            break;
        }
        if (object == nullptr || object->getHull() == nullptr || !visible(*object, cameraX)) {
            continue;
        }
        if (object->isPowerUp()) {
            const Kind kind = limits.knowsPowerUps                    ? Kind::POWER_UP
                              : warm(object->getHull()->getPicture()) ? Kind::THREAT
                                                                      : Kind::SIGHT;
            see(*object, kind, THREAT_SHRINK, glance);
        } else if (!knows || (!object->getHull()->isTranslucent() && object->getLife() > 0.0f)) {
            see(*object, Kind::SHIP, THREAT_SHRINK, glance);
        }
    }
    if (limits.windowOnly && limits.readsRadar) {
        const ObjectList* lists[] = { &enemyShots, &enemies, &meteors };
        readRadar(lists, 3, cameraX);
    }
    glance.dots = dots;
    // Its own ship is one more thing seen, with the same eyes.
    Body& ship = glance.ship;
    ship = Body();
    ship.x = static_cast<float>(player.getX()) + misjudged();
    ship.y = static_cast<float>(player.getY()) + misjudged();
    judgeSpeed(player.getSerial(), ship.x, ship.y, ship.vx, ship.vy);
    placesNow.sightings.push_back(Sighting{ player.getSerial(), ship.x, ship.y });
    const HullObject* hull = player.getHull();
    ship.halfW =
        std::max(SMALLEST_HALF, hull != nullptr ? hull->getWidth() * SHIP_SHRINK / 2 : 0.0f);
    ship.halfH =
        std::max(SMALLEST_HALF, hull != nullptr ? hull->getHeight() * SHIP_SHRINK / 2 : 0.0f);
    std::sort(placesNow.sightings.begin(), placesNow.sightings.end(), byObject<Sighting>);
    if (static_cast<int>(places.size()) == SPEED_LOOKS) {
        Places oldest = std::move(places.front());
        places.erase(places.begin());
        oldest.sightings.swap(placesNow.sightings);
        oldest.tick = placesNow.tick;
        places.push_back(std::move(oldest));
    } else {
        places.push_back(placesNow);
    }
    if (!limits.knowsSteering) {
        learnSteering(ship);
    }
    lastShip = ship;
}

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
            float low = 0.1f;
            float high = std::max(believed.top, 1.0f);
            for (int i = 0; i < 20; ++i) {
                const float mid = (low + high) / 2;
                const Steering trial{ mid, believed.top, false };
                (flightFromRest(held, trial) < flown ? low : high) = mid;
            }
            believed.step += LEARNING_RATE * ((low + high) / 2 - believed.step);
            watch.fromRest = false;
        }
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

void Pilot::sceneOf(const Glance& glance, int now, Scene& scene) const
{
    // Everything, its own ship too, flies on as it seemed to then.
    const float back = static_cast<float>(now - glance.tick);
    const auto carry = [back](Body body) {
        body.x += body.vx * back;
        body.y += body.vy * back;
        return body;
    };
    scene.ship = carry(glance.ship);
    scene.seen.clear();
    for (const Seen& seen : glance.seen) {
        scene.seen.push_back(Seen{ carry(seen.body), seen.kind });
    }
    scene.dots = glance.dots;
}

Pilot::Scene Pilot::newestScene() const
{
    if (newest < 0) {
        return Scene();
    }
    Scene scene;
    sceneOf(glances[static_cast<std::size_t>(newest)], tick, scene);
    return scene;
}

float Pilot::danger(const Body& ship, Keys keys, int hold, int lookahead, const Steering& steering,
                    const std::vector<Body>& threats, float& endX, float& endY)
{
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
    if (looks == 0 || heldFor < limits.keyTicks) {
        return previous;
    }
    // The newest look old enough to act on.
    const Glance* ripe = nullptr;
    for (const Glance& glance : glances) {
        if (glance.tick > 0 && glance.tick <= tick - limits.reactionTicks
            && (ripe == nullptr || glance.tick > ripe->tick)) {
            ripe = &glance;
        }
    }
    if (ripe == nullptr || ripe->tick == decidedOn) {
        return previous;
    }
    decidedOn = ripe->tick;
    sceneOf(*ripe, tick, scene);
    threats.clear();
    for (const Seen& seen : scene.seen) {
        if (seen.kind == Kind::THREAT || seen.kind == Kind::SHIP) {
            threats.push_back(seen.body);
        }
    }
    const Keys best = searchKeys(scene.ship, chooseGoal(scene), threats);
    if (best.x != previous.x || best.y != previous.y) {
        heldFor = 0;
    }
    noteKeys(best);
    previous = best;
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
