#!/usr/bin/env bash
# The files the game writes. Two games writing one file at once: zarn.cfg as two games quit, a
# save slot as two games save it. The game's own writers run in two processes a hundred times
# each, with the write probe (write_probe.c) holding one inside its flush until the other has
# made its own file, the moment two games once emptied a player's zarn.cfg; then two real
# games quit at once in one folder, interleaved the same way. Every time the file is whole at
# every moment (one writer's text, never an empty or mixed file), both writers say they wrote
# it, and no temporary file of theirs is left. Then a game quits with a zarn.cfg the player may
# not write, and with one in a folder where the player may not make files.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

WRITER="$(dirname "$ZARN")/zarn_file_writer"
WRITE_PROBE="$(dirname "$ZARN")/zarn_write_probe.so"
RUNS=${E2E_WRITER_RUNS:-100}
CFG_TEXT=$'# my own keys, set by hand\n[keys]\nkey_up = 17\nkey_shoot = 30\n[guns]\n'

# Runs the writer alone in a fresh folder made by SETUP; prints the folder:
#     write_alone SETUP TARGET ARGS...
write_alone() {
    local dir
    dir=$(mktemp -d "$E2E_WORK/alone-XXXXXX")
    (cd "$dir" && eval "$1" && "$WRITER" "${@:3}" > "$dir/out") || fail "the writer alone: $*"
    echo "$dir"
}

# True when the file holds one of the texts the two writers write alone.
one_whole_text() {
    cmp -s "$1" "$2" || cmp -s "$1" "$3"
}

