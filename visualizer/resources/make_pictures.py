#!/usr/bin/env python3
"""Draws the visualizer's pictures: the splash (splash/splash2x.png, drawn at
twice the size it is shown) and the window icon (icons/title.png): beams of
light from a truss over a dark stage. Plain Python, no libraries.
    /usr/bin/python3 make_pictures.py
"""
import math
import struct
import zlib

BACKGROUND = (5, 4, 7)
STAGE = (31, 27, 45)


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def beams(width, height, lights):
    """A pixel function: lights are (x, colour, angle in radians)."""
    top = height * 0.08

    def pixel(x, y):
        shade = 1.0 - 0.6 * y / height
        r, g, b = (c * shade for c in BACKGROUND)
        if y > height * 0.82:
            r, g, b = STAGE
        for lx, colour, angle in lights:
            dy = y - top
            if dy <= 0:
                continue
            # distance from the beam's axis, as a share of its half width
            axis_x = lx + math.tan(angle) * dy
            half = dy * 0.22 + 2
            d = abs(x - axis_x) / half
            if d < 1.0:
                k = (1.0 - d * d) * (0.55 - 0.35 * dy / height)
                if y > height * 0.82:
                    k *= 1.6
                r += colour[0] * k
                g += colour[1] * k
                b += colour[2] * k
        if abs(y - top) < height * 0.012:
            r, g, b = 80, 75, 99
        return bytes(int(max(0, min(255, c))) for c in (r, g, b))

    return pixel


def main():
    w, h = 1000, 560
    png("splash/splash2x.png", w, h,
        beams(w, h, [(200, (255, 80, 60), 0.25), (400, (80, 160, 255), -0.1), (600, (255, 220, 90), 0.12),
                     (800, (180, 90, 255), -0.28)]))
    png("icons/title.png", 64, 64, beams(64, 64, [(22, (80, 160, 255), 0.1), (42, (255, 120, 60), -0.1)]))


if __name__ == "__main__":
    main()
