#ifndef ZARN_CORE_DATAENTRIES_H
#define ZARN_CORE_DATAENTRIES_H

// Where things lie in the graphics, sound and teaser datafiles, and what the game takes each
// for. The game, its tests, its datafile trial and the asset maker read them from here, so the
// files and their readers cannot drift apart.

// The datafiles in the data folder.
const char* const GRAPHICS_DATAFILE_NAME = "velnor.dat";
const char* const SOUND_DATAFILE_NAME = "sound.dat";
const char* const TEASER_DATAFILE_NAME = "teaser.dat";

#include "core/Globals.h"

// --- graphics datafile (data/velnor.dat) ------------------------------------------------

// Objects the load callback counts, nested ones included: the progress bar's full length.
const int GRAPHICS_OBJECT_COUNT = 1472;
const int SOUND_OBJECT_COUNT = 17;
const int TEASER_OBJECT_COUNT = 19;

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
const int BUTTON_PICTURE_COUNT = 13;
const int GAME_FONT_ENTRY = 52;
const int SHOP_ANIMATION_ENTRY = 54;
const int SPIDER_BASE_ENTRY = 55;
const int SPIDER_BASE_PICTURE_COUNT = 9;
const int SHOP_ITEMS_ENTRY = 83;
const int SHOP_ITEM_PICTURE_COUNT = 51; // normal, hover and dimmed icons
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

// The title menu's pictures, a nested datafile found by its name: frames, backdrops and the
// faces of its buttons.
const char* const INTRO_DATAFILE_NAME = "INTRO_DATAFILE";
const int INTRO_PICTURE_COUNT = 40;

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
// A level's hulls may name any of the samples.

// --- teaser datafile (data/teaser.dat) --------------------------------------------------

const int TEASER_PAIR_ENTRY = 0; // a nested list, two picks shown one after the other
const int TEASER_PICTURE_ENTRY = 1; // a nested list, one pick shown
const int TEASER_FINAL_ENTRY = 2; // a bitmap, shown last

// --- what the game takes the entries for ------------------------------------------------

enum class EntryUse {
    PICTURE, // a bitmap
    FRAMES, // a nested datafile with at least `pictures` bitmaps, the ones the game reads
    BUTTONS, // the same, every bitmap in it a face a click can find
    FONT,
    SAMPLE,
};

// Entries first..last of a datafile.
struct EntryRule {
    int first;
    int last;
    EntryUse use;
    int pictures;
};

// An entry found by its name.
struct NamedEntryRule {
    const char* name;
    EntryUse use;
    int pictures;
};

const EntryRule GRAPHICS_ENTRY_RULES[] = {
    { CLOAK_ENTRY, CLOAK_ENTRY, EntryUse::FRAMES, 1 },
    { COIN_LOOK_1_ENTRY, COIN_LOOK_2_ENTRY, EntryUse::FRAMES, 1 },
    { HEALTH_ENTRY, HEALTH_ENTRY, EntryUse::FRAMES, 1 },
    { PLAYER_EXPLOSION_ENTRY, PLAYER_EXPLOSION_ENTRY, EntryUse::FRAMES, 1 },
    { PLAYER_FRAMES_ENTRY, PLAYER_FRAMES_ENTRY, EntryUse::FRAMES, 1 },
    { OVERLAY_ENTRY, OVERLAY_ENTRY, EntryUse::FRAMES, 1 },
    { BUTTONS_ENTRY, BUTTONS_ENTRY, EntryUse::BUTTONS, BUTTON_PICTURE_COUNT },
    { POWER_1_ENTRY, POWER_ALL_ENTRY, EntryUse::FRAMES, 1 },
    { SHIELDS_ENTRY, SHIELDS_ENTRY, EntryUse::FRAMES, 1 },
    { GAME_FONT_ENTRY, GAME_FONT_ENTRY, EntryUse::FONT, 0 },
    { SHOP_ANIMATION_ENTRY, SHOP_ANIMATION_ENTRY, EntryUse::FRAMES, 1 },
    { SPIDER_BASE_ENTRY, SPIDER_BASE_ENTRY, EntryUse::FRAMES, SPIDER_BASE_PICTURE_COUNT },
    { MINE_FRAMES_ENTRY, MINE_FRAMES_ENTRY, EntryUse::FRAMES, 1 },
    { DUMB_MISSLE_FRAMES_ENTRY, DUMB_MISSLE_FRAMES_ENTRY, EntryUse::FRAMES, 1 },
    { FIRE_FRAMES_ENTRY, SIDE_WINDER_FRAMES_ENTRY, EntryUse::FRAMES, 1 },
    { SPARKLE_SMALL_FRAMES_ENTRY, RAPID_FRAMES_ENTRY, EntryUse::FRAMES, 1 },
    { SHOP_ITEMS_ENTRY, SHOP_ITEMS_ENTRY, EntryUse::BUTTONS, SHOP_ITEM_PICTURE_COUNT },
    { PAK_END_ENTRY, PAK_END_ENTRY, EntryUse::PICTURE, 0 },
};
const NamedEntryRule GRAPHICS_NAMED_RULES[] = {
    { INTRO_DATAFILE_NAME, EntryUse::BUTTONS, INTRO_PICTURE_COUNT },
};
const EntryRule SOUND_ENTRY_RULES[] = {
    { 0, SOUND_OBJECT_COUNT - 1, EntryUse::SAMPLE, 0 },
};
const EntryRule TEASER_ENTRY_RULES[] = {
    { TEASER_PAIR_ENTRY, TEASER_PICTURE_ENTRY, EntryUse::FRAMES, 1 },
    { TEASER_FINAL_ENTRY, TEASER_FINAL_ENTRY, EntryUse::PICTURE, 0 },
};

// What one of the datafiles, known by its name, must hold.
struct DatafileRules {
    const char* name;
    const EntryRule* entries;
    int entryCount;
    const NamedEntryRule* named;
    int namedCount;
};

template <typename Rule, int N>
constexpr int ruleCount(const Rule (&)[N])
{
    return N;
}

const DatafileRules DATAFILE_RULES[] = {
    { GRAPHICS_DATAFILE_NAME, GRAPHICS_ENTRY_RULES, ruleCount(GRAPHICS_ENTRY_RULES),
      GRAPHICS_NAMED_RULES, ruleCount(GRAPHICS_NAMED_RULES) },
    { SOUND_DATAFILE_NAME, SOUND_ENTRY_RULES, ruleCount(SOUND_ENTRY_RULES), nullptr, 0 },
    { TEASER_DATAFILE_NAME, TEASER_ENTRY_RULES, ruleCount(TEASER_ENTRY_RULES), nullptr, 0 },
};

// No picture of a datafile is larger than the largest surface the game draws one onto, the
// world's buffer: the wide playfield, its rows and the rows above them (960 x 980). Full-screen
// pictures are 640 x 480; the largest boss is 220 x 176.
const int DATAFILE_PICTURE_WIDTH_LIMIT = WIDE_PLAYFIELD_WIDTH;
const int DATAFILE_PICTURE_HEIGHT_LIMIT = PLAYFIELD_HEIGHT + WORLD_Y_OFFSET;

#endif
