#!/usr/bin/env bash
# Hostile levels whose shots breed shots: a ring whose shots carry the ring again, rings three
# deep, and a loop through a nested hull. The game leaves those guns without shots and plays on.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_hostile.sh"
e2e_require_xvfb "$@"

play_hostile ring-loop "$FIXTURES/hostile-ring-loop.lev" "death ring loop" \
    "*ERROR* Gun CHAIN fires hull BOOM, which carries guns that lead back to it: no shots"

play_hostile ring-chain "$FIXTURES/hostile-ring-chain.lev" "rings three deep" \
    "*ERROR* Gun RING2 fires hull SPARK2, whose guns release more than 1000 shots from one death: no shots"

play_hostile nested-loop "$FIXTURES/hostile-nested-loop.lev" "loop through a nested hull" \
    "*ERROR* Gun SPRAY fires hull CASING, which carries guns that lead back to it: no shots"

e2e_finish
