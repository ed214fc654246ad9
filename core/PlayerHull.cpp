/*
 * Runs the player's ship each update and draw: update ticks the cloak, shield recharge, special
 * timer, key selection and banking frame, then hands over to HullObject, while draw picks the
 * frame's picture and rebuilds the rings from the current shields and break counter. Damage is
 * taken by the shields first and only the excess reaches the life. Bay guns, the special weapon
 * and the discarded specials are owned here and deleted in the destructor. The firing list holds
 * borrowed pointers and is rebuilt by every getGuns call.
 */
#include "core/PlayerHull.h"

#include "core/CollisionShape.h"
#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/RotateHull.h"
#include "weapons/WeaponObject.h"

#include <algorithm>

namespace {

constexpr int HULL_SHAPE_CELL_SIZE = 3;
constexpr int HULL_SHAPE_THRESHOLD = 35;
constexpr int CLOAK_LIGHT = 150;
constexpr int BREAK_RING_COLOR = 40;
constexpr int BREAK_RING_SPEED = 7;
constexpr int SHIELD_RING_SPEED = 15;
constexpr int BAR_HEIGHT = 470;
constexpr int BAR_WIDTH = 10;

// An empty list that lives on, so getBay can answer a reference for any bay number.
const GunList noGuns;

} // namespace

WeaponObject* PlayerHull::Bay::shownGun() const
{
    // Wraps without storing: a stored selection of 3 with two guns shows guns[1].
    return guns.empty() ? nullptr : guns[selected % guns.size()];
}

WeaponObject* PlayerHull::Bay::firingGun()
{
    if (guns.empty()) {
        return nullptr;
    }
    selected %= static_cast<unsigned>(guns.size());
    return guns[selected];
}

void PlayerHull::Bay::appendInactive(GunList& out) const
{
    for (size_t i = 0; i < guns.size(); ++i) {
        // Compares the raw index, so while the stored selection is out of range every gun of the
        // bay counts as inactive until firingGun wraps it.
        if (i != selected) {
            out.push_back(guns[i]);
        }
    }
}

bool PlayerHull::Bay::selectPressed()
{
    bool pressed = false;
    for (size_t i = 0; i < guns.size(); ++i) {
        if (guns[i]->isKeyPressed()) {
            selected = static_cast<unsigned>(i);
            pressed = true;
        }
    }
    return pressed;
}

void PlayerHull::Bay::selectNext()
{
    if (!guns.empty()) {
        selected = (selected + 1) % static_cast<unsigned>(guns.size());
    }
}

void PlayerHull::Bay::selectPrevious()
{
    if (!guns.empty()) {
        const unsigned size = static_cast<unsigned>(guns.size());
        // Adding the size first keeps the unsigned value from going below zero: selection 0 of 3
        // guns becomes (0 + 3 - 1) % 3 = 2.
        selected = (selected + size - 1) % size;
    }
}

void PlayerHull::Bay::remove(const WeaponObject* gun)
{
    // The range check comes first because the stored selection can be stale after an earlier
    // removal.
    if (selected < guns.size() && guns[selected] == gun) {
        selected = 0;
    }
    guns.erase(std::remove(guns.begin(), guns.end(), gun), guns.end());
}

void PlayerHull::Bay::deleteGuns()
{
    for (WeaponObject* gun : guns) {
        delete gun;
    }
    guns.clear();
}

PlayerHull::PlayerHull(BITMAP* const* frames, int frameCount, int lifeCapacity, int shieldCapacity,
                       ExplosionClass* explosion)
    : HullObject(nullptr, static_cast<float>(lifeCapacity), static_cast<float>(STRENGTH), PLANE,
                 false, nullptr, explosion),
      shieldCapacity(shieldCapacity), lifeCapacity(lifeCapacity)
{
    if (frames != nullptr && frameCount > 0) {
        this->frames.assign(frames, frames + frameCount);
    }
    const int mask = makecol(255, 0, 255);
    for (BITMAP* frame : this->frames) {
        // A null picture gets a null shape, so shapes stays index for index with frames.
        shapes.push_back(frame != nullptr ? std::make_unique<CollisionShape>(
                             frame, HULL_SHAPE_CELL_SIZE, mask, HULL_SHAPE_THRESHOLD)
                                          : nullptr);
    }
    // Starts on the middle, level picture: five frames give index 2; no frames give 0.
    frameIndex = getFrameCount() / 2;
    if (!this->frames.empty()) {
        picture = this->frames[static_cast<size_t>(frameIndex)];
        shape = shapes[static_cast<size_t>(frameIndex)].get();
    }
    // Fills the 40 entries of breakColors (BREAK_DRAWS): 24 from dark to blue, then 16 from blue
    // to white, indexed by the break counter.
    makeGradient(breakColors, 24, makecol(5, 5, 20), makecol(60, 60, 250));
    makeGradient(breakColors + 24, 16, makecol(60, 60, 250), makecol(255, 255, 255));
}

