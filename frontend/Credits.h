#ifndef ZARN_FRONTEND_CREDITS_H
#define ZARN_FRONTEND_CREDITS_H

#include <aldumb.h>

// STAND-IN (menus): returns at once until the credits screen is built here.
void runCredits(AL_DUH_PLAYER* music);

#endif
