#!/usr/bin/env bash
# Hostile levels whose own guns, hulls and meteors would take close to a gigabyte before a ship
# is made: a hull naming a gun of a thousand fire points 24,000 times, 300 hulls tinting the menu
# pictures, 40 shapes of one-pixel cells cut from them, and a meteor a tick of a hull of twenty
# such guns. The game leaves out what passes its budget, says so and plays on, a frame a tick.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_hostile.sh"
e2e_require_xvfb "$@"

# A gun of a thousand fire points: gun_of_1000 NAME
gun_of_1000() {
    printf 'gun {\n  name = %s\n  hull = PELLET\n  location {\n    loc = 0, 0\n    speed = 2\n' "$1"
    angle_lines 1000
    printf '  }\n}\n'
}

# Hulls H1 .. HCOUNT of the menu pictures, each with the lines given: menu_hulls COUNT LINES
menu_hulls() {
    for h in $(seq "$1"); do
        printf 'hull {\n  name = H%d\n  pics = INTRO_DATAFILE\n  explode = NONE\n%b}\n' "$h" "$2"
    done
}

# A level of the guns and hulls given and a wave of H1: own_wares_level BLOCKS
own_wares_level() {
    printf 'level {\n  name = Wares\n  length = 2000\n}\n'
    printf 'hull {\n  name = PELLET\n  pics = SHOT_PELLET\n  explode = NONE\n}\n'
    printf '%s\n' "$1"
    printf 'enemy {\n  name = FLY\n  hull = H1\n  value = 1\n  number = 10\n  move = 0\n'
    printf '  formation = 0\n}\n'
}

# One gun named 24,000 times by one hull, 49 KB a copy.
many_guns() {
    gun_of_1000 BIG
    menu_hulls 1 ''
    printf 'hull {\n  name = MANY\n  pics = SHIP_DART\n  explode = NONE\n'
    for line in $(seq 240); do
        printf '  guns = %s\n' "$(printf 'BIG,%.0s' $(seq 100) | sed 's/,$//')"
    done
    printf '}\n'
}

# Meteors of a hull of twenty such guns, one a tick: 230 in flight would take 225 MB.
dense_meteor() {
    gun_of_1000 BIG
    menu_hulls 1 ''
    printf 'hull {\n  name = DENSE\n  pics = SHIP_DART\n  explode = NONE\n  guns = %s\n}\n' \
        "$(printf 'BIG, %.0s' $(seq 20) | sed 's/, $//')"
    printf 'meteor {\n  name = BOULDER\n  hull = DENSE\n  value = 1\n}\n'
    printf 'trigger {\n  name = SHOWER\n  type = meteor_on\n  x = 480\n  y = 100\n  data = 1\n}\n'
}

own_wares_level "$(many_guns)" > "$E2E_WORK/many-guns.lev"
own_wares_level "$(menu_hulls 300 "  tint = 40, -20, 10\n  translucent = 1\n")" \
    > "$E2E_WORK/tints.lev"
own_wares_level "$(menu_hulls 40 "  detail = 1\n")" > "$E2E_WORK/shapes.lev"
own_wares_level "$(dense_meteor)" > "$E2E_WORK/dense-meteor.lev"
cut_wares="*WARNING* The guns and hulls of this level would take more than 128 MB: "
play_hostile_table \
    "many-guns|$E2E_WORK/many-guns.lev|${cut_wares}hull MANY and the hulls after it are left out|" \
    "tints|$E2E_WORK/tints.lev|${cut_wares}hull H56 and the hulls after it are left out|" \
    "shapes|$E2E_WORK/shapes.lev|${cut_wares}hull H7 and the hulls after it are left out|" \
    "dense-meteor|$E2E_WORK/dense-meteor.lev|*ERROR* Meteor BOULDER is of hull DENSE, whose shower would take more than 64 MB: no such meteors|"

e2e_finish
