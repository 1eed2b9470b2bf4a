#!/usr/bin/env python3
"""Draws the widget kit's small pictures (title-bar buttons, arrows, cursors,
switch parts, the classic colour wheel) as PNG files. Run from this folder;
the output is committed, so the build does not need Python."""
import math
import struct
import zlib


def write_png(path, width, height, pixels):
    raw = b''.join(b'\x00' + bytes(sum((list(p) for p in pixels[y * width:(y + 1) * width]), []))
                   for y in range(height))

    def chunk(kind, data):
        c = kind + data
        return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def canvas(size):
    return [(0, 0, 0, 0)] * (size * size)


def coverage(size, inside, samples=4):
    """Anti-aliased mask from a point test in [0, size) coordinates."""
    out = []
    for y in range(size):
        for x in range(size):
            hit = 0
            for sy in range(samples):
                for sx in range(samples):
                    if inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                        hit += 1
            out.append(hit / (samples * samples))
    return out


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def strokes(size, segments, width):
    return coverage(size, lambda x, y: any(seg_dist(x, y, *s) <= width / 2 for s in segments))


def rect_outline(x0, y0, x1, y1):
    return [(x0, y0, x1, y0), (x1, y0, x1, y1), (x1, y1, x0, y1), (x0, y1, x0, y0)]


def glyph(path, size, segments, width, colour=(255, 255, 255)):
    cov = strokes(size, segments, width)
    write_png(path, size, size, [(colour[0], colour[1], colour[2], int(round(c * 255))) for c in cov])


def title_buttons(suffix, size):
    s = size / 32.0
    glyph('MainWindow/minimize%s.png' % suffix, size, [(9 * s, 16 * s, 23 * s, 16 * s)], 2 * s)
    glyph('MainWindow/maximize%s.png' % suffix, size, rect_outline(9 * s, 9 * s, 23 * s, 23 * s), 2 * s)
    glyph('MainWindow/restore%s.png' % suffix, size,
          rect_outline(8 * s, 12 * s, 20 * s, 24 * s) +
          [(12 * s, 12 * s, 12 * s, 8 * s), (12 * s, 8 * s, 24 * s, 8 * s), (24 * s, 8 * s, 24 * s, 20 * s),
           (24 * s, 20 * s, 20 * s, 20 * s)], 2 * s)
    glyph('MainWindow/close%s.png' % suffix, size, [(9 * s, 9 * s, 23 * s, 23 * s), (23 * s, 9 * s, 9 * s, 23 * s)],
          2 * s)


def main():
    title_buttons('32', 32)
    title_buttons('', 16)
    glyph('Arrows/arrowLeft.png', 16, [(10, 3, 5, 8), (5, 8, 10, 13)], 2, (102, 102, 102))
    glyph('Arrows/arrowRight.png', 16, [(6, 3, 11, 8), (11, 8, 6, 13)], 2, (102, 102, 102))
    # Rotation cursors: a quarter arc with an arrow head at each end.
    for name, cx, cy, a0 in (('TopLeft', 26, 26, 180), ('TopRight', 6, 26, 270),
                             ('BottomLeft', 26, 6, 90), ('BottomRight', 6, 6, 0)):
        segs = []
        r = 16
        for i in range(12):
            t0 = math.radians(a0 + i * 90 / 12)
            t1 = math.radians(a0 + (i + 1) * 90 / 12)
            segs.append((cx + r * math.cos(t0), cy - r * math.sin(t0), cx + r * math.cos(t1), cy - r * math.sin(t1)))
        cov_in = strokes(32, segs, 4)
        cov_line = strokes(32, segs, 2)
        pix = []
        for ci, cl in zip(cov_in, cov_line):
            if cl > 0:
                pix.append((0, 0, 0, int(round(max(cl, ci) * 255))))
            else:
                pix.append((255, 255, 255, int(round(ci * 255))))
        write_png('Cursor/rotate%s.png' % name, 32, 32, pix)
    # Switch parts: a rounded track and a knob, normal and hover, left (R: right) position.
    w, h = 40, 20

    def track(fill, knob_x, knob):
        pix = []
        for y in range(h):
            for x in range(w):
                px, py = x + 0.5, y + 0.5
                cx = min(max(px, h / 2), w - h / 2)
                d_track = math.hypot(px - cx, py - h / 2)
                a = max(0.0, min(1.0, h / 2 - d_track + 0.5))
                col = fill
                d_knob = math.hypot(px - knob_x, py - h / 2)
                k = max(0.0, min(1.0, h / 2 - 2 - d_knob + 0.5))
                col = tuple(int(round(col[i] * (1 - k) + knob[i] * k)) for i in range(3))
                pix.append((col[0], col[1], col[2], int(round(a * 255))))
        return pix
    write_png('Switch/switch.png', w, h, track((185, 185, 185), h / 2, (255, 255, 255)))
    write_png('Switch/switchhover.png', w, h, track((160, 160, 160), h / 2, (255, 255, 255)))
    write_png('Switch/switchR.png', w, h, track((46, 140, 235), w - h / 2, (255, 255, 255)))
    write_png('Switch/switchhoverR.png', w, h, track((30, 120, 215), w - h / 2, (255, 255, 255)))
    write_png('Switch/back.png', w, h, track((245, 245, 245), -100, (0, 0, 0)))
    write_png('Switch/backR.png', w, h, track((214, 214, 214), -100, (0, 0, 0)))
    # Classic colour wheel: hue around, saturation outward, full value.
    n = 128
    pix = []
    for y in range(n):
        for x in range(n):
            dx, dy = x + 0.5 - n / 2, n / 2 - (y + 0.5)
            r = math.hypot(dx, dy) / (n / 2)
            if r > 1:
                pix.append((0, 0, 0, 0))
                continue
            hue = (math.degrees(math.atan2(dy, dx)) % 360) / 60.0
            i = int(hue) % 6
            f = hue - int(hue)
            p, q, t = 1 - r, 1 - r * f, 1 - r * (1 - f)
            rgb = [(1, t, p), (q, 1, p), (p, 1, t), (p, q, 1), (t, p, 1), (1, p, q)][i]
            a = max(0.0, min(1.0, (1 - r) * n / 2 + 0.5))
            pix.append(tuple(int(round(c * 255)) for c in rgb) + (int(round(a * 255)),))
    write_png('Graphics/colorWheelClassic.png', n, n, pix)


if __name__ == '__main__':
    main()
