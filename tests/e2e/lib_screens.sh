# Screenshots and what they show, for the end-to-end tests (sourced by lib.sh).

# The game's window on the screen: the Linux game's stands at (0,0) of a screen without a
# window manager, Wine centres its own (lib_wine.sh sets it).
E2E_WINDOW_X=0
E2E_WINDOW_Y=0

# Saves a screenshot of the game's 640x480 as artifacts/NAME.png and prints its path.
screenshot() {
    local path="$E2E_ARTIFACTS/$1.png"
    import -window root -crop "640x480+$E2E_WINDOW_X+$E2E_WINDOW_Y" +repage "$path" 2>/dev/null
    echo "$path"
}

# Takes screenshot NAME until CHECK PATH ARGS... holds of it, for at most TIMEOUT seconds:
#     wait_for_screen NAME TIMEOUT CHECK ARGS...
# The last screenshot's path is in $SHOT either way; true when the check held.
wait_for_screen() {
    local name=$1 timeout=$2
    shift 2
    screen_holds() {
        SHOT=$(screenshot "$name")
        "$1" "$SHOT" "${@:2}"
    }
    wait_until "$timeout" screen_holds "$@"
}

# Play between two screenshots of step_until: five frames, a fifth of a second of play.
export E2E_STEP_FILE="$E2E_WORK/step" E2E_STEP_FRAMES=5

# The steps the tick probe has stopped the game at, by its log.
steps_logged() {
    grep -c ' step$' "$GAME_TICKS"
}

# True when the game has ended, or stands stopped by the tick probe at the end of step N.
game_stopped_at_step() {
    game_ended && return
    [ "$(steps_logged)" -ge "$1" ] \
        && [ "$(cut -d ' ' -f 3 "/proc/$E2E_GAME_PID/stat" 2>/dev/null)" = T ]
}

# Lets the game play E2E_STEP_FRAMES frames at a time, stopped in between, and takes
# screenshot NAME at each stop until CHECK PATH ARGS... holds of it, for at most STEPS steps:
# a sight that passes in a moment is caught however slowly the screenshots come, and the
# ceiling is counted in play, not in the wall clock's seconds.
#     step_until NAME STEPS CHECK ARGS...
# The last screenshot's path is in $SHOT (empty when none was taken), the steps played in
# $STEPS_PLAYED; true when the check held.
step_until() {
    local name=$1 steps=$2 first status=1
    shift 2
    first=$(steps_logged)
    STEPS_PLAYED=0 SHOT=
    touch "$E2E_STEP_FILE"
    # A minute for five frames: only a game that hangs takes longer.
    while wait_until 60 game_stopped_at_step $((first + STEPS_PLAYED + 1)) && ! game_ended; do
        STEPS_PLAYED=$((STEPS_PLAYED + 1))
        SHOT=$(screenshot "$name")
        if "$1" "$SHOT" "${@:2}"; then
            status=0
            break
        fi
        [ "$STEPS_PLAYED" -ge "$steps" ] && break
        kill -CONT "$E2E_GAME_PID" 2>/dev/null
    done
    # Gone while the game stands stopped, the file stops it no more once it goes on.
    rm -f "$E2E_STEP_FILE"
    kill -CONT "$E2E_GAME_PID" 2>/dev/null
    return $status
}

