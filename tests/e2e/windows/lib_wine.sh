# The end-to-end helpers (../lib.sh) for the Windows game of a zip, under Wine. A test script
# sources this file with the zip's path as its first argument:
#     source "$(dirname "$0")/lib_wine.sh" "$1"
# and calls wine_setup once under its X server. Each script has a Wine prefix of its own in its
# scratch folder; the game runs from the unzipped folder's data, as a player's does.
WINE_ZIP=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$(dirname "${BASH_SOURCE[0]}")/zarn-wine"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Unzips the game and makes the Wine prefix: $ZARN_EXE, $WINE_DATA.
wine_setup() {
    [ -f "$WINE_ZIP" ] || { echo "FAIL: no zip $WINE_ZIP" >&2; exit 1; }
    python3 -m zipfile -e "$WINE_ZIP" "$E2E_WORK/zip" || { echo "FAIL: cannot unzip" >&2; exit 1; }
    export ZARN_EXE=$E2E_WORK/zip/zarn/zarn.exe
    WINE_DATA=$E2E_WORK/zip/zarn/data
    export WINEPREFIX=$E2E_WORK/wine
    wineboot -i > "$E2E_WORK/wineboot.log" 2>&1
    # A server still shutting down fails the next start.
    wineserver -w
}

wine_end() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null && wineserver -w
}
eval "lib_$(declare -f e2e_cleanup)"
e2e_cleanup() {
    wine_end
    lib_e2e_cleanup
}

# Where the game's threads wait, each frame in the game named by its own symbols and the offset
# in the function (winedbg knows only Wine's): what a hung start shows of its cause. The thread
# winedbg itself puts in the game to stop it is left out.
wine_backtrace() {
    local wpid
    wpid=$(winedbg --command "info process" 2>/dev/null | awk '/zarn\.exe/ { print $1; exit }')
    [ -n "$wpid" ] || { echo "(no game process to trace)"; return 0; }
    printf 'attach 0x%s\nbt all\ndetach\nquit\n' "$wpid" | timeout 60 winedbg 2>/dev/null \
        | python3 -c '
import bisect, re, subprocess, sys
symbols = []
for line in subprocess.run(["i686-w64-mingw32-nm", "-n", "-C", sys.argv[1]], capture_output=True,
                           text=True).stdout.splitlines():
    fields = line.split(None, 2)
    if len(fields) == 3 and fields[1] in "tT":
        symbols.append((int(fields[0], 16), fields[2]))
starts = [address for address, _ in symbols]
def name(match):
    address = int(match.group(1), 16)
    i = bisect.bisect_right(starts, address) - 1
    if i < 0:
        return match.group(0)
    return "%s %s+0x%x" % (match.group(1), symbols[i][1].lstrip("_"), address - starts[i])
threads, game = [], False
for line in sys.stdin:
    if line.startswith("Backtracing for thread"):
        game = "zarn.exe" in line
        threads.append([])
    if game:
        threads[-1].append(re.sub(r"(0x[0-9a-f]+) in zarn \(\+0x[0-9a-f]+\)", name, line.rstrip()))
for thread in threads:
    if thread and not any("DbgUiRemoteBreakin" in line for line in thread):
        print("\n".join(thread))
' "$ZARN_EXE"
}

# A start that hung: said loudly with where the game waits, then the game and Wine are ended.
#     wine_hung_start TRY
wine_hung_start() {
    {
        echo "WARNING: a start under Wine hung and is made again (try $1 of 3), at: $(tail -n 1 "$GAME_OUT")"
        wine_backtrace | sed 's/^/WARNING:   /'
    } >&2
    kill -9 "$E2E_GAME_PID" 2>/dev/null
    wait "$E2E_RUNNER_PID" 2>/dev/null
    wine_end
}

# Starts the game from the zip's data with the arguments. A start that has not come past the
# library's drivers within 30 s is said loudly (wine_hung_start) and made again, three times at
# most: a backstop, since the library's own hang at its start is mended.
#     wine_start ARGS...
wine_start() {
    local try
    for try in 1 2 3; do
        game_start --data "$WINE_DATA" "$@"
        # The line after the library's drivers are in: a few seconds on a busy machine.
        wait_for_output "OS " 30 && return 0
        wine_hung_start "$try"
    done
    fail "three starts hung"
    e2e_finish
}

# Starts the game (wine_start) and waits up to TIMEOUT seconds until the teasers are over; the
# window's place is then in E2E_WINDOW_X and E2E_WINDOW_Y.
#     wine_start_at_title TIMEOUT ARGS...
wine_start_at_title() {
    local timeout=$1
    shift
    wine_start "$@"
    if ! wait_for_output "***" "$timeout"; then
        fail "the game did not come past the teasers: $(cat "$GAME_OUT")"
        e2e_finish
    fi
    wine_window
}

# Finds the game's window, takes its place and gives it the focus; the test ends without one.
wine_window() {
    local window X Y
    window=$(find_window 30)
    if [ -z "$window" ]; then
        fail "no window"
        e2e_finish
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
    E2E_WINDOW_X=$X E2E_WINDOW_Y=$Y
    focus_window "$window"
}
