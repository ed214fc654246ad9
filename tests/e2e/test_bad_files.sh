#!/usr/bin/env bash
# A damaged install, a hand-edited configuration and Ctrl+C: each bad file gives its message
# and status or the game plays on; nothing hangs, nothing crashes, nothing saved changes.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_xvfb "$@"

# The game starts through a wrapper that first runs $E2E_RUN_SETUP in the run folder, so that
# a run can begin with a zarn.cfg or a save of its own there.
real_zarn=$ZARN
ZARN="$E2E_WORK/bin/zarn-with-setup"
cat > "$ZARN" <<STUB
#!/bin/sh
[ -n "\${E2E_RUN_SETUP:-}" ] && sh -c "\$E2E_RUN_SETUP"
exec "$real_zarn" "\$@"
STUB
chmod +x "$ZARN"

# A picture whose header claims 65536 x 21846 pixels at 24 bits in 154 bytes.
huge_bmp() {
    python3 -c '
import struct, sys
header = b"BM" + struct.pack("<IHHI", 154, 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, 65536, 21846, 1, 24, 0, 0, 0, 0, 0, 0)
open(sys.argv[1], "wb").write((header + info).ljust(154, b"\0"))' "$1"
}

# A copy of a datafile whose second half is zeros, and a manifest whose line for it is made
# to match, in a data folder: damaged_datafile NAME DATA
damaged_datafile() {
    python3 -c '
import sys, zlib
name, data, source = sys.argv[1], sys.argv[2], sys.argv[3]
whole = open(source + "/" + name, "rb").read()
damaged = whole[: len(whole) // 2] + bytes(len(whole) - len(whole) // 2)
open(data + "/" + name, "wb").write(damaged)
lines = open(source + "/datafiles.sum").read().splitlines()
line = "%s %d %08x" % (name, len(damaged), zlib.crc32(damaged))
open(data + "/datafiles.sum", "w").write(
    "\n".join(line if l.split(" ")[0] == name else l for l in lines) + "\n")
' "$1" "$2" "$(e2e_data)"
}

# A copy of the graphics datafile whose first five pictures claim 16000 x 16000 pixels, and a
# manifest whose line for it is made to match, in a data folder: huge_pictures_datafile DATA
huge_pictures_datafile() {
    python3 -c '
import sys, zlib
data, source, password = sys.argv[1], sys.argv[2], sys.argv[3].encode()
raw = bytearray(open(source + "/velnor.dat", "rb").read())
# The datafile password scrambles every byte after the packfile header, by its place.
def scramble():
    for i in range(4, len(raw)):
        raw[i] ^= password[i % len(password)]
scramble()
word = lambda at: int.from_bytes(raw[at:at + 4], "big")
at, pictures = 12, 0
while pictures < 5:
    kind = bytes(raw[at:at + 4])
    if kind == b"prop":
        at += 12 + word(at + 8)
        continue
    size = word(at + 8)
    if kind == b"BMP ":
        raw[at + 14:at + 18] = (16000).to_bytes(2, "big") * 2
        pictures += 1
    at += 12 + size
scramble()
open(data + "/velnor.dat", "wb").write(raw)
lines = open(source + "/datafiles.sum").read().splitlines()
line = "velnor.dat %d %08x" % (len(raw), zlib.crc32(raw))
open(data + "/datafiles.sum", "w").write(
    "\n".join(line if l.split(" ")[0] == "velnor.dat" else l for l in lines) + "\n")
' "$1" "$(e2e_data)" "$(sed -n 's/^ZARN_DATAFILE_PASSWORD:STRING=//p' "$(dirname "$real_zarn")/CMakeCache.txt")"
}

# --- a datafile that is damaged, another one, or a pipe: its message and status 1 -----------
# "damaged" passes the manifest (its line edited to match) and would crash the library's loader;
# "huge" passes it too, and the library would allocate half a gigabyte for each of its pictures.
half="$E2E_WORK/velnor-half.dat"
head -c "$(( $(stat -c %s "$(e2e_data)/velnor.dat") / 2 ))" "$(e2e_data)/velnor.dat" > "$half"
for bad in cut swapped pipe damaged huge; do
    data=$(make_data_without velnor.dat)
    case "$bad" in
        cut) ln -s "$half" "$data/velnor.dat" ;;
        swapped) ln -s "$(e2e_data)/teaser.dat" "$data/velnor.dat" ;;
        pipe) mkfifo "$data/velnor.dat" ;;
        damaged)
            rm "$data/datafiles.sum"
            damaged_datafile velnor.dat "$data"
            ;;
        huge)
            rm "$data/datafiles.sum"
            huge_pictures_datafile "$data"
            ;;
    esac
    game_start --data "$data" -w
    rc=$(game_wait 60)
    [ "$rc" = 1 ] && pass "$bad velnor.dat exits 1" || fail "$bad velnor.dat exit status $rc"
    [ "$(cat "$GAME_MESSAGES")" = "Could not load graphics data file!" ] \
        && pass "$bad velnor.dat message" || fail "$bad velnor.dat messages: $(cat "$GAME_MESSAGES")"
    grep -qxF "data/velnor.dat is damaged or not the game's own" "$GAME_OUT" \
        && pass "$bad velnor.dat named on standard output" || fail "output: $(cat "$GAME_OUT")"
    grep -q "Segmentation\|Aborted" "$GAME_ERR" && fail "$bad velnor.dat: $(cat "$GAME_ERR")"
