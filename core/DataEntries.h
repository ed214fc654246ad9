#ifndef ZARN_CORE_DATAENTRIES_H
#define ZARN_CORE_DATAENTRIES_H

// Where things lie in the graphics and sound datafiles. The game, its tests and the asset
// maker read these numbers from here, so the files and their readers cannot drift apart.

// --- graphics datafile (data/velnor.dat) ------------------------------------------------

// Objects the load callback counts, nested ones included: the progress bar's full length.
const int GRAPHICS_OBJECT_COUNT = 1472;
const int SOUND_OBJECT_COUNT = 17;

// Power-up bodies, each a nested list of frames.
const int CLOAK_ENTRY = 9;
const int COIN_LOOK_1_ENTRY = 11;
const int COIN_LOOK_2_ENTRY = 12;
const int HEALTH_ENTRY = 19;
const int POWER_1_ENTRY = 39; // POWER2 to POWER4 follow it
const int POWER_ALL_ENTRY = 43;
const int SHIELDS_ENTRY = 45;

const int PLAYER_EXPLOSION_ENTRY = 20;
const int PLAYER_FRAMES_ENTRY = 21; // banking frames of the player's ship
const int OVERLAY_ENTRY = 22; // the frame drawn over teasers and full screens
const int BUTTONS_ENTRY = 27; // shop and pause-menu buttons, normal and hover
const int GAME_FONT_ENTRY = 52;
const int SHOP_ANIMATION_ENTRY = 54;
const int SPIDER_BASE_ENTRY = 55;
const int SHOP_ITEMS_ENTRY = 83;
const int PAK_END_ENTRY = 84; // shown after the last level of a pak

// Shot frames of the player's guns, each a nested list.
const int MINE_FRAMES_ENTRY = 57;
const int DUMB_MISSLE_FRAMES_ENTRY = 59;
const int FIRE_FRAMES_ENTRY = 62;
const int FIND_MISSLE_FRAMES_ENTRY = 63;
const int HAMMER_HEAD_FRAMES_ENTRY = 64;
const int LARGE_FIND_MISSLE_FRAMES_ENTRY = 65;
const int MISSLE_FRAMES_ENTRY = 66;
const int ORB_FRAMES_ENTRY = 67;
const int PHOTON_FRAMES_ENTRY = 68;
const int SIDE_WINDER_FRAMES_ENTRY = 69;
const int SPARKLE_SMALL_FRAMES_ENTRY = 71;
const int SPARKLE_BIG_FRAMES_ENTRY = 72;
const int RAPID_FRAMES_ENTRY = 73;

// --- sound datafile (data/sound.dat) ----------------------------------------------------

const int HOVER_SAMPLE = 0; // the pointer enters a title-menu button
const int UPGRADE_SAMPLE = 1; // a power-up raises the guns
const int DEATH_SAMPLE = 3; // a ship dies
const int SHIP_HIT_SAMPLE = 6; // a ship or meteor rams the player
const int MONEY_SAMPLE = 10; // a coin, or the cloak
const int HEALTH_SAMPLE = 11;
const int BUY_SAMPLE = 13;
const int REFUSE_SAMPLE = 14; // the shop says no
const int SHOT_HIT_SAMPLE = 15;

#endif
