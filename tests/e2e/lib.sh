# Shared helpers of the end-to-end tests. A test script sources this file with the game's
# path as its first argument:
#     source "$(dirname "$0")/lib.sh" "$1"
# Each script runs under an X server of its own; the game runs in a scratch folder whose `data`
# links to the script's own copy of the project's data, with a scratch HOME (sound through
# ALSA's null device) and a stub `xmessage` that records message boxes, so that scripts can
# run side by side. The helpers come in files by subject, all sourced here: lib_screens.sh
# (screenshots and what they show), lib_ticks.sh (the tick probe's log), lib_play.sh (the
# menus, the cheat keys and the saves), lib_ship.sh (the ship, the shots and the HUD).

set -uo pipefail
# The system's own tools first: a version manager's shim in front of python3 costs seconds
# on a busy machine. One thread per picture: the scripts run side by side.
PATH=/usr/bin:/bin:$PATH
export MAGICK_THREAD_LIMIT=1

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_ARTIFACTS="$E2E_ROOT/tests/e2e/artifacts"
E2E_FAILURES=0

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PATH_TO_ZARN" >&2
    exit 2
fi
ZARN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E_TICK_PROBE="$(dirname "$ZARN")/zarn_tick_probe.so"

# Texts the tick probe reports when they come and go on the screen (see tick_probe.c).
GODMODE_TEXT="Godmode"
DEATH_PROMPT_TEXT="Press the SHOOT key"
LEVEL_COMPLETE_TEXT="Press any key"
export E2E_WATCH_TEXTS="$GODMODE_TEXT|$DEATH_PROMPT_TEXT|$LEVEL_COMPLETE_TEXT"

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
    # No key repeat: a held key stays one press, however long a busy test holds it.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -r 3> "$E2E_XVFB_DIR/display" \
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

# Starts the game in the background in a fresh run folder, or in a run folder made before (a
# second game beside a first, its own files kept elsewhere), as the player may write (under
# root, who may write anything, as nobody) when asked:
#     game_start [--data DIR] [--no-display] [--beside RUN_FOLDER] [--as-player] ARGS...
# Its output goes to $GAME_OUT (line-buffered), its errors to $GAME_ERR, message boxes to
# $GAME_MESSAGES, its exit status to $GAME_RC once it ends, and the tick probe's log (see
# tick_probe.c) to $GAME_TICKS.
game_start() {
    local data display=${DISPLAY:-} beside= records run_as=()
    data=$(e2e_data)
    while [ $# -gt 0 ]; do
        case "$1" in
            --data) data=$2; shift 2 ;;
            --no-display) display=; shift ;;
            --beside) beside=$2; shift 2 ;;
            --as-player)
                [ "$(id -u)" = 0 ] && run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
                shift
                ;;
            *) break ;;
        esac
    done
    if [ -n "$beside" ]; then
        GAME_DIR=$beside
        records=$(mktemp -d "$E2E_WORK/run/records-XXXXXX")
    else
        GAME_DIR=$(mktemp -d "$E2E_WORK/run/game-XXXXXX")
        ln -s "$data" "$GAME_DIR/data"
        records=$GAME_DIR
    fi
    GAME_OUT="$records/stdout"
    GAME_ERR="$records/stderr"
    GAME_MESSAGES="$records/xmessage.log"
    GAME_RC="$records/rc"
    GAME_TICKS="$records/ticks.log"
    GAME_TICK_NOW="$records/tick-now"
    : > "$GAME_MESSAGES"
    : > "$GAME_TICKS"
    if [ ${#run_as[@]} -gt 0 ]; then
        # The probes and the message stub write the game's records as the player.
        chown -R 65534:65534 "$records"
        chmod o+x "$E2E_WORK" "$E2E_WORK/run"
    fi
    (
        cd "$GAME_DIR" || exit 1
        if [ -z "$display" ]; then unset DISPLAY; else export DISPLAY=$display; fi
        export HOME="$E2E_WORK/home" PATH="$E2E_WORK/bin:$PATH" E2E_XMESSAGE_LOG="$GAME_MESSAGES"
        export E2E_TICK_LOG="$GAME_TICKS" E2E_TICK_NOW="$GAME_TICK_NOW"
        [ -f "$E2E_TICK_PROBE" ] && export LD_PRELOAD="$E2E_TICK_PROBE${LD_PRELOAD:+:$LD_PRELOAD}"
        stdbuf -oL -eL "${run_as[@]}" "$ZARN" "$@" > "$GAME_OUT" 2> "$GAME_ERR" < /dev/null &
        echo $! > "$records/pid"
        wait $!
        echo $? > "$GAME_RC.tmp" && mv "$GAME_RC.tmp" "$GAME_RC"
    ) &
    E2E_RUNNER_PID=$!
    until [ -s "$records/pid" ]; do sleep 0.01; done
    E2E_GAME_PID=$(cat "$records/pid")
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
        sleep 0.2
    done
}

game_ended() {
    [ -f "$GAME_RC" ]
}

# Ends the game with SIGTERM and waits for it; prints its exit status (143 when the signal
# ended it). One that does not end is killed.
game_stop() {
    kill "$E2E_GAME_PID" 2>/dev/null
    # A game the tick probe stopped takes the signal once it goes on.
    kill -CONT "$E2E_GAME_PID" 2>/dev/null
    if ! wait_until 30 game_ended; then
        kill -9 "$E2E_GAME_PID" 2>/dev/null
    fi
    game_wait 30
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

output_count_reaches() {
    [ "$(grep -cF -- "$1" "$GAME_OUT")" -ge "$2" ]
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

# Asks the window to close, as its close button does through a window manager: the
# WM_DELETE_WINDOW message (xdotool only destroys a window).
close_window() {
    python3 - "$1" <<'EOF'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.POINTER(Event)]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
# A round trip: a client that leaves at once may leave with its request unread.
x.XSync(display, 0)
x.XCloseDisplay(display)
EOF
}

# Holds a key (xdotool name, e.g. Escape, space, Return) long enough for a poll to see it.
# One xdotool for both: on a busy machine a second one can start seconds late.
press_key() {
    xdotool keydown "$1" sleep 0.1 keyup "$1"
}

# Holds a key for SECONDS: hold_key KEY SECONDS.
hold_key() {
    xdotool keydown "$1" sleep "$2" keyup "$1"
}

# Moves the mouse to (X, Y) of the game's window.
mouse_to() {
    xdotool mousemove $((E2E_WINDOW_X + $1)) $((E2E_WINDOW_Y + $2))
}

# Holds a mouse button at (X, Y) of the game's window.
click_at() {
    mouse_to "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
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
        xdotool keydown "$key" sleep "$hold" keyup "$key"
        "$@"
    }
    wait_until "$timeout" pulse_then "$@"
}

# The same with the mouse button held at (X, Y): click_until X Y TIMEOUT CHECK ARGS...
# The menus act on the press and ignore a button held into a new page.
click_until() {
    local x=$1 y=$2 timeout=$3 status
    shift 3
    mouse_to "$x" "$y"
    xdotool mousedown 1
    sleep 0.1
    wait_until "$timeout" "$@"
    status=$?
    xdotool mouseup 1
    # A press that follows at once could fall in the same poll of a busy game: never released.
    sleep 0.2
    return $status
}

E2E_LIB_DIR=$(dirname "${BASH_SOURCE[0]}")
source "$E2E_LIB_DIR/lib_screens.sh"
source "$E2E_LIB_DIR/lib_ticks.sh"
source "$E2E_LIB_DIR/lib_play.sh"
source "$E2E_LIB_DIR/lib_ship.sh"
