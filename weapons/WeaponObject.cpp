/*
 * Implements the common gun. The constructor clamps power into the bar's range, builds two colour
 * ramps, renders a name label and a power bar into bitmaps once, and reads the select key from
 * configuration. draw only blits those bitmaps, and upgrade repaints bar columns. The price grows
 * with power, a key is written back when it is set, and copy rebuilds a gun from its stored
 * figures, so the copy gets its own bitmaps and a freshly loaded key.
 */
#include "weapons/WeaponObject.h"

#include "core/ConfigFile.h"
#include "core/Helpers.h"
#include "core/KeyState.h"
#include "core/MediaHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

WeaponObject::WeaponObject(int reserved, const std::string& name, int cost, int side, int power,
                           int maxPower, int bay)
    : power(power), maxPower(std::clamp(maxPower, 1, MAX_POWER_LIMIT)), reserved(reserved),
      cost(cost), name(name), side(side), bay(bay)
{
    // The bar has one column per level; a stored power beyond the bar would draw past it.
    this->power = std::clamp(this->power, 0, this->maxPower);

    // One ramp entry per bar column, covering columns 0 to maxPower inclusive.
    const int levels = this->maxPower + 1;
    dimColors = makeGradient(levels, makecol(10, 0, 190), makecol(140, 10, 10));
    brightColors = makeGradient(levels, makecol(30, 0, 220), makecol(180, 0, 40));

    const std::string label = name + ":";
    labelBitmap = create_bitmap(text_length(font, label.c_str()) + 2, 10);
    if (labelBitmap != nullptr) {
        // Magenta is Allegro's mask colour, so draw_sprite lets the background show around the
        // text.
        clear_to_color(labelBitmap, makecol(255, 0, 255));
        textprintf_ex(labelBitmap, font, 0, 0, makecol(255, 255, 255), -1, "%s", label.c_str());
    }

    // Each column is 3 pixels wide with a 1-pixel gap, so maxPower 3 gives a 14-pixel bar with
    // columns at x 0, 4, 8 and 12.
    barBitmap = create_bitmap(this->maxPower * 4 + 2, 11);
    if (barBitmap != nullptr) {
        clear_to_color(barBitmap, makecol(255, 0, 255));
        // Every column is first blacked out. Columns 0..power are then painted solid, and the
        // unlit columns above power get the dim ramp blended at alpha 168 over the black. For
        // example, power 1 of 3 lights columns 0 and 1 and dims columns 2 and 3.
        for (int i = 0; i <= this->maxPower; ++i) {
            fillBarColumn(i, makecol(0, 0, 0));
        }
        for (int i = 0; i <= this->power; ++i) {
            fillBarColumn(i, brightColors[static_cast<size_t>(i)]);
        }
        set_trans_blender(0, 0, 0, 168);
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        for (int i = this->power + 1; i <= this->maxPower; ++i) {
            fillBarColumn(i, dimColors[static_cast<size_t>(i)]);
        }
        // The drawing mode is global Allegro state, so it is set back to solid before any other
        // code draws.
        drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    }

    loadKey();
}

// The key went to the configuration when it was set. Copies of a gun (the hull kept from
// a level's start) hold the key of their day, so writing it here could bring an old key back.
WeaponObject::~WeaponObject()
{
    if (barBitmap != nullptr) {
        destroy_bitmap(barBitmap);
        barBitmap = nullptr;
    }
    if (labelBitmap != nullptr) {
        destroy_bitmap(labelBitmap);
        labelBitmap = nullptr;
    }
}

void WeaponObject::fillBarColumn(int column, int colour)
{
    rectfill(barBitmap, 4 * column, 0, 4 * column + 2, 11, colour);
}

void WeaponObject::draw(BITMAP* dest, int x, int y)
{
    if (dest == nullptr) {
        return;
    }
    // Each bay's HUD entry sits 300 pixels further right, and the bar is drawn 13 pixels below the
    // label.
    const int lx = x + 110 + 300 * getBay();
    if (labelBitmap != nullptr) {
        draw_sprite(dest, labelBitmap, lx, y);
    }
    if (barBitmap != nullptr) {
        draw_sprite(dest, barBitmap, lx, y + 13);
    }
}

