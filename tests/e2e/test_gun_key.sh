#!/usr/bin/env bash
# A gun key set in the Esc menu is the gun's for good: after "Return to Buy Menu" and the next
# level the weapons page still shows it, and zarn.cfg keeps it through the end of the game.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

data=$(quiet_level_data quiet "Quiet")

# The in-game menu's labels: 280x36, centred on these points, framed in (120, 140, 220).
MAIN_X=300
CHANGE_WEAPONS_Y=180
BUY_MENU_Y=320
BLASTER_X=150
BLASTER_Y=35
WEAPONS_BACK_Y=430
LABEL_HALF_W=140
LABEL_HALF_H=18
# A point on no button of any page: the labels are shown unhovered with the pointer there.
AWAY_X=625
AWAY_Y=470
# KEY_B, the key given to the Blaster.
KEY_B_CODE=2
# Seconds any one screen may take to come, on a loaded machine.
CEILING=40

# Runs a check on fresh screenshots until it holds, for at most TIMEOUT seconds:
#     wait_until TIMEOUT CHECK ARGS...   (CHECK gets the screenshot's path first)
wait_until() {
    local timeout=$1 started
    shift
    started=$(date +%s)
    while :; do
        SHOT=$(screenshot gun-key-wait)
        "$@" "$SHOT" && return 0
        [ $(( $(date +%s) - started )) -ge "$timeout" ] && return 1
        sleep 0.2
    done
}

# True when the label centred at (X, Y) is on the screen: its frame is there at both ends.
label_shown() {
    local shot=$1 x=$2 y=$3
    frame_pixel "$shot" $((x - LABEL_HALF_W)) "$y" \
        && frame_pixel "$shot" $((x + LABEL_HALF_W - 1)) "$y"
}

frame_pixel() {
    local r g b
    read -r r g b <<< "$(pixel_rgb "$1" "$2" "$3")"
    [ $((r - 120)) -ge -8 ] && [ $((r - 120)) -le 8 ] && [ $((g - 140)) -ge -8 ] \
        && [ $((g - 140)) -le 8 ] && [ $((b - 220)) -ge -8 ] && [ $((b - 220)) -le 8 ]
}

# The white text of the label centred at (X, Y), as a digest of its pixels.
label_text() {
    convert "$1" -crop "$((2 * LABEL_HALF_W))x$((2 * LABEL_HALF_H))+$(($2 - LABEL_HALF_W))+$(($3 - LABEL_HALF_H))" \
        +repage -depth 8 ppm:- | python3 -c '
import hashlib, sys
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
pix = parts[4]
white = bytes(1 if min(pix[i:i + 3]) > 230 else 0 for i in range(0, len(pix), 3))
print(sum(white), hashlib.md5(white).hexdigest())
'
}

weapons_page_shown() { label_shown "$1" "$BLASTER_X" "$BLASTER_Y" && label_shown "$1" "$MAIN_X" "$WEAPONS_BACK_Y"; }
main_page_shown() { label_shown "$1" "$MAIN_X" "$CHANGE_WEAPONS_Y" && label_shown "$1" "$MAIN_X" "$BUY_MENU_Y"; }
# The key prompt: a red pillow in the middle of the screen.
prompt_shown() {
    local r g b
    read -r r g b <<< "$(pixel_rgb "$1" 295 242)"
    [ "$r" -gt 150 ] && [ "$g" -lt 130 ]
}
prompt_gone() { ! prompt_shown "$1" && weapons_page_shown "$1"; }
shop_shown() { greater "$(lit_share "$1" 480 430 140 30 30)" 0.1; }
# The Blaster's label shown unhovered (white text, no yellow), and what it says.
blaster_unhovered() {
    local white
    BLASTER_TEXT=$(label_text "$1" "$BLASTER_X" "$BLASTER_Y")
    white=${BLASTER_TEXT%% *}
    weapons_page_shown "$1" && [ "$white" -gt 30 ]
}
text_changed_from() { blaster_unhovered "$2" && [ "$BLASTER_TEXT" != "$1" ]; }

# Esc opens the menu only while the level plays: pressed until the main page shows.
open_menu() {
    local started
    started=$(date +%s)
    while [ $(( $(date +%s) - started )) -lt 60 ]; do
        press_key Escape
        wait_until 3 main_page_shown && return 0
    done
    return 1
}

