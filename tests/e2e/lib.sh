# Shared helpers of the end-to-end tests. A test script sources this file with the game's
# path as its first argument:
#     source "$(dirname "$0")/lib.sh" "$1"
# The game runs in a scratch folder whose `data` links to the project's data, with a scratch
# HOME (sound through ALSA's null device) and a stub `xmessage` that records message boxes.

set -uo pipefail

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_ARTIFACTS="$E2E_ROOT/tests/e2e/artifacts"
E2E_FAILURES=0

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PATH_TO_ZARN" >&2
    exit 2
fi
ZARN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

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
    if [ -n "${E2E_GAME_PID:-}" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null; then
        kill "$E2E_GAME_PID" 2>/dev/null
        sleep 0.5
        kill -9 "$E2E_GAME_PID" 2>/dev/null
    fi
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

# Re-runs the calling script under a fresh Xvfb unless it already runs in one.
e2e_require_xvfb() {
    if [ -z "${E2E_IN_XVFB:-}" ]; then
        e2e_cleanup
        trap - EXIT
        E2E_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
    fi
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

# A scratch data folder linking every file of the project's data except the given names.
# Prints its path; the game is pointed at it with `game_start --data DIR`.
make_data_without() {
    local dir
    dir=$(mktemp -d "$E2E_WORK/data-XXXXXX")
    local entry name skip
    for entry in "$E2E_ROOT"/data/*; do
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
# $GAME_MESSAGES, its exit status to $GAME_RC once it ends.
game_start() {
    local data="$E2E_ROOT/data" display=${DISPLAY:-}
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
    : > "$GAME_MESSAGES"
    (
        cd "$GAME_DIR" || exit 1
        if [ -z "$display" ]; then unset DISPLAY; else export DISPLAY=$display; fi
        export HOME="$E2E_WORK/home" PATH="$E2E_WORK/bin:$PATH" E2E_XMESSAGE_LOG="$GAME_MESSAGES"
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
    window=$(find_window 5)
    [ -n "$window" ] && focus_window "$window"
}

# Waits up to TIMEOUT seconds for the game to end; prints its exit status ("timeout" and the
# game is ended when it does not).
game_wait() {
    local timeout=$1 waited=0
    while [ ! -f "$GAME_RC" ]; do
        if [ "$(echo "$waited >= $timeout" | bc)" -eq 1 ]; then
            kill "$E2E_GAME_PID" 2>/dev/null
            wait "$E2E_RUNNER_PID" 2>/dev/null
            echo timeout
            return 1
        fi
        sleep 0.1
        waited=$(echo "$waited + 0.1" | bc)
    done
    wait "$E2E_RUNNER_PID" 2>/dev/null
    cat "$GAME_RC"
}

# Waits up to TIMEOUT seconds until the game's output holds TEXT; true when it does.
wait_for_output() {
    local text=$1 timeout=$2 waited=0
    until grep -qF -- "$text" "$GAME_OUT" 2>/dev/null; do
        if [ "$(echo "$waited >= $timeout" | bc)" -eq 1 ]; then
            return 1
        fi
        sleep 0.05
        waited=$(echo "$waited + 0.05" | bc)
    done
}

# Seconds since game_start.
game_elapsed() {
    echo "$(date +%s.%N) - $GAME_STARTED_AT" | bc
}

# The id of the game's window, waiting up to TIMEOUT seconds for it (empty when none).
find_window() {
    local timeout=${1:-10} waited=0 id
    while :; do
        id=$(xdotool search --name '^zarn$' 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ "$waited" -ge "$((timeout * 10))" ] && return 1
        sleep 0.1
        waited=$((waited + 1))
    done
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

# Holds the four cheat letters together, so that G, R and L work in this level.
cheat_chord() {
    xdotool keydown i keydown d keydown k keydown q
    sleep 0.2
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
