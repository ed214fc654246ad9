#include "frontend/Credits.h"

// STAND-IN (menus): no credits screen yet.
void runCredits(AL_DUH_PLAYER* /*music*/) {}
