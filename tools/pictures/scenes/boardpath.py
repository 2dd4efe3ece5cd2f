#!/usr/bin/python3
"""Writes the squares of the menu background's board-game path into
assets/source/pictures/scenes/menu/achtergrond.svg, between the markers
<!-- path: begin --> and <!-- path: end -->.

The path runs through the middle of the menu's ten pictures and the "extra" label
(they lie on top of the background, like the big squares of a board game), in the
order of the menu; the places below are the controls' centres relative to the
background's corner (480,1200 on the menu), in twips.
"""
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SVG = os.path.join(HERE, "..", "..", "..", "assets", "source", "pictures", "scenes", "menu", "achtergrond.svg")

WAYPOINTS = [
    (700, 1000),               # start, by the signpost
    (630, 2070),               # img1 hands on a keyboard
    (1800, 2550),
    (3128, 2168),              # img2 dove
    (4350, 1650),
    (5670, 1950),              # img3 cat
    (7000, 1750),
    (8250, 950),
    (9773, 750),               # img4 palette
    (11350, 1350),
    (10328, 2528),             # img5 calendar
    (9000, 3050),
    (7688, 3128),              # img6 tear-off calendar
    (8900, 3750),
    (10868, 4328),             # extra label
    (9500, 4950),
    (7628, 4688),              # img8 car
    (6000, 4150),
    (4388, 4448),              # img7 water lily
    (5100, 5400),
    (6700, 5850),
    (8528, 6008),              # img9 pansies
    (9700, 6150),
    (10867, 5767),             # img10 letter blocks, below the extra label
    (11850, 5350),             # finish
]
COLOURS = ["#f25c54", "#ffd23f", "#4aa3df", "#6fcf5f", "#f7962b", "#b57edc"]
SIZE = 330
STEP = 410


def catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2
                        + (-a + 3 * b - 3 * c + d) * t3) for a, b, c, d in zip(p0, p1, p2, p3))


def curve():
    pts = [WAYPOINTS[0]] + WAYPOINTS + [WAYPOINTS[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        for k in range(40):
            out.append(catmull(pts[i - 1], pts[i], pts[i + 1], pts[i + 2], k / 40))
    out.append(WAYPOINTS[-1])
    return out


def squares():
    pts = curve()
    res = []
    dist = 0.0
    nxt = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        while nxt <= dist + seg and seg > 0:
            t = (nxt - dist) / seg
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
            res.append((x, y, ang))
            nxt += STEP
        dist += seg
    return res


def main():
    lines = []
    h = SIZE / 2
    for i, (x, y, a) in enumerate(squares()):
        lines.append('<g transform="translate(%d %d) rotate(%d)"><rect x="%d" y="%d" width="%d" height="%d" rx="40" fill="#ffffff"/>'
                     '<rect x="%d" y="%d" width="%d" height="%d" rx="30" fill="%s"/></g>'
                     % (x, y, a, -h - 25, -h - 25, SIZE + 50, SIZE + 50, -h, -h, SIZE, SIZE, COLOURS[i % len(COLOURS)]))
    text = open(SVG, encoding="utf-8").read()
    text = re.sub(r"(<!-- path: begin -->\n).*?(<!-- path: end -->)",
                  lambda m: m.group(1) + "\n".join(lines) + "\n" + m.group(2), text, flags=re.S)
    open(SVG, "w", encoding="utf-8").write(text)
    print("%d squares" % len(lines))


if __name__ == "__main__":
    main()
