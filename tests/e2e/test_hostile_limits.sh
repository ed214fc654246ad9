#!/usr/bin/env bash
# Hostile levels whose every number sits at the ends of int or past them: nested hulls and fire
# points at 2^31-1 and -2^31, numbers of twenty digits, reals past any float. The game reads
# each at the end of its range, names it and plays on.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_hostile.sh"
e2e_require_xvfb "$@"

play_hostile_table \
    "limits-max|$FIXTURES/hostile-limits-max.lev|*WARNING* X 2147483647 of a part of hull SHIP is out of -10000 to 10000: read as 10000|" \
    "limits-min|$FIXTURES/hostile-limits-min.lev|*WARNING* LOC -2147483648 of a location of gun FAN is out of -10000 to 10000: read as -10000|" \
    "limits-digits|$FIXTURES/hostile-limits-digits.lev|*WARNING* Y -98765432109876543210 of a part of hull SHIP is out of -10000 to 10000: read as -10000|" \
    "limits-reals|$FIXTURES/hostile-limits-reals.lev|*WARNING* SPEED inf of a location of gun AIM is out of -1000 to 1000: read as 1000|"

e2e_finish
