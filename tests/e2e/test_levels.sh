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
for level in "$E2E_ROOT"/data/levels/*.lev; do
    ln -s "$level" "$data/levels/$(basename "$level")"
done
printf 'missing.lev\n' > "$data/levels/only-missing.pak"
printf 'missing.lev\nfrontier.lev\n' > "$data/levels/missing-then-real.pak"

# Pixels of the shop's yellow notice text in a W x H box at (X, Y): notice_pixels FILE X Y W H.
notice_pixels() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx "r > 0.78 && g > 0.78 && b < 0.24 ? 1 : 0" \
        -format "%[fx:int(mean * w * h + 0.5)]" info:
}

# True once a screenshot shows the shop (its Main Menu button), within TIMEOUT seconds; the
# last screenshot is artifacts/NAME.png.
wait_for_shop() {
    local name=$1 timeout=$2 waited=0 shot
    while :; do
        shot=$(screenshot "$name")
        greater "$(lit_share "$shot" 480 430 140 30 30)" 0.1 && return 0
        [ "$waited" -ge "$((timeout * 2))" ] && return 1
        sleep 0.5
        waited=$((waited + 1))
    done
}

# Starts the game on a pak and clicks New Game once the title menu is up.
new_game_on() {
    game_start --data "$data" -w -p "$1"
    if ! wait_for_output "***" 40; then
        fail "the game did not come past the teasers: $(cat "$GAME_OUT")"
        e2e_finish
    fi
    local window
    window=$(find_window 5)
    [ -n "$window" ] && focus_window "$window"
    sleep 1
    click_at "$MENU_X" "$MENU_NEW_GAME_Y"
}

# From the shop through the title menu to the end of the game.
quit_through_title_menu() {
    click_at "$SHOP_MAIN_MENU_X" "$SHOP_MAIN_MENU_Y"
    sleep 1.5
    local menu
    menu=$(screenshot "$1-title-menu")
    # With a game going the menu has seven rows: the Quit button sits at y 330.
    greater "$(lit_share "$menu" 330 320 160 20 60)" 0.05 && pass "$1: the title menu is reached" \
        || fail "$1: no title menu after the shop"
    click_at "$MENU_X" "$MENU_PLAYING_QUIT_Y"
    local rc
    rc=$(game_wait 25)
    [ "$rc" = 0 ] && pass "$1: quit ends the game with status 0" || fail "$1: exit status $rc"
}

# --- a pak that names only a missing file ----------------------------------------------------
new_game_on only-missing.pak
if wait_for_output "No level of this pak could be loaded" 15; then
    pass "only missing: the skip is reported"
else
    fail "only missing: no word of the skip: $(tail -n 5 "$GAME_OUT")"
fi
grep -qxF "Could not open data/levels/missing.lev" "$GAME_OUT" \
    && pass "only missing: the reader names the file" || fail "only missing: file not named"
# The level-complete screen waits for a key, and none is pressed: reaching the shop shows it
# was never there.
if wait_for_shop levels-only-missing-shop 15; then
    pass "only missing: straight to the shop, no level-complete screen"
else
    fail "only missing: no shop without a key"
fi
shot="$E2E_ARTIFACTS/levels-only-missing-shop.png"
notice=$(notice_pixels "$shot" 226 4 414 36)
[ "$notice" -gt 50 ] && pass "only missing: the shop shows the notice ($notice pixels)" \
    || fail "only missing: no notice on the shop ($notice pixels)"
[ ! -f "$GAME_DIR/player6.zrn" ] && pass "only missing: no autosave" \
    || fail "only missing: an autosave was written"
# Next Level tries again and comes back with the same word; still nothing is won.
click_at "$SHOP_NEXT_LEVEL_X" "$SHOP_NEXT_LEVEL_Y"
sleep 1
if wait_for_shop levels-only-missing-again 15 \
    && [ "$(grep -cxF "No level of this pak could be loaded" "$GAME_OUT")" -ge 2 ]; then
    pass "only missing: Next Level says it again"
else
    fail "only missing: no second word after Next Level"
fi
[ ! -f "$GAME_DIR/player6.zrn" ] && pass "only missing: still no autosave" \
    || fail "only missing: an autosave after Next Level"
quit_through_title_menu "only missing"

# --- a missing file, then a real level -------------------------------------------------------
new_game_on missing-then-real.pak
if wait_for_output "Level 1 could not be loaded: on to level 2" 15; then
    pass "missing then real: the skip is reported"
else
    fail "missing then real: no word of the skip: $(tail -n 5 "$GAME_OUT")"
fi
if wait_for_shop levels-missing-then-real-shop 15; then
    pass "missing then real: the shop follows the skip"
else
    fail "missing then real: no shop after the skip"
fi
! grep -qF "frontier.lev" "$GAME_OUT" && pass "missing then real: the real level waits" \
    || fail "missing then real: the real level was read before Next Level"
click_at "$SHOP_NEXT_LEVEL_X" "$SHOP_NEXT_LEVEL_Y"
if wait_for_output "Done loading data/levels/frontier.lev" 15; then
    pass "missing then real: Next Level plays the real level"
else
    fail "missing then real: the real level was not loaded: $(tail -n 5 "$GAME_OUT")"
fi
sleep 1.5
shot=$(screenshot levels-real-level)
greater "$(lit_share "$shot" 180 185 240 35)" 0.005 \
    && pass "missing then real: the real level's banner is drawn" \
    || fail "missing then real: no banner"
[ ! -f "$GAME_DIR/player6.zrn" ] && pass "missing then real: the skip wrote no autosave" \
    || fail "missing then real: an autosave before any level was won"
# Out through the Esc menu and the shop.
press_key Escape
sleep 1.5
click_at 300 320
if wait_for_shop levels-real-level-shop 15; then
    pass "missing then real: the Esc menu leads to the shop"
else
    fail "missing then real: no shop after the Esc menu"
fi
quit_through_title_menu "missing then real"
[ ! -s "$GAME_MESSAGES" ] && pass "no message box" || fail "messages: $(cat "$GAME_MESSAGES")"

e2e_finish
