/*
 * Runs the player's ship each update: steer() turns held keys into per-axis targets, steerAxis()
 * eases dx and dy toward them, the move is clamped to the playfield, the hull is updated and
 * entered in the grid, and fireGuns() fires or idles the guns. The BINDINGS table ties each
 * Control to a config key, a default scancode and a pointer to the member holding the scancode.
 * That lets the constructor, writeKeys(), getKey() and setKey() all work through one loop or one
 * index.
 */
#include "core/PlayerObject.h"

#include "core/ConfigFile.h"
#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/KeyState.h"
#include "core/PlayerHull.h"
#include "weapons/WeaponObject.h"

namespace {

const float SMOKE_FALL_SPEED = 4.8f;

} // namespace

// Only a nonzero target gets drag. Example for target 11.23 from rest: 0 steps to 3.9, then drag
// leaves 2.21; later steps give 4.42, 6.63 and 8.84. The next step, 12.74, is clamped to 11.23 and
// drag leaves 9.54, which then repeats, so 9.54 is the top speed. Reversing from 9.54 toward
// -11.23 gives 5.64, then 3.95 after drag.
float PlayerObject::steerAxis(float velocity, float target)
{
    if (target > 0.0f) {
        velocity += PlayerObject::STEER_STEP;
        if (velocity > target) {
            velocity = target;
        }
    } else {
        velocity -= PlayerObject::STEER_STEP;
        if (velocity < target) {
            velocity = target;
        }
    }
    if (target != 0.0f) {
        if (velocity > PlayerObject::DRAG) {
            velocity -= PlayerObject::DRAG;
        } else if (velocity < -PlayerObject::DRAG) {
            velocity += PlayerObject::DRAG;
        } else {
            velocity = 0.0f;
        }
    }
    return velocity;
}

// Indexed by Control, so the rows must stay in the enum's order; each row's field is the member
// that holds the live scancode.
const PlayerObject::Binding PlayerObject::BINDINGS[CONTROL_COUNT] = {
    { "key_up", KEY_UP, &PlayerObject::keyUp },
    { "key_down", KEY_DOWN, &PlayerObject::keyDown },
    { "key_left", KEY_LEFT, &PlayerObject::keyLeft },
    { "key_right", KEY_RIGHT, &PlayerObject::keyRight },
    { "key_shoot", KEY_SPACE, &PlayerObject::keyShoot },
    { "key_next_slot_1", KEY_Z, &PlayerObject::keyNextSlot1 },
    { "key_next_slot_2", KEY_C, &PlayerObject::keyNextSlot2 },
    { "key_prev_slot_1", KEY_X, &PlayerObject::keyPrevSlot1 },
    { "key_prev_slot_2", KEY_V, &PlayerObject::keyPrevSlot2 },
};

PlayerObject::PlayerObject(int x, int y, int difficulty, PlayerHull* hull)
    : ShipObject(x, y, 0, hull, nullptr, nullptr, SIDE_PLAYER), difficulty(difficulty)
{
    money = START_MONEY;
    // Each binding starts from the configuration, falling back to its default scancode when the
    // file has no value.
    for (const Binding& binding : BINDINGS) {
        this->*binding.field =
            readConfigKey(CONFIG_KEYS_SECTION, binding.configKey, binding.defaultScancode);
    }
}

PlayerObject::~PlayerObject()
{
    writeKeys();
}

void PlayerObject::writeKeys() const
{
    for (const Binding& binding : BINDINGS) {
        // A stored value that is no key stays in the file until the player sets that key.
        if (!holdsBadKey(CONFIG_KEYS_SECTION, binding.configKey)) {
            set_config_int(CONFIG_KEYS_SECTION, binding.configKey, this->*binding.field);
        }
    }
    // Flushed once after the loop, so the file is saved a single time for all bindings.
    flushConfig();
}

int PlayerObject::getKey(Control control) const
{
    // Out-of-range controls answer 0 instead of indexing past the table; setKey, configKeyName and
    // defaultKey guard the same way.
    if (control < 0 || control >= CONTROL_COUNT) {
        return 0;
    }
    return this->*BINDINGS[control].field;
}

