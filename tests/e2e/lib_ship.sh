# The ship, the shots and the HUD in screenshots of a level, for the end-to-end tests (sourced
# by lib.sh).

# Reads a screenshot through a PPM copy and answers one question about it:
#   ship FILE                      "count x y": the ship's grey hull pixels and their centre
#   dot FILE                       "count x y": the player's dot on the radar and its centre
#   count FILE KIND X0 Y0 X1 Y1    pixels of a kind in the box (x1, y1 excluded)
#   mean FILE X0 Y0 X1 Y1          mean brightness 0..255 of the box
# Kinds: shot (the Blaster's blue), red (the pause text), orange (the money), lit (not black),
# green (the radar's ground), dot (the player on the radar).
inspect() {
    convert "$2" -depth 8 ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4]
def rgb(x, y):
    i = 3 * (y * w + x)
    return pix[i], pix[i + 1], pix[i + 2]
def box(a):
    x0, y0, x1, y1 = (int(v) for v in a)
    return max(0, x0), max(0, y0), min(w, x1), min(h, y1)
kinds = {
    "shot": lambda r, g, b: b > 200 and b > r + 60,
    "red": lambda r, g, b: r > 150 and g < 90 and b < 60,
    "orange": lambda r, g, b: r > 200 and 90 < g < 170 and b < 60,
    "lit": lambda r, g, b: r + g + b > 30,
    "green": lambda r, g, b: g > r + 15 and g > b + 5,
    "dot": lambda r, g, b: g > 120 and r < 130 and b < 90,
}
# The hull is a cool grey: the shots are saturated blue, the trail and shields warm.
def hull(r, g, b):
    return 110 <= r <= 215 and r + 4 <= b <= r + 45 and r <= g <= b and b - r < 60
what, args = sys.argv[1], sys.argv[2:]
if what == "ship":
    n = sx = sy = 0
    for y in range(85, 470):
        for x in range(14, 612):
            if hull(*rgb(x, y)):
                n += 1; sx += x; sy += y
    print(n, sx // n if n else -1, sy // n if n else -1)
elif what == "dot":
    found = [(x, y) for y in range(2, 79) for x in range(2, 98) if kinds["dot"](*rgb(x, y))]
    n = len(found)
    print(n, sum(x for x, _ in found) // n if n else -1, sum(y for _, y in found) // n if n else -1)
elif what == "count":
    test = kinds[args[0]]
    x0, y0, x1, y1 = box(args[1:])
    print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(*rgb(x, y))))
elif what == "mean":
    x0, y0, x1, y1 = box(args)
    total = sum(sum(rgb(x, y)) for y in range(y0, y1) for x in range(x0, x1))
    print(total // (3 * max(1, (x1 - x0) * (y1 - y0))))
' "$1" "${@:3}"
}

ship_at() {
    read -r SHIP_N SHIP_X SHIP_Y <<< "$(inspect ship "$1")"
}
# The ship shows 213 grey hull pixels when level, but banked fully, narrower and with its low
# wing in shadow, 121 (right) or 143 (left); a screenshot taken within a tick of a steering
# key's release catches that bank. Missed there, a moved ship looks unmoved, and each pulse
# more pushes it on until it leaves the screen.
SHIP_PIXELS=100
ship_found() {
    [ "$SHIP_N" -gt "$SHIP_PIXELS" ]
}