void WeaponObject::fire(int /*x*/, int /*y*/, ObjectList& /*shots*/, const ObjectList& /*targets*/)
{}

void WeaponObject::idle(int /*x*/, int /*y*/, ObjectList& /*shots*/, const ObjectList& /*targets*/)
{
    // Counts the reload delay down by one tick and stops at zero.
    if (reloadCounter > 0) {
        --reloadCounter;
    }
}

void WeaponObject::upgrade(int levels)
{
    // Summing in 64 bits keeps a huge levels value from wrapping before the clamp to 0..maxPower.
    const long long raised = static_cast<long long>(power) + levels;
    power = static_cast<int>(std::clamp<long long>(raised, 0, maxPower));
    if (barBitmap != nullptr) {
        // Only columns up to the new power are repainted bright; the rest of the bar is left as it
        // was.
        for (int i = 0; i <= power; ++i) {
            fillBarColumn(i, brightColors[static_cast<size_t>(i)]);
        }
    }
}

const char* WeaponObject::getName() const
{
    return name.c_str();
}

const std::string& WeaponObject::getNameString() const
{
    return name;
}

int WeaponObject::getPower() const
{
    return power;
}

int WeaponObject::getCost() const
{
    // Repricing at every shop visit can push a price far past 32 bits.
    const long long base = cost;
    // Each power level adds 2% of the base price: cost 1000 at power 10 gives 1000 + 200 = 1200,
    // summed in 64 bits before saturatedInt narrows it.
    return saturatedInt(base + (base * power) / 50);
}

int WeaponObject::scaledCost(int price, double factor)
{
    // For example, 999 * 1.1 = 1098.9 truncates to 1098. NaN gives 0, and a value past either int
    // limit sticks at that limit.
    const double scaled = std::trunc(static_cast<double>(price) * factor);
    if (std::isnan(scaled)) {
        return 0;
    }
    if (scaled >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (scaled <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(scaled);
}

void WeaponObject::setCost(int newCost)
{
    cost = newCost;
}

bool WeaponObject::isFriendly() const
{
    return false;
}

void WeaponObject::onDestroyed(int /*x*/, int /*y*/, ObjectList& /*ownSpawn*/,
                               ObjectList& /*otherSpawn*/, const ObjectList& /*targets*/)
{}

int WeaponObject::getBay() const
{
    return bay;
}

int WeaponObject::getMaxPower() const
{
    return maxPower;
}

void WeaponObject::setKey(int scancode)
{
    key = scancode;
    // NO_KEY clears the key held here but leaves the stored configuration entry alone.
    if (scancode != NO_KEY) {
        set_config_int(CONFIG_GUNS_SECTION, name.c_str(), scancode);
        flushConfig();
    }
}

void WeaponObject::loadKey()
{
    key = name.empty() ? 0 : readConfigKey(CONFIG_GUNS_SECTION, name.c_str(), DEFAULT_KEY);
}

int WeaponObject::getKey() const
{
    return key;
}

bool WeaponObject::isKeyPressed() const
{
    return isKeyDown(key);
}

int WeaponObject::getX(int baseX) const
{
    return baseX + getOffsetX();
}

int WeaponObject::getY(int baseY) const
{
    return baseY + getOffsetY();
}

void WeaponObject::setOffset(int newX, int newY)
{
    offsetX = newX;
    offsetY = newY;
}

int WeaponObject::getOffsetX() const
{
    return offsetX;
}

int WeaponObject::getOffsetY() const
{
    return offsetY;
}

WeaponObject* WeaponObject::copy() const
{
    // The copy starts in bay 0 with a zero reload counter and a zero offset. Its key comes from
    // configuration through the constructor, not from this gun.
    return new WeaponObject(reserved, name, cost, side, power, maxPower, 0);
}
