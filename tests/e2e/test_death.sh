#!/usr/bin/env bash
# Dying with fire held, as a player always does: the death screen shows at once while the key
# is still down, the held key does not close it, and only a fresh press of fire does. The
# screenshot of the death screen with fire held is kept as artifacts/death-screen-fire-held.png.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

# A level of its own, where death is certain and soon: mines that no Blaster shoots down fly
# at the ship, turn after it again and kill it at the first touch. The game's own levels are
# tuned to be survived.
data=$(quiet_level_data death "Death Row")
cat > "$data/levels/death.lev" << 'LEVEL'
hull {
    name = DEATH_MINE
    pics = SHIP_HORNET
    explode = EXPLODE_SMALL
    life = 100000
    strength = 1000
}

enemy {
    name = DEATH_HUNT
    hull = DEATH_MINE
    value = 1
    number = 100
    move = 2
    formation = 12
}

level {
    name = "Death Row"
    length = 20000
    meteor_on = 0
    spider_on = 0
}
LEVEL

game_start_at_title 90 --data "$data" -w -p death.pak
wait_for_screen death-title-menu 30 title_menu_drawn && pass "title menu drawn" \
    || fail "no title menu"
if click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 \
        output_has "Done loading data/levels/death.lev"; then
    pass "new game loads the level"
else
    fail "first level not loaded: $(tail -n 3 "$GAME_OUT")"
fi
wait_for_screen death-flight 60 banner_gone

# The radar's green is gone and the prompt is lit: the death screen, not a frozen frame of play.
death_screen_drawn() {
    [ "$(count_pixels lit "$1" 1 1 99 79)" -lt 20 ] \
        && [ "$(count_pixels white "$1" 195 395 420 420)" -gt 40 ]
}

# Fire and Up held: the ship climbs into the mines as they come in. The cheat chord's L runs
# the level flat out meanwhile, so the ship meets them sooner.
xdotool keydown space keydown Up
cheat_chord
if pulse_until l 0.3 300 shows death-screen-fire-held death_screen_drawn; then
    pass "the death screen shows while fire is held"
else
    fail "no death screen with fire held"
fi
xdotool keyup Up
# Still held while the game draws 25 more frames: the screen must stay.
mark=$(tick_log_mark)
wait_until 60 frames_since_reach "$mark" 25
text_shown "$DEATH_PROMPT_TEXT" && wait_for_screen death-screen-still-held 0 death_screen_drawn \
    && pass "the held key does not close it" || fail "the death screen closed on the held key"
# Let go for 25 frames, so that the game has seen the key up before the fresh press.
xdotool keyup space
mark=$(tick_log_mark)
wait_until 60 frames_since_reach "$mark" 25
text_shown "$DEATH_PROMPT_TEXT" && wait_for_screen death-screen-released 0 death_screen_drawn \
    && pass "letting fire go does not close it" || fail "the death screen closed on the release"
key_until space 30 shows death-shop shop_drawn && pass "a fresh press of fire leads to the shop" \
    || fail "no shop after a fresh press of fire"
[ ! -f "$GAME_DIR/player6.zrn" ] && pass "no autosave after a death" || fail "autosave after a death"

quit_from_shop death-title-menu-playing
[ ! -s "$GAME_MESSAGES" ] && pass "no message box" || fail "messages: $(cat "$GAME_MESSAGES")"
echo "game took $(game_elapsed) s"

e2e_finish
