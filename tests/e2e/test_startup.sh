#!/usr/bin/env bash
# Start-up and shutdown of the game: the command line, the test mode, the loading screen, the
# teasers, quitting from the title menu, and the messages of missing files.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

# --- help: seven lines, status 1, no display needed --------------------------------------
game_start --no-display -w -h -x
rc=$(game_wait 10)
expected_help=$'zarn -h for help screen\nOPTIONS\n------\n-w\t\t\tWindowed Mode\n-s\t\t\tNo sound\n-h -help --help\t\tThis Help Screen\n-t\t\t\tTest levels for parse errors\n-p\t\t\tSpecify a different level pak in data/levels'
[ "$rc" = 1 ] && pass "-h exits 1" || fail "-h exit status $rc"
[ "$(cat "$GAME_OUT")" = "$expected_help" ] && pass "-h prints the help" \
    || fail "-h output: $(cat "$GAME_OUT")"

# --- test mode with a missing pak: status 0 without the library -----------------------------
game_start --no-display -t -p nosuch.lev
rc=$(game_wait 10)
[ "$rc" = 0 ] && pass "-t exits 0" || fail "-t exit status $rc"
[ "$(cat "$GAME_OUT")" = $'zarn -h for help screen\nCould not open data/levels/nosuch.lev' ] \
    && pass "-t reports the missing pak" || fail "-t output: $(cat "$GAME_OUT")"

# --- test mode reads the pak and hands each name to the level reader ------------------------
# The start-up runs below use this data too: a pak of their own, and the menu song a pipe
# (opening it holds the game right after the last bar was drawn, until the test feeds it).
data=$(make_data_without levels menu.mod)
mkdir "$data/levels"
printf 'nosuch-one.lev\n' > "$data/levels/pak1.lev"
mkfifo "$data/menu.mod"
game_start --data "$data" --no-display -t
rc=$(game_wait 10)
[ "$rc" = 0 ] && pass "-t with a pak exits 0" || fail "-t with a pak exit status $rc"
[ "$(sed -n 2p "$GAME_OUT")" = "Loading data/levels/pak1.lev" ] \
    && sed -n '3,$p' "$GAME_OUT" | grep -qF "nosuch-one.lev" \
    && pass "-t hands the level name to the reader" || fail "-t output: $(cat "$GAME_OUT")"

# --- a normal start, windowed ------------------------------------------------------------
game_start --data "$data" -w -x
if wait_for_output ".. success" 20; then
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
( until grep -qF " Done." "$GAME_OUT" 2>/dev/null || [ -f "$GAME_RC" ]; do
      timeout 2 sh -c 'cat "$1" > "$2"' sh "$E2E_ROOT/data/menu.mod" "$data/menu.mod" 2>/dev/null
  done ) &
feeder=$!
if wait_for_output "Creating objects... Done." 20; then
    done_at=$(game_elapsed)
    pass "objects created"
else
    fail "no 'Creating objects... Done.' line"
    done_at=0
fi
wait "$feeder" 2>/dev/null
find_window 5 > /dev/null && pass "window opened" || fail "no window"
# The last teaser shows from tick 180 to 380 (7.2 s to 15.2 s after the objects).
until greater "$(game_elapsed)" "$(echo "$done_at + 10" | bc)"; do sleep 0.1; done
final_teaser=$(screenshot startup-final-teaser)
share=$(lit_share "$final_teaser" 376 200 140 140)
greater "$share" 0.5 && pass "last teaser shows ($share lit)" \
    || fail "last teaser region mostly black ($share lit)"
if wait_for_output "***" 15; then
    teaser_time=$(echo "$(game_elapsed) - $done_at" | bc)
    if greater "$teaser_time" 14.8 && greater 16.5 "$teaser_time"; then
        pass "teasers took $teaser_time s"
    else
        fail "teasers took $teaser_time s, not 15.2"
    fi
else
    fail "no '***' line"
fi
# The title menu follows; its Quit button shows the teasers once more before the end.
sleep 1.5
menu=$(screenshot startup-title-menu)
greater "$(lit_share "$menu" 330 260 160 20 60)" 0.05 && pass "title menu drawn" \
    || fail "no title menu"
window=$(find_window 5) && focus_window "$window"
# The credits: text climbing over the starfield, until Space.
click_at "$MENU_X" "$MENU_CREDITS_Y"
sleep 3
credits=$(screenshot startup-credits)
greater "$(lit_share "$credits" 0 0 640 480 10)" 0.002 && pass "credits starfield drawn" \
    || fail "credits screen black"
greater "$(lit_share "$credits" 20 300 300 180 40)" 0.01 && pass "credit lines drawn" \
    || fail "no credit lines"
xdotool keydown space
sleep 0.3
xdotool keyup space
sleep 1
menu=$(screenshot startup-after-credits)
greater "$(lit_share "$menu" 330 260 160 20 60)" 0.05 && pass "Space leads back to the menu" \
    || fail "no title menu after the credits"
click_at "$MENU_X" "$MENU_QUIT_Y"
quit_at=$(game_elapsed)
until greater "$(game_elapsed)" "$(echo "$quit_at + 10" | bc)" || [ -f "$GAME_RC" ]; do
    sleep 0.1
done
again=$(screenshot startup-final-teaser-again)
share=$(lit_share "$again" 376 200 140 140)
greater "$share" 0.5 && pass "teasers shown again after quit ($share lit)" \
    || fail "no teaser after quit ($share lit)"
rc=$(game_wait 15)
[ "$rc" = 0 ] && pass "quit from the title menu exits 0" || fail "normal start exit status $rc"
quit_time=$(echo "$(game_elapsed) - $quit_at" | bc)
greater "$quit_time" 14.5 && pass "shutdown teasers took $quit_time s" \
    || fail "shutdown took $quit_time s, not the 15.2 s of the teasers"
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
rc=$(game_wait 20)
[ "$rc" = 1 ] && pass "missing velnor.dat exits 1" || fail "missing velnor.dat exit status $rc"
[ "$(cat "$GAME_MESSAGES")" = "Could not load graphics data file!" ] \
    && pass "missing velnor.dat message" || fail "messages: $(cat "$GAME_MESSAGES")"

# --- a missing title goes on; the bars draw on black --------------------------------------
export E2E_XMESSAGE_SHOT="$E2E_ARTIFACTS/startup-no-title.png"
rm -f "$E2E_XMESSAGE_SHOT"
game_start --data "$(make_data_without title_load.bmp teaser.dat)" -w
rc=$(game_wait 20)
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

e2e_finish
