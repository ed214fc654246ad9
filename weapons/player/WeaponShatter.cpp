/*
 * Builds the Shatter_Gun. Each fire call plays its sound, sets the reload and pushes one Shatter
 * ball rising at 2.1 pixels per tick. Its hull value is power * 2 + 6, which is 6 at power 0 and
 * 14 at power 4.
 */
#include "weapons/player/WeaponShatter.h"

#include "core/MediaHelpers.h"
#include "weapons/player/Shatter_WHull.h"
#include "weapons/shots/ShotsFragment.h"

WeaponShatter::WeaponShatter(int power, int reserved, SAMPLE* sound, int side)
    : WeaponObject(reserved, "Shatter_Gun", COST, side, power, MAX_POWER, 0)
{
    this->sound = sound;
}

WeaponShatter::~WeaponShatter() = default;

void WeaponShatter::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    playSoundSample(sound, 255.0f);
    reloadCounter = RELOAD;
    shots.push_back(new Shatter(x, y, 0.0f, -2.1f, new Shatter_WHull(power * 2 + 6), side, &shots));
}

WeaponObject* WeaponShatter::copy() const
{
    return new WeaponShatter(power, reserved, sound, side);
}
