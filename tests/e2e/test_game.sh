#!/usr/bin/env bash
# A game as a player plays it: a new game from the title menu flies the first level of the
# game's own pak, the cheat keys hurry it on until its enemies come and then win it, the level-complete screen and
# the shop follow with the autosave, the shop starts the second level, and the way back through
# the shop and the title menu ends the game.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

# Pixels of a kind in a box of a screenshot: count_pixels KIND FILE X0 Y0 X1 Y1 (x1, y1 excluded).
# Kinds: enemy (the orange of an enemy on the radar, a little darker where dots blend), lit
# (not black).
count_pixels() {
    convert "$2" -depth 8 ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4]
kinds = {
    "enemy": lambda r, g, b: r > 150 and 60 < g < 160 and b < 60,
    "lit": lambda r, g, b: r + g + b > 30,
}
test = kinds[sys.argv[1]]
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
n = 0
for y in range(max(0, y0), min(h, y1)):
    for x in range(max(0, x0), min(w, x1)):
        i = 3 * (y * w + x)
        if test(pix[i], pix[i + 1], pix[i + 2]):
            n += 1
print(n)
' "$1" "${@:3}"
}

game_start_at_title 40 -w
sleep 1
menu=$(screenshot game-title-menu)
greater "$(lit_share "$menu" 330 140 160 140 60)" 0.05 && pass "title menu drawn" \
    || fail "no title menu"

# --- a new game flies the first level until its enemies come --------------------------------
click_at "$MENU_X" "$MENU_NEW_GAME_Y"
if wait_for_output "Done loading data/levels/frontier.lev" 10; then
    pass "new game loads the first level of the pak"
else
    fail "first level not loaded: $(tail -n 3 "$GAME_OUT")"
fi
sleep 3
screenshot game-flight > /dev/null
# The first wave can lie 50 s of normal play down the level: the cheat chord's L runs the
# level at full speed, and G makes the ship invincible meanwhile (once per press: it has a
# cool-down). The bursts are short: an idle machine runs thousands of steps a second under
# L, and a whole wave can pass between two long bursts; a loaded one needs more of them.
cheat_chord
press_key g
enemies=0
seen=""
for second in $(seq 1 120); do
    xdotool keydown l
    sleep 0.08
    xdotool keyup l
    sleep 0.2
    shot=$(screenshot game-fast-forward)
    enemies=$(count_pixels enemy "$shot" 1 1 99 79)
    if [ "$enemies" -gt 0 ]; then
        seen=$second
        break
    fi
done
if [ -n "$seen" ]; then
    pass "enemies on the radar after $seen bursts of L ($enemies pixels)"
    # Into view, before they reach the ship.
    sleep 0.7
    shot=$(screenshot game-enemies)
    sky=$(count_pixels lit "$shot" 14 30 612 380)
    [ "$sky" -gt 300 ] && pass "enemies in the sky ($sky lit pixels)" \
        || fail "sky nearly empty ($sky lit pixels)"
else
    fail "no enemy on the radar"
fi
[ ! -f "$GAME_DIR/player6.zrn" ] && pass "no autosave before the level is won" \
    || fail "autosave before the level was won"

# --- R wins it (the cheat chord is still in force) ---------------------------------------------
press_key r
sleep 3
complete=$(screenshot game-level-complete)
[ "$(count_pixels lit "$complete" 300 330 460 350)" -gt 40 ] \
    && pass "level-complete screen shown" || fail "no level-complete screen"
press_key Return
# The advertisement holds 60 ticks before the shop.
sleep 4
shop=$(screenshot game-shop)
greater "$(lit_share "$shop" 480 430 140 30 30)" 0.1 && pass "the shop follows" \
    || fail "no shop after the level"
expect_autosave 1 2 "next level index 1 at difficulty 2"

# --- the shop starts the second level --------------------------------------------------------
click_at "$SHOP_NEXT_LEVEL_X" "$SHOP_NEXT_LEVEL_Y"
if wait_for_output "Done loading data/levels/drift.lev" 10; then
    pass "Next Level loads the second level"
else
    fail "second level not loaded: $(tail -n 3 "$GAME_OUT")"
fi
sleep 1.5
shot=$(screenshot game-second-level)
[ "$(count_pixels lit "$shot" 180 185 420 220)" -gt 40 ] && pass "second level's banner drawn" \
    || fail "no banner on the second level"

# --- out through the Esc menu, the shop and the title menu -----------------------------------
press_key Escape
sleep 1.5
click_at 300 320
sleep 2.5
shop=$(screenshot game-shop-again)
greater "$(lit_share "$shop" 480 430 140 30 30)" 0.1 && pass "Esc menu leads to the shop" \
    || fail "no shop after the Esc menu"
click_at "$SHOP_MAIN_MENU_X" "$SHOP_MAIN_MENU_Y"
sleep 1.5
menu=$(screenshot game-title-menu-playing)
# With a game going the menu has seven rows: the Quit button sits at y 330.
greater "$(lit_share "$menu" 330 320 160 20 60)" 0.05 && pass "title menu with the game going" \
    || fail "no seven-row title menu"
click_at "$MENU_X" "$MENU_PLAYING_QUIT_Y"
rc=$(game_wait 25)
[ "$rc" = 0 ] && pass "quit ends the game with status 0" || fail "exit status $rc"
grep -qxF "Exiting normally.." "$GAME_OUT" && pass "closing lines printed" \
    || fail "output: $(tail -n 5 "$GAME_OUT")"
[ "$(save_word "$GAME_DIR/player6.zrn" 16)" = 1 ] && pass "leaving the level kept the autosave" \
    || fail "autosave changed by leaving the second level"
[ ! -s "$GAME_MESSAGES" ] && pass "no message box" || fail "messages: $(cat "$GAME_MESSAGES")"
echo "game took $(game_elapsed) s"

e2e_finish
