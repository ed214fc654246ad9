#!/usr/bin/env bash
# The look of the third level: its station's hull flying past, then its flagship.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_looks.sh"
e2e_require_xvfb "$@"

# Most of the station's hull in the middle of the window (155 lit pixels a row), then the
# flagship (22,700) rather than its escort.
look_at citadel 28000 23000

e2e_finish
