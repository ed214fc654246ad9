#ifndef ZARN_FRONTEND_INGAMEMENU_H
#define ZARN_FRONTEND_INGAMEMENU_H

// Stand-in for the pause menu: choosing it always means "Return to Buy Menu".

#include <allegro.h>
#include <aldumb.h>

class PlayerObject;

class InGameMenu {
public:
    InGameMenu(BITMAP* background, PlayerObject* player);

    void setBackground(BITMAP* picture) { background = picture; }
    // True when "Return to Buy Menu" was chosen.
    bool run(PlayerObject* player, AL_DUH_PLAYER* musicPlayer);

private:
    BITMAP* background = nullptr;
};

#endif
