#!/usr/bin/env python3
"""Draws the sixteen matrix numbering-order pictures (black arrows through a
3 x 3 grid with a figure 1 at the first cell, transparent ground) as
512 x 512 PNG files. Run from this folder; the output is committed."""
import math

from make_pictures import write_png

SIZE = 512
SAMPLES = 2


def cell_order(order, n=3):
    by_columns = order >= 9
    k = order - 8 if by_columns else order
    if by_columns:
        outer_rev = k in (2, 4, 6, 8)
        inner_rev = k in (3, 4, 7, 8)
    else:
        outer_rev = k in (3, 4, 7, 8)
        inner_rev = k in (2, 4, 6, 8)
    cells = []
    for p in range(n):
        outer = n - 1 - p if outer_rev else p
        rev = (inner_rev != (p % 2 == 1)) if k >= 5 else inner_rev
        for q in range(n):
            inner = n - 1 - q if rev else q
            cells.append((outer, inner) if by_columns else (inner, outer))
    return cells


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def draw(order):
    alpha = [0.0] * (SIZE * SIZE)
    centre = lambda c: 96 + c * 160
    pts = [(centre(x), centre(y)) for x, y in cell_order(order)]
    segs = [(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], 14) for i in range(len(pts) - 1)]
    # Arrow head at the last cell.
    (ax, ay), (bx, by) = pts[-2], pts[-1]
    ang = math.atan2(by - ay, bx - ax)
    for side in (-1, 1):
        a = ang + math.pi - side * math.radians(30)
        segs.append((bx, by, bx + 60 * math.cos(a), by + 60 * math.sin(a), 14))
    # Figure 1 beside the first cell.
    fx, fy = pts[0]
    fx += -52 if fx > SIZE / 2 else 52
    fy += -52 if fy > SIZE / 2 else 52
    segs.append((fx, fy - 36, fx, fy + 36, 10))
    segs.append((fx, fy - 36, fx - 16, fy - 20, 10))
    segs.append((fx - 16, fy + 36, fx + 16, fy + 36, 10))
    for (x0, y0, x1, y1, w) in segs:
        lo_x, hi_x = int(max(0, min(x0, x1) - w)), int(min(SIZE - 1, max(x0, x1) + w))
        lo_y, hi_y = int(max(0, min(y0, y1) - w)), int(min(SIZE - 1, max(y0, y1) + w))
        for y in range(lo_y, hi_y + 1):
            for x in range(lo_x, hi_x + 1):
                hit = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if seg_dist(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES, x0, y0, x1, y1) <= w / 2:
                            hit += 1
                i = y * SIZE + x
                alpha[i] = max(alpha[i], hit / (SAMPLES * SAMPLES))
    return [(0, 0, 0, int(round(a * 255))) for a in alpha]


def main():
    for order in range(1, 17):
        write_png('QGraphicsPositionItem/%d.png' % order, SIZE, SIZE, draw(order))


if __name__ == '__main__':
    main()
