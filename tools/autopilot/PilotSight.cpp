/*
 * Turns the game's object lists into what the pilot perceives, one look at a time. look and lookAt
 * count ticks, and when looksNext says a look is due they fill the next slot of the glances ring.
 * takeLook sorts each visible object into a kind, either by what the limits let the pilot know or
 * by how warm its picture looks, and shifts its position by a seeded misjudgement. It judges
 * speeds from the last SPEED_LOOKS rounds of sightings kept in places, and turns objects outside
 * the window into radar dots. sceneOf and newestScene carry the newest glance forward to the
 * current tick, and warm caches each picture's verdict by bitmap.
 */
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

// What the pilot sees: the window, as its eyes take it in look by look, and the scene it
// acts on.

namespace {

// A sprite's corners are mostly empty: the pilot dodges a box a little smaller than it.
const float THREAT_SHRINK = 0.8f;
// Floor on a seen box's half-size, so an object with no hull, or a tiny one, still has a box of at
// least 4 by 4 pixels to dodge.
const float SMALLEST_HALF = 2.0f;
// Faster than this between two looks is an object set down elsewhere, not a flight.
const float MOST_PLAUSIBLE_SPEED = 60.0f;
// A speed is judged over this many looks: one look to the next is mostly the misjudgement.
const int SPEED_LOOKS = 3;
// Red to yellow, bright and strong: the colours of shots and fire.
const float WARMEST_HUE = 65.0f;
// Saturation and value are on rgb_to_hsv's 0 to 1 scale; the hue is in degrees.
const float WARM_SATURATION = 0.45f;
const float WARM_VALUE = 0.45f;
// Darker than this, out of 255 in every channel, is the night between the stars.
const int DARKEST_LIT = 51;

// Orders records by object serial, so a round of sightings can be sorted once and searched with
// lower_bound.
template <typename T>
bool byObject(const T& a, const T& b)
{
    return a.object < b.object;
}

} // namespace

// Counts as in the window when the hull's box overlaps the view at cameraX; an object with no hull
// is treated as a point. With cameraX 100, x 95 and width 20, the half-width is 10 and 105 >= 100
// holds, so the object is in.
bool Pilot::inWindow(const SpaceObject& object, int cameraX)
{
    const HullObject* hull = object.getHull();
    const int halfW = hull != nullptr ? hull->getWidth() / 2 : 0;
    const int halfH = hull != nullptr ? hull->getHeight() / 2 : 0;
    return object.getX() + halfW >= cameraX && object.getX() - halfW < cameraX + VIEW_WIDTH
           && object.getY() + halfH >= 0 && object.getY() - halfH < VIEW_HEIGHT;
}

// Stricter than inWindow: the box must reach the open area inside the panels and must not lie
// wholly inside the radar corner. x is taken relative to the camera, y as it stands.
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
    // The object is hidden only when its whole box lies left of RADAR_RIGHT and above
    // RADAR_BOTTOM; a box that is only partly under the radar is still seen.
    const bool underRadar = right < ViewPanels::RADAR_RIGHT && bottom < ViewPanels::RADAR_BOTTOM;
    return open && !underRadar;
}

// Without windowOnly the pilot sees the whole playfield; panelsHide then picks the stricter
// inSight test over inWindow.
bool Pilot::visible(const SpaceObject& object, int cameraX) const
{
    if (!limits.windowOnly) {
        return true;
    }
    return limits.panelsHide ? inSight(object, cameraX) : inWindow(object, cameraX);
}

// A whole-pixel offset drawn evenly from -misjudgePixels to +misjudgePixels. At zero or below it
// returns 0 without drawing, so the random stream does not move.
float Pilot::misjudged()
{
    if (limits.misjudgePixels <= 0) {
        return 0.0f;
    }
    std::uniform_int_distribution<int> off(-limits.misjudgePixels, limits.misjudgePixels);
    return static_cast<float>(off(random));
}

