# Names the page 640x480 screenshots show, one a line: reads the path of a binary PPM from each
# line of standard input and answers with one of title, title-playing, slots, options, shop,
# level, esc-main, esc-weapons, esc-keys, paused, died, complete, pak-end, or other (teasers,
# loading, credits, the advertisement). One process serves a whole soak: on a busy machine a
# start of the interpreter can take seconds. Used by scripts/soak-play.
import sys


def classify(w, pix):
    def share(test, x0, y0, x1, y1):
        hit = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                i = 3 * (y * w + x)
                hit += test(pix[i], pix[i + 1], pix[i + 2])
        return hit / ((x1 - x0) * (y1 - y0))

    yellow = lambda r, g, b: r > 180 and g > 140 and b < 90
    blue = lambda r, g, b: b > 100 and b > r + 60 and 40 < g < 140
    navy = lambda r, g, b: b >= 40 and b > r + 25 and b > g + 15
    green = lambda r, g, b: g > r + 8 and g >= b and g > 10
    white = lambda r, g, b: r > 200 and g > 200 and b > 200
    red = lambda r, g, b: r > 150 and g < 80 and b < 80
    # The title menu rows (x 385..435) by their centre y.
    row = lambda y: share(blue, 385, y - 3, 435, y + 3) > 0.2
    if share(blue, 100, 448, 165, 458) > 0.3 or share(blue, 520, 441, 590, 451) > 0.3:
        page = "shop"
    elif share(yellow, 330, 92, 540, 124) > 0.1:
        page = "pak-end"
    elif share(yellow, 22, 86, 208, 128) > 0.08:
        if row(359) and not row(150):
            page = "slots"
        elif row(359) and row(150):
            page = "options"
        elif row(330):
            page = "title-playing"
        elif row(150) and row(270):
            page = "title"
        else:
            page = "other"
    elif share(green, 5, 5, 95, 75) > 0.3:
        if share(navy, 200, 134, 400, 146) > 0.5:
            page = "esc-keys"
        elif share(navy, 170, 100, 430, 120) > 0.5 and share(navy, 170, 310, 430, 330) > 0.5:
            page = "esc-main"
        elif share(navy, 170, 424, 430, 436) > 0.5:
            page = "esc-weapons"
        elif share(red, 200, 201, 277, 215) > 0.2:
            page = "paused"
        else:
            page = "level"
    elif share(white, 200, 401, 444, 417) > 0.2:
        page = "died"
    elif share(white, 260, 151, 506, 280) > 0.1:
        page = "complete"
    else:
        page = "other"
    return page


for line in sys.stdin:
    try:
        with open(line.rstrip("\n"), "rb") as shot:
            parts = shot.read().split(maxsplit=4)
        page = classify(int(parts[1]), parts[4]) if len(parts) == 5 else "other"
    except (OSError, ValueError, IndexError):
        page = "other"
    print(page, flush=True)
