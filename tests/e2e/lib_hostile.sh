# Level files written to stop the game, each played as the game: New Game, the ship made
# invincible, fire held while the waves come. The game names what it refused, goes on drawing
# a frame a tick, keeps its memory under 400 MB and ends on SIGTERM by that signal. Sourced by
# the test_hostile_*.sh scripts after lib.sh.

FIXTURES="$E2E_ROOT/tests/levels/fixtures/data/levels"
MOST_RSS_KB=$((400 * 1024))
# Frames drawn with fire held: 12 s of play when every step fits its tick. A level that stalls
# the step (800,000 shots took 1.5 s a tick) never gets there within the ceiling.
HOLD_FRAMES=300
HOLD_CEILING=300
# A frame a tick, as the game's timer counts them: a busy machine may lose some, a stalled
# step loses most (8 frames a second, a frame every 3 ticks, when the guns' work was not
# bounded).
LEAST_FRAMES_PER_TICK_PERCENT=90
# A machine busy enough to starve the game of its core loses more, yet the game's own time
# still tells a starved game from a stalled step: each tick it ran cost it at most half the
# tick (a stalled one takes the whole of its core). It runs at most this many ticks before it
# draws a frame.
TICK_MS=40
MOST_STEPS_PER_FRAME=5

# The processor time the game has taken, in milliseconds.
game_cpu_ms() {
    awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print int(($12 + $13) * 1000 / hz) }' \
        "/proc/$E2E_GAME_PID/stat" 2>/dev/null || echo 0
}

# True when FRAMES frames in TICKS ticks, for which the game took CPU_MS of the processor,
# keep up with the tick:
#     frames_keep_up FRAMES TICKS CPU_MS
frames_keep_up() {
    local frames=$1 ticks=$2 cpu_ms=$3 ran
    [ "$ticks" -gt 0 ] || return 1
    [ $((frames * 100)) -ge $((ticks * LEAST_FRAMES_PER_TICK_PERCENT)) ] && return 0
    ran=$(( ticks < frames * MOST_STEPS_PER_FRAME ? ticks : frames * MOST_STEPS_PER_FRAME ))
    [ $((cpu_ms * 2)) -le $((ran * TICK_MS)) ]
}

# The most resident memory the game has had since it started, the level's building included,
# in kB.
game_peak_rss_kb() {
    awk '/^VmHWM:/ { print $2 }' "/proc/$E2E_GAME_PID/status" 2>/dev/null || echo 0
}

# The flight banner has gone, or the level was won before it went (a level whose ships are
# born without life ends at once).
banner_gone_or_won() {
    banner_gone "$1" || text_shown "$LEVEL_COMPLETE_TEXT"
}

# "FRAMES TICKS" of play from line MARK of the tick log on: up to the level-complete screen
# when it came (it waits for a key and draws no frame a tick), else to the end.
play_frames_and_ticks() {
    tail -n +"$1" "$GAME_TICKS" | awk -v text="$LEVEL_COMPLETE_TEXT" '
        NR == 1 { first = $1 }
        { last = $1 }
        $2 == "shows" && substr($0, index($0, $3)) == text { exit }
        / blit$/ { frames++ }
        END { print frames + 0, last - first }'
}

# A data folder whose only pak NAME.pak plays the level file LEVEL; prints its path:
#     hostile_data NAME LEVEL
hostile_data() {
    local data
    data=$(make_data_without levels)
    mkdir "$data/levels"
    cp "$2" "$data/levels/$1.lev"
    printf '%s.lev\n' "$1" > "$data/levels/$1.pak"
    echo "$data"
}