done
grep -qxF "data/velnor.dat: entry 0 is a picture of 16000 x 16000, larger than the game shows (960 x 980)" \
    "$GAME_OUT" && pass "huge velnor.dat: the trial names the picture" || fail "output: $(cat "$GAME_OUT")"
# The trial's work as the program does it when started again for it, where there is no fork.
said=$("$real_zarn" --datafile-trial "$data/velnor.dat")
rc=$?
[ "$rc" = 4 ] && [ "$said" = "$data/velnor.dat: entry 0 is a picture of 16000 x 16000, larger than the game shows (960 x 980)" ] \
    && pass "--datafile-trial refuses the huge velnor.dat, status 4" || fail "--datafile-trial: status $rc, said $said"
said=$("$real_zarn" --datafile-trial "$(e2e_data)/velnor.dat")
rc=$?
[ "$rc" = 0 ] && [ -z "$said" ] && pass "--datafile-trial passes the game's own velnor.dat" \
    || fail "--datafile-trial of the game's own: status $rc, said $said"

# --- the game killed during its datafile trial: the trial's child ends with it -------------
# The hold probe keeps the trial's child loading for ever, as a trial of a slow file would.
child_file="$E2E_WORK/trial-child"
export LD_PRELOAD="$(dirname "$real_zarn")/zarn_hold_probe.so" E2E_HOLD_CHILD="$child_file"
game_start -w
unset LD_PRELOAD E2E_HOLD_CHILD
trial_child_gone() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)
    # One that nothing reaps stays a zombie: it has ended all the same.
    [ -z "$state" ] || [ "$state" = Z ]
}
if wait_until 60 test -s "$child_file"; then
    child=$(cat "$child_file")
    trial_child_gone "$child" && fail "the trial's child was gone before the game"
    kill -KILL "$E2E_GAME_PID"
    rc=$(game_wait 30)
    [ "$rc" = 137 ] || fail "the killed game's status: $rc"
    if wait_until 30 trial_child_gone "$child"; then
        pass "the game killed during its trial: the trial's child ends with it"
    else
        fail "the trial's child $child lives on after its game"
        kill -KILL "$child"
    fi
else
    fail "no trial's child: $(cat "$GAME_OUT")"
    game_stop > /dev/null
fi

data=$(make_data_without sound.dat)
mkfifo "$data/sound.dat"
game_start --data "$data" -w
rc=$(game_wait 60)
[ "$rc" = 1 ] && [ "$(cat "$GAME_MESSAGES")" = "Could not load sound data file!" ] \
    && pass "a pipe as sound.dat: its message, status 1" \
    || fail "pipe sound.dat: status $rc, messages $(cat "$GAME_MESSAGES")"

# --- a title picture too large to allocate, or a pipe: the blank title, loading goes on ----
for bad in huge pipe; do
    data=$(make_data_without title_load.bmp teaser.dat)
    case "$bad" in
        huge) huge_bmp "$data/title_load.bmp" ;;
        pipe) mkfifo "$data/title_load.bmp" ;;
    esac
    game_start --data "$data" -w
    rc=$(game_wait 60)
    [ "$rc" = 1 ] && pass "$bad title: on to the missing teaser.dat, status 1" \
        || fail "$bad title exit status $rc"
    [ "$(cat "$GAME_MESSAGES")" = $'Could not load title bitmap\nCould not load teaser data' ] \
        && pass "$bad title: its message" || fail "$bad title messages: $(cat "$GAME_MESSAGES")"
    grep -qF "Loading data..1472/1472..17/17..0/19.." "$GAME_OUT" \
        && pass "$bad title: the datafiles load" || fail "output: $(cat "$GAME_OUT")"
done