PlayerHull::~PlayerHull()
{
    for (Bay& bay : bays) {
        bay.deleteGuns();
    }
    delete special;
    deleteDiscarded();
    special = nullptr;
    // firing only borrows pointers that were deleted above, so it is just emptied.
    firing.clear();
}

void PlayerHull::update(float dx, float dy, float ax, float ay)
{
    if (cloak > 0) {
        --cloak;
    }
    shields = std::clamp(shields + rechargeRate, 0.0f, static_cast<float>(shieldCapacity));
    if (special != nullptr) {
        --specialTimer;
        // The timer starts at SPECIAL_DURATION and must go below 0, so the special weapon is
        // dropped on the 501st update.
        if (specialTimer < 0) {
            discardSpecial();
        }
    }
    // After a select key is seen, every bay ignores its keys for the next SELECT_COOLDOWN updates,
    // so one press selects once.
    if (selectCooldown == 0) {
        for (Bay& bay : bays) {
            if (bay.selectPressed()) {
                selectCooldown = SELECT_COOLDOWN;
            }
        }
    } else {
        --selectCooldown;
    }
    if (invincibleCooldown > 0) {
        --invincibleCooldown;
    }

    // Banking moves one frame per update toward the last frame while ax > 0 and toward frame 0
    // while ax < 0; with no thrust it steps back to the middle, so frame 4 of five returns to 2 in
    // two updates.
    const int last = getFrameCount() - 1;
    const int middle = getFrameCount() / 2;
    if (ax > 0.0f) {
        if (frameIndex < last) {
            ++frameIndex;
        }
    } else if (ax < 0.0f) {
        if (frameIndex > 0) {
            --frameIndex;
        }
    } else if (frameIndex < middle) {
        ++frameIndex;
    } else if (frameIndex > middle) {
        --frameIndex;
    }
    if (!shapes.empty()) {
        shape = shapes[static_cast<size_t>(frameIndex)].get();
    }
    HullObject::update(dx, dy, ax, ay);
}

void PlayerHull::draw(BITMAP* dest, int x, int y)
{
    if (frames.empty() || dest == nullptr) {
        return;
    }
    if (special != nullptr) {
        special->draw(dest, x, y);
    }
    // The picture is chosen here from the frame index that update moved.
    picture = frames[static_cast<size_t>(frameIndex)];
    const int w = picture != nullptr ? picture->w : 0;
    const int h = picture != nullptr ? picture->h : 0;
    updateRings(w, h);

    // While cloaked the hull is drawn as a lit sprite instead of through HullObject::draw.
    if (cloak == 0) {
        HullObject::draw(dest, x, y);
    } else if (picture != nullptr) {
        draw_lit_sprite(dest, picture, x - w / 2, y - h / 2, CLOAK_LIGHT);
    }
    for (int i = 0; i < RING_COUNT; ++i) {
        if (shieldRings[i]) {
            shieldRings[i]->draw(dest, x, y);
        }
        if (breakRings[i]) {
            breakRings[i]->draw(dest, x, y);
        }
    }
}

void PlayerHull::updateRings(int width, int height)
{
    // Break rings live only while the counter runs; it drops once per draw and, after the
    // decrement, runs 39 down to 0, which are exactly the indexes of breakColors.
    if (breakCounter == 0) {
        for (auto& ring : breakRings) {
            ring.reset();
        }
    } else {
        --breakCounter;
        for (auto& ring : breakRings) {
            if (!ring) {
                ring = std::make_unique<RotateHull>(BREAK_RING_COLOR, width, height,
                                                    BREAK_RING_SPEED, breakColors);
            }
            ring->setColor(breakCounter);
        }
    }

    // Ring i exists while shields exceed i * capacity / 7 in integer arithmetic; with capacity 70
    // and shields 25 the thresholds 0, 10 and 20 are passed, so rings 0 to 2 show.
    for (int i = 0; i < RING_COUNT; ++i) {
        if (shields <= static_cast<float>(i * shieldCapacity / RING_COUNT)) {
            shieldRings[i].reset();
        }
    }
    for (int i = 0; i < RING_COUNT; ++i) {
        if (shields > static_cast<float>(i * shieldCapacity / RING_COUNT) && !shieldRings[i]) {
            // The ring's colour runs from (99 * 1) / 7 = 14 for ring 0 to 99 for ring 6.
            shieldRings[i] = std::make_unique<RotateHull>((99 * (i + 1)) / RING_COUNT, width,
                                                          height, SHIELD_RING_SPEED, firePalette);
        }
    }
}

