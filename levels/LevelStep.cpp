/*
 * Runs the level each tick and makes its pickups. update scrolls position down by SCROLL_STEP,
 * then releases the waves it has reached, fires due triggers and may add a meteor, in that order.
 * Waves and triggers sit at negative depths, so each becomes due as position falls past it.
 * Triggers set the meteor and spider frequencies that rollMeteor and the schedule read, or drop
 * power-ups and health. Every pickup or meteor hull is a copy of a named prototype found through
 * findHull.
 */
#include "levels/Level.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/MeteorObject.h"
#include "core/Move.h"
#include "core/PlayerObject.h"
#include "core/PowerUps.h"
#include "core/SpawnGroup.h"
#include "levels/Character.h"
#include "levels/Trigger.h"

#include <cstdio>

namespace {

const int POWER_UP_ENTRY_Y = -100;
const float HEALTH_TRIGGER_SPEED = 4.3f;
const float DROP_SPEED = 2.0f;
// The ware of each power level, 1 to 4.
const char* const POWER_WARES[] = { "POWER1", "POWER2", "POWER3", "POWER4" };

// True when two separate draws of randomInt(n) come out equal, so a larger n makes a hit rarer.
bool chance(int n)
{
    return randomInt(n) == randomInt(n);
}

// A copy of the named prototype, or null (with the lookup's warning).
HullObject* copyOf(const Level& level, const char* wareName)
{
    const HullObject* prototype = level.findHull(wareName);
    return prototype != nullptr ? prototype->copy() : nullptr;
}

} // namespace

void Level::update(ObjectList& objects, ObjectList& meteors)
{
    position -= SCROLL_STEP;
    releaseWaves(objects);
    fireTriggers(objects);
    rollMeteor(meteors);
}

void Level::releaseWaves(ObjectList& objects)
{
    // Compacts the list in place: waves not yet reached keep their order at the front, while
    // released and null waves are dropped.
    std::size_t write = 0;
    for (std::size_t read = 0; read < waves.size(); ++read) {
        SpawnGroup* wave = waves[read];
        if (wave == nullptr) {
            continue;
        }
        // Still pending: a wave at -3000 stays here until position drops below -3000 plus
        // RELEASE_LEAD.
        if (wave->getPosition() + RELEASE_LEAD < position) {
            waves[write++] = wave;
            continue;
        }
        for (SpaceObject* member : wave->members()) {
            if (member == nullptr) {
                continue;
            }
            // Makes the member's y relative to its wave: a member laid out at -3010 in a wave at
            // -3000 enters at -10 minus RELEASE_LEAD.
            member->setPosition(member->getX(),
                                member->getY() - wave->getPosition() - RELEASE_LEAD);
            objects.push_back(member);
        }
        // From now on the members own the group: the last to leave the world deletes it.
        // A group without members would have no one to do that.
        if (wave->size() == 0) {
            delete wave;
        }
    }
    waves.resize(write);
}

void Level::fireTriggers(ObjectList& objects)
{
    for (trigger* event : triggers) {
        // Due once position minus TRIGGER_LEAD has come down to the trigger's depth; each fires
        // once, then is disabled.
        if (event->getKind() != TRIGGER_SPENT && position - TRIGGER_LEAD <= event->getY()) {
            fireTrigger(*event, objects);
            event->disable();
        }
    }
    // A second pass deletes every trigger whose kind is TRIGGER_SPENT and keeps the rest in order.
    std::size_t write = 0;
    for (trigger* event : triggers) {
        if (event->getKind() == TRIGGER_SPENT) {
            delete event;
        } else {
            triggers[write++] = event;
        }
    }
    triggers.resize(write);
}

void Level::fireTrigger(const trigger& event, ObjectList& objects)
{
    const std::vector<unsigned char>& data = event.getData();
    // Empty data reads as 0, so a METEOR_ON or SPIDER_ON without data switches its frequency off
    // like the OFF kinds.
    const int firstValue = data.empty() ? 0 : triggerByteValue(data[0]);
    switch (event.getKind()) {
    case TRIGGER_POWER_UP: {
        SpaceObject* powerUp = makeWeaponPowerUp(event.getX(), POWER_UP_ENTRY_Y);
        if (powerUp != nullptr) {
            objects.push_back(powerUp);
        }
        break;
    }
    case TRIGGER_METEOR_ON:
        meteorFrequency = firstValue;
        break;
    case TRIGGER_METEOR_OFF:
        meteorFrequency = 0;
        break;
    case TRIGGER_HEALTH: {
        HullObject* hull = copyOf(*this, "HEALTH");
        if (hull != nullptr) {
            objects.push_back(new Health(event.getX(), POWER_UP_ENTRY_Y, hull,
                                         new Move(0.0f, HEALTH_TRIGGER_SPEED)));
        }
        break;
    }
    case TRIGGER_SPIDER_ON:
        spiderFrequency = firstValue;
        break;
    case TRIGGER_SPIDER_OFF:
        spiderFrequency = 0;
        break;
    default:
        break;
    }
}

