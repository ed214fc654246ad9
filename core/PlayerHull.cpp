#include "core/PlayerHull.h"

#include "core/CollisionShape.h"
#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/MediaHelpers.h"
#include "core/RotateHull.h"
#include "weapons/WeaponObject.h"

#include <algorithm>

namespace {

constexpr int SHAPE_CELL_SIZE = 3;
constexpr int SHAPE_THRESHOLD = 35;
constexpr int CLOAK_LIGHT = 150;
constexpr int BREAK_RING_COLOR = 40;
constexpr int BREAK_RING_SPEED = 7;
constexpr int SHIELD_RING_SPEED = 15;
constexpr int BAR_HEIGHT = 470;
constexpr int BAR_WIDTH = 10;

const GunList noGuns;

void eraseAll(GunList& bay, unsigned& selected, const WeaponObject* gun)
{
    if (selected < bay.size() && bay[selected] == gun) {
        selected = 0;
    }
    bay.erase(std::remove(bay.begin(), bay.end(), gun), bay.end());
}

WeaponObject* selectedGun(const GunList& bay, unsigned selected)
{
    return bay.empty() ? nullptr : bay[selected % bay.size()];
}

} // namespace

PlayerHull::PlayerHull(BITMAP* const* frames, int frameCount, int lifeCapacity,
                       int shieldCapacity, ExplosionClass* explosion)
    : HullObject(nullptr, static_cast<float>(lifeCapacity), static_cast<float>(STRENGTH), PLANE,
                 false, nullptr, explosion),
      shieldCapacity(shieldCapacity), lifeCapacity(lifeCapacity)
{
    if (frames != nullptr && frameCount > 0) {
        this->frames.assign(frames, frames + frameCount);
    }
    const int mask = makecol(255, 0, 255);
    for (BITMAP* frame : this->frames) {
        shapes.push_back(frame != nullptr ? std::make_unique<CollisionShape>(
                                                frame, SHAPE_CELL_SIZE, mask, SHAPE_THRESHOLD)
                                          : nullptr);
    }
    frameIndex = getFrameCount() / 2;
    if (!this->frames.empty()) {
        picture = this->frames[static_cast<size_t>(frameIndex)];
        shape = shapes[static_cast<size_t>(frameIndex)].get();
    }
    makeGradient(breakColors, 24, makecol(5, 5, 20), makecol(60, 60, 250));
    makeGradient(breakColors + 24, 16, makecol(60, 60, 250), makecol(255, 255, 255));
}

PlayerHull::~PlayerHull()
{
    for (WeaponObject* gun : bay0) {
        delete gun;
    }
    for (WeaponObject* gun : bay1) {
        delete gun;
    }
    delete special;
    deleteDiscarded();
    bay0.clear();
    bay1.clear();
    special = nullptr;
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
        if (specialTimer < 0) {
            discardSpecial();
        }
    }
    if (selectCooldown == 0) {
        selectPressed(bay0, selected0);
        selectPressed(bay1, selected1);
    } else {
        --selectCooldown;
    }
    if (invincibleCooldown > 0) {
        --invincibleCooldown;
    }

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

void PlayerHull::selectPressed(const GunList& bay, unsigned& selected)
{
    for (size_t i = 0; i < bay.size(); ++i) {
        if (bay[i]->isKeyPressed()) {
            selected = static_cast<unsigned>(i);
            selectCooldown = SELECT_COOLDOWN;
        }
    }
}

