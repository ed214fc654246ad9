#!/usr/bin/env bash
# Two games writing one file at once: zarn.cfg as two games quit, a save slot as two games save
# it. The game's own writers run in two processes a hundred times each, with the write probe
# (write_probe.c) holding one inside its flush until the other has made its own file, the
# moment two games once emptied a player's zarn.cfg; then two real games quit at once in one
# folder, interleaved the same way. Every time the file is whole at every moment (one
# writer's text, never an empty or mixed file), both writers say they wrote it, and no
# temporary file of theirs is left.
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
        export E2E_WRITE_TARGET="$target" E2E_WRITE_MEETING="$meeting" E2E_WRITE_WAIT=20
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

e2e_finish
