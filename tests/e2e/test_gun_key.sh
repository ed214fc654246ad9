#!/usr/bin/env bash
# A gun key set in the Esc menu is the gun's for good: after "Return to Buy Menu" and the next
# level the weapons page still shows it, and zarn.cfg keeps it through the end of the game. The
# player's own zarn.cfg changes in that one line: its comments, its keys of nobody's, its line
# ends and its resampling quality stay as they were written.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

# The game starts through a wrapper that first puts the player's zarn.cfg in the run folder.
real_zarn=$ZARN
ZARN="$E2E_WORK/bin/zarn-with-config"
cat > "$ZARN" <<STUB
#!/bin/sh
cp "$E2E_WORK/player.cfg" zarn.cfg
exec "$real_zarn" "\$@"
STUB
chmod +x "$ZARN"
# CR LF line ends, comments, the nine bindings as the game has them, a key of nobody's, and the
# resampling quality written as no writer would (it reads as 1, linear, the game's own).
printf '%s\r\n' "# set up by hand" "[keys]" "# the arrows" "key_up = 84" "key_down = 85" \
    "key_left = 82" "key_right = 83" "key_shoot = 75" "key_next_slot_1 = 26" \
    "key_next_slot_2 = 3" "key_prev_slot_1 = 24" "key_prev_slot_2 = 22" "key_dance = 1" "" \
    "[guns]" "Blaster = 23   " "" "[sound]" "dumb_resampling_quality = 01" > "$E2E_WORK/player.cfg"

data=$(quiet_level_data quiet "Quiet")

# The in-game menu's labels: 280x36, centred on these points, framed in (120, 140, 220).
CHANGE_WEAPONS_Y=180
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
CEILING=60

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
yellow = sum(1 for i in range(0, len(pix), 3) if min(pix[i:i + 2]) > 200 and pix[i + 2] < 80)
print(sum(white), hashlib.md5(white).hexdigest(), yellow)
'
}

weapons_page_shown() {
    label_shown "$1" "$BLASTER_X" "$BLASTER_Y" && label_shown "$1" "$ESC_MENU_X" "$WEAPONS_BACK_Y"
}
main_page_shown() {
    label_shown "$1" "$ESC_MENU_X" "$CHANGE_WEAPONS_Y" \
        && label_shown "$1" "$ESC_MENU_X" "$ESC_MENU_BUY_MENU_Y"
}
# The key prompt: a red pillow in the middle of the screen.
prompt_shown() {
    local r g b
    read -r r g b <<< "$(pixel_rgb "$1" 295 242)"
    [ "$r" -gt 150 ] && [ "$g" -lt 130 ]
}
prompt_gone() { ! prompt_shown "$1" && weapons_page_shown "$1"; }
# The Blaster's label shown unhovered (white text, no yellow), and what it says. A shot taken
# before the pointer's move away was drawn shows the yellow text and the white pointer.
blaster_unhovered() {
    local white
    BLASTER_TEXT=$(label_text "$1" "$BLASTER_X" "$BLASTER_Y")
    white=${BLASTER_TEXT%% *}
    weapons_page_shown "$1" && [ "$white" -gt 30 ] && [ "${BLASTER_TEXT##* }" = 0 ]
}
text_changed_from() { blaster_unhovered "$1" && [ "$BLASTER_TEXT" != "$2" ]; }

# Esc opens the menu only while the level plays: held until the main page shows.
open_menu() {
    key_until Escape "$CEILING" shows gun-key-menu main_page_shown
}

# The weapons page of the menu, the pointer away from its buttons; prints the Blaster's text.
# The last screenshot is artifacts/NAME.png: blaster_text_on_weapons_page NAME
blaster_text_on_weapons_page() {
    click_until "$ESC_MENU_X" "$CHANGE_WEAPONS_Y" "$CEILING" shows "$1" weapons_page_shown \
        || return 1
    xdotool mousemove "$AWAY_X" "$AWAY_Y"
    wait_for_screen "$1" "$CEILING" blaster_unhovered || return 1
    echo "$BLASTER_TEXT"
}

config_key() {
    tr -d '\r' < "$GAME_DIR/zarn.cfg" 2>/dev/null | sed -n '/^\[guns\]/,/^\[/p' \
        | sed -n 's/^Blaster *= *\([^ ]*\) *$/\1/p'
}