# Takes screenshots in the background until stop_screens, or until CHECK ARGS... holds before
# a screenshot (start_screens [CHECK ARGS...]): for a screen that shows only for a while on a
# machine too busy to take and check a screenshot in that time.
start_screens() {
    E2E_SCREENS_DIR=$(mktemp -d "$E2E_WORK/screens-XXXXXX")
    (
        i=0
        until [ $# -gt 0 ] && "$@"; do
            import -window root "$E2E_SCREENS_DIR/$(printf %04d "$i").png" 2>/dev/null
            i=$((i + 1))
            sleep 0.2
        done
    ) &
    E2E_SCREENS_PID=$!
}

stop_screens() {
    kill "$E2E_SCREENS_PID" 2>/dev/null
    wait "$E2E_SCREENS_PID" 2>/dev/null
    E2E_SCREENS_PID=
}

# True when one of the screenshots since start_screens passes CHECK PATH ARGS...; its path
# is in $SHOT.
any_screen() {
    for SHOT in "$E2E_SCREENS_DIR"/*.png; do
        [ -s "$SHOT" ] && "$1" "$SHOT" "${@:2}" && return 0
    done
    return 1
}


# "R G B" (0..255) of one pixel of a picture.
pixel_rgb() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# Share (0..1) of pixels brighter than LEVEL percent grey (default 1: not black) in a W x H
# region at (X, Y) of a picture.
lit_share() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold "${6:-1}%" \
        -format "%[fx:mean]" info:
}

# True when the first number is greater than the second (decimals allowed).
greater() {
    [ "$(echo "$1 > $2" | bc)" -eq 1 ]
}

# True when the share of lit pixels (see lit_share) of a region is above SHARE:
#     lit_above PATH X Y W H SHARE [LEVEL]
lit_above() {
    greater "$(lit_share "$1" "$2" "$3" "$4" "$5" "${7:-1}")" "$6"
}


# Pixels of a kind in a box of a screenshot: count_pixels KIND FILE X0 Y0 X1 Y1 (x1, y1 excluded).
# Kinds: lit (not black), navy (the in-game menu's buttons), white (the HUD's "Godmode"),
# enemy (the orange of an enemy on the radar, a little darker where dots blend).
count_pixels() {
    local kind=$1 file=$2 x0=$(( $3 < 0 ? 0 : $3 )) y0=$(( $4 < 0 ? 0 : $4 )) x1=$5 y1=$6 test
    # Colour levels 0..255 compared half a step off, so that a level never sits on the edge.
    case "$kind" in
        enemy) test='r > 150.5/255 && g > 60.5/255 && g < 159.5/255 && b < 59.5/255' ;;
        lit) test='r + g + b > 30.5/255' ;;
        navy) test='b > 39.5/255 && b > r + 25.5/255 && b > g + 15.5/255' ;;
        white) test='r > 200.5/255 && g > 200.5/255 && b > 200.5/255' ;;
        *) echo "count_pixels: no kind $kind" >&2; return 2 ;;
    esac
    [ "$x1" -gt "$x0" ] && [ "$y1" -gt "$y0" ] || { echo 0; return; }
    # The lit test on a large box runs on the summed channels: -fx would take a second.
    if [ "$kind" = lit ]; then
        convert "$file" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -channel RGB -separate \
            -evaluate-sequence add -threshold "$((30 * 257 + 128))" \
            -format '%[fx:int(mean * w * h + 0.5)]' info:
    else
        convert "$file" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -fx "$test" \
            -format '%[fx:int(mean * w * h + 0.5)]' info:
    fi
}

# Screen checks for wait_for_screen and the *_until helpers; each takes a screenshot's path.
# Takes one screenshot NAME and checks it: shows NAME CHECK ARGS...
shows() {
    wait_for_screen "$1" 0 "${@:2}"
}
title_menu_drawn() {
    lit_above "$1" 330 140 160 140 0.05 60
}
banner_drawn() {
    [ "$(count_pixels lit "$1" 180 185 420 220)" -gt 40 ]
}
banner_gone() {
    [ "$(count_pixels lit "$1" 180 185 420 220)" -lt 10 ]
}
shop_drawn() {
    lit_above "$1" 480 430 140 30 0.1 30
}
menu_buttons_drawn() {
    [ "$(count_pixels navy "$1" 165 95 435 125)" -gt 3000 ]
}
# "Godmode" above the money.
godmode_shown() {
    [ "$(count_pixels white "$1" 11 440 100 463)" -gt 30 ]
}
level_complete_drawn() {
    [ "$(count_pixels lit "$1" 300 330 460 350)" -gt 40 ]
}
# With a game going the title menu has seven rows: the Quit button sits at y 330.
playing_menu_drawn() {
    lit_above "$1" 330 320 160 20 0.05 60
}