void PlayerHull::draw(BITMAP* dest, int x, int y)
{
    if (frames.empty() || dest == nullptr) {
        return;
    }
    if (special != nullptr) {
        special->draw(dest, x, y);
    }
    picture = frames[static_cast<size_t>(frameIndex)];
    const int w = picture != nullptr ? picture->w : 0;
    const int h = picture != nullptr ? picture->h : 0;
    updateRings(w, h);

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

    for (int i = 0; i < RING_COUNT; ++i) {
        if (shields <= static_cast<float>(i * shieldCapacity / RING_COUNT)) {
            shieldRings[i].reset();
        }
    }
    for (int i = 0; i < RING_COUNT; ++i) {
        if (shields > static_cast<float>(i * shieldCapacity / RING_COUNT) && !shieldRings[i]) {
            shieldRings[i] = std::make_unique<RotateHull>((99 * (i + 1)) / RING_COUNT, width,
                                                          height, SHIELD_RING_SPEED,
                                                          firePalette);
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
    if (cloak > 0) {
        return;
    }
    HullObject::addToGrid(owner, grid, x, y);
}

GunList& PlayerHull::getGuns()
{
    firing.clear();
    if (!bay0.empty()) {
        selected0 %= static_cast<unsigned>(bay0.size());
        firing.push_back(bay0[selected0]);
    }
    if (!bay1.empty()) {
        selected1 %= static_cast<unsigned>(bay1.size());
        firing.push_back(bay1[selected1]);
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
    switch (gun->getBay()) {
    case 0:
        bay0.push_back(gun);
        break;
    case 1:
        bay1.push_back(gun);
        break;
    default:
        discardSpecial();
        special = gun;
        specialTimer = SPECIAL_DURATION;
        break;
    }
}

void PlayerHull::removeGun(WeaponObject* gun)
{
    if (gun == nullptr) {
        return;
    }
    eraseAll(bay0, selected0, gun);
    eraseAll(bay1, selected1, gun);
}

HullObject* PlayerHull::copy() const
{
    PlayerHull* result = new PlayerHull(frames.data(), getFrameCount(), lifeCapacity,
                                        shieldCapacity,
                                        explosion != nullptr ? explosion->clone() : nullptr);
    result->setLife(life);
    result->shields = shields;
    result->invincible = invincible;
    result->setRechargeLevel(rechargeLevel);
    for (const WeaponObject* gun : bay0) {
        result->addGun(gun->copy());
    }
    for (const WeaponObject* gun : bay1) {
        result->addGun(gun->copy());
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
        const int e = static_cast<int>((static_cast<long long>(BAR_HEIGHT) * i) / max);
        const int bottom = y + BAR_HEIGHT + 1 - e;
        // A value far past the maximum only stacks strips above the bitmap.
        if (bottom < 0) {
            break;
        }
        const int c = std::min(static_cast<int>(static_cast<float>(i) / static_cast<float>(max)
                                                * static_cast<float>(ncolors)),
                               ncolors - 1);
        rectfill(dest, x, y + BAR_HEIGHT - e, x + BAR_WIDTH - 1, bottom, colors[c]);
    }
}

GunList PlayerHull::getAllGuns() const
{
    GunList all(bay0);
    all.insert(all.end(), bay1.begin(), bay1.end());
    return all;
}

void PlayerHull::drawGunHud(BITMAP* dest, int x, int y)
{
    if (WeaponObject* gun = selectedGun(bay0, selected0)) {
        gun->draw(dest, x, y);
    }
    if (WeaponObject* gun = selectedGun(bay1, selected1)) {
        gun->draw(dest, x, y);
    }
}

void PlayerHull::inactiveGuns(GunList& out) const
{
    out.clear();
    for (size_t i = 0; i < bay0.size(); ++i) {
        if (i != selected0) {
            out.push_back(bay0[i]);
        }
    }
    for (size_t i = 0; i < bay1.size(); ++i) {
        if (i != selected1) {
            out.push_back(bay1[i]);
        }
    }
}

void PlayerHull::selectNext(int bay)
{
    if (bay == 0 && !bay0.empty()) {
        selected0 = (selected0 + 1) % static_cast<unsigned>(bay0.size());
    } else if (bay == 1 && !bay1.empty()) {
        selected1 = (selected1 + 1) % static_cast<unsigned>(bay1.size());
    }
}

void PlayerHull::selectPrevious(int bay)
{
    if (bay == 0 && !bay0.empty()) {
        const unsigned size = static_cast<unsigned>(bay0.size());
        selected0 = (selected0 + size - 1) % size;
    } else if (bay == 1 && !bay1.empty()) {
        const unsigned size = static_cast<unsigned>(bay1.size());
        selected1 = (selected1 + size - 1) % size;
    }
}

void PlayerHull::rechargeUp()
{
    rechargeLevel = std::min(rechargeLevel + 1, MAX_RECHARGE_LEVEL);
    rechargeRate = static_cast<float>(rechargeLevel / 98.0);
}

void PlayerHull::setRechargeLevel(int level)
{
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
    shields = std::clamp(amount, 0.0f, static_cast<float>(std::max(shieldCapacity, 0)));
}

void PlayerHull::toggleInvincible()
{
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
    for (GunList* bay : {&bay0, &bay1}) {
        for (WeaponObject* gun : *bay) {
            gun->loadKey();
        }
    }
    if (special != nullptr) {
        special->loadKey();
    }
}

const GunList& PlayerHull::getBay(int bay) const
{
    if (bay == 0) {
        return bay0;
    }
    if (bay == 1) {
        return bay1;
    }
    return noGuns;
}

unsigned PlayerHull::getSelected(int bay) const
{
    if (bay == 0) {
        return selected0;
    }
    if (bay == 1) {
        return selected1;
    }
    return 0;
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
