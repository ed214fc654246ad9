#!/usr/bin/env bash
# Hostile levels that would flood the game: a schedule of millions of ships, a gun of 20,000
# angles on every ship, and ships of 20 guns of 999 fire points each that would take gigabytes.
# The game cuts them to its bounds, says so and plays on, a frame a tick.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_hostile.sh"
e2e_require_xvfb "$@"

# 2,000 enemy types of a thousand waves each.
huge_schedule() {
    printf 'level {\n  name = Huge\n  length = 20000\n}\n'
    printf 'hull {\n  name = SHIP\n  pics = SHIP_DART\n  explode = EXPLODE_SMALL\n  life = 1\n}\n'
    for i in $(seq 2000); do
        printf 'enemy {\n  name = T%d\n  hull = SHIP\n  value = 1\n  number = 1000\n' "$i"
        printf '  move = 0\n  formation = 3\n}\n'
    done
}

# One gun of 20,000 angles on every ship, firing every tick.
fan_gun() {
    printf 'level {\n  name = Fan\n  length = 2000\n}\n'
    printf 'hull {\n  name = SHIP\n  pics = SHIP_DART\n  explode = EXPLODE_SMALL\n  guns = FAN\n}\n'
    printf 'hull {\n  name = PELLET\n  pics = SHOT_PELLET\n  explode = NONE\n}\n'
    printf 'gun {\n  name = FAN\n  hull = PELLET\n  shot_counter = 1\n'
    local angles
    angles=$(seq -s, 0 199)
    for i in $(seq 100); do
        printf '  location {\n    loc = 0, 0\n    speed = 2\n    angle = %s\n  }\n' "$angles"
    done
    printf '}\n'
    printf 'enemy {\n  name = FANNER\n  hull = SHIP\n  value = 1\n  number = 20\n'
    printf '  move = 0\n  formation = 3\n}\n'
}

# An enemy type of the dense hull: enemy_type NAME NUMBER FORMATION
enemy_type() {
    printf 'enemy {\n  name = %s\n  hull = DENSE\n  value = 1\n  number = %d\n' "$1" "$2"
    printf '  move = 0\n  formation = %d\n}\n' "$3"
}

huge_schedule > "$E2E_WORK/huge.lev"
fan_gun > "$E2E_WORK/fan.lev"
# 400 one-ship waves at difficulty 2, and two types of 999 waves of eight ships.
dense_level "$(enemy_type ONE 534 12)" > "$E2E_WORK/dense-400.lev"
dense_level "$(enemy_type EIGHT 999 9; enemy_type MORE 999 9)" > "$E2E_WORK/dense-999.lev"

cut_ships="*WARNING* The ships of level DENSE would take more than 128 MB: the waves of enemy"
cut_rest="on and the rest of its schedule are left out"
full_list="*WARNING* More than 5000 shots in flight in one list: the newest are left out"
play_hostile_table \
    "huge|$E2E_WORK/huge.lev|*WARNING* Level HUGE asks for more than 10000 waves or 20000 ships: the rest of its schedule is left out|" \
    "fan|$E2E_WORK/fan.lev|*WARNING* Gun FAN asks for more than 1000 fire points: only the first 1000 are kept|$full_list" \
    "dense-400|$E2E_WORK/dense-400.lev|$cut_ships ONE from wave 135 $cut_rest|$full_list" \
    "dense-999|$E2E_WORK/dense-999.lev|$cut_ships EIGHT from wave 17 $cut_rest|$full_list"

e2e_finish