// Grey gives hue 0, which passes the hue test, but its saturation of 0 fails the saturation test,
// so grey is never warm.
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
    // Dark when even the brightest channel is under 51. (60,0,0) is not warm, since its value is
    // 60/255, about 0.24; its top channel 60 makes it LIT.
    return std::max(r, std::max(g, b)) < DARKEST_LIT ? Shade::DARK : Shade::LIT;
}

// Splits the picture into squares of EyeCells::SIZE pixels, with the last row and column clipped
// to the edge, and skips mask pixels. A square with WARM_PIXELS warm pixels counts as warm;
// failing that, one with LIT_PIXELS lit pixels counts as other.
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
    // Ties go to warm: 2 warm squares against 2 other squares is warm, but a picture with no warm
    // square never is.
    return warmCells > 0 && warmCells >= otherCells;
}

// Warm when strictly more than half of the drawn (non-mask) pixels are warm. With 10 drawn and 5
// warm, 10 > 10 fails; a picture that is all mask is never warm.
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

// Caches one verdict per bitmap pointer. The vector stays sorted because each new entry is
// inserted at its lower_bound position, and the bool in key plays no part in the comparison.
// Whether a picture is judged by squares or by its pixel share depends on judgesByLook.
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

// Walks the kept rounds from oldest to newest and takes the first earlier sighting of this object
// that gives a plausible speed, so the longest span wins. From x 100 at tick 10 to x 130 at tick
// 16, vx is 30/6 = 5. Without a match it returns false and leaves vx and vy as they were.
bool Pilot::judgeSpeed(std::uint64_t object, float x, float y, float& vx, float& vy) const
{
    const Sighting key{ object, 0.0f, 0.0f };
    for (const Places& before : places) {
        const auto at = std::lower_bound(before.sightings.begin(), before.sightings.end(), key,
                                         byObject<Sighting>);
        // A round from this same tick gives no time to divide by, so it is skipped.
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

// The speed is judged from the misjudged position, so misjudgement shows in speeds too. The
// sighting goes into placesNow, and becomes a reference for later looks once takeLook files that
// round.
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

// Draws every object outside the window onto the radar bitmap with its own drawRadar. It then
// floods each 4-connected patch of the ship or power-up radar colour and makes its centre a dot in
// playfield coordinates. dots is emptied first, so with no radar, or nothing drawn, the look has
// no dots.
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
    // Reset so that patches marked in the previous read do not block this one.
    std::fill(marked.begin(), marked.end(), 0);
    // Playfield pixels per radar pixel, on each axis.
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
            // The +0.5 moves to the pixel's centre: a one-pixel patch at x 3 with toX 10 gives 35.
            dot.x = (sumX / static_cast<float>(size) + 0.5f) * toX;
            dot.y = (sumY / static_cast<float>(size) + 0.5f) * toY;
            dot.powerUp = color == powerUpColor;
            dots.push_back(dot);
        }
    }
}

// With 10 looks a second against 60 ticks: at next 7, due is 6*10/60 = 1 and dueBefore is 5*10/60
// = 0, so a look is taken. Looks fall at next 1, 7, 13 and so on.
bool Pilot::looksNext() const
{
    // A look at the first tick, and after it whenever the count of looks due goes up.
    const int next = tick + 1;
    const int due = (next - 1) * limits.looksPerSecond / PILOT_TICKS_PER_SECOND;
    const int dueBefore = std::max(0, next - 2) * limits.looksPerSecond / PILOT_TICKS_PER_SECOND;
    return next == 1 || due != dueBefore;
}

void Pilot::look(const PlayerObject& player, const ObjectList& enemyShots,
                 const ObjectList& enemies, const ObjectList& meteors, int cameraX,
                 const ObjectList* playerShots)
{
    // looksNext reads tick before it is raised, so it judges the tick now beginning; raising tick
    // first would shift every look by one tick.
    const bool due = looksNext();
    ++tick;
    if (due) {
        takeLook(player, enemyShots, enemies, meteors, cameraX, playerShots);
    }
}

