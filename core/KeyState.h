#ifndef ZARN_CORE_KEYSTATE_H
#define ZARN_CORE_KEYSTATE_H

// Scancodes come from the configuration file and may be anything: every read of Allegro's
// key[] goes through here, and a code outside 1..KEY_MAX-1 is simply not held.
bool isKeyDown(int scancode);

#endif
