/*
 * Builds the timed special weapon that a power-up picked. Each known kind gets a new weapon with
 * the caller's power, reserved value, sound and side, and an unknown kind gives null.
 */
#include "weapons/SpecialWeapons.h"

#include "weapons/player/WeaponMassiveGun.h"
#include "weapons/player/WeaponSaber.h"
#include "weapons/player/WeaponSwirlGun.h"

WeaponObject* makeSpecialWeapon(int kind, int power, int reserved, SAMPLE* sound, int side)
{
    switch (kind) {
    case SPECIAL_SABER:
        return new WeaponSaber(power, reserved, sound, side);
    case SPECIAL_MASSIVE_GUN:
        return new WeaponMassiveGun(power, reserved, sound, side);
    case SPECIAL_SWIRL_GUN:
        return new WeaponSwirlGun(power, reserved, sound, side);
    default:
        return nullptr;
    }
}
