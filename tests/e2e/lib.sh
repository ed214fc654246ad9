# Shared helpers of the end-to-end tests. A test script sources this file with the game's
# path as its first argument:
#     source "$(dirname "$0")/lib.sh" "$1"
# Each script runs under an X server of its own; the game runs in a scratch folder whose `data`
# links to the script's own copy of the project's data, with a scratch HOME (sound through
# ALSA's null device) and a stub `xmessage` that records message boxes, so that scripts can
# run side by side.

set -uo pipefail

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_ARTIFACTS="$E2E_ROOT/tests/e2e/artifacts"
E2E_FAILURES=0

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PATH_TO_ZARN" >&2
    exit 2
fi
ZARN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E_TICK_PROBE="$(dirname "$ZARN")/zarn_tick_probe.so"

E2E_WORK=$(mktemp -d /tmp/zarn-e2e-XXXXXX)
mkdir -p "$E2E_ARTIFACTS" "$E2E_WORK/home" "$E2E_WORK/bin" "$E2E_WORK/run"
printf '[sound]\nalsa_device = null\nalsa_fragsize = 441\n' > "$E2E_WORK/home/allegro.cfg"

# The stub answers like a pressed OK button (status 101). When E2E_XMESSAGE_SHOT names a file,
# it first takes a screenshot: the screen as the game left it when the box opened.
cat > "$E2E_WORK/bin/xmessage" <<'STUB'
#!/usr/bin/env bash
for text; do :; done
# One line per box: the game's texts end in a line end of their own.
printf '%s\n' "${text%$'\n'}" >> "$E2E_XMESSAGE_LOG"
if [ -n "${E2E_XMESSAGE_SHOT:-}" ]; then
    import -window root "$E2E_XMESSAGE_SHOT" 2>/dev/null
fi
exit 101
STUB
chmod +x "$E2E_WORK/bin/xmessage"