void PlayerObject::setKey(Control control, int scancode)
{
    if (control < 0 || control >= CONTROL_COUNT) {
        return;
    }
    const Binding& binding = BINDINGS[control];
    this->*binding.field = scancode;
    set_config_int(CONFIG_KEYS_SECTION, binding.configKey, scancode);
    flushConfig();
}

const char* PlayerObject::configKeyName(Control control)
{
    if (control < 0 || control >= CONTROL_COUNT) {
        return "";
    }
    return BINDINGS[control].configKey;
}

int PlayerObject::defaultKey(Control control)
{
    if (control < 0 || control >= CONTROL_COUNT) {
        return 0;
    }
    return BINDINGS[control].defaultScancode;
}

bool PlayerObject::countsAsKill()
{
    return false;
}

bool PlayerObject::canCollect() const
{
    return true;
}

PlayerHull* PlayerObject::playerHull()
{
    // dynamic_cast gives null both for a null hull and for a hull of another kind, so every caller
    // checks it.
    return dynamic_cast<PlayerHull*>(hull);
}

const PlayerHull* PlayerObject::playerHull() const
{
    return dynamic_cast<const PlayerHull*>(hull);
}

void PlayerObject::steer()
{
    // Both axes reset every update, so a released key stops steering at once. Where opposite keys
    // are both held, the later test wins: down over up and left over right.
    accelX = 0.0f;
    accelY = 0.0f;
    if (isKeyDown(keyUp)) {
        accelY = -STEER_TARGET;
    }
    if (isKeyDown(keyDown)) {
        accelY = STEER_TARGET;
    }
    if (isKeyDown(keyRight)) {
        accelX = STEER_TARGET;
    }
    if (isKeyDown(keyLeft)) {
        accelX = -STEER_TARGET;
    }
}

void PlayerObject::selectSlots(PlayerHull* body)
{
    const bool next0 = isKeyDown(keyNextSlot1);
    const bool next1 = isKeyDown(keyNextSlot2);
    const bool prev0 = isKeyDown(keyPrevSlot1);
    const bool prev1 = isKeyDown(keyPrevSlot2);
    // The delay is armed even with no PlayerHull, and every slot key held in that update acts in
    // the same step.
    if ((next0 || next1 || prev0 || prev1) && slotKeyDelay == 0) {
        if (body != nullptr) {
            if (next0) {
                body->selectNext(0);
            }
            if (next1) {
                body->selectNext(1);
            }
            if (prev0) {
                body->selectPrevious(0);
            }
            if (prev1) {
                body->selectPrevious(1);
            }
        }
        slotKeyDelay = SLOT_KEY_DELAY;
    }
    // Counted down in the same update, so a held key steps once every SLOT_KEY_DELAY updates.
    if (slotKeyDelay > 0) {
        --slotKeyDelay;
    }
}

void PlayerObject::fireGuns(ObjectList& otherSpawn, const ObjectList& targets)
{
    if (hull == nullptr) {
        return;
    }
    const bool shooting = isKeyDown(keyShoot);
    for (WeaponObject* gun : hull->getGuns()) {
        if (gun == nullptr) {
            continue;
        }
        // A gun fires only when its reload counter is below 1 and the shoot key is held; otherwise
        // it gets idle for this update.
        if (gun->getReloadCounter() < 1 && shooting) {
            gun->fire(x, y, otherSpawn, targets);
        } else {
            gun->idle(x, y, otherSpawn, targets);
        }
    }
    PlayerHull* body = playerHull();
    if (body == nullptr) {
        return;
    }
    // Bay guns that are not selected reload on top of their own idle: twice per tick.
    body->inactiveGuns(idleGuns);
    for (WeaponObject* gun : idleGuns) {
        if (gun == nullptr) {
            continue;
        }
        if (gun->getReloadCounter() > 0) {
            // Only positive counters step down, so this extra reload never drives a counter below
            // zero.
            gun->setReloadCounter(gun->getReloadCounter() - 1);
        }
        gun->idle(x, y, otherSpawn, targets);
    }
}

