/*
 * Implements the explosion effects and the ring that owns them. A plain explosion drifts by a
 * float velocity and draws a circle whose radius is its remaining life, while the animated kind
 * steps through frames it does not own. The ring hands out slots in turn through the global
 * explosionSlot and deletes whatever a new entry displaces. Each of its updates runs every entry
 * once and deletes any whose update reports it finished.
 */
#include "core/Explosion.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MediaHelpers.h"

#include <algorithm>
#include <typeinfo>

// The int position is what draw uses; the float one keeps the fractions, so small velocities still
// add up over many steps.
ExplosionClass::ExplosionClass(float x, float y, float dx, float dy, int life)
    : x(truncateCoordinate(x)), y(truncateCoordinate(y)), exactX(x), exactY(y), dx(dx), dy(dy),
      life(life), maxLife(life)
{}

ExplosionClass::~ExplosionClass() = default;

void ExplosionClass::move()
{
    exactX += dx;
    exactY += dy;
    x = truncateCoordinate(exactX);
    y = truncateCoordinate(exactY);
}

bool ExplosionClass::update()
{
    move();
    life -= 1;
    return life <= 0;
}

void ExplosionClass::draw(BITMAP* dest, int yOffset) const
{
    if (dest == nullptr) {
        return;
    }
    // A maximum life of 0 or less would give 0/0: such an explosion burns at full heat.
    int index = FIRE_PALETTE_SIZE - 1;
    if (maxLife > 0) {
        // The palette index falls with the life: life 5 of maxLife 10 picks half the last index,
        // truncated, and the clamp keeps any life outside 0..maxLife in range.
        index = static_cast<int>(static_cast<float>(life) / maxLife * (FIRE_PALETTE_SIZE - 1));
        index = std::min(FIRE_PALETTE_SIZE - 1, std::max(0, index));
    }
    // The radius is the remaining life, so the circle shrinks by one pixel on each update.
    circlefill(dest, x, y + yOffset, life, firePalette[index]);
}

void ExplosionClass::set(float x, float y, float dx, float dy)
{
    exactX = x;
    exactY = y;
    this->x = truncateCoordinate(x);
    this->y = truncateCoordinate(y);
    this->dx = dx;
    this->dy = dy;
}

ExplosionClass* ExplosionClass::clone() const
{
    return new ExplosionClass(static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, maxLife);
}

ExplosionAnimate::ExplosionAnimate(const std::vector<BITMAP*>& frames)
    : ExplosionAnimate(0.0f, 0.0f, 0.0f, 0.0f, frames)
{}

// The life of 99 is never spent, since this kind's update ends by frame count rather than by life.
ExplosionAnimate::ExplosionAnimate(float x, float y, float dx, float dy,
                                   const std::vector<BITMAP*>& frames)
    : ExplosionClass(x, y, dx, dy, 99), frames(frames), currentFrame(0)
{}

ExplosionAnimate::~ExplosionAnimate() = default;

bool ExplosionAnimate::update()
{
    move();
    if (isFinished()) {
        return true;
    }
    currentFrame++;
    return false;
}

void ExplosionAnimate::draw(BITMAP* dest, int yOffset) const
{
    if (dest == nullptr || isFinished()) {
        return;
    }
    BITMAP* frame = frames[currentFrame];
    if (frame == nullptr) {
        return;
    }
    draw_sprite(dest, frame, x - frame->w / 2, y + yOffset - frame->h / 2);
}

ExplosionClass* ExplosionAnimate::clone() const
{
    return new ExplosionAnimate(static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, frames);
}

ExplosionRing::ExplosionRing(int size) : slots(static_cast<size_t>(std::max(size, 0)), nullptr)
{}

ExplosionRing::~ExplosionRing()
{
    clear();
}

int ExplosionRing::takeSlot()
{
    const int size = getSize();
    if (size == 0) {
        return -1;
    }
    // The index is shared with rings of other sizes.
    int slot = explosionSlot % size;
    // C++ keeps the sign of a negative dividend: -3 % 5 is -3, which becomes slot 2 here.
    if (slot < 0) {
        slot += size;
    }
    // With explosionSlot at 7 and 5 slots, slot 2 is taken and the index becomes 3.
    explosionSlot = (slot + 1) % size;
    return slot;
}

void ExplosionRing::addExplosion(ExplosionClass* explosion)
{
    const int slot = takeSlot();
    if (slot < 0) {
        delete explosion;
        return;
    }
    delete slots[static_cast<size_t>(slot)];
    slots[static_cast<size_t>(slot)] = explosion;
}

void ExplosionRing::addSpark(float x, float y, float dx, float dy, int life)
{
    const int slot = takeSlot();
    if (slot < 0) {
        return;
    }
    ExplosionClass*& occupant = slots[static_cast<size_t>(slot)];
    // Only an exact ExplosionClass is overwritten in place, because assigning into a derived
    // occupant such as ExplosionAnimate would keep its type and frames; any other occupant is
    // deleted and replaced.
    if (occupant != nullptr && typeid(*occupant) == typeid(ExplosionClass)) {
        *occupant = ExplosionClass(x, y, dx, dy, life);
        return;
    }
    delete occupant;
    occupant = new ExplosionClass(x, y, dx, dy, life);
}

void ExplosionRing::update()
{
    for (ExplosionClass*& slot : slots) {
        // An entry is deleted on the same update that reports it finished, so draw never meets a
        // finished one.
        if (slot != nullptr && slot->update()) {
            delete slot;
            slot = nullptr;
        }
    }
}

void ExplosionRing::draw(BITMAP* dest, int yOffset) const
{
    for (const ExplosionClass* slot : slots) {
        if (slot != nullptr) {
            slot->draw(dest, yOffset);
        }
    }
}

void ExplosionRing::clear()
{
    for (ExplosionClass*& slot : slots) {
        delete slot;
        slot = nullptr;
    }
}

int ExplosionRing::countOccupied() const
{
    return static_cast<int>(std::count_if(
        slots.begin(), slots.end(), [](const ExplosionClass* slot) { return slot != nullptr; }));
}

void addExplosion(ExplosionRing* ring, ExplosionClass* explosion)
{
    if (ring == nullptr) {
        delete explosion;
        return;
    }
    ring->addExplosion(explosion);
}
