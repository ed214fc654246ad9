#!/usr/bin/env bash
# The look of the first level: its planet flying past, then its carrier.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_looks.sh"
e2e_require_xvfb "$@"

# Most of the planet in the middle of the window (11,700 lit pixels), then the carrier.
look_at frontier 7000 15000

e2e_finish