// Takes a scene built elsewhere instead of the object lists and copies it whole into the next
// glance. Its speeds come with the scene; places and judgeSpeed are not used.
void Pilot::lookAt(const Scene& seenNow)
{
    const bool due = looksNext();
    ++tick;
    if (!due) {
        return;
    }
    // The ring overwrites its oldest slot.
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
    // Own shots are sights, but one already flying up faster than OWN_SHOT_SPEED is dropped. Its
    // sighting stays in placesNow, so a shot with no speed yet is kept at its first look and
    // dropped at a later one.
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
    // Judging by look, every visible object of the three lists is a threat when it has no hull or
    // its picture is warm, and a sight otherwise. The knowledge-based loops below then break at
    // once.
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
            // With knowsWhatCollides only living shots and rocks (life above 0) are threats;
            // without it every one of them is.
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
        // A power-up is named as one only with knowsPowerUps; otherwise its picture's warmth makes
        // it a threat or a sight. Enemies with no hull are skipped in this branch.
        if (object->isPowerUp()) {
            const Kind kind = limits.knowsPowerUps                    ? Kind::POWER_UP
                              : warm(object->getHull()->getPicture()) ? Kind::THREAT
                                                                      : Kind::SIGHT;
            see(*object, kind, THREAT_SHRINK, glance);
        } else if (!knows || (!object->getHull()->isTranslucent() && object->getLife() > 0.0f)) {
            see(*object, Kind::SHIP, THREAT_SHRINK, glance);
        }
    }
    // The radar is read only when the view is limited to the window and readsRadar is set; dots is
    // copied into the glance either way.
    if (limits.windowOnly && limits.readsRadar) {
        const ObjectList* lists[] = { &enemyShots, &enemies, &meteors };
        readRadar(lists, 3, cameraX);
    }
    glance.dots = dots;
    // Its own ship is one more thing seen, with the same eyes.
    Body& ship = glance.ship;
    ship = Body();
    // The own ship goes through the same misjudgement and speed judgement, and its sighting joins
    // the round.
    ship.x = static_cast<float>(player.getX()) + misjudged();
    ship.y = static_cast<float>(player.getY()) + misjudged();
    judgeSpeed(player.getSerial(), ship.x, ship.y, ship.vx, ship.vy);
    placesNow.sightings.push_back(Sighting{ player.getSerial(), ship.x, ship.y });
    const HullObject* hull = player.getHull();
    ship.halfW =
        std::max(SMALLEST_HALF, hull != nullptr ? hull->getWidth() * OWN_SHIP_SHRINK / 2 : 0.0f);
    ship.halfH =
        std::max(SMALLEST_HALF, hull != nullptr ? hull->getHeight() * OWN_SHIP_SHRINK / 2 : 0.0f);
    // Sorted so that judgeSpeed's lower_bound works on this round at later looks.
    std::sort(placesNow.sightings.begin(), placesNow.sightings.end(), byObject<Sighting>);
    // places keeps at most SPEED_LOOKS rounds. When full, the oldest is taken off the front and
    // its vector reused for the new round by swap, and placesNow gets the old sightings back,
    // which the next takeLook clears.
    if (static_cast<int>(places.size()) == SPEED_LOOKS) {
        Places oldest = std::move(places.front());
        places.erase(places.begin());
        oldest.sightings.swap(placesNow.sightings);
        oldest.tick = placesNow.tick;
        places.push_back(std::move(oldest));
    } else {
        places.push_back(placesNow);
    }
    // learnSteering is fed each new own-ship body only when steering is not known.
    if (!limits.knowsSteering) {
        learnSteering(ship);
    }
    lastShip = ship;
}

// A glance taken at tick 20 and viewed at 23, with vx 2, moves x on by 6.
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

// Gives an empty scene until the first look.
Pilot::Scene Pilot::newestScene() const
{
    if (newest < 0) {
        return Scene();
    }
    Scene scene;
    sceneOf(glances[static_cast<std::size_t>(newest)], tick, scene);
    return scene;
}
