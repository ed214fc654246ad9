#!/usr/bin/env bash
# Level paks with mistakes in them: a level file that is not there is never won. A pak that
# names only a missing file leads from New Game straight to the shop, which says why, with no
# level-complete screen and no autosave, and the title menu is still reached from there. A pak
# of a missing file and then a real level plays the real level next.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

# The game's own levels, and two paks beside them.
data=$(make_data_without levels)
mkdir "$data/levels"
for level in "$(e2e_data)"/levels/*.lev; do
    ln -s "$level" "$data/levels/$(basename "$level")"
done
printf 'missing.lev\n' > "$data/levels/only-missing.pak"
printf 'missing.lev\nfrontier.lev\n' > "$data/levels/missing-then-real.pak"

# The shop's notices: yellow text along its top edge. Pixels of it in $notice.
notice=0
notice_shown() {
    notice=$(convert "$1" -crop 414x36+226+4 +repage \
        -fx "r > 0.78 && g > 0.78 && b < 0.24 ? 1 : 0" \
        -format "%[fx:int(mean * w * h + 0.5)]" info:)
    [ "$notice" -gt 50 ]
}
shop_with_notice() {
    shop_drawn "$1" && notice_shown "$1"
}
no_autosave() {
    [ ! -f "$GAME_DIR/player6.zrn" ]
}

# Starts the game on pak PAK and clicks New Game until the game prints TEXT:
#     new_game_on PAK TEXT WHAT   (WHAT leads the checks' words)
new_game_on() {
    game_start_at_title 90 --data "$data" -w -p "$1"
    wait_for_screen "levels-${1%.pak}-title-menu" 30 title_menu_drawn || fail "$3: no title menu"
    if click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 output_has "$2"; then
        pass "$3: the skip is reported"
    else
        fail "$3: no word of the skip: $(tail -n 5 "$GAME_OUT")"
    fi
}

# --- a pak that names only a missing file ----------------------------------------------------
new_game_on only-missing.pak "No level of this pak could be loaded" "only missing"
grep -qxF "Could not open data/levels/missing.lev" "$GAME_OUT" \
    && pass "only missing: the reader names the file" || fail "only missing: file not named"
# The level-complete screen waits for a key, and none is pressed: reaching the shop shows it
# was never there.
if wait_for_screen levels-only-missing-shop 60 shop_drawn; then
    pass "only missing: straight to the shop, no level-complete screen"
else
    fail "only missing: no shop without a key"
fi
wait_for_screen levels-only-missing-shop 30 shop_with_notice \
    && pass "only missing: the shop shows the notice ($notice pixels)" \
    || fail "only missing: no notice on the shop ($notice pixels)"
no_autosave && pass "only missing: no autosave" || fail "only missing: an autosave was written"
# Next Level tries again and comes back with the same word; still nothing is won.
if click_until "$SHOP_NEXT_LEVEL_X" "$SHOP_NEXT_LEVEL_Y" 30 \
        output_count_reaches "No level of this pak could be loaded" 2 \
    && wait_for_screen levels-only-missing-again 60 shop_with_notice; then
    pass "only missing: Next Level says it again"
else
    fail "only missing: no second word after Next Level"
fi
no_autosave && pass "only missing: still no autosave" \
    || fail "only missing: an autosave after Next Level"
quit_from_shop levels-only-missing-menu-playing "only missing"

# --- a missing file, then a real level -------------------------------------------------------
new_game_on missing-then-real.pak "Level 1 could not be loaded: on to level 2" "missing then real"
if wait_for_screen levels-missing-then-real-shop 60 shop_with_notice; then
    pass "missing then real: the shop follows the skip"
else
    fail "missing then real: no shop after the skip"
fi
! output_has "frontier.lev" && pass "missing then real: the real level waits" \
    || fail "missing then real: the real level was read before Next Level"
if click_until "$SHOP_NEXT_LEVEL_X" "$SHOP_NEXT_LEVEL_Y" 30 \
        output_has "Done loading data/levels/frontier.lev"; then
    pass "missing then real: Next Level plays the real level"
else
    fail "missing then real: the real level was not loaded: $(tail -n 5 "$GAME_OUT")"
fi
wait_for_screen levels-real-level 30 banner_drawn \
    && pass "missing then real: the real level's banner is drawn" \
    || fail "missing then real: no banner"
no_autosave && pass "missing then real: the skip wrote no autosave" \
    || fail "missing then real: an autosave before any level was won"
# Out through the Esc menu and the shop.
if key_until Escape 30 shows levels-esc-menu menu_buttons_drawn \
    && click_until "$ESC_MENU_X" "$ESC_MENU_BUY_MENU_Y" 30 shows levels-real-level-shop shop_drawn
then
    pass "missing then real: the Esc menu leads to the shop"
else
    fail "missing then real: no shop after the Esc menu"
fi
quit_from_shop levels-missing-then-real-menu-playing "missing then real"
[ ! -s "$GAME_MESSAGES" ] && pass "no message box" || fail "messages: $(cat "$GAME_MESSAGES")"

e2e_finish
