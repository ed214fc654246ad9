#!/usr/bin/env bash
# Hostile levels with values out of bounds: aimed shots that would never move are left out, and
# a level of negative length is a short level laid out over the smallest span; both play on. A
# file whose lines end in carriage returns alone reads as one line: it is named, and the pak
# then has no level to play.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_hostile.sh"
e2e_require_xvfb "$@"

play_hostile_table \
    "aimed|$FIXTURES/hostile-aimed.lev|*WARNING* Fire point without speed left out of gun STILL|" \
    "backwards|$FIXTURES/hostile-length.lev|*WARNING* Level Backwards spans -4500 at difficulty 2: laid out over 250|"

# --- lines ended by carriage returns alone: named, and no level to play ----------------------
tr '\n' '\r' < "$FIXTURES/hostile-aimed.lev" > "$E2E_WORK/returns.lev"
game_start_at_title 90 --data "$(hostile_data returns "$E2E_WORK/returns.lev")" -w -p returns.pak
if click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 output_has "No level of this pak could be loaded"
then
    pass "carriage returns alone: no level to play"
else
    fail "carriage returns alone: the level was played: $(tail -n 3 "$GAME_OUT")"
fi
grep -qxF "*WARNING* Carriage returns without line feeds end no line in data/levels/returns.lev" \
    "$GAME_OUT" && pass "carriage returns alone: the reader names them" \
    || fail "carriage returns alone: not named: $(head -c 2000 "$GAME_OUT")"
game_stop > /dev/null

e2e_finish
