/*
 * Builds the Pulse gun. fire picks a shot pattern by power, sets the reload count and pushes Pulse
 * shots rising at SPEED. The top two power levels also push slanted NovaPulse shots. Power 0 fires
 * two small pulses 6 pixels either side of x, and higher powers use large pulses. From power 4 on,
 * four novas fan out around one central large pulse.
 */
#include "weapons/player/WeaponPulse.h"

#include "weapons/player/LargePulse_WHull.h"
#include "weapons/player/SmallPulse_WHull.h"
#include "weapons/shots/ShotsPath.h"

WeaponPulse::WeaponPulse(int power, int reserved, int side)
    : WeaponObject(reserved, "Pulse", COST, side, power, MAX_POWER, 0)
{}

WeaponPulse::~WeaponPulse() = default;

void WeaponPulse::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    const auto large = [&](int px) {
        shots.push_back(new Pulse(px, y, 0.0f, SPEED, new LargePulse_WHull(), side));
    };
    // Every nova starts at the ship's point. Its dx values come in plus-and-minus pairs, so the
    // fan stays symmetric about straight up.
    const auto nova = [&](float dx, float dy) {
        shots.push_back(new NovaPulse(x, y, dx, dy, side));
    };
    switch (power) {
    case 0:
        reloadCounter = 10;
        shots.push_back(new Pulse(x - 6, y, 0.0f, SPEED, new SmallPulse_WHull(), side));
        shots.push_back(new Pulse(x + 6, y, 0.0f, SPEED, new SmallPulse_WHull(), side));
        break;
    case 1:
        reloadCounter = 12;
        large(x);
        break;
    case 2:
        reloadCounter = 13;
        large(x - 9);
        large(x + 9);
        break;
    case 3:
        reloadCounter = 14;
        nova(0.4f, -1.3f);
        large(x);
        nova(-0.4f, -1.3f);
        break;
    default:
        reloadCounter = 15;
        nova(0.7f, -1.1f);
        nova(0.3f, -1.1f);
        nova(-0.3f, -1.1f);
        nova(-0.7f, -1.1f);
        large(x);
        break;
    }
}

WeaponObject* WeaponPulse::copy() const
{
    return new WeaponPulse(power, reserved, side);
}
