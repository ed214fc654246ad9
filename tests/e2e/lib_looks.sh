# The look of a level of the game's pak: its backdrop flying past, then its boss. The level is
# played from a showcase that keeps its hulls, guns, bosses and scenery but none of its fights,
# so nothing else is in the sky; the ship is made invincible and the level hurried on to the boss.
# The screenshots stay in artifacts/looks-LEVEL-backdrop.png and looks-LEVEL-boss.png. Sourced
# by the test_looks_*.sh scripts after lib.sh.

# The data folder the showcases are written to, beside the game's own levels.
data=
looks_data() {
    [ -n "$data" ] && return
    data=$(make_data_without levels)
    mkdir "$data/levels"
    local file
    for file in "$E2E_ROOT"/data/levels/*.lev; do
        ln -s "$file" "$data/levels/$(basename "$file")"
    done
}

# Writes data/levels/looks-LEVEL.lev and looks-LEVEL.pak from the game's LEVEL.lev, read with
# the game's own level reader (level_showcase.cpp): its hulls, guns and bosses, and of its
# enemies only the scenery; false, saying why, when it has no scenery or no boss.
E2E_SHOWCASE="$(dirname "$ZARN")/zarn_showcase"
showcase_level() {
    local log="$E2E_WORK/showcase-$1.log"
    if ! (cd "$E2E_ROOT" && "$E2E_SHOWCASE" "$1.lev" "$data/levels/looks-$1.lev") > "$log" 2>&1
    then
        fail "$1: no showcase: $(tail -n 3 "$log")"
        return 1
    fi
    printf 'looks-%s.lev\n' "$1" > "$data/levels/looks-$1.pak"
}

# Lit pixels in the middle of the sky (the radar, the HUD and the ship left out) of the last
# screenshot.
sky=0
# Nothing on the radar, and the level's largest piece of scenery mostly in the middle of the
# window: at least MINIMUM lit pixels there.
backdrop_in_view() {
    [ "$(count_pixels enemy "$1" 1 1 99 79)" -eq 0 ] || return 1
    sky=$(count_pixels lit "$1" 0 100 630 400)
    [ "$sky" -gt "$2" ]
}
enemies_on_radar() {
    [ "$(count_pixels enemy "$1" 1 1 99 79)" -gt 0 ]
}
# The radar maps the 960 columns and 480 rows of the playfield onto its 100 x 80: a boss in
# columns 350-770 and rows 120-280 is wholly in the window, whose camera stays at column 240
# while the ship keeps to the middle; and at least MINIMUM lit pixels in the sky.
boss_in_view() {
    [ "$(count_pixels enemy "$1" 37 20 80 46)" -gt 0 ] || return 1
    sky=$(count_pixels lit "$1" 0 20 630 400)
    [ "$sky" -gt "$2" ]
}
# The game's window only.
crop_to_window() {
    convert "$1" -crop 640x480+0+0 +repage "$1"
}

# Steps of play (step_until) within which the banner goes, the backdrop comes into view (a few
# steps after the banner) and, once the level is hurried on, the boss (a boss flies its round of
# waypoints in some 60 steps).
BANNER_STEPS=100
BACKDROP_STEPS=200
BOSS_STEPS=150
# A boss patrols five random waypoints in the upper half of the playfield: in about one game in
# thirteen none of them, nor the way between, brings it into the middle of the window. Such a
# game is played again, up to this many games in all.
BOSS_GAMES=4

# look_at LEVEL BACKDROP BOSS: plays the level's showcase to its backdrop and its boss, with
# the least lit pixels that show each.
look_at() {
    local level=$1 minimum=$2 boss=$3 game
    looks_data
    showcase_level "$level" || return
    for ((game = 1; game <= BOSS_GAMES; game++)); do
        look_once "$level" "$minimum" "$boss" && return
        echo "$level: the boss kept out of the window's middle in game $game"
    done
    fail "$level: the boss never came into view in $BOSS_GAMES games of $BOSS_STEPS steps"
}

# One game of look_at; false only when the boss stayed out of view.
look_once() {
    local level=$1 minimum=$2 boss=$3 status=0
    game_start_at_title 90 --data "$data" -w -p "looks-$level.pak"
    wait_for_screen "looks-$level-title-menu" 30 title_menu_drawn || fail "$level: no title menu"
    if ! click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 \
            output_has "Done loading data/levels/looks-$level.lev"; then
        fail "$level: not loaded: $(tail -n 3 "$GAME_OUT")"
        return
    fi
    grep -q "ERROR\|WARNING" "$GAME_OUT" && fail "$level: $(grep "ERROR\|WARNING" "$GAME_OUT")"
    make_invincible "looks-$level-godmode" || fail "$level: no Godmode"
    # Stepped from here on: the first pieces of scenery come soon after the banner.
    step_until "looks-$level-flight" "$BANNER_STEPS" banner_gone || fail "$level: the banner stays"
    if step_until "looks-$level-backdrop" "$BACKDROP_STEPS" backdrop_in_view "$minimum"; then
        pass "$level: the backdrop flies past ($sky lit pixels, step $STEPS_PLAYED)"
        crop_to_window "$SHOT"
    else
        fail "$level: no backdrop in view in $STEPS_PLAYED steps ($sky lit pixels)"
    fi
    # L runs the level at full speed until the boss is on the playfield.
    if pulse_until l 0.08 240 shows "looks-$level-fast-forward" enemies_on_radar; then
        if step_until "looks-$level-boss" "$BOSS_STEPS" boss_in_view "$boss"; then
            pass "$level: the boss in view ($sky lit pixels, step $STEPS_PLAYED)"
            crop_to_window "$SHOT"
        else
            status=1
        fi
    else
        fail "$level: no boss on the radar"
    fi
    rm -f "$E2E_ARTIFACTS/looks-$level-godmode.png" "$E2E_ARTIFACTS/looks-$level-fast-forward.png" \
        "$E2E_ARTIFACTS/looks-$level-flight.png" "$E2E_ARTIFACTS/looks-$level-title-menu.png"
    [ "$(game_stop)" = 143 ] || fail "$level: the game did not end on SIGTERM"
    [ ! -s "$GAME_MESSAGES" ] && pass "$level: no message box" \
        || fail "$level: messages: $(cat "$GAME_MESSAGES")"
    return $status
}
