#include "frontend/InGameMenu.h"

InGameMenu::InGameMenu(BITMAP* background, PlayerObject* /*player*/) : background(background)
{
}

bool InGameMenu::run(PlayerObject* /*player*/, AL_DUH_PLAYER* /*musicPlayer*/)
{
    return true;
}
