# Readers of the tick probe's log (see tick_probe.c), for the end-to-end tests (sourced by
# lib.sh).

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
        kinds.append("60" if int(e[5]) < 60 <= int(e[6]) < 200 else "rest")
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
sys.exit(0 if any(len(e) == 7 and e[3] == "rest" and int(e[5]) < 60 <= int(e[6]) < 200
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


# Frames drawn to the screen from line MARK of the tick log on.
frames_since() {
    tail -n +"$1" "$GAME_TICKS" | grep -c ' blit$'
}
frames_since_reach() {
    [ "$(frames_since "$1")" -ge "$2" ]
}

# The ticks the game's timer has counted so far (0 before it runs), as the probe keeps them.
game_tick_now() {
    local now=0
    [ -s "$GAME_TICK_NOW" ] && read -r now < "$GAME_TICK_NOW"
    echo "${now:-0}"
}
ticks_since_reach() {
    [ $(( $(game_tick_now) - $1 )) -ge "$2" ]
}

# Holds KEY down for COUNT ticks of the game's timer, however slowly the machine lets it run
# (at most a minute of the wall clock):
#     hold_key_ticks KEY COUNT
hold_key_ticks() {
    local start held=0
    start=$(game_tick_now)
    xdotool keydown "$1"
    wait_until 60 ticks_since_reach "$start" "$2" && held=1
    xdotool keyup "$1"
    [ "$held" -eq 1 ]
}

# True when the last frame on the screen showed TEXT (one of $E2E_WATCH_TEXTS), as the tick
# log tells.
text_shown() {
    [ "$(grep -F -- " $1" "$GAME_TICKS" | awk -v text="$1" '
        ($2 == "shows" || $2 == "hides") && substr($0, index($0, $3)) == text { last = $2 }
        END { print last }')" = shows ]
}
