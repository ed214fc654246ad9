#!/usr/bin/env bash
# One lane of scripts/windows-starts: the zip's game started COUNT times under Wine, under an X
# server and a Wine prefix of its own, each start judged by what the game prints. A start comes
# through when the game has put its drivers in and loaded its data (" Done.", the teasers next);
# one that has not within the ceiling hung, and where its threads wait is printed. Wine is ended
# between starts, as a player's first start of the day finds it.
#     tests/e2e/windows/starts.sh ZIP COUNT
source "$(dirname "$0")/lib_wine.sh" "$1"
count=$2
e2e_require_xvfb "$@"
wine_setup
# A start takes a few seconds on a busy machine: a hung one never comes through.
ceiling=120
through_or_ended() {
    output_has " Done." || game_ended
}
through=0 hung=0 ended=0
for ((i = 1; i <= count; i++)); do
    game_start --data "$WINE_DATA" -w
    wait_until "$ceiling" through_or_ended
    if output_has " Done."; then
        through=$((through + 1))
        echo "start $i: through in $(printf %.1f "$(game_elapsed)") s"
        game_stop > /dev/null
    elif game_ended; then
        # Not a hang, but no start either: counted apart.
        ended=$((ended + 1))
        echo "start $i: ENDED with $(cat "$GAME_RC") at: $(tail -n 1 "$GAME_OUT")"
        wait "$E2E_RUNNER_PID" 2>/dev/null
    else
        hung=$((hung + 1))
        echo "start $i: HUNG at: $(tail -n 1 "$GAME_OUT")"
        wine_backtrace | sed 's/^/    /'
        kill -9 "$E2E_GAME_PID" 2>/dev/null
        wait "$E2E_RUNNER_PID" 2>/dev/null
    fi
    wine_end
done
echo "$count starts: $through through, $hung hung, $ended ended"
[ "$through" -eq "$count" ] && e2e_finish
fail "$hung of $count starts hung, $ended ended"
e2e_finish
