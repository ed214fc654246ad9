#!/usr/bin/env bash
# Level files written to stop the game, each played as the game: New Game, the ship made
# invincible, fire held while the waves come. Shots that breed shots, a schedule of millions of
# ships, a gun of 20,000 angles that floods the shot list, aimed shots that would never move:
# the game names what it refused, its frames keep coming at the tick's 40 ms (one drawn frame a
# tick) and its memory stays under 400 MB. A level whose length is below 1 is not played at all.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

FIXTURES="$E2E_ROOT/tests/levels/fixtures/data/levels"
HOLD_SECONDS=15
MOST_RSS_KB=$((400 * 1024))
# Frames drawn per tick of the timer: 1 when every logic step fits its tick. A level that
# stalls the step (800,000 shots took 1.5 s a tick) draws one frame in dozens of ticks.
FEWEST_FRAMES_PER_TICK=0.75

# The issue's schedule: 2,000 enemy types of a thousand waves each.
huge_schedule() {
    printf 'level {\n  name = Huge\n  length = 20000\n}\n'
    printf 'hull {\n  name = SHIP\n  pics = SHIP_DART\n  explode = EXPLODE_SMALL\n  life = 1\n}\n'
    for i in $(seq 2000); do
        printf 'enemy {\n  name = T%d\n  hull = SHIP\n  value = 1\n  number = 1000\n' "$i"
        printf '  move = 0\n  formation = 3\n}\n'
    done
}

# One gun of 20,000 angles on every ship, firing every tick.
fan_gun() {
    printf 'level {\n  name = Fan\n  length = 2000\n}\n'
    printf 'hull {\n  name = SHIP\n  pics = SHIP_DART\n  explode = EXPLODE_SMALL\n  guns = FAN\n}\n'
    printf 'hull {\n  name = PELLET\n  pics = SHOT_PELLET\n  explode = NONE\n}\n'
    printf 'gun {\n  name = FAN\n  hull = PELLET\n  shot_counter = 1\n'
    local angles
    angles=$(seq -s, 0 199)
    for i in $(seq 100); do
        printf '  location {\n    loc = 0, 0\n    speed = 2\n    angle = %s\n  }\n' "$angles"
    done
    printf '}\n'
    printf 'enemy {\n  name = FANNER\n  hull = SHIP\n  value = 1\n  number = 20\n'
    printf '  move = 0\n  formation = 3\n}\n'
}

godmode_shown() {
    [ "$(count_pixels white "$1" 11 440 100 463)" -gt 30 ]
}

# Resident memory of the game in kB.
game_rss_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_GAME_PID/status" 2>/dev/null || echo 0
}

# "FRAMES TICKS" of the tick log from line MARK on: blits to the screen, and the ticks they
# spread over.
frames_and_ticks() {
    tail -n +"$1" "$GAME_TICKS" | awk '$2 == "blit" { if (n == 0) first = $1; last = $1; n++ }
        END { print n + 0, (n > 1 ? last - first : 0) }'
}

