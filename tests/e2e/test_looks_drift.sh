#!/usr/bin/env bash
# The look of the second level: its nebula flying past, then its dreadnought.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_looks.sh"
e2e_require_xvfb "$@"

# Most of the nebula in the middle of the window (29,400 lit pixels), then the dreadnought.
look_at drift 17600 15000

e2e_finish