void Level::rollMeteor(ObjectList& meteors)
{
    // A frequency of 0 or below, or an empty type list, means no meteor this tick.
    if (meteorFrequency <= 0 || meteorTypes.empty() || !chance(meteorFrequency)) {
        return;
    }
    // Example: draws of 50, 0 and 100 give speed 2.0, dx -2.0 (randomInt(2) * 2 - 1 turns 0 into
    // -1) and dy 100 / 25 + 2.3 = 6.3.
    const float speed = randomInt(90) / 25.0f;
    const float dx = speed * (randomInt(2) * 2 - 1);
    const float dy = randomInt(200) / 25.0f + 2.3f;
    const Character* type =
        meteorTypes[static_cast<std::size_t>(randomInt(static_cast<int>(meteorTypes.size())))];
    const HullObject* prototype = type != nullptr ? findHull(type->getHullName()) : nullptr;
    SpaceObject* meteor = makeMeteor(type, prototype, dx, dy);
    if (meteor != nullptr) {
        meteors.push_back(meteor);
    }
}

SpaceObject* Level::makeMeteor(const Character* type, const HullObject* prototype, float dx,
                               float dy)
{
    // A null type prints an error; a null prototype returns quietly, as the lookup has already
    // warned.
    if (type == nullptr) {
        std::printf("Major Error at %s, %d\n", "level", 1336);
        return nullptr;
    }
    if (prototype == nullptr) {
        return nullptr;
    }
    HullObject* hull = prototype->copy();
    if (hull == nullptr) {
        std::printf("Major error at %s: Line %d\n", "level", 1338);
        return nullptr;
    }
    Move* move = new Move(dx, dy);
    const int y = randomInt(30) - 50;
    const int x = randomInt(playfieldWidth);
    return new MeteorObject(x, y, type->getValue(), hull, move);
}

bool Level::scheduleDone()
{
    // Pending waves hold the level open, the boss wave among them.
    if (!waves.empty()) {
        return false;
    }
    // Post-increment: with the counter at 0 when the last wave leaves, the (GRACE_STEPS + 2)th
    // call is the first to return true.
    return graceCounter++ > GRACE_STEPS;
}

SpaceObject* Level::makeWeaponPowerUp(int x, int y) const
{
    const int r = randomInt(100);
    // Example: r = 80 gives level 3 and the ware POWER3; r above 97 ignores the level and makes a
    // POWERALL pickup.
    const int powerLevel = r > 90 ? 4 : r > 75 ? 3 : r > 65 ? 2 : 1;
    if (r > 97) {
        const float dy = randomInt(20) / 5.0f + 1.8f;
        HullObject* hull = copyOf(*this, "POWERALL");
        return hull != nullptr ? new PowerUp_All(x, y, hull, new Move(0.0f, dy)) : nullptr;
    }
    const float dy = randomInt(20) / 5.0f + 1.8f;
    HullObject* hull = copyOf(*this, POWER_WARES[powerLevel - 1]);
    return hull != nullptr ? new PowerUp(x, y, powerLevel, hull, new Move(0.0f, dy)) : nullptr;
}

SpaceObject* Level::makeDrop(int x, int y, PlayerObject* player)
{
    // Each kind is tried in turn and the first roll that hits decides; a missing hull then yields
    // no drop rather than trying the next kind.
    if (chance(50)) {
        HullObject* hull = copyOf(*this, "CLOAK");
        return hull != nullptr ? new PowerUp_Weapon(x, y, hull, new Move(0.0f, DROP_SPEED))
                               : nullptr;
    }
    if (chance(19)) {
        return makeWeaponPowerUp(x, y);
    }
    // A player below LOW_LIFE rolls with n = 4 instead of 21.
    if (chance(player != nullptr && player->getLife() < PlayerObject::LOW_LIFE ? 4 : 21)) {
        HullObject* hull = copyOf(*this, "HEALTH");
        return hull != nullptr ? new Health(x, y, hull, new Move(0.0f, DROP_SPEED)) : nullptr;
    }
    if (chance(20)) {
        const int amount = randomInt(10) + 20;
        HullObject* hull = copyOf(*this, "SHIELDS");
        return hull != nullptr ? new PowerUp_Shields(x, y, amount, hull, new Move(0.0f, DROP_SPEED))
                               : nullptr;
    }
    int low = 10;
    int high = 4000;
    if (player != nullptr) {
        // Coin amounts grow with the level index; one far beyond any game saturates them.
        const long long level = static_cast<long long>(player->levelIndex) + 1;
        low = saturatedInt(20 * level);
        high = saturatedInt(800 * level);
    }
    const int amount = randomInt(high - low) + low;
    HullObject* hull = copyOf(*this, "COIN");
    return hull != nullptr ? new Money(x, y, amount, hull, new Move(0.0f, DROP_SPEED)) : nullptr;
}

void Level::drawStars(BITMAP* dest, int /*cameraX*/, int yOffset)
{
    // Stars move even when dest is null, so the field keeps scrolling without a bitmap; one that
    // passes playfieldHeight is placed again.
    for (LevelStar& star : stars) {
        if (dest != nullptr) {
            putpixel(dest, star.x, star.y + yOffset, makecol(star.grey, star.grey, star.grey));
        }
        star.y += star.speed;
        if (star.y > playfieldHeight) {
            placeStar(star, false);
        }
    }
}