# Plays data/levels/NAME.lev (written to it by the caller) with fire held and checks it:
#     play_hostile NAME WHAT LINE [PLAY_LINE]
# LINE is what the game must print when it builds the level, PLAY_LINE what it must print
# while the level is played.
play_hostile() {
    local name=$1 what=$2 line=$3 play_line=${4:-} data
    data=$(make_data_without levels)
    mkdir "$data/levels"
    cp "$E2E_WORK/$name.lev" "$data/levels/$name.lev"
    printf '%s.lev\n' "$name" > "$data/levels/$name.pak"
    game_start_at_title 90 --data "$data" -w -p "$name.pak"
    if click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 output_has "Done loading data/levels/$name.lev"
    then
        pass "$what: New Game builds the level"
    else
        fail "$what: the level was not built: $(tail -n 3 "$GAME_OUT")"
        game_stop
        return
    fi
    grep -qxF -- "$line" "$GAME_OUT" && pass "$what: the game says \"$line\"" \
        || fail "$what: no \"$line\" in: $(head -c 2000 "$GAME_OUT")"
    wait_for_screen "hostile-$name-flight" 60 banner_gone || fail "$what: the banner stays"
    for try in 1 2 3 4 5; do
        cheat_chord
        hold_key g 0.2
        wait_for_screen "hostile-$name-godmode" 10 godmode_shown && break
    done
    godmode_shown "$SHOT" || fail "$what: no Godmode"

    local mark rss most=0 deadline
    mark=$(tick_log_mark)
    xdotool keydown space
    deadline=$(( $(e2e_now) + HOLD_SECONDS * 1000000 ))
    while [ "$(e2e_now)" -lt "$deadline" ] && ! game_ended; do
        rss=$(game_rss_kb)
        [ "$rss" -gt "$most" ] && most=$rss
        # A level that runs away must not take the machine with it.
        [ "$most" -ge "$MOST_RSS_KB" ] && break
        sleep 0.25
    done
    xdotool keyup space
    screenshot "hostile-$name-held" > /dev/null
    local counts frames ticks
    counts=$(frames_and_ticks "$mark")
    frames=${counts% *} ticks=${counts#* }
    if [ "$ticks" -gt 0 ] && greater "$(echo "scale=3; $frames / $ticks" | bc)" \
            "$FEWEST_FRAMES_PER_TICK"; then
        pass "$what: $frames frames in $ticks ticks with fire held"
    else
        fail "$what: only $frames frames in $ticks ticks with fire held"
    fi
    [ "$most" -gt 0 ] && [ "$most" -lt "$MOST_RSS_KB" ] \
        && pass "$what: memory at most $((most / 1024)) MB" \
        || fail "$what: memory reached $((most / 1024)) MB"
    if [ -n "$play_line" ]; then
        grep -qxF -- "$play_line" "$GAME_OUT" && pass "$what: in play the game says \"$play_line\"" \
            || fail "$what: no \"$play_line\" in play"
    fi
    game_stop
}

# The library's SIGTERM handler frees memory: caught inside malloc it waits for ever, so a
# game that does not end at once is killed.
game_stop() {
    kill "$E2E_GAME_PID" 2>/dev/null
    if ! wait_until 10 game_ended; then
        kill -9 "$E2E_GAME_PID" 2>/dev/null
    fi
    game_wait 30 > /dev/null
}

cp "$FIXTURES/hostile-ring-loop.lev" "$E2E_WORK/ring-loop.lev"
play_hostile ring-loop "death ring loop" \
    "*ERROR* Gun CHAIN fires hull BOOM, which carries guns that lead back to it: no shots"

cp "$FIXTURES/hostile-ring-chain.lev" "$E2E_WORK/ring-chain.lev"
play_hostile ring-chain "rings three deep" \
    "*ERROR* Gun RING2 fires hull SPARK2, whose guns release more than 1000 shots from one death: no shots"

cp "$FIXTURES/hostile-nested-loop.lev" "$E2E_WORK/nested-loop.lev"
play_hostile nested-loop "loop through a nested hull" \
    "*ERROR* Gun SPRAY fires hull CASING, which carries guns that lead back to it: no shots"

huge_schedule > "$E2E_WORK/huge.lev"
play_hostile huge "huge schedule" \
    "*WARNING* Level HUGE asks for more than 10000 waves or 20000 ships: the rest of its schedule is left out"

fan_gun > "$E2E_WORK/fan.lev"
play_hostile fan "gun of 20,000 angles" \
    "*WARNING* Gun FAN asks for more than 1000 fire points: only the first 1000 are kept" \
    "*WARNING* More than 5000 shots in flight in one list: the newest are left out"

cp "$FIXTURES/hostile-aimed.lev" "$E2E_WORK/aimed.lev"
play_hostile aimed "aimed shots without speed" \
    "*WARNING* Fire point without speed left out of gun STILL"

# --- a negative length: refused by the reader, and the pak has no level to play -------------
data=$(make_data_without levels)
mkdir "$data/levels"
cp "$FIXTURES/hostile-length.lev" "$data/levels/backwards.lev"
printf 'backwards.lev\n' > "$data/levels/backwards.pak"
game_start_at_title 90 --data "$data" -w -p backwards.pak
if click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 output_has "No level of this pak could be loaded"
then
    pass "negative length: no level to play"
else
    fail "negative length: the level was played: $(tail -n 3 "$GAME_OUT")"
fi
grep -qxF "*ERROR* Length -5000 of level Backwards is not above 0" "$GAME_OUT" \
    && pass "negative length: the reader names it" || fail "negative length: not named"
game_stop

e2e_finish
