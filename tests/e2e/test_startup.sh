#!/usr/bin/env bash
# Start-up and shutdown of the game: the command line, the test mode, the loading screen, the
# teasers, quitting from the title menu, and the messages of missing files.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

# --- help: seven lines, status 1, no display needed --------------------------------------
game_start --no-display -w -h -x
rc=$(game_wait 30)
expected_help=$'zarn -h for help screen\nOPTIONS\n------\n-w\t\t\tWindowed Mode\n-s\t\t\tNo sound\n-h -help --help\t\tThis Help Screen\n-t\t\t\tTest levels for parse errors\n-p\t\t\tSpecify a different level pak in data/levels'
[ "$rc" = 1 ] && pass "-h exits 1" || fail "-h exit status $rc"
[ "$(cat "$GAME_OUT")" = "$expected_help" ] && pass "-h prints the help" \
    || fail "-h output: $(cat "$GAME_OUT")"

# --- test mode with a missing pak: status 0 without the library -----------------------------
game_start --no-display -t -p nosuch.lev
rc=$(game_wait 30)
[ "$rc" = 0 ] && pass "-t exits 0" || fail "-t exit status $rc"
[ "$(cat "$GAME_OUT")" = $'zarn -h for help screen\nCould not open data/levels/nosuch.lev' ] \
    && pass "-t reports the missing pak" || fail "-t output: $(cat "$GAME_OUT")"

# --- test mode reads the pak and hands each name to the level reader ------------------------
# The start-up runs below use this data too: a pak of their own.
data=$(make_data_without levels)
mkdir "$data/levels"
printf 'nosuch-one.lev\nbad\033[2Jname.lev\n' > "$data/levels/pak1.lev"
game_start --data "$data" --no-display -t
rc=$(game_wait 30)
[ "$rc" = 0 ] && pass "-t with a pak exits 0" || fail "-t with a pak exit status $rc"
[ "$(sed -n 2p "$GAME_OUT")" = "Loading data/levels/pak1.lev" ] \
    && sed -n '3,$p' "$GAME_OUT" | grep -qF "nosuch-one.lev" \
    && pass "-t hands the level name to the reader" || fail "-t output: $(cat "$GAME_OUT")"
grep -qxF 'Could not open data/levels/bad\x1B[2Jname.lev' "$GAME_OUT" \
    && ! grep -q $'\033' "$GAME_OUT" && pass "-t escapes a control character of a name" \
    || fail "-t output: $(cat -v "$GAME_OUT")"

# --- a normal start, windowed ------------------------------------------------------------
# The hold probe stops the game at its search for the menu song, right after the last bar was
# drawn, until the test lets it go on.
hold_flag="$E2E_WORK/startup-held"
hold_release="$E2E_WORK/startup-release"
export LD_PRELOAD="$(dirname "$ZARN")/zarn_hold_probe.so" E2E_HOLD_PATTERN="data/*.xm" \
    E2E_HOLD_FLAG="$hold_flag" E2E_HOLD_RELEASE="$hold_release"
game_start --data "$data" -w -x
unset LD_PRELOAD E2E_HOLD_PATTERN E2E_HOLD_FLAG E2E_HOLD_RELEASE
if wait_for_output ".. success" 60 && wait_until 60 test -f "$hold_flag"; then
    bar=$(screenshot startup-loading-bar)
    read -r r g b <<< "$(pixel_rgb "$bar" 74 310)"
    [ "$r" -gt 240 ] && [ "$g" -gt 240 ] && [ "$b" -gt 240 ] && pass "bar frame is white" \
        || fail "bar frame colour $r $g $b"
    read -r r g b <<< "$(pixel_rgb "$bar" 76 302)"
    [ "$r" -ge 40 ] && [ "$r" -le 60 ] && [ "$g" -eq 0 ] && [ "$b" -eq 0 ] \
        && pass "first segment is dark red ($r)" || fail "first segment colour $r $g $b"
    read -r r g b <<< "$(pixel_rgb "$bar" 574 302)"
    [ "$r" -ge 230 ] && [ "$g" -eq 0 ] && [ "$b" -eq 0 ] \
        && pass "last segment is bright red ($r)" || fail "last segment colour $r $g $b"
    greater "$(lit_share "$bar" 240 310 170 8 90)" 0.05 && pass "caption drawn on the bar" \
        || fail "no caption on the bar"
else
    fail "no '.. success' line"
fi
touch "$hold_release"
wait_for_output "Creating objects... Done." 60 && pass "objects created" \
    || fail "no 'Creating objects... Done.' line"
find_window 30 > /dev/null && pass "window opened" || fail "no window"
# The teasers: three screens of 60 ticks, then one of 200 (15.2 s in all), nothing else
# before "***" is printed. Any teaser lights the middle of the screen.
share=0
teaser_shown() {
    share=$(lit_share "$1" 376 200 140 140)
    greater "$share" 0.5
}
if wait_until 60 teasers_underway; then
    start_screens output_has "***"
    wait_until 60 teasers_reach_final || fail "the teasers did not reach the last one"
else
    fail "the teasers did not begin"
fi
if wait_for_output "***" 60; then
    expect_ticks "teasers" "60 60 60 200" "$(tick_rests_before "***" 4)"
else
    fail "no '***' line"
fi
stop_screens
any_screen teaser_shown && cp "$SHOT" "$E2E_ARTIFACTS/startup-teaser.png" \
    && pass "teasers show ($share lit)" || fail "no teaser on the screen"
