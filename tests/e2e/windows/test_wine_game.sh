#!/usr/bin/env bash
# The Windows game of the zip as a player plays it, under Wine and an X server of its own: the
# title menu, New Game, the ship steers and fires, the level's first enemies come, the cheat
# keys win the level, whose autosave is written, and Quit writes zarn.cfg and ends the game.
#     tests/e2e/windows/test_wine_game.sh ZIP
source "$(dirname "$0")/lib_wine.sh" "$1"
e2e_require_xvfb "$@"
wine_setup

# Allegro keeps addresses in long (32 bits on Windows): the game must be a 32-bit program that
# is not large-address-aware (AddressesTest shows its process then gets no address past 2 GB).
python3 - "$ZARN_EXE" <<'EOF2' && pass "zarn.exe: 32-bit, not large-address-aware" \
    || fail "zarn.exe is no 32-bit program, or is large-address-aware"
import struct, sys
data = open(sys.argv[1], "rb").read(4096)
pe = struct.unpack_from("<I", data, 0x3C)[0]
machine, = struct.unpack_from("<H", data, pe + 4)
characteristics, = struct.unpack_from("<H", data, pe + 4 + 18)
sys.exit(0 if data[pe:pe + 4] == b"PE\0\0" and machine == 0x14C and not characteristics & 0x20 else 1)
EOF2

# What the player unzips: the game, its text and the data it reads, none of the asset maker's
# own (its scratch folder, its contact sheet for a person reviewing the art, its stamp).
python3 - "$WINE_ZIP" <<'EOF2' && pass "the zip holds the game, its text and its data alone" \
    || fail "the zip holds more than the game"
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
odd = [n for n in names if n not in ("zarn/zarn.exe", "zarn/README.txt")
       and (not n.startswith("zarn/data/") or n.endswith("/contact-sheet.bmp")
            or any(part.startswith(".") for part in n.split("/")))]
if odd:
    print("\n".join(odd[:5]), file=sys.stderr)
sys.exit(1 if odd or "zarn/data/sound.dat" not in names else 0)
EOF2

wine_start_at_title 120 -w
wait_for_screen wine-title-menu 30 title_menu_drawn && pass "title menu drawn" \
    || fail "no title menu"
grep -qF "Could not initialize sound" "$GAME_OUT" && [ ! -s "$GAME_MESSAGES" ] \
    && pass "no sound card: a line, no message box" || true

# --- New Game: the ship steers and fires -----------------------------------------------------
if click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 \
        output_has "Done loading data/levels/frontier.lev"; then
    pass "new game loads the first level of the pak"
else
    fail "first level not loaded: $(tail -n 3 "$GAME_OUT")"
fi
wait_for_screen wine-flight 60 banner_gone || fail "the banner stays"
dot_at() {
    read -r DOT_N DOT_X DOT_Y <<< "$(inspect dot "$1")"
}
dot_at "$SHOT"
start_x=$DOT_X
dot_moved_right() {
    dot_at "$1"
    [ "$DOT_N" -gt 0 ] && [ "$DOT_X" -gt $((start_x + 5)) ]
}
if pulse_until Right 0.25 30 shows wine-steered dot_moved_right; then
    pass "Right steers the ship (radar dot $start_x -> $DOT_X)"
else
    fail "the ship did not steer (radar dot $start_x -> $DOT_X, $DOT_N pixels)"
fi
above=0
shots_above() {
    ship_at "$1"
    ship_found || return 1
    above=$(inspect count "$1" shot $((SHIP_X - 20)) 20 $((SHIP_X + 20)) $((SHIP_Y - 30)))
    [ "$above" -gt 30 ]
}
key_until space 30 shows wine-shooting shots_above && pass "shots fly above the ship ($above pixels)" \
    || fail "no shots above the ship ($above pixels)"

# --- the first enemies, then the cheat keys win the level ----------------------------------
# G makes the ship invincible: the first wave must not find it unguarded while a busy machine
# takes its screenshots. Without the tick probe the HUD's word is read from the screen.
cheat_chord
hold_key g 0.2
wait_for_screen wine-godmode 30 godmode_shown && pass "cheat keys make the ship invincible" \
    || fail "no Godmode"
first_enemies_come wine
win_with_cheats wine
# The advertisement comes first and lights the shop's corner too; the shop's left panel is its own.
shop_open() {
    shop_drawn "$1" && lit_above "$1" 10 300 100 100 0.3
}
wait_for_screen wine-shop 90 shop_open && pass "the shop follows" || fail "no shop after the level"
expect_autosave 1 2 "next level index 1 at difficulty 2"
[ "$(stat -c %s "$GAME_DIR/player6.zrn" 2>/dev/null)" = 4096 ] && pass "the autosave is one block" \
    || fail "autosave of $(stat -c %s "$GAME_DIR/player6.zrn" 2>/dev/null) bytes"

# --- Quit writes zarn.cfg and ends the game --------------------------------------------------
# Without the tick probe the teasers that Quit shows are not counted: the game's end is.
click_until "$SHOP_MAIN_MENU_X" "$SHOP_MAIN_MENU_Y" 30 shows wine-title-menu-playing \
    playing_menu_drawn && pass "the title menu follows the shop" || fail "no title menu after the shop"
click_until "$MENU_X" "$MENU_PLAYING_QUIT_Y" 90 game_ended || fail "Quit did not end the game"
rc=$(game_wait 30)
[ "$rc" = 0 ] && pass "quit ends the game with status 0" || fail "exit status $rc"
grep -qxF "Exiting normally.." <(tr -d '\r' < "$GAME_OUT") && pass "closing lines printed" \
    || fail "output: $(tail -n 5 "$GAME_OUT")"
cfg=$GAME_DIR/zarn.cfg
if grep -q '^key_shoot = 75' "$cfg" 2>/dev/null && grep -q '^dumb_resampling_quality' "$cfg"; then
    pass "zarn.cfg written with the keys and the resampling quality"
else
    fail "zarn.cfg: $(cat "$cfg" 2>/dev/null)"
fi
! grep -q $'\r' "$cfg" 2>/dev/null && pass "zarn.cfg has plain line ends" || fail "zarn.cfg has CR LF"
[ ! -s "$GAME_MESSAGES" ] && pass "no message box" || fail "messages: $(cat "$GAME_MESSAGES")"
echo "game took $(game_elapsed) s"

# --- the window's close button ends the game at once, as Ctrl+C does -------------------------
wine_end
wine_start -w
if wait_for_output " Done." 90 && window=$(find_window 30); then
    close_window "$window"
    rc=$(game_wait 30)
    # Windows' status for a program Ctrl+C ended, 0xC000013A, of which Wine keeps the low byte.
    [ "$rc" = 58 ] && pass "closing the window ends the game" || fail "close: exit status $rc"
else
    fail "close: the game did not start: $(cat "$GAME_OUT")"
fi

e2e_finish