void PlayerHull::applyDamage(float amount)
{
    hit = false;
    // Damage of 0 or less would charge the shields past their capacity.
    if (invincible || !(amount > 0.0f)) {
        return;
    }
    // With 10 shields, 25 damage sends 15 to the life, empties the shields and starts the break
    // rings for BREAK_DRAWS draws.
    if (amount > shields) {
        takeDamage(amount - shields);
        shields = 0.0f;
        breakCounter = BREAK_DRAWS;
    } else {
        shields -= amount;
    }
}

void PlayerHull::addToGrid(SpaceObject* owner, RowGrid* grid, int x, int y)
{
    // A cloaked hull never reaches HullObject::addToGrid, so it is not placed in the grid.
    if (cloak > 0) {
        return;
    }
    HullObject::addToGrid(owner, grid, x, y);
}

GunList& PlayerHull::getGuns()
{
    // Each call also stores the wrapped selection of every bay through firingGun.
    firing.clear();
    for (Bay& bay : bays) {
        if (WeaponObject* gun = bay.firingGun()) {
            firing.push_back(gun);
        }
    }
    if (special != nullptr) {
        firing.push_back(special);
    }
    return firing;
}

void PlayerHull::addGun(WeaponObject* gun)
{
    if (gun == nullptr) {
        return;
    }
    if (Bay* bay = findBay(gun->getBay())) {
        bay->guns.push_back(gun);
        return;
    }
    // The old special weapon is kept in discarded, not deleted, until deleteDiscarded or the
    // destructor.
    discardSpecial();
    special = gun;
    specialTimer = SPECIAL_DURATION;
}

void PlayerHull::removeGun(WeaponObject* gun)
{
    if (gun == nullptr) {
        return;
    }
    for (Bay& bay : bays) {
        bay.remove(gun);
    }
}

HullObject* PlayerHull::copy() const
{
    // The copy shares the picture bitmaps and clones the explosion; the selections, cloak and
    // discarded list start fresh, and the special weapon's timer restarts at SPECIAL_DURATION
    // through addGun.
    PlayerHull* result =
        new PlayerHull(frames.data(), getFrameCount(), lifeCapacity, shieldCapacity,
                       explosion != nullptr ? explosion->clone() : nullptr);
    result->setLife(life);
    result->shields = shields;
    result->invincible = invincible;
    // Replays rechargeUp, so the copy's rate is derived exactly as the original's was.
    result->setRechargeLevel(rechargeLevel);
    for (const Bay& bay : bays) {
        for (const WeaponObject* gun : bay.guns) {
            result->addGun(gun->copy());
        }
    }
    if (special != nullptr) {
        result->addGun(special->copy());
    }
    return result;
}

void PlayerHull::drawBar(BITMAP* dest, int value, int max, int x, int y, const int* colors,
                         int ncolors)
{
    if (dest == nullptr || max <= 0 || colors == nullptr || ncolors <= 0) {
        return;
    }
    for (int i = 0; i < value; ++i) {
        // The product is taken in long long so BAR_HEIGHT * i cannot overflow int for large
        // values.
        const int e = static_cast<int>((static_cast<long long>(BAR_HEIGHT) * i) / max);
        // Each strip is two pixels tall: for i = 0 it covers y + 470 to y + 471, and with max 100
        // the strip for i = 99 tops out at y + 5.
        const int bottom = y + BAR_HEIGHT + 1 - e;
        // A value far past the maximum only stacks strips above the bitmap.
        if (bottom < 0) {
            break;
        }
        // The colour follows the fraction of max: with max 100 and four colours, i = 60 gives 2.4,
        // so colour 2; past max it stays on the last colour.
        const int c = std::min(static_cast<int>(static_cast<float>(i) / static_cast<float>(max)
                                                * static_cast<float>(ncolors)),
                               ncolors - 1);
        rectfill(dest, x, y + BAR_HEIGHT - e, x + BAR_WIDTH - 1, bottom, colors[c]);
    }
}

