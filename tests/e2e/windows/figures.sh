#!/usr/bin/env bash
# One game's figures for scripts/windows-figures, under an X server of its own: the seconds from
# the start to the title menu less the teasers' (the start to the teasers, and the last teaser's
# end to the menu drawn), then, in the first level with the ship invincible and fire held, the
# frames the game put on the screen a tick of its timer and its processor share (Wine's server
# beside it for the Windows game).
#     tests/e2e/windows/figures.sh linux PATH_TO_ZARN SECONDS
#     tests/e2e/windows/figures.sh wine ZIP FRAME_PROBE_EXE SECONDS
mode=$1

if [ "$mode" = wine ]; then
    probe=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
    seconds=$4
    source "$(dirname "$0")/lib_wine.sh" "$2"
else
    seconds=$3
    source "$(dirname "$0")/../lib.sh" "$2"
fi
e2e_require_xvfb "$@"

# Seconds of the wall clock, to the millisecond.
now() {
    local us=${EPOCHREALTIME/./}
    echo "$((us / 1000000)).$(printf %06d $((us % 1000000)) | cut -c 1-3)"
}
# Waits (every 20 ms, up to a minute) for TEXT in the game's output; prints when it came.
seen_at() {
    local i
    for ((i = 0; i < 3000; i++)); do
        output_has "$1" && { now; return 0; }
        sleep 0.02
    done
    return 1
}
# Ticks of the game's timer and frames on its screen so far: "TICKS FRAMES".
ticks_and_frames() {
    if [ "$mode" = wine ]; then
        cat "$ZARN_FRAME_LOG"
    else
        echo "$(cat "$GAME_TICK_NOW") $(grep -c ' blit$' "$GAME_TICKS")"
    fi
}
# Processor time of a process in clock ticks (a hundredth of a second).
cpu_of() {
    awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0
}

# Sound through ALSA's null device for both: the Linux game's through its allegro.cfg (lib.sh),
# Wine's through the default device.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' > "$E2E_WORK/home/.asoundrc"
if [ "$mode" = wine ]; then
    wine_setup
    cp "$probe" "$ZARN_EXE"
    export ZARN_FRAME_LOG=$E2E_WORK/frames
fi
# The start, timed from its output polled as it comes: the teasers begin after " Done." and the
# last one ends with "***". A start that hangs is made again, as in the tests (loudly under Wine).
for try in 1 2 3; do
    if [ "$mode" = wine ]; then
        game_start --data "$WINE_DATA" -w
    else
        game_start -w
    fi
    launched=$GAME_STARTED_AT
    teasers=$(seen_at " Done.") && last_teaser_end=$(seen_at "***") && break
    if [ "$mode" = wine ]; then
        wine_hung_start "$try"
    else
        echo "the start hung (try $try of 3), at: $(tail -n 1 "$GAME_OUT")"
        kill -9 "$E2E_GAME_PID" 2>/dev/null
        wait "$E2E_RUNNER_PID" 2>/dev/null
    fi
    [ "$try" -eq 3 ] && { fail "three starts hung"; e2e_finish; }
done
if [ "$mode" = wine ]; then
    wine_window
else
    window=$(find_window 30) && focus_window "$window"
fi
wait_for_screen figures-$mode-title 30 title_menu_drawn || fail "no title menu"
menu_drawn=$(now)
start=$(printf %.2f "$(echo "$teasers - $launched + $menu_drawn - $last_teaser_end" | bc)")
echo "start to the title menu, the teasers aside: $start s"

click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 output_has "Done loading data/levels/frontier.lev" \
    || fail "no level"
wait_for_screen figures-$mode-flight 60 banner_gone || fail "the banner stays"
for try in 1 2 3 4 5; do
    cheat_chord
    hold_key g 0.2
    sleep 1
    shows figures-$mode-godmode godmode_shown && break
done
xdotool keydown space
sleep 2
read -r ticks0 frames0 <<< "$(ticks_and_frames)"
cpu0=$(cpu_of "$E2E_GAME_PID")
server=$(pgrep -n wineserver 2>/dev/null || true)
[ -n "$server" ] && server0=$(cpu_of "$server")
wall0=$(now)
sleep "$seconds"
read -r ticks1 frames1 <<< "$(ticks_and_frames)"
cpu1=$(cpu_of "$E2E_GAME_PID")
[ -n "$server" ] && server1=$(cpu_of "$server")
wall1=$(now)
xdotool keyup space
wall=$(echo "$wall1 - $wall0" | bc)
echo "level with fire held: $((frames1 - frames0)) frames in $((ticks1 - ticks0)) ticks ($wall s)"
echo "processor share of the game: $(echo "scale=1; ($cpu1 - $cpu0) / $wall" | bc) % of a core"
[ -n "$server" ] && [ "$mode" = wine ] \
    && echo "processor share of Wine's server: $(echo "scale=1; ($server1 - $server0) / $wall" | bc) %"
screenshot figures-$mode-level > /dev/null
game_stop > /dev/null
e2e_finish