bool PlayerObject::update(ObjectList& /*ownSpawn*/, ObjectList& otherSpawn,
                          const ObjectList& targets, RowGrid* grid, const DATAFILE* /*sounds*/)
{
    if (++frameCounter >= 10) {
        frameCounter = 0;
    }
    steer();
    // accelY is negative only while the up key steers, so steer() must run first. On even counter
    // values, five updates in ten, two exhaust points go in at x minus and plus EXHAUST_OFFSET.
    if (accelY < 0.0f && frameCounter % 2 == 0) {
        trail.add(x - EXHAUST_OFFSET, y);
        trail.add(x + EXHAUST_OFFSET, y);
    }
    selectSlots(playerHull());

    // Velocity is eased before the move and the clamp follows it, so the ship never ends an update
    // outside the playfield.
    dx = steerAxis(dx, accelX);
    dy = steerAxis(dy, accelY);
    SpaceObject::move();
    clampToPlayfield();

    if (hull != nullptr) {
        hull->update(getDX(), getDY(), getAccelX(), getAccelY());
        if (hull != nullptr) {
            hull->addToGrid(this, grid, x, y);
        }
    }
    fireGuns(otherSpawn, targets);
    // Always false: the player is never removed through its own update.
    return false;
}

void PlayerObject::clampToPlayfield()
{
    // Each clamp also resets the exact float position, or the next move would start from the old
    // value and carry the ship back out. x may equal playfieldWidth, while y stops BOTTOM_MARGIN
    // above the bottom.
    if (x > playfieldWidth) {
        x = playfieldWidth;
        exactX = static_cast<float>(x);
    }
    if (x < 0) {
        x = 0;
        exactX = 0.0f;
    }
    if (y < 0) {
        y = 0;
        exactY = 0.0f;
    }
    if (y >= playfieldHeight - BOTTOM_MARGIN) {
        y = playfieldHeight - BOTTOM_MARGIN;
        exactY = static_cast<float>(y);
    }
}

void PlayerObject::draw(BITMAP* dest, ExplosionRing* explosions, int plane, int yOffset)
{
    // Only the hull's own plane draws, so the ship appears once across the plane passes.
    if (hull == nullptr || plane != hull->getPlane()) {
        return;
    }
    const float life = hull->getLife();
    if (life < LOW_LIFE) {
        // The less life is left the likelier each puff: below 1 every try succeeds.
        const int chance = static_cast<int>(life);
        // Three tries per draw, so up to three puffs appear at once, each scattered around the
        // ship and falling at SMOKE_FALL_SPEED.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (randomInt(chance) == randomInt(chance) && explosions != nullptr) {
                const int smokeLife = randomInt(3) + 5;
                const int smokeY = y + randomInt(35) - 17;
                const int smokeX = x + randomInt(35) - 17;
                addExplosion(explosions, new ExplosionClass(static_cast<float>(smokeX),
                                                            static_cast<float>(smokeY), 0.0f,
                                                            SMOKE_FALL_SPEED, smokeLife));
            }
        }
    }
    // The trail goes before the hull so the ship covers it.
    trail.draw(dest, yOffset);
    hull->draw(dest, x, y + yOffset);
}

void PlayerObject::drawRadar(BITMAP* radar)
{
    int rx = 0;
    int ry = 0;
    if (radarPosition(x, y, radar, rx, ry)) {
        circlefill(radar, rx, ry, RADAR_RADIUS, makecol(100, 200, 50));
    }
}

void PlayerObject::rechargeUp()
{
    // Each forwarder does nothing, or answers an empty list, when playerHull() is null.
    if (PlayerHull* body = playerHull()) {
        body->rechargeUp();
    }
}

GunList PlayerObject::getAllGuns()
{
    if (PlayerHull* body = playerHull()) {
        return body->getAllGuns();
    }
    return GunList();
}

void PlayerObject::deleteDiscarded()
{
    if (PlayerHull* body = playerHull()) {
        body->deleteDiscarded();
    }
}