# Runs two writers at once in a fresh folder made by SETUP, interleaved by the probe, and
# checks the run; true when it was whole:
#     write_pair SETUP TARGET EXPECTED_OUT WHOLE_A WHOLE_B "ARGS A" "ARGS B"
write_pair() {
    local setup=$1 target=$2 said=$3 whole_a=$4 whole_b=$5 dir meeting snap problems=()
    dir=$(mktemp -d "$E2E_WORK/pair-XXXXXX")
    meeting="$dir.meeting"
    mkdir "$meeting"
    (cd "$dir" && eval "$setup")
    (
        cd "$dir" || exit 1
        export E2E_WRITE_TARGET="$target" E2E_WRITE_MEETING="$meeting" E2E_WRITE_WAIT=60
        LD_PRELOAD="$WRITE_PROBE" "$WRITER" $6 > "$meeting/out-a" 2>&1 &
        LD_PRELOAD="$WRITE_PROBE" "$WRITER" $7 > "$meeting/out-b" 2>&1 &
        wait
    )
    grep -q " timeout " "$meeting/log" && problems+=("not interleaved")
    grep -q " syncs " "$meeting/log" && grep -q " second created " "$meeting/log" \
        || problems+=("no second writer during the first one's flush")
    for out in "$meeting/out-a" "$meeting/out-b"; do
        [ "$(cat "$out")" = "$said" ] || problems+=("said: $(tr '\n' ' ' < "$out")")
    done
    for snap in "$meeting"/snap-*; do
        [ -e "$snap" ] || continue
        one_whole_text "$snap" "$whole_a" "$whole_b" \
            || problems+=("$(stat -c %s "$snap") bytes in place after a rename")
    done
    one_whole_text "$dir/$target" "$whole_a" "$whole_b" \
        || problems+=("left $(stat -c %s "$dir/$target" 2>/dev/null || echo no) bytes")
    [ "$(ls -A "$dir")" = "$target" ] || problems+=("left beside it: $(ls -A "$dir" | tr '\n' ' ')")
    if [ ${#problems[@]} -gt 0 ]; then
        echo "${problems[*]}" >> "$E2E_WORK/pair-problems"
        return 1
    fi
    rm -rf "$dir" "$meeting"
}

# Runs write_pair RUNS times and checks them all: pairs_whole WHAT ARGS...
pairs_whole() {
    local what=$1 run lost=0
    shift
    : > "$E2E_WORK/pair-problems"
    for ((run = 1; run <= RUNS; run++)); do
        write_pair "$@" || lost=$((lost + 1))
    done
    [ "$lost" -eq 0 ] && pass "$what: whole in all $RUNS interleaved runs" \
        || fail "$what: $lost of $RUNS interleaved runs not whole: $(sort "$E2E_WORK/pair-problems" \
            | uniq -c | tr '\n' ';')"
}

# --- two games quitting: zarn.cfg written by flushConfig in two processes --------------------
cfg_setup="printf '%s' '$CFG_TEXT' > zarn.cfg"
alone_a=$(write_alone "$cfg_setup" zarn.cfg config 72)
alone_b=$(write_alone "$cfg_setup" zarn.cfg config 80)
pairs_whole "zarn.cfg written by two at once" "$cfg_setup" zarn.cfg "" \
    "$alone_a/zarn.cfg" "$alone_b/zarn.cfg" "config 72" "config 80"

# --- two games saving one slot: saveGame in two processes ------------------------------------
save_setup="printf 'an older save' > player3.zrn"
alone_a=$(write_alone "$save_setup" player3.zrn save 3 1111)
alone_b=$(write_alone "$save_setup" player3.zrn save 3 2222)
pairs_whole "player3.zrn saved by two at once" "$save_setup" player3.zrn "Saved game" \
    "$alone_a/player3.zrn" "$alone_b/player3.zrn" "save 3 1111" "save 3 2222"

# --- two real games quitting at once in one folder --------------------------------------
# Both start from a zarn.cfg without the resampling quality, so both write it as they quit.
# The later game's window lies over the earlier one's: it is quit first, and the probe holds it
# in its flush, its window closed, until the other game, quit in turn, has made its own file.
run_folder=$(mktemp -d "$E2E_WORK/run/pair-XXXXXX")
ln -s "$(e2e_data)" "$run_folder/data"
printf '%s' "$CFG_TEXT" > "$run_folder/zarn.cfg"
meeting="$E2E_WORK/games.meeting"
mkdir "$meeting"
export E2E_WRITE_TARGET=zarn.cfg E2E_WRITE_MEETING="$meeting" E2E_WRITE_WAIT=300
export LD_PRELOAD="$WRITE_PROBE"
game_start --beside "$run_folder" -w -s
wait_for_output "***" 90 || fail "the first game did not come past the teasers: $(cat "$GAME_OUT")"
earlier=("$E2E_GAME_PID" "$E2E_RUNNER_PID" "$GAME_OUT" "$GAME_RC" "$GAME_TICKS")
game_start --beside "$run_folder" -w -s
unset LD_PRELOAD E2E_WRITE_TARGET E2E_WRITE_MEETING E2E_WRITE_WAIT
wait_for_output "***" 90 || fail "the second game did not come past the teasers: $(cat "$GAME_OUT")"
later=("$E2E_GAME_PID" "$E2E_RUNNER_PID" "$GAME_OUT" "$GAME_RC" "$GAME_TICKS")
use_game() {
    E2E_GAME_PID=$1 E2E_RUNNER_PID=$2 GAME_OUT=$3 GAME_RC=$4 GAME_TICKS=$5
}
probe_logged() {
    grep -q " $1" "$meeting/log" 2>/dev/null
}
wait_for_screen two-games-title 30 title_menu_drawn || fail "no title menu"
mark=$(tick_log_mark)
click_until "$MENU_X" "$MENU_QUIT_Y" 30 teasers_underway "$mark" || fail "the later game's Quit did nothing"
wait_until 120 probe_logged "first syncs" || fail "the later game did not flush: $(cat "$meeting/log")"
use_game "${earlier[@]}"
# The pointer leaves and comes back, so that the earlier game sees where it is.
xdotool mousemove 0 0
mark=$(tick_log_mark)
click_until "$MENU_X" "$MENU_QUIT_Y" 30 teasers_underway "$mark" || fail "the earlier game's Quit did nothing"
rc_earlier=$(game_wait 120)
use_game "${later[@]}"
rc_later=$(game_wait 120)
[ "$rc_earlier" = 0 ] && [ "$rc_later" = 0 ] && pass "two games quit at once, status 0" \
    || fail "the games' exit status: $rc_earlier and $rc_later"
grep -q "Could not write" "${earlier[2]}" "${later[2]}" && fail "a game said it did not write"
probe_logged "second created" && ! probe_logged timeout \
    && pass "the earlier game made its file while the later one was in its flush" \
    || fail "the games' writes were not interleaved: $(cat "$meeting/log")"
expected="$CFG_TEXT"$'\n[sound]\ndumb_resampling_quality = 1\n'
whole=1
for snap in "$meeting"/snap-* "$run_folder/zarn.cfg"; do
    [ "$(cat "$snap"; echo .)" = "$expected." ] || whole=0
done
[ "$whole" = 1 ] && [ "$(ls "$meeting" | grep -c '^snap-')" = 2 ] \
    && pass "zarn.cfg whole after each game's write: the player's lines and the quality" \
    || fail "zarn.cfg not whole: $(for snap in "$meeting"/snap-*; do stat -c '%n %s' "$snap"; done)"
[ "$(ls -A "$run_folder" | tr '\n' ' ')" = "data zarn.cfg " ] && pass "no temporary file left" \
    || fail "left in the folder: $(ls -A "$run_folder")"

# --- a zarn.cfg the player may not write, and one in a folder the player may not write -------
# Each game starts from a zarn.cfg without the resampling quality, so it writes as it quits, and
# runs as the player: under root, who may write anything, as nobody. The folder and the file
# are the player's, with the modes given: quit_as_player NAME FILE_MODE FOLDER_MODE
quit_as_player() {
    run_folder=$(mktemp -d "$E2E_WORK/run/player-XXXXXX")
    ln -s "$(e2e_data)" "$run_folder/data"
    printf '%s' "$CFG_TEXT" > "$run_folder/zarn.cfg"
    [ "$(id -u)" = 0 ] && chown 65534:65534 "$run_folder" "$run_folder/zarn.cfg"
    chmod "$2" "$run_folder/zarn.cfg"
    chmod "$3" "$run_folder"
    game_start --beside "$run_folder" --as-player -w -s
    wait_for_output "***" 90 || fail "$1: the game did not come past the teasers: $(cat "$GAME_OUT")"
    wait_for_screen "$1" 30 title_menu_drawn || fail "$1: no title menu"
    click_until "$MENU_X" "$MENU_QUIT_Y" 90 output_has "Unloading data" || fail "$1: Quit did nothing"
    rc=$(game_wait 60)
    [ "$rc" = 0 ] || fail "$1: exit status $rc"
    chmod 755 "$run_folder"
    [ "$(ls -A "$run_folder" | tr '\n' ' ')" = "data zarn.cfg " ] \
        || fail "$1: left in the folder: $(ls -A "$run_folder")"
}
said_once() {
    [ "$(grep -cxF -- "$1" "$GAME_OUT")" = 1 ] && [ "$(grep -c zarn.cfg "$GAME_OUT")" = 1 ]
}
quit_as_player read-only-cfg 444 755
said_once "Could not write zarn.cfg: settings are not saved" && cmp -s <(printf '%s' "$CFG_TEXT") \
    "$run_folder/zarn.cfg" && [ "$(stat -c %a "$run_folder/zarn.cfg")" = 444 ] \
    && pass "a read-only zarn.cfg: not written, said once" \
    || fail "a read-only zarn.cfg: $(stat -c %a "$run_folder/zarn.cfg"), said: $(grep zarn.cfg "$GAME_OUT")"
quit_as_player read-only-folder 640 555
said_once "zarn.cfg was written in place, not atomically: no temporary file can be made beside it" \
    && [ "$(cat "$run_folder/zarn.cfg"; echo .)" = "$expected." ] \
    && [ "$(stat -c %a "$run_folder/zarn.cfg")" = 640 ] \
    && pass "zarn.cfg in a read-only folder: written in place, said once, its mode kept" \
    || fail "zarn.cfg in a read-only folder: $(cat -A "$run_folder/zarn.cfg"), said: $(grep zarn.cfg "$GAME_OUT")"

e2e_finish