# From the weapons page back to the main page and out to the shop (artifacts/NAME.png).
leave_for_the_shop() {
    click_until "$ESC_MENU_X" "$WEAPONS_BACK_Y" "$CEILING" shows gun-key-menu main_page_shown \
        || return 1
    click_until "$ESC_MENU_X" "$ESC_MENU_BUY_MENU_Y" "$CEILING" shows "$1" shop_drawn
}

game_start_at_title 90 --data "$data" -w -p quiet.pak
wait_for_screen gun-key-title-menu "$CEILING" title_menu_drawn || fail "no title menu"
click_until "$MENU_X" "$MENU_NEW_GAME_Y" "$CEILING" \
    output_has "Done loading data/levels/quiet.lev" || fail "the level did not load"

# --- the key is set in the first level ---------------------------------------------------
open_menu || { fail "no Esc menu in the first level"; e2e_finish; }
before=$(blaster_text_on_weapons_page gun-key-weapons) || { fail "no weapons page"; e2e_finish; }
if click_until "$BLASTER_X" "$BLASTER_Y" "$CEILING" shows gun-key-prompt prompt_shown; then
    key_until b "$CEILING" shows gun-key-prompt prompt_gone || fail "the prompt stayed"
else
    fail "no key prompt"
fi
xdotool mousemove "$AWAY_X" "$AWAY_Y"
if wait_for_screen gun-key-set "$CEILING" text_changed_from "$before"; then
    set_text=$BLASTER_TEXT
    pass "the Blaster's label changed with the new key"
else
    set_text=$before
    fail "the Blaster's label still shows the old key"
fi
# The label is drawn after the gun has written the file.
[ "$(config_key)" = "$KEY_B_CODE" ] && pass "zarn.cfg holds the new key at once" \
    || fail "zarn.cfg holds Blaster = '$(config_key)'"

# --- back to the shop and into the next level --------------------------------------------
leave_for_the_shop gun-key-shop || { fail "no shop after Return to Buy Menu"; e2e_finish; }
pass "Return to Buy Menu leads to the shop"
click_until "$SHOP_NEXT_LEVEL_X" "$SHOP_NEXT_LEVEL_Y" "$CEILING" \
    output_count_reaches "Done loading data/levels/quiet.lev" 2 \
    || { fail "Next Level did not load the level"; e2e_finish; }
open_menu || { fail "no Esc menu in the next level"; e2e_finish; }
# A screenshot can catch the label while it is drawn: the text is read until it settles.
shows_set_text() { blaster_unhovered "$1" && [ "$BLASTER_TEXT" = "$set_text" ]; }
if click_until "$ESC_MENU_X" "$CHANGE_WEAPONS_Y" "$CEILING" shows gun-key-next-level \
        weapons_page_shown; then
    xdotool mousemove "$AWAY_X" "$AWAY_Y"
    wait_for_screen gun-key-next-level 10 shows_set_text \
        && pass "the weapons page still shows the key set before" \
        || fail "the weapons page shows another key after Return to Buy Menu ($BLASTER_TEXT, not $set_text)"
else
    fail "no weapons page in the next level"
    e2e_finish
fi
[ "$(config_key)" = "$KEY_B_CODE" ] && pass "zarn.cfg still holds the key in the next level" \
    || fail "zarn.cfg holds Blaster = '$(config_key)' in the next level"

# --- out of the game: the key stays in the file --------------------------------------------
leave_for_the_shop gun-key-shop-again || { fail "no shop the second time"; e2e_finish; }
quit_from_shop gun-key-menu-playing
[ "$(config_key)" = "$KEY_B_CODE" ] && pass "zarn.cfg keeps the key after the game" \
    || fail "zarn.cfg holds Blaster = '$(config_key)' after the game"
sed "s/^Blaster = 23 /Blaster = $KEY_B_CODE /" "$E2E_WORK/player.cfg" > "$E2E_WORK/expected.cfg"
cmp -s "$GAME_DIR/zarn.cfg" "$E2E_WORK/expected.cfg" \
    && pass "zarn.cfg changed in the Blaster's line alone" \
    || fail "zarn.cfg: $(cat -A "$GAME_DIR/zarn.cfg")"

e2e_finish
