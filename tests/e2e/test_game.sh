#!/usr/bin/env bash
# A game as a player plays it: a new game from the title menu flies the first level of the
# game's own pak, the cheat keys hurry it on until its enemies come and then win it, the level-complete screen and
# the shop follow with the autosave, the shop starts the second level, and the way back through
# the shop and the title menu ends the game.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

game_start_at_title 90 -w
wait_for_screen game-title-menu 30 title_menu_drawn && pass "title menu drawn" \
    || fail "no title menu"

# --- a new game flies the first level until its enemies come --------------------------------
if click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 \
        output_has "Done loading data/levels/frontier.lev"; then
    pass "new game loads the first level of the pak"
else
    fail "first level not loaded: $(tail -n 3 "$GAME_OUT")"
fi
# G makes the ship invincible at once: the level plays on while a busy machine takes its
# screenshots, and the first wave must not find the ship unguarded.
make_invincible game-godmode && pass "cheat keys make the ship invincible" || fail "no Godmode"
wait_for_screen game-flight 60 banner_gone || fail "the banner stays"
first_enemies_come game

# --- R wins it (the cheat chord is still in force) ---------------------------------------------
win_with_cheats game
# The advertisement holds 80 ticks before the shop (its frame lights the shop's corner too).
if wait_until 60 tick_blit_after_hold data/advertisement.bmp; then
    expect_ticks "advertisement" "80" "$(tick_rests_after data/advertisement.bmp 1)"
else
    fail "no screen after the advertisement"
fi
wait_for_screen game-shop 60 shop_drawn && pass "the shop follows" || fail "no shop after the level"
expect_autosave 1 2 "next level index 1 at difficulty 2"

# --- the shop starts the second level --------------------------------------------------------
if click_until "$SHOP_NEXT_LEVEL_X" "$SHOP_NEXT_LEVEL_Y" 30 \
        output_has "Done loading data/levels/drift.lev"; then
    pass "Next Level loads the second level"
else
    fail "second level not loaded: $(tail -n 3 "$GAME_OUT")"
fi
wait_for_screen game-second-level 30 banner_drawn && pass "second level's banner drawn" \
    || fail "no banner on the second level"

# --- out through the Esc menu, the shop and the title menu -----------------------------------
key_until Escape 30 shows game-esc-menu menu_buttons_drawn || fail "no in-game menu after Esc"
click_until "$ESC_MENU_X" "$ESC_MENU_BUY_MENU_Y" 30 shows game-shop-again shop_drawn \
    && pass "Esc menu leads to the shop" \
    || fail "no shop after the Esc menu"
quit_from_shop game-title-menu-playing
[ "$(save_word "$GAME_DIR/player6.zrn" 16)" = 1 ] && pass "leaving the level kept the autosave" \
    || fail "autosave changed by leaving the second level"
[ ! -s "$GAME_MESSAGES" ] && pass "no message box" || fail "messages: $(cat "$GAME_MESSAGES")"
echo "game took $(game_elapsed) s"

e2e_finish
