#!/usr/bin/env bash
# Hostile levels far inside every bound and the memory budget whose ships would cost a whole
# tick: a hull of 6,000 nested parts in 40 waves and 5 bosses, 20,000 bosses of the largest
# picture released at once, and a gun firing every tick at 180 angles whose shots are that
# picture. The game leaves out what passes the work of a tick, says so and plays on, a frame a
# tick. A level whose numbers are past int has each named as written, none wrapped.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/lib_hostile.sh"
e2e_require_xvfb "$@"

# One hull of 6,000 nested parts: 54 waves at difficulty 2 are 40, and 5 bosses.
nested_level() {
    printf 'level {\n  name = Nested\n  length = 20000\n}\n'
    printf 'hull {\n  name = MANY\n  pics = SHOT_PELLET\n  explode = NONE\n'
    for i in $(seq 6000); do
        printf '  hull {\n    pics = SHOT_PELLET\n    explode = NONE\n    x = %d\n  }\n' \
            $(( i % 60 - 30 ))
    done
    printf '}\nenemy {\n  name = E\n  hull = MANY\n  value = 1\n  number = 54\n  move = 0\n'
    printf '  formation = 12\n}\nboss {\n  name = B\n  hull = MANY\n  value = 1\n  number = 5\n}\n'
}

# 20 boss types of 1,000 of the largest picture, all released at once.
crowd_level() {
    printf 'level {\n  name = Crowd\n  length = -1000000\n}\n'
    printf 'hull {\n  name = BIG\n  pics = BOSS_CITADEL\n  explode = NONE\n  life = 1000000\n}\n'
    for i in $(seq 20); do
        printf 'boss {\n  name = B%d\n  hull = BIG\n  value = 1\n  number = 1000\n}\n' "$i"
    done
}

# A gun firing every tick at 180 angles, its shots of the largest picture.
shots_level() {
    printf 'level {\n  name = Shots\n  length = 2000\n}\n'
    printf 'hull {\n  name = SHIP\n  pics = SHIP_DART\n  explode = NONE\n  guns = FAN\n}\n'
    printf 'hull {\n  name = SHOT\n  pics = BOSS_CITADEL\n  explode = NONE\n}\n'
    printf 'gun {\n  name = FAN\n  hull = SHOT\n  shot_counter = 0\n  location {\n'
    printf '    loc = 0, 0\n    speed = 2\n    angle = %s\n  }\n}\n' "$(seq -s, 0 2 358)"
    printf 'enemy {\n  name = E\n  hull = SHIP\n  value = 1\n  number = 4\n  move = 0\n'
    printf '  formation = 12\n}\n'
}

# Every field that once wrapped past int without a word.
wrapped_level() {
    printf 'level {\n  name = Wrapped\n  length = 2000\n}\n'
    printf 'hull {\n  name = SHIP\n  pics = SHIP_DART\n  explode = NONE\n'
    printf '  translucent = 4294967296\n  guns = FAN\n}\n'
    printf 'hull {\n  name = PELLET\n  pics = SHOT_PELLET\n  explode = NONE\n}\n'
    printf 'gun {\n  name = FAN\n  hull = PELLET\n  friend = 4294967296\n  location {\n'
    printf '    loc = 0, 0\n    speed = 2\n    angle = 4294967386\n  }\n}\n'
    printf 'enemy {\n  name = DART\n  hull = SHIP\n  value = 1\n  number = 3\n'
    printf '  move = 4294967296\n  formation = 4294967299\n}\n'
    printf 'trigger {\n  name = ROCKS\n  type = meteor_on\n  y = 500\n  data = 4294967386\n}\n'
}

nested_level > "$E2E_WORK/nested.lev"
crowd_level > "$E2E_WORK/crowd.lev"
shots_level > "$E2E_WORK/shots.lev"
wrapped_level > "$E2E_WORK/wrapped.lev"

where="would take more than 20 ms a tick where they meet"
play_hostile_table \
    "nested|$E2E_WORK/nested.lev|*WARNING* The ships of level NESTED $where: 40 waves (the first wave 1 of enemy E) and 5 bosses are left out|" \
    "crowd|$E2E_WORK/crowd.lev|*WARNING* The ships of level CROWD $where: 19493 bosses are left out|" \
    "shots|$E2E_WORK/shots.lev|*ERROR* Gun FAN fires hull SHOT, whose shots in flight would take more than 20 ms a tick: no shots|" \
    "wrapped|$E2E_WORK/wrapped.lev|*WARNING* DATA 4294967386 of trigger ROCKS is out of -128 to 127: read as 90|"

# The wrapped level's other fields, each named as the file gives it.
bound="is out of -1000000 to 1000000: read as 1000000"
for line in \
    "*WARNING* TRANSLUCENT 4294967296 of hull SHIP $bound" \
    "*WARNING* FRIEND 4294967296 of gun FAN $bound" \
    "*WARNING* ANGLE 4294967386 of a location of gun FAN $bound" \
    "*WARNING* MOVE 4294967296 of enemy DART $bound" \
    "*WARNING* FORMATION 4294967299 of enemy DART $bound"; do
    grep -qxF -- "$line" "$GAME_OUT" && pass "wrapped: the game says \"$line\"" \
        || fail "wrapped: no \"$line\" in: $(head -c 2000 "$GAME_OUT")"
done

e2e_finish