# --- bytes that are no UTF-8 in zarn.cfg, a pipe as the menu song, then Ctrl+C ----------------
# The game comes past the teasers; Ctrl+C (SIGINT) ends it as SIGTERM would, by the signal,
# and leaves the configuration and the saves as they were.
data=$(make_data_without menu.mod)
mkfifo "$data/menu.mod"
cfg_text=$'[keys]\nkey_up = 30\nkey_odd = \xFD\xA6\xAA\xA3\x90\x9D\n[guns]\nBlaster = 4294967297\n'
printf '%s' "$cfg_text" > "$E2E_WORK/odd.cfg"
printf 'a save that is kept' > "$E2E_WORK/player1.zrn"
export E2E_RUN_SETUP="cp '$E2E_WORK/odd.cfg' zarn.cfg; cp '$E2E_WORK/player1.zrn' player1.zrn"
game_start --data "$data" -w
unset E2E_RUN_SETUP
if wait_for_output "***" 90; then
    pass "odd bytes in zarn.cfg and a pipe as the song: the game comes past the teasers"
    grep -qxF "Could not load song data/menu.mod" "$GAME_OUT" && pass "the pipe song is named" \
        || fail "output: $(cat "$GAME_OUT")"
    find_window 30 > /dev/null || fail "no window"
    kill -INT "$E2E_GAME_PID"
    rc=$(game_wait 30)
    [ "$rc" = 130 ] && pass "Ctrl+C ends the game by its signal" || fail "Ctrl+C exit status $rc"
    grep -q "Segmentation\|Aborted\|core dumped" "$GAME_ERR" \
        && fail "Ctrl+C: $(cat "$GAME_ERR")" || pass "Ctrl+C: no crash"
    cmp -s "$GAME_DIR/zarn.cfg" "$E2E_WORK/odd.cfg" && pass "Ctrl+C: zarn.cfg untouched" \
        || fail "zarn.cfg changed: $(cat -v "$GAME_DIR/zarn.cfg")"
    cmp -s "$GAME_DIR/player1.zrn" "$E2E_WORK/player1.zrn" && pass "Ctrl+C: the save untouched" \
        || fail "player1.zrn changed"
    ls "$GAME_DIR" | grep -q '\.tmp$' && fail "a temporary file was left: $(ls "$GAME_DIR")"
else
    fail "odd zarn.cfg: the game did not come past the teasers: $(cat "$GAME_OUT")"
    game_wait 5 > /dev/null
fi

# --- a pipe as zarn.cfg: said once, the game starts and quits, the pipe stays a pipe --------
export E2E_RUN_SETUP="mkfifo zarn.cfg"
game_start_at_title 90 -w
unset E2E_RUN_SETUP
grep -qxF "Could not read zarn.cfg: settings are not kept" "$GAME_OUT" \
    && pass "a pipe as zarn.cfg is said" || fail "output: $(cat "$GAME_OUT")"
menu_quit_row_drawn() {
    lit_above "$1" 330 260 160 20 0.05 60
}
wait_for_screen bad-files-title-menu 30 menu_quit_row_drawn || fail "no title menu"
mark=$(tick_log_mark)
click_until "$MENU_X" "$MENU_QUIT_Y" 30 teasers_underway "$mark" || fail "Quit did nothing"
rc=$(game_wait 60)
[ "$rc" = 0 ] && pass "a pipe as zarn.cfg: quit ends the game with status 0" \
    || fail "pipe zarn.cfg exit status $rc"
[ -p "$GAME_DIR/zarn.cfg" ] && pass "zarn.cfg is still the pipe" || fail "zarn.cfg was replaced"
[ "$(grep -c "zarn.cfg" "$GAME_OUT")" = 1 ] && pass "said once" \
    || fail "output: $(cat "$GAME_OUT")"

# --- no advertisement picture after a won level: the win is saved, then its message ----------
data=$(quiet_level_data won "Won Level")
rm "$data/advertisement.bmp"
huge_bmp "$data/advertisement.bmp"
game_start_at_title 90 --data "$data" -w -p won.pak
wait_for_screen bad-files-won-title 30 title_menu_drawn || fail "no title menu"
click_until "$MENU_X" "$MENU_NEW_GAME_Y" 30 output_has "Done loading data/levels/won.lev" \
    || fail "New Game did not load the level"
wait_for_screen bad-files-won-flight 60 banner_gone || fail "the banner stayed"
cheat_chord
# R wins the level; held briefly, since a key still down would pass the next screen on.
hold_key r 0.5
wait_for_screen bad-files-won-complete 60 level_complete_drawn \
    && pass "level-complete screen shown" || fail "no level-complete screen"
press_key Return
rc=$(game_wait 60)
[ "$rc" = 1 ] && pass "an oversized advertisement ends the game with status 1" \
    || fail "oversized advertisement: exit status $rc"
[ "$(cat "$GAME_MESSAGES")" = "Could not load data/advertisement.bmp" ] \
    && pass "the advertisement's message" || fail "messages: $(cat "$GAME_MESSAGES")"
expect_autosave 0 3 "the won level was saved first"

e2e_finish