GunList PlayerHull::getAllGuns() const
{
    GunList all;
    for (const Bay& bay : bays) {
        all.insert(all.end(), bay.guns.begin(), bay.guns.end());
    }
    return all;
}

void PlayerHull::drawGunHud(BITMAP* dest, int x, int y)
{
    for (const Bay& bay : bays) {
        if (WeaponObject* gun = bay.shownGun()) {
            gun->draw(dest, x, y);
        }
    }
}

void PlayerHull::inactiveGuns(GunList& out) const
{
    out.clear();
    for (const Bay& bay : bays) {
        bay.appendInactive(out);
    }
}

void PlayerHull::selectNext(int bay)
{
    if (Bay* found = findBay(bay)) {
        found->selectNext();
    }
}

void PlayerHull::selectPrevious(int bay)
{
    if (Bay* found = findBay(bay)) {
        found->selectPrevious();
    }
}

void PlayerHull::rechargeUp()
{
    rechargeLevel = std::min(rechargeLevel + 1, MAX_RECHARGE_LEVEL);
    // The shields gain level / 98 each update, about 0.102 at level 10.
    rechargeRate = static_cast<float>(rechargeLevel / 98.0);
}

void PlayerHull::setRechargeLevel(int level)
{
    // Starts from 0 and replays the steps; a negative level leaves level and rate unchanged by the
    // loop, with the level at 0.
    rechargeLevel = 0;
    const int steps = std::min(level, MAX_RECHARGE_LEVEL);
    for (int i = 0; i < steps; ++i) {
        rechargeUp();
    }
}

void PlayerHull::addShields(float amount)
{
    setShields(shields + amount);
}

void PlayerHull::setShields(float amount)
{
    // A negative capacity is raised to 0 so the clamp's upper bound is never below its lower
    // bound.
    shields = std::clamp(amount, 0.0f, static_cast<float>(std::max(shieldCapacity, 0)));
}

void PlayerHull::toggleInvincible()
{
    // A held key flips invincibility at most once every INVINCIBLE_COOLDOWN updates.
    if (invincibleCooldown == 0) {
        invincible = !invincible;
        invincibleCooldown = INVINCIBLE_COOLDOWN;
    }
}

int PlayerHull::maxValue(int kind) const
{
    switch (kind) {
    case 0:
        return lifeCapacity;
    case 1:
        return shieldCapacity;
    case 2:
        return SPECIAL_DURATION;
    default:
        return 0;
    }
}

void PlayerHull::deleteDiscarded()
{
    for (WeaponObject* gun : discarded) {
        delete gun;
    }
    discarded.clear();
}

void PlayerHull::loadGunKeys()
{
    for (const Bay& bay : bays) {
        for (WeaponObject* gun : bay.guns) {
            gun->loadKey();
        }
    }
    if (special != nullptr) {
        special->loadKey();
    }
}

const GunList& PlayerHull::getBay(int bay) const
{
    const Bay* found = findBay(bay);
    return found != nullptr ? found->guns : noGuns;
}

unsigned PlayerHull::getSelected(int bay) const
{
    const Bay* found = findBay(bay);
    return found != nullptr ? found->selected : 0;
}

const PlayerHull::Bay* PlayerHull::findBay(int bay) const
{
    return bay >= 0 && bay < BAY_COUNT ? &bays[static_cast<size_t>(bay)] : nullptr;
}

PlayerHull::Bay* PlayerHull::findBay(int bay)
{
    return bay >= 0 && bay < BAY_COUNT ? &bays[static_cast<size_t>(bay)] : nullptr;
}

bool PlayerHull::hasShieldRing(int ring) const
{
    return ring >= 0 && ring < RING_COUNT && shieldRings[static_cast<size_t>(ring)] != nullptr;
}

bool PlayerHull::hasBreakRing(int ring) const
{
    return ring >= 0 && ring < RING_COUNT && breakRings[static_cast<size_t>(ring)] != nullptr;
}

void PlayerHull::discardSpecial()
{
    if (special != nullptr) {
        discarded.push_back(special);
        special = nullptr;
    }
}
