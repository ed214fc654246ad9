/*
 * Three guns: Pulse and Shatter build their shots from fixed hull classes and need no pictures,
 * while Multi_Gun takes a datafile through GunFrames. Each fire sets the reload counter and pushes
 * new shots into the list it is given.
 */
#include "weapons/GunSparePulse.h"

#include "core/HullAnimation.h"
#include "core/MediaHelpers.h"
#include "weapons/HullWeapon.h"
#include "weapons/ShotBodiesSpare.h"
#include "weapons/ShotsFragment.h"
#include "weapons/ShotsPath.h"
#include "weapons/ShotsSturdy.h"

WeaponPulse::WeaponPulse(int power, int reserved, int side)
    : WeaponObject(reserved, "Pulse", COST, side, power, MAX_POWER, 0)
{
}

WeaponPulse::~WeaponPulse() = default;

void WeaponPulse::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // Both lambdas capture by reference. Large pulses always fly straight at SPEED, so only their
    // x differs.
    const auto large = [&](int px) {
        shots.push_back(new Pulse(px, y, 0.0f, SPEED, new LargePulse_WHull(), side));
    };
    const auto nova = [&](float dx, float dy) {
        shots.push_back(new NovaPulse(x, y, dx, dy, side));
    };
    // Reloads run 10, 12, 13, 14, 15 as the pattern grows. Every power outside 0..3, including
    // MAX_POWER 4, takes the default five-shot pattern.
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
        // Power 3 puts one nova either side of a central large pulse, drifting 0.4 sideways.
        nova(0.4f, -1.3f);
        large(x);
        nova(-0.4f, -1.3f);
        break;
    default:
        reloadCounter = 15;
        // Four novas at ±0.7 and ±0.3 sideways, with the large pulse in the middle.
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

WeaponShatter::WeaponShatter(int power, int reserved, SAMPLE* sound, int side)
    : WeaponObject(reserved, "Shatter_Gun", COST, side, power, MAX_POWER, 0)
{
    this->sound = sound;
}

WeaponShatter::~WeaponShatter() = default;

void WeaponShatter::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    // The kept sound is played on every shot.
    playSoundSample(sound, 255.0f);
    reloadCounter = RELOAD;
    shots.push_back(
        new Shatter(x, y, 0.0f, -2.1f, new Shatter_WHull(power * 2 + 6), side, &shots));
}

WeaponObject* WeaponShatter::copy() const
{
    return new WeaponShatter(power, reserved, sound, side);
}

GunSplit::GunSplit(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames)
    : WeaponObject(reserved, "Multi_Gun", COST, side, power, MAX_POWER, 1),
      frames(frames, GunFrames::Shapes::FIRST, 3, 30)
{
    this->sound = sound;
}

GunSplit::~GunSplit() = default;

void GunSplit::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = RELOAD;
    if (frames.isEmpty()) {
        return;
    }
    HullObject* body = new HullAnimation(frames.getPictures(), 1.0f, 4.0f,
                                         HullWeapon::SHOT_PLANE, false, frames.getShape(),
                                         nullptr);
    // Split takes the heading 90 and a scalar speed rather than dx/dy; its body has strength 4.
    shots.push_back(new Split(x, y, 90, SPEED, body, side));
}

WeaponObject* GunSplit::copy() const
{
    // Unlike the bay-1 guns above, the copy keeps the sound pointer.
    return new GunSplit(power, reserved, sound, side, frames.getSource());
}
