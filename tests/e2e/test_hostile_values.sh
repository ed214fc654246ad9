#!/usr/bin/env bash
# Hostile levels with values out of bounds: aimed shots that would never move are left out and
# the level plays on; a level whose length is below 1 is not played at all.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_hostile.sh"
e2e_require_xvfb "$@"

play_hostile aimed "$FIXTURES/hostile-aimed.lev" "aimed shots without speed" \
    "*WARNING* Fire point without speed left out of gun STILL"

# --- a negative length: refused by the reader, and the pak has no level to play -------------
game_start_at_title 90 --data "$(hostile_data backwards "$FIXTURES/hostile-length.lev")" -w \
    -p backwards.pak
if click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 output_has "No level of this pak could be loaded"
then
    pass "negative length: no level to play"
else
    fail "negative length: the level was played: $(tail -n 3 "$GAME_OUT")"
fi
grep -qxF "*ERROR* Length -5000 of level Backwards is not above 0" "$GAME_OUT" \
    && pass "negative length: the reader names it" || fail "negative length: not named"
game_stop > /dev/null

e2e_finish
