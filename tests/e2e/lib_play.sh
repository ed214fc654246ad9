# Playing the game: the cheat keys, the way out through the menus, the saves; for the
# end-to-end tests (sourced by lib.sh).

# The title menu's buttons (centres on the screen). Without a game: New Game, Load, Options,
# Credits, Quit; with one, Continue and Save join and every row moves down.
MENU_X=410
MENU_NEW_GAME_Y=150
MENU_CREDITS_Y=240
MENU_QUIT_Y=270
MENU_PLAYING_NEW_GAME_Y=180
MENU_PLAYING_QUIT_Y=330
# The shop's way out.
SHOP_NEXT_LEVEL_X=132
SHOP_NEXT_LEVEL_Y=453
SHOP_MAIN_MENU_X=554
SHOP_MAIN_MENU_Y=446
# The main page of the menu Esc opens in a level: its labels are centred on x 300.
ESC_MENU_X=300
ESC_MENU_BUY_MENU_Y=320

# From the shop through the title menu, a game going, to the end of the game: Quit shows the
# teasers once more, then the game ends with status 0 and its closing lines. The title menu's
# screenshot is artifacts/NAME.png; WHAT, if given, leads the checks' words:
#     quit_from_shop NAME [WHAT]
quit_from_shop() {
    local what=${2:+$2: } mark rc
    click_until "$SHOP_MAIN_MENU_X" "$SHOP_MAIN_MENU_Y" 30 shows "$1" playing_menu_drawn \
        && pass "${what}the title menu follows the shop" \
        || fail "${what}no title menu after the shop"
    mark=$(tick_log_mark)
    click_until "$MENU_X" "$MENU_PLAYING_QUIT_Y" 60 teasers_reach_final "$mark" \
        || fail "${what}Quit did not lead to the teasers"
    rc=$(game_wait 60)
    [ "$rc" = 0 ] && pass "${what}quit ends the game with status 0" || fail "${what}exit status $rc"
    grep -qxF "Exiting normally.." "$GAME_OUT" && pass "${what}closing lines printed" \
        || fail "${what}output: $(tail -n 5 "$GAME_OUT")"
}

# Holds the four cheat letters together, so that G, R and L work in this level.
cheat_chord() {
    xdotool keydown i keydown d keydown k keydown q sleep 0.5 keyup i keyup d keyup k keyup q
}

# A header word of a save file: the block is stored with the bytes of every group of three
# swapped end for end and bits 2 and 5 of every byte inverted.
save_word() {
    python3 -c '
import sys
data = bytearray(b ^ 0x24 for b in open(sys.argv[1], "rb").read())
for k in range(0, len(data) - 2, 3):
    data[k], data[k + 2] = data[k + 2], data[k]
offset = int(sys.argv[2])
print(int.from_bytes(data[offset:offset + 4], "little", signed=True))
' "$1" "$2"
}

# Checks the autosave (slot 6) holds this level index and difficulty:
# expect_autosave INDEX DIFFICULTY DESCRIPTION
expect_autosave() {
    local save="$GAME_DIR/player6.zrn"
    if [ ! -f "$save" ]; then
        fail "no autosave after the won level"
        return
    fi
    local index difficulty
    index=$(save_word "$save" 16)
    difficulty=$(save_word "$save" 20)
    [ "$index" = "$1" ] && [ "$difficulty" = "$2" ] && pass "autosave: $3" \
        || fail "autosave holds level index $index, difficulty $difficulty"
}


# The cheat chord, then G, until the HUD says "Godmode": G toggles it, so it is pressed again
# only when the frames drawn well after the last press still lack it. Early in a level, before
# anything can hit the ship. A level won meanwhile ends the tries: its screen would take a key
# of the chord for the one that leaves it. The screenshot is artifacts/NAME.png (in $SHOT);
# true when "Godmode" is there:
#     make_invincible NAME
make_invincible() {
    local try mark
    for try in 1 2 3 4 5 6 7 8; do
        text_shown "$DEATH_PROMPT_TEXT" && break
        text_shown "$LEVEL_COMPLETE_TEXT" && return 1
        if ! text_shown "$GODMODE_TEXT"; then
            cheat_chord
            # Shorter than G's cool-down of ten steps: one toggle a press.
            hold_key g 0.2
        fi
        mark=$(tick_log_mark)
        wait_until 60 frames_since_reach "$mark" 25
        # Still there 25 frames on: G was not seen twice.
        text_shown "$GODMODE_TEXT" && ! grep -q " hides $GODMODE_TEXT" <(tail -n +"$mark" \
            "$GAME_TICKS") && break
    done
    text_shown "$GODMODE_TEXT" && wait_for_screen "$1" 60 godmode_shown
}

# With the cheat chord in force, L in short bursts until the level's first enemies are on the
# radar, then until they are in the sky; the screenshots are artifacts/PREFIX-fast-forward.png
# and artifacts/PREFIX-enemies.png. L runs the level at full speed, so the waves come sooner.
# The bursts are short: an idle machine runs thousands of steps a second under L, and a whole
# wave can pass between two long bursts; a loaded one needs more of them.
#     first_enemies_come PREFIX
first_enemies_come() {
    local bursts=0 enemies=0 sky=0
    enemies_on_radar() {
        bursts=$((bursts + 1))
        enemies=$(count_pixels enemy "$1" 1 1 99 79)
        [ "$enemies" -gt 0 ]
    }
    # Into view, before they reach the ship.
    enemies_in_sky() {
        sky=$(count_pixels lit "$1" 14 30 612 380)
        [ "$sky" -gt 300 ]
    }
    if ! pulse_until l 0.08 240 shows "$1-fast-forward" enemies_on_radar; then
        fail "no enemy on the radar"
        return
    fi
    pass "enemies on the radar after $bursts bursts of L ($enemies pixels)"
    wait_for_screen "$1-enemies" 30 enemies_in_sky && pass "enemies in the sky ($sky lit pixels)" \
        || fail "sky nearly empty ($sky lit pixels)"
}

# R wins the level (the cheat chord in force) that has written no autosave yet; the
# level-complete screen (artifacts/PREFIX-level-complete.png) shows, and Return leaves it.
#     win_with_cheats PREFIX
win_with_cheats() {
    [ ! -f "$GAME_DIR/player6.zrn" ] && pass "no autosave before the level is won" \
        || fail "autosave before the level was won"
    # Held briefly: a key still down would pass the level-complete screen on.
    hold_key r 0.5
    wait_for_screen "$1-level-complete" 60 level_complete_drawn \
        && pass "level-complete screen shown" || fail "no level-complete screen"
    press_key Return
}
