#ifndef ZARN_WEAPONS_SPECIALWEAPONS_H
#define ZARN_WEAPONS_SPECIALWEAPONS_H

#include <allegro.h>

class WeaponObject;

// The timed special weapons, numbered as the weapon power-up draws them.
enum SpecialWeaponKind {
    SPECIAL_SABER,
    SPECIAL_MASSIVE_GUN,
    SPECIAL_SWIRL_GUN,
    SPECIAL_KIND_COUNT
};

// A new special weapon of that kind (owned by the caller), or null for any other kind. None
// of the specials keeps the sound.
WeaponObject* makeSpecialWeapon(int kind, int power, int reserved, SAMPLE* sound, int side);

#endif