# The weapons page of the menu, the pointer away from its buttons; prints the Blaster's text.
blaster_text_on_weapons_page() {
    click_at "$MAIN_X" "$CHANGE_WEAPONS_Y"
    wait_until "$CEILING" weapons_page_shown || return 1
    xdotool mousemove "$AWAY_X" "$AWAY_Y"
    wait_until "$CEILING" blaster_unhovered || return 1
    echo "$BLASTER_TEXT"
}

# Yellow pixels in a box: yellow_pixels FILE X0 Y0 X1 Y1 (x1, y1 excluded).
yellow_pixels() {
    convert "$1" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" +repage -depth 8 ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
pix = data.split(maxsplit=4)[4]
print(sum(1 for i in range(0, len(pix), 3) if pix[i] > 200 and pix[i + 1] > 170 and pix[i + 2] < 150))
'
}

config_key() {
    sed -n '/^\[guns\]/,/^\[/p' "$GAME_DIR/zarn.cfg" 2>/dev/null | sed -n 's/^Blaster *= *//p'
}

leave_for_the_shop() {
    click_at "$MAIN_X" "$WEAPONS_BACK_Y"
    wait_until "$CEILING" main_page_shown || return 1
    click_at "$MAIN_X" "$BUY_MENU_Y"
    wait_until "$CEILING" shop_shown
}

game_start_at_title 60 --data "$data" -w -p quiet.pak
click_at "$MENU_X" "$MENU_NEW_GAME_Y"
wait_for_output "Done loading data/levels/quiet.lev" "$CEILING" || fail "the level did not load"

# --- the key is set in the first level ---------------------------------------------------
open_menu || { fail "no Esc menu in the first level"; e2e_finish; }
before=$(blaster_text_on_weapons_page) || { fail "no weapons page"; e2e_finish; }
click_at "$BLASTER_X" "$BLASTER_Y"
if wait_until "$CEILING" prompt_shown; then
    press_key b
    wait_until "$CEILING" prompt_gone || fail "the prompt stayed"
else
    fail "no key prompt"
fi
xdotool mousemove "$AWAY_X" "$AWAY_Y"
if wait_until "$CEILING" text_changed_from "$before"; then
    set_text=$BLASTER_TEXT
    cp "$SHOT" "$E2E_ARTIFACTS/gun-key-set.png"
    pass "the Blaster's label changed with the new key"
else
    set_text=$before
    fail "the Blaster's label still shows the old key"
fi
[ "$(config_key)" = "$KEY_B_CODE" ] && pass "zarn.cfg holds the new key at once" \
    || fail "zarn.cfg holds Blaster = '$(config_key)'"

# --- back to the shop and into the next level --------------------------------------------
leave_for_the_shop || { fail "no shop after Return to Buy Menu"; e2e_finish; }
cp "$SHOT" "$E2E_ARTIFACTS/gun-key-shop.png"
pass "Return to Buy Menu leads to the shop"
click_at "$SHOP_NEXT_LEVEL_X" "$SHOP_NEXT_LEVEL_Y"
open_menu || { fail "no Esc menu in the next level"; e2e_finish; }
again=$(blaster_text_on_weapons_page) || { fail "no weapons page in the next level"; e2e_finish; }
cp "$SHOT" "$E2E_ARTIFACTS/gun-key-next-level.png"
[ "$again" = "$set_text" ] && pass "the weapons page still shows the key set before" \
    || fail "the weapons page shows another key after Return to Buy Menu"
[ "$(config_key)" = "$KEY_B_CODE" ] && pass "zarn.cfg still holds the key in the next level" \
    || fail "zarn.cfg holds Blaster = '$(config_key)' in the next level"

# --- out of the game: the key stays in the file --------------------------------------------
leave_for_the_shop || { fail "no shop the second time"; e2e_finish; }
click_at "$SHOP_MAIN_MENU_X" "$SHOP_MAIN_MENU_Y"
# The game's name in yellow letters left of the title menu's frame.
title_shown() { [ "$(yellow_pixels "$1" 15 80 215 135)" -gt 1500 ]; }
wait_until "$CEILING" title_shown || fail "no title menu after the shop"
click_at "$MENU_X" "$MENU_PLAYING_QUIT_Y"
rc=$(game_wait 60)
[ "$rc" = 0 ] && pass "quit ends the game with status 0" || fail "exit status $rc"
[ "$(config_key)" = "$KEY_B_CODE" ] && pass "zarn.cfg keeps the key after the game" \
    || fail "zarn.cfg holds Blaster = '$(config_key)' after the game"

e2e_finish