# Plays the level file LEVEL as NAME with fire held and checks it:
#     play_hostile NAME LEVEL WHAT LINE [PLAY_LINE]
# LINE is what the game must print when it builds the level, PLAY_LINE what it must print
# while the level is played.
play_hostile() {
    local name=$1 level=$2 what=$3 line=$4 play_line=${5:-}
    game_start_at_title 90 --data "$(hostile_data "$name" "$level")" -w -p "$name.pak"
    if click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 output_has "Done loading data/levels/$name.lev"
    then
        pass "$what: New Game builds the level"
    else
        fail "$what: the level was not built: $(tail -n 3 "$GAME_OUT")"
        game_stop > /dev/null
        return
    fi
    # Some of it comes once the level is built, after "Done loading".
    wait_for_output "$line" 60 && grep -qxF -- "$line" "$GAME_OUT" \
        && pass "$what: the game says \"$line\"" \
        || fail "$what: no \"$line\" in: $(head -c 2000 "$GAME_OUT")"
    # A level whose schedule was left out whole may be won before the ship is made invincible.
    make_invincible "hostile-$name-godmode" || text_shown "$LEVEL_COMPLETE_TEXT" \
        || fail "$what: no Godmode"
    wait_for_screen "hostile-$name-flight" 60 banner_gone_or_won || fail "$what: the banner stays"

    local mark most=0 deadline frames=0 won_before=0 won=0 cpu_ms
    mark=$(tick_log_mark)
    cpu_ms=$(game_cpu_ms)
    text_shown "$LEVEL_COMPLETE_TEXT" && won_before=1
    xdotool keydown space
    deadline=$(( $(e2e_now) + HOLD_CEILING * 1000000 ))
    while [ "$(e2e_now)" -lt "$deadline" ] && ! game_ended; do
        most=$(game_peak_rss_kb)
        # A level that runs away must not take the machine with it.
        [ "$most" -ge "$MOST_RSS_KB" ] && break
        frames=$(frames_since "$mark")
        [ "$frames" -ge "$HOLD_FRAMES" ] && { [ -z "$play_line" ] || output_has "$play_line"; } \
            && break
        # A busy machine runs more steps a frame: a short level can end first. (Fire held
        # closes the level-complete screen, so it is seen here or not at all.)
        text_shown "$LEVEL_COMPLETE_TEXT" && { won=1; break; }
        sleep 0.25
    done
    cpu_ms=$(( $(game_cpu_ms) - cpu_ms ))
    most=$(game_peak_rss_kb)
    xdotool keyup space
    local played ticks
    played=$(play_frames_and_ticks "$mark")
    ticks=${played#* }
    screenshot "hostile-$name-held" > /dev/null
    ! game_ended && { [ "$frames" -ge "$HOLD_FRAMES" ] || [ "$won" -eq 1 ]; } \
        && pass "$what: the game plays on with fire held ($frames frames)" \
        || fail "$what: $frames frames with fire held in ${HOLD_CEILING} s$(game_ended \
            && echo ", and the game ended: $(tail -n 3 "$GAME_ERR")")"
    if [ "$won_before" -eq 1 ]; then
        pass "$what: the level was won before fire was held: no play to count frames in"
    else
        frames_keep_up "${played% *}" "$ticks" "$cpu_ms" \
            && pass "$what: a frame a tick (${played% *} frames in $ticks ticks, $cpu_ms ms of CPU)" \
            || fail "$what: ${played% *} frames in $ticks ticks, $cpu_ms ms of CPU"
    fi
    [ "$most" -gt 0 ] && [ "$most" -lt "$MOST_RSS_KB" ] \
        && pass "$what: memory at most $((most / 1024)) MB" \
        || fail "$what: memory reached $((most / 1024)) MB"
    if [ -n "$play_line" ]; then
        grep -qxF -- "$play_line" "$GAME_OUT" && pass "$what: in play the game says \"$play_line\"" \
            || fail "$what: no \"$play_line\" in play"
    fi
    local rc
    rc=$(game_stop)
    [ "$rc" = 143 ] && pass "$what: SIGTERM ends the game by its signal" \
        || fail "$what: after SIGTERM, exit status $rc: $(tail -n 3 "$GAME_ERR")"
}

# Plays every row of a table, "NAME|LEVEL|LINE|PLAY_LINE" (PLAY_LINE may be empty), as
# play_hostile does, the name standing for what is played:
#     play_hostile_table ROW...
play_hostile_table() {
    local row name level line play_line
    for row; do
        IFS='|' read -r name level line play_line <<< "$row"
        play_hostile "$name" "$level" "$name" "$line" "$play_line"
    done
}

# The angle lines of a location of COUNT fire points, 0 up, each below 360, a hundred a line
# (the reader drops a line past 1023 characters):
#     angle_lines COUNT
angle_lines() {
    local start last=$(( $1 - 1 ))
    for start in $(seq 0 100 "$last"); do
        printf '    angle = %s\n' "$(seq -s, "$start" "$(( start + 99 < last ? start + 99 : last ))" \
            | awk -F, -v OFS=, '{ for (i = 1; i <= NF; i++) $i %= 360; print }')"
    done
}

# A hull DENSE of 20 guns of 999 fire points each, every gun firing every tick (about 1 MB a
# ship), and the level it flies in, with the given enemy blocks after it:
#     dense_level ENEMY_BLOCKS
dense_level() {
    printf 'level {\n  name = Dense\n  length = 20000\n}\n'
    printf 'hull {\n  name = PELLET\n  pics = SHOT_PELLET\n  explode = NONE\n}\n'
    printf 'hull {\n  name = DENSE\n  pics = SHIP_DART\n  explode = EXPLODE_SMALL\n  life = 1000\n'
    printf '  guns = %s\n}\n' "$(seq -s, -f 'G%g' 0 19 | sed 's/,/, /g')"
    for g in $(seq 0 19); do
        printf 'gun {\n  name = G%d\n  hull = PELLET\n  shot_counter = 1\n' "$g"
        printf '  location {\n    loc = 0, 0\n    speed = 2\n'
        angle_lines 999
        printf '  }\n}\n'
    done
    printf '%s\n' "$1"
}
