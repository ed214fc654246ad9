#ifndef ZARN_CORE_KEYSTATE_H
#define ZARN_CORE_KEYSTATE_H

// Scancodes come from the configuration file and may be anything: every read of Allegro's
// key[] goes through here, and a code outside 1..KEY_MAX-1 is simply not held.
bool isKeyDown(int scancode);

// A scancode of the keyboard: 1..KEY_MAX-1.
bool isScancode(int value);

// The key stored under section/name, or fallback when the entry is missing or holds no
// scancode (0, -5, 999, 4294967297, 1e9, a word): such a control still works, with its default key.
int readConfigKey(const char* section, const char* name, int fallback);

// True when the entry is there but holds no scancode. Writers leave such a value in the
// file until the player sets that key.
bool holdsBadKey(const char* section, const char* name);

#endif
