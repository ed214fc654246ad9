#!/usr/bin/env bash
# The first flight: a new game from the title menu flies its level. The arrow keys steer the
# ship, the shoot key fires the Blaster, the HUD and the radar stand at the edges, P pauses,
# Esc leads back to the shop; the level won ends the one-level pak and starts it over.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

data=$(quiet_level_data flight "Test Flight")

# Screen checks of this test; the shared ones are in lib.sh.
flight_begun() {
    ship_at "$1"
    ship_found && banner_gone "$1"
}

game_start_at_title 90 --data "$data" -w -p flight.pak
wait_for_screen flight-title-menu 30 title_menu_drawn || fail "no title menu"
click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 output_has "Done loading data/levels/flight.lev" \
    || fail "New Game did not load the level"

# --- the opening banner ------------------------------------------------------------------
wait_for_screen flight-banner 30 banner_drawn && pass "level banner drawn" \
    || fail "no level banner"

# --- after the banner: the ship, the HUD and the radar -------------------------------------
wait_for_screen flight-start 60 flight_begun
shot=$SHOT
ship_at "$shot"
start_x=$SHIP_X start_y=$SHIP_Y
if ship_found && [ "$start_y" -gt 380 ]; then
    pass "ship near the bottom at ($start_x, $start_y), $SHIP_N pixels"
else
    fail "ship not found where it starts: $SHIP_N pixels at ($start_x, $start_y)"
fi
[ "$(inspect count "$shot" lit 180 185 420 220)" -lt 10 ] && pass "banner gone" \
    || fail "banner still shown"
# A full gauge: strips up the whole right edge.
life=$(inspect count "$shot" lit 630 20 640 470)
[ "$life" -gt 1800 ] && pass "life gauge drawn ($life pixels)" || fail "life gauge: $life pixels"
money=$(inspect count "$shot" orange 11 455 120 480)
[ "$money" -gt 20 ] && pass "money drawn" || fail "money: $money orange pixels"
label=$(inspect count "$shot" lit 110 0 200 10)
[ "$label" -gt 20 ] && pass "gun label drawn" || fail "gun label: $label pixels"
radar=$(inspect count "$shot" green 2 2 98 78)
frame=$(inspect mean "$shot" 1 0 99 1)
if [ "$radar" -gt 6000 ] && [ "$frame" -gt 100 ]; then
    pass "radar drawn (frame $frame)"
else
    fail "radar: $radar green pixels, frame brightness $frame"
fi
# The player's dot, bright green in the radar's lowest rows.
dot=$(inspect count "$shot" dot 2 60 98 79)
[ "$dot" -gt 2 ] && pass "player on the radar" || fail "no player dot on the radar ($dot)"
# The ship's canopy and wings are blue too: only the sky above it counts, and only the column
# its shots fly up (a power-up, bright blue in parts, may float by elsewhere).
[ "$(inspect count "$shot" shot $((start_x - 20)) 30 $((start_x + 20)) $((start_y - 30)))" -lt 5 ] \
    && pass "no shots before shooting" \
    || fail "shots without the shoot key"

# --- steering -----------------------------------------------------------------------------
# Steers until the ship has moved more than 30 pixels that way.
check_move() {
    local name=$1 key=$2 axis=$3 sign=$4 before_x=$SHIP_X before_y=$SHIP_Y moved=0
    ship_moved() {
        ship_at "$1"
        if [ "$axis" = x ]; then moved=$(( (SHIP_X - before_x) * sign )); else
            moved=$(( (SHIP_Y - before_y) * sign )); fi
        ship_found && [ "$moved" -gt 30 ]
    }
    if pulse_until "$key" 0.25 30 shows "flight-$name" ship_moved; then
        pass "$key moves the ship $moved pixels ($before_x,$before_y -> $SHIP_X,$SHIP_Y)"
    else
        fail "$key: ship $SHIP_N pixels from ($before_x,$before_y) to ($SHIP_X,$SHIP_Y)"
    fi
}
check_move right Right x 1
check_move up Up y -1
check_move left Left x -1
check_move down Down y 1

# --- shooting -----------------------------------------------------------------------------
above=0 elsewhere=0
shots_above_ship() {
    ship_at "$1"
    above=$(inspect count "$1" shot $((SHIP_X - 20)) 20 $((SHIP_X + 20)) $((SHIP_Y - 30)))
    elsewhere=$(inspect count "$1" shot 14 20 $((SHIP_X - 60)) 470)
    [ "$above" -gt 30 ] && [ "$elsewhere" -lt "$above" ]
}
if key_until space 30 shows flight-shooting shots_above_ship; then
    pass "shots fly above the ship ($above pixels; $elsewhere to its left)"
else
    fail "shots: $above pixels above the ship, $elsewhere to its left"
fi

# --- pause --------------------------------------------------------------------------------
before=$(screenshot flight-before-pause)
ship_at "$before"
ship_box="$((SHIP_X - 16)) $((SHIP_Y - 20)) $((SHIP_X + 16)) $((SHIP_Y + 20))"
# shellcheck disable=SC2086
lit_before=$(inspect mean "$before" $ship_box)
red=0
pause_text_shown() {
    red=$(inspect count "$1" red 195 195 330 235)
    [ "$red" -gt 40 ]
}
pause_text_gone() {
    [ "$(inspect count "$1" red 195 195 330 235)" -lt 10 ]
}
key_until p 30 shows flight-paused pause_text_shown && pass "\"Paused\" shown ($red pixels)" \
    || fail "no pause text ($red pixels)"