e2e_cleanup() {
    [ -n "${E2E_SCREENS_PID:-}" ] && kill "$E2E_SCREENS_PID" 2>/dev/null
    if [ -n "${E2E_GAME_PID:-}" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null; then
        kill "$E2E_GAME_PID" 2>/dev/null
        sleep 0.5
        kill -9 "$E2E_GAME_PID" 2>/dev/null
    fi
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

# Re-runs the calling script under an X server of its own unless it already runs in one. The
# server picks a free display itself, so that scripts started side by side never share one.
e2e_require_xvfb() {
    [ -n "${E2E_IN_XVFB:-}" ] && return
    e2e_cleanup
    trap - EXIT
    E2E_XVFB_DIR=$(mktemp -d /tmp/zarn-xvfb-XXXXXX)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$E2E_XVFB_DIR/display" \
        2> "$E2E_XVFB_DIR/log" &
    E2E_XVFB_PID=$! E2E_SCRIPT_PID=
    trap 'kill $E2E_SCRIPT_PID $E2E_XVFB_PID 2>/dev/null; rm -rf "$E2E_XVFB_DIR"' EXIT
    trap 'exit 143' TERM INT
    if ! wait_until 60 test -s "$E2E_XVFB_DIR/display"; then
        echo "FAIL: Xvfb did not start: $(cat "$E2E_XVFB_DIR/log")" >&2
        exit 1
    fi
    DISPLAY=:$(cat "$E2E_XVFB_DIR/display") E2E_IN_XVFB=1 bash "$0" "$@" &
    E2E_SCRIPT_PID=$!
    wait "$E2E_SCRIPT_PID"
    exit $?
}

# The test's own copy of the project's data (made when first asked for); prints its path.
e2e_data() {
    if [ ! -d "$E2E_WORK/data" ]; then
        cp -r "$E2E_ROOT/data" "$E2E_WORK/data.tmp" && mv "$E2E_WORK/data.tmp" "$E2E_WORK/data"
    fi
    echo "$E2E_WORK/data"
}

fail() {
    echo "FAIL: $*" >&2
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

pass() {
    echo "ok: $*"
}

# Exit status for the end of a test script.
e2e_finish() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        echo "$E2E_FAILURES check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# A scratch data folder linking every file of the test's data except the given names.
# Prints its path; the game is pointed at it with `game_start --data DIR`.
make_data_without() {
    local dir
    dir=$(mktemp -d "$E2E_WORK/data-XXXXXX")
    local entry name skip
    for entry in "$(e2e_data)"/*; do
        name=$(basename "$entry")
        skip=0
        for excluded in "$@"; do
            [ "$name" = "$excluded" ] && skip=1
        done
        [ "$skip" -eq 0 ] && ln -s "$entry" "$dir/$name"
    done
    echo "$dir"
}

# A scratch data folder whose pak NAME.pak holds one long, quiet level titled TITLE: nothing
# but the player flies in it. Prints its path: quiet_level_data NAME TITLE
quiet_level_data() {
    local dir
    dir=$(make_data_without levels)
    mkdir "$dir/levels"
    printf '%s.lev\n' "$1" > "$dir/levels/$1.pak"
    printf 'level {\n    name = "%s"\n    length = 20000\n    meteor_on = 0\n    spider_on = 0\n}\n' \
        "$2" > "$dir/levels/$1.lev"
    echo "$dir"
}

# Starts the game in the background in a fresh run folder:
#     game_start [--data DIR] [--no-display] ARGS...
# Its output goes to $GAME_OUT (line-buffered), its errors to $GAME_ERR, message boxes to
# $GAME_MESSAGES, its exit status to $GAME_RC once it ends, and the tick probe's log (see
# tick_probe.c) to $GAME_TICKS.
game_start() {
    local data display=${DISPLAY:-}
    data=$(e2e_data)
    while [ $# -gt 0 ]; do
        case "$1" in
            --data) data=$2; shift 2 ;;
            --no-display) display=; shift ;;
            *) break ;;
        esac
    done
    GAME_DIR=$(mktemp -d "$E2E_WORK/run/game-XXXXXX")
    ln -s "$data" "$GAME_DIR/data"
    GAME_OUT="$GAME_DIR/stdout"
    GAME_ERR="$GAME_DIR/stderr"
    GAME_MESSAGES="$GAME_DIR/xmessage.log"
    GAME_RC="$GAME_DIR/rc"
    GAME_TICKS="$GAME_DIR/ticks.log"
    : > "$GAME_MESSAGES"
    : > "$GAME_TICKS"
    (
        cd "$GAME_DIR" || exit 1
        if [ -z "$display" ]; then unset DISPLAY; else export DISPLAY=$display; fi
        export HOME="$E2E_WORK/home" PATH="$E2E_WORK/bin:$PATH" E2E_XMESSAGE_LOG="$GAME_MESSAGES"
        export E2E_TICK_LOG="$GAME_TICKS"
        [ -f "$E2E_TICK_PROBE" ] && export LD_PRELOAD="$E2E_TICK_PROBE${LD_PRELOAD:+:$LD_PRELOAD}"
        stdbuf -oL -eL "$ZARN" "$@" > "$GAME_OUT" 2> "$GAME_ERR" < /dev/null &
        echo $! > "$GAME_DIR/pid"
        wait $!
        echo $? > "$GAME_RC.tmp" && mv "$GAME_RC.tmp" "$GAME_RC"
    ) &
    E2E_RUNNER_PID=$!
    until [ -s "$GAME_DIR/pid" ]; do sleep 0.01; done
    E2E_GAME_PID=$(cat "$GAME_DIR/pid")
    GAME_STARTED_AT=$(date +%s.%N)
}

# Starts the game (game_start ARGS...) and waits up to TIMEOUT seconds until the teasers are
# over, then gives its window the focus; the test ends when the teasers never end.
#     game_start_at_title TIMEOUT ARGS...
game_start_at_title() {
    local timeout=$1
    shift
    game_start "$@"
    if ! wait_for_output "***" "$timeout"; then
        fail "the game did not come past the teasers: $(cat "$GAME_OUT")"
        e2e_finish
    fi
    local window
    window=$(find_window 30)
    [ -n "$window" ] && focus_window "$window"
}

# Microseconds of the wall clock.
e2e_now() {
    echo "${EPOCHREALTIME/./}"
}

# Runs COMMAND... until it succeeds, for at most TIMEOUT seconds of the wall clock (however
# slowly each try runs); its status is the last try's.
wait_until() {
    local timeout=$1 deadline
    shift
    deadline=$(( $(e2e_now) + ${timeout%.*} * 1000000 ))
    until "$@"; do
        [ "$(e2e_now)" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

game_ended() {
    [ -f "$GAME_RC" ]
}

# Waits up to TIMEOUT seconds for the game to end; prints its exit status ("timeout" and the
# game is ended when it does not).
game_wait() {
    if ! wait_until "$1" game_ended; then
        kill "$E2E_GAME_PID" 2>/dev/null
        wait "$E2E_RUNNER_PID" 2>/dev/null
        echo timeout
        return 1
    fi
    wait "$E2E_RUNNER_PID" 2>/dev/null
    cat "$GAME_RC"
}

output_has() {
    grep -qF -- "$1" "$GAME_OUT" 2>/dev/null
}

# Waits up to TIMEOUT seconds until the game's output holds TEXT; true when it does.
wait_for_output() {
    wait_until "$2" output_has "$1"
}

# Seconds since game_start.
game_elapsed() {
    echo "$(date +%s.%N) - $GAME_STARTED_AT" | bc
}

# The id of the game's window, waiting up to TIMEOUT seconds for it (empty when none).
find_window() {
    local id
    window_id() {
        id=$(xdotool search --name '^zarn$' 2>/dev/null | head -n 1)
        [ -n "$id" ]
    }
    wait_until "${1:-10}" window_id || return 1
    echo "$id"
}

focus_window() {
    xdotool windowfocus --sync "$1" 2>/dev/null
}

# Holds a key (xdotool name, e.g. Escape, space, Return) long enough for a poll to see it.
press_key() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
}

# Holds a key for SECONDS: hold_key KEY SECONDS.
hold_key() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# Holds a mouse button at (X, Y) of the screen.
click_at() {
    xdotool mousemove "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# Saves a screenshot of the whole screen as artifacts/NAME.png and prints its path.
screenshot() {
    local path="$E2E_ARTIFACTS/$1.png"
    import -window root "$path" 2>/dev/null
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

# Holds a key until CHECK ARGS... holds (at most TIMEOUT seconds), so a busy game cannot miss
# it between two polls; true when the check held:
#     key_until KEY TIMEOUT CHECK ARGS...
key_until() {
    local key=$1 timeout=$2 status
    shift 2
    xdotool keydown "$key"
    sleep 0.1
    wait_until "$timeout" "$@"
    status=$?
    xdotool keyup "$key"
    sleep 0.2
    return $status
}

# Holds a key for HOLD seconds at a time until CHECK ARGS... holds after a press, for at most
# TIMEOUT seconds: for keys whose effect grows while they are held (steering).
#     pulse_until KEY HOLD TIMEOUT CHECK ARGS...
pulse_until() {
    local key=$1 hold=$2 timeout=$3
    shift 3
    pulse_then() {
        xdotool keydown "$key"
        sleep "$hold"
        xdotool keyup "$key"
        "$@"
    }
    wait_until "$timeout" pulse_then "$@"
}

# The same with the mouse button held at (X, Y): click_until X Y TIMEOUT CHECK ARGS...
# The menus act on the press and ignore a button held into a new page.
click_until() {
    local x=$1 y=$2 timeout=$3 status
    shift 3
    xdotool mousemove "$x" "$y"
    xdotool mousedown 1
    sleep 0.1
    wait_until "$timeout" "$@"
    status=$?
    xdotool mouseup 1
    # A press that follows at once could fall in the same poll of a busy game: never released.
    sleep 0.2
    return $status
}

# True when the share of lit pixels (see lit_share) of a region is above SHARE:
#     lit_above PATH X Y W H SHARE [LEVEL]
lit_above() {
    greater "$(lit_share "$1" "$2" "$3" "$4" "$5" "${7:-1}")" "$6"
}

# Runs of rests in the game's tick log (see tick_probe.c), each as "WAITED/ENDED": the game's
# own counter as it read it when it last went on waiting, and when it stopped:
#     tick_rests_before TEXT COUNT   the last COUNT runs before the first line printed with TEXT
#     tick_rests_after NAME COUNT    the first COUNT runs after the first load of file NAME
tick_rests() {
    python3 -c '
import sys
where, text, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
events = [line.rstrip("\n").split(" ") for line in open(sys.argv[4])]
marker = "puts" if where == "before" else "load"
at = next((i for i, e in enumerate(events)
           if len(e) > 2 and e[1] == marker and " ".join(e[2:]) == text), None)
if at is None:
    sys.exit(1)
runs = [e for e in (events[:at] if where == "before" else events[at:])
        if len(e) == 7 and e[3] == "rest"]
runs = runs[-count:] if where == "before" else runs[:count]
print(" ".join("%s/%s" % (e[5], e[6]) for e in runs))
' "$1" "$2" "$3" "$GAME_TICKS"
}
tick_rests_before() { tick_rests before "$@"; }
tick_rests_after() { tick_rests after "$@"; }

# True when the tick log, from its line FROM on (default 1), shows the fourth teaser screen:
# three screens of 60 ticks, each begun and ended by a blit to the screen.
teasers_reach_final() {
    python3 -c '
import sys
events = [line.split() for line in open(sys.argv[1])][int(sys.argv[2]) - 1:]
kinds = []
for e in events:
    if len(e) == 7 and e[3] == "rest":
        kinds.append("60" if 60 <= int(e[6]) <= 70 else "rest")
    else:
        kinds.append(e[1])
sys.exit(0 if "blit 60 blit 60 blit 60 blit" in " ".join(kinds) else 1)
' "$GAME_TICKS" "${1:-1}"
}

# True when the tick log shows, after the first load of file NAME, a run of rests (the timed
# screen that picture makes) and then a blit to the screen (the screen that follows it).
tick_blit_after_hold() {
    python3 -c '
import sys
events = [line.rstrip("\n").split(" ") for line in open(sys.argv[1])]
at = next((i for i, e in enumerate(events)
           if len(e) > 2 and e[1] == "load" and " ".join(e[2:]) == sys.argv[2]), None)
if at is None:
    sys.exit(1)
rest = next((i for i in range(at, len(events)) if len(events[i]) == 7 and events[i][3] == "rest"), None)
sys.exit(0 if rest is not None and any(e[1] == "blit" for e in events[rest:]) else 1)
' "$GAME_TICKS" "$1"
}

# True when the tick log, from its line FROM on, shows a screen held for 60 ticks: the first
# teaser has been and gone.
teasers_underway() {
    python3 -c '
import sys
events = [line.split() for line in open(sys.argv[1])][int(sys.argv[2]) - 1:]
sys.exit(0 if any(len(e) == 7 and e[3] == "rest" and 60 <= int(e[6]) <= 70
                  for e in events) else 1)
' "$GAME_TICKS" "${1:-1}"
}

# The number of lines in the tick log, plus one: a mark for teasers_reach_final.
tick_log_mark() {
    echo $(( $(wc -l < "$GAME_TICKS") + 1 ))
}

# Checks that timed screens held their ticks, as the game's counter counts them: the game went
# on waiting when it last read less than N, and stopped when it read N or more (a late timer
# catches up in bursts, so more than N passes):
#     expect_ticks DESCRIPTION "N..." "WAITED/ENDED..."
expect_ticks() {
    local description=$1 expected=($2) measured=($3) i ok=1 waited ended
    [ "${#expected[@]}" -eq "${#measured[@]}" ] || ok=0
    for i in "${!expected[@]}"; do
        [ "$ok" -eq 1 ] || break
        waited=${measured[$i]%/*} ended=${measured[$i]#*/}
        [ "$waited" -lt "${expected[i]}" ] && [ "$ended" -ge "${expected[i]}" ] || ok=0
    done
    [ "$ok" -eq 1 ] && pass "$description: ${expected[*]} ticks (${measured[*]})" \
        || fail "$description: ${measured[*]:-no runs} ticks, not ${expected[*]}"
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

# Pixels of a kind in a box of a screenshot: count_pixels KIND FILE X0 Y0 X1 Y1 (x1, y1 excluded).
# Kinds: lit (not black), navy (the in-game menu's buttons), white (the HUD's "Godmode"),
# enemy (the orange of an enemy on the radar, a little darker where dots blend).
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
    "navy": lambda r, g, b: b >= 40 and b > r + 25 and b > g + 15,
    "white": lambda r, g, b: r > 200 and g > 200 and b > 200,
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
level_complete_drawn() {
    [ "$(count_pixels lit "$1" 300 330 460 350)" -gt 40 ]
}
# With a game going the title menu has seven rows: the Quit button sits at y 330.
playing_menu_drawn() {
    lit_above "$1" 330 320 160 20 0.05 60
}
output_count_reaches() {
    [ "$(grep -cF -- "$1" "$GAME_OUT")" -ge "$2" ]
}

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
    xdotool keydown i keydown d keydown k keydown q
    sleep 0.5
    xdotool keyup i keyup d keyup k keyup q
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