# The title menu follows; its Quit button shows the teasers once more before the end.
menu_quit_row_drawn() {
    lit_above "$1" 330 260 160 20 0.05 60
}
wait_for_screen startup-title-menu 30 menu_quit_row_drawn && pass "title menu drawn" \
    || fail "no title menu"
window=$(find_window 5) && focus_window "$window"
# The credits: text climbing over the starfield, until Space.
credits_drawn() {
    lit_above "$1" 0 0 640 480 0.002 10 && lit_above "$1" 20 300 300 180 0.01 40
}
click_until "$MENU_X" "$MENU_CREDITS_Y" 30 shows startup-credits credits_drawn \
    && pass "credits: starfield and lines drawn" || fail "no credits screen"
key_until space 30 shows startup-after-credits menu_quit_row_drawn \
    && pass "Space leads back to the menu" || fail "no title menu after the credits"
mark=$(tick_log_mark)
# Once the first teaser has gone, nothing but teasers shows until the game ends.
if click_until "$MENU_X" "$MENU_QUIT_Y" 30 teasers_underway "$mark"; then
    start_screens game_ended
    rc=$(game_wait 60)
    stop_screens
    any_screen teaser_shown && cp "$SHOT" "$E2E_ARTIFACTS/startup-teaser-again.png" \
        && pass "teasers shown again after quit ($share lit)" || fail "no teaser after quit"
else
    fail "no teasers after quit"
    rc=$(game_wait 60)
fi
[ "$rc" = 0 ] && pass "quit from the title menu exits 0" || fail "normal start exit status $rc"
expect_ticks "shutdown teasers" "60 60 60 200" "$(tick_rests_before "Unloading data" 4)"
out=$(cat "$GAME_OUT")
os_line=$(grep '^OS ' "$GAME_OUT")
expected_start=$(printf '%s\n' "zarn -h for help screen" "Invalid option -x" \
    "Loading data/levels/pak1.lev" "Running game at 40" "Using mode 2")
case "$out" in
    "$expected_start"$'\n'"Allegro version: "*) pass "banner lines in order" ;;
    *) fail "start of output: $(head -n 6 "$GAME_OUT")" ;;
esac
expected_rest=$(printf '%s\n' "Init" "$os_line" \
    "Loading data..1472/1472..17/17..19/19.... success" \
    "Creating objects... Done." "***" "Unloading data" "Exiting normally.." "Zarn:")
[ -n "$os_line" ] && [[ "$out" == *"$expected_rest"* ]] && pass "start-up lines in order" \
    || fail "start-up lines: $out"
grep -q '^dumb_resampling_quality *= *[0-9]' "$GAME_DIR/zarn.cfg" 2>/dev/null \
    && pass "resampling quality written" || fail "zarn.cfg lacks dumb_resampling_quality"
[ ! -s "$GAME_MESSAGES" ] && pass "no message box" || fail "messages: $(cat "$GAME_MESSAGES")"

# --- a missing graphics datafile ends the start with its message --------------------------
game_start --data "$(make_data_without velnor.dat)" -w
rc=$(game_wait 60)
[ "$rc" = 1 ] && pass "missing velnor.dat exits 1" || fail "missing velnor.dat exit status $rc"
[ "$(cat "$GAME_MESSAGES")" = "Could not load graphics data file!" ] \
    && pass "missing velnor.dat message" || fail "messages: $(cat "$GAME_MESSAGES")"

# --- a missing title goes on; the bars draw on black --------------------------------------
export E2E_XMESSAGE_SHOT="$E2E_ARTIFACTS/startup-no-title.png"
rm -f "$E2E_XMESSAGE_SHOT"
game_start --data "$(make_data_without title_load.bmp teaser.dat)" -w
rc=$(game_wait 60)
unset E2E_XMESSAGE_SHOT
[ "$rc" = 1 ] && pass "missing teaser.dat exits 1" || fail "missing teaser.dat exit status $rc"
[ "$(cat "$GAME_MESSAGES")" = $'Could not load title bitmap\nCould not load teaser data' ] \
    && pass "title and teaser messages" || fail "messages: $(cat "$GAME_MESSAGES")"
grep -qF "Loading data..1472/1472..17/17..0/19.." "$GAME_OUT" \
    && pass "loading went on without the title" || fail "output: $(cat "$GAME_OUT")"
shot="$E2E_ARTIFACTS/startup-no-title.png"
if [ -f "$shot" ]; then
    read -r r g b <<< "$(pixel_rgb "$shot" 74 310)"
    [ "$r" -gt 240 ] && [ "$g" -gt 240 ] && [ "$b" -gt 240 ] && pass "bar frame on black" \
        || fail "bar frame colour $r $g $b"
    if greater "$(lit_share "$shot" 0 0 640 290)" 0; then
        fail "title area not black"
    else
        pass "title area is black"
    fi
else
    fail "no screenshot at the teaser message"
fi

# --- the window's close button ends the game at once, as Ctrl+C does: by the signal ---------
game_start -w
if wait_for_output " Done." 90 && window=$(find_window 30); then
    close_window "$window"
    rc=$(game_wait 30)
    [ "$rc" = 143 ] && pass "closing the window ends the game" || fail "close: exit status $rc"
    ! grep -qF "Exiting normally.." "$GAME_OUT" \
        && pass "closing the window writes nothing on the way out" \
        || fail "close: the game shut down: $(tail -n 3 "$GAME_OUT")"
else
    fail "close: the game did not start: $(cat "$GAME_OUT")"
fi

e2e_finish