paused=$SHOT
# shellcheck disable=SC2086
lit_paused=$(inspect mean "$paused" $ship_box)
[ "$lit_paused" -lt "$lit_before" ] && pass "screen darkened ($lit_before -> $lit_paused)" \
    || fail "screen not darkened ($lit_before -> $lit_paused)"
paused_x=$SHIP_X
# The pause screen is drawn straight onto the screen and waits there for P: a game that went
# on while paused would put a frame on the screen, which the tick probe counts the moment it
# comes. So no frame may come while Right is held for half a second of the game's own ticks,
# and no pixel change.
pause_mark=$(tick_log_mark)
hold_key_ticks Right 12 || fail "the game's timer did not count 12 ticks in a minute"
still=$(screenshot flight-paused-still)
frames=$(frames_since "$pause_mark")
changed=$(compare -metric AE "$paused" "$still" null: 2>&1)
[ "$frames" = 0 ] && [ "$changed" = 0 ] && pass "nothing moves while paused" \
    || fail "while paused: $frames frames drawn, $changed pixels changed"
# The pause ends when P is pressed and let go; a press that a busy game missed is repeated.
resumed=0
for try in 1 2 3; do
    hold_key p 0.3
    if wait_for_screen flight-resumed 15 pause_text_gone; then
        resumed=1
        break
    fi
done
[ "$resumed" = 1 ] && pass "pause ends with P" || fail "pause text still shown"
flies_on() {
    ship_at "$1"
    local moved=$((SHIP_X - paused_x))
    ship_found && [ "${moved#-}" -gt 20 ]
}
# Right and Left in turn: pulses that a busy game answers late never push the ship to the
# edge of the screen, where the life gauge hides it.
pulse_key=Right
pulse_in_turn() {
    xdotool keydown "$pulse_key"
    sleep 0.25
    xdotool keyup "$pulse_key"
    if [ "$pulse_key" = Right ]; then pulse_key=Left; else pulse_key=Right; fi
    shows flight-resumed-moving flies_on
}
wait_until 30 pulse_in_turn \
    && pass "ship flies again after the pause" \
    || fail "after the pause: ship $SHIP_N pixels at $SHIP_X (paused at $paused_x)"

# --- Esc leaves the level for the shop ---------------------------------------------------
# Esc opens the in-game menu over the darkened screen; "Return to Buy Menu" leaves the level
# without advancing it and without the autosave.
key_until Escape 30 shows flight-esc-menu menu_buttons_drawn && pass "Esc opens the menu" \
    || fail "no in-game menu after Esc"
click_until "$ESC_MENU_X" "$ESC_MENU_BUY_MENU_Y" 30 shows flight-shop shop_drawn \
    && pass "the shop follows the level" \
    || fail "no shop after Esc"
[ ! -f "$GAME_DIR/player6.zrn" ] && pass "no autosave after leaving the level" \
    || fail "autosave written after leaving the level"

# --- the same level again, won: the one-level pak ends and starts over -----------------------
click_until "$SHOP_NEXT_LEVEL_X" "$SHOP_NEXT_LEVEL_Y" 30 \
    output_count_reaches "Done loading data/levels/flight.lev" 2 \
    && wait_for_screen flight-again 30 banner_drawn && pass "the level starts again" \
    || fail "no level banner after Next Level"
wait_for_screen flight-again-begun 60 flight_begun
cheat_chord
# R wins the level; held briefly, since a key still down would pass the next screen on.
hold_key r 0.5
wait_for_screen flight-complete 60 level_complete_drawn \
    && pass "level-complete screen shown" || fail "no level-complete screen"
press_key Return
# The advertisement holds 80 ticks, then the picture of the pak's end waits for a key.
pak_end_drawn() {
    greater "$(lit_share "$1" 0 0 640 480)" 0.3
}
if wait_until 60 tick_blit_after_hold data/advertisement.bmp; then
    expect_ticks "advertisement" "80" "$(tick_rests_after data/advertisement.bmp 1)"
else
    fail "no screen after the advertisement"
fi
wait_for_screen flight-pak-end 30 pak_end_drawn
pak_end=$SHOT
# The win is saved before any screen that could end the game.
if [ -f "$GAME_DIR/player6.zrn" ]; then
    pass "autosave written before the pak-end picture"
else
    fail "no autosave before the pak-end picture"
fi
greater "$(lit_share "$pak_end" 0 0 640 480)" 0.3 && pass "pak-end picture shown" \
    || fail "pak-end screen mostly black"
press_key Return
wait_for_screen flight-shop-after-pak 30 shop_drawn && pass "the shop follows the pak's end" \
    || fail "no shop after the pak's end"
expect_autosave 0 3 "level index wrapped to 0, difficulty raised to 3"

# --- back to the title menu and out ---------------------------------------------------------
quit_from_shop flight-menu-playing
[ ! -s "$GAME_MESSAGES" ] && pass "no message box" || fail "messages: $(cat "$GAME_MESSAGES")"
echo "flight took $(game_elapsed) s"

e2e_finish
