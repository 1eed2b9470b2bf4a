#!/usr/bin/env python3
"""Draws the picture behind the chromaticity diagram: the CIE 1931 xy plane
from 0 to 1 on both axes (x to the right, y upward), a faint 0.1 grid, and
the black-body curve from 1667 K to 25000 K in the colour of each
temperature, with marks at the usual white points. Writes an RGBA PNG.

Usage: make-planckian-locus.py OUT.png [SIZE]"""
import math
import struct
import sys
import zlib

SS = 4  # supersampling


def locus_x(t):
    if t <= 4000:
        return -0.2661239e9 / t**3 - 0.2343589e6 / t**2 + 0.8776956e3 / t + 0.179910
    return -3.0258469e9 / t**3 + 2.1070379e6 / t**2 + 0.2226347e3 / t + 0.240390


def locus_y(t, x):
    if t <= 2222:
        return -1.1063814 * x**3 - 1.34811020 * x**2 + 2.18555832 * x - 0.20219683
    if t <= 4000:
        return -0.9549476 * x**3 - 1.37418593 * x**2 + 2.09137015 * x - 0.16748867
    return 3.0817580 * x**3 - 5.87338670 * x**2 + 3.75112997 * x - 0.37001483


def body_colour(t):
    t = t / 100.0
    if t <= 66:
        r = 255.0
        g = 99.4708025861 * math.log(t) - 161.1195681661
        b = 0.0 if t <= 19 else 138.5177312231 * math.log(t - 10) - 305.0447927307
    else:
        r = 329.698727446 * (t - 60) ** -0.1332047592
        g = 288.1221695283 * (t - 60) ** -0.0755148492
        b = 255.0
    clamp = lambda v: int(max(0, min(255, v)))
    return clamp(r), clamp(g), clamp(b)


def main():
    out = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 512
    big = size * SS
    px = [[0, 0, 0, 0] for _ in range(big * big)]

    def blend(ix, iy, rgba):
        if 0 <= ix < big and 0 <= iy < big:
            p = px[iy * big + ix]
            a = rgba[3] / 255.0
            for k in range(3):
                p[k] = int(rgba[k] * a + p[k] * (1 - a))
            p[3] = int(255 * (a + p[3] / 255.0 * (1 - a)))

    def to_pixel(x, y):
        return x * (big - 1), (1.0 - y) * (big - 1)

    def disc(cx, cy, radius, rgba):
        r = int(math.ceil(radius))
        for iy in range(int(cy) - r, int(cy) + r + 1):
            for ix in range(int(cx) - r, int(cx) + r + 1):
                if (ix - cx) ** 2 + (iy - cy) ** 2 <= radius * radius:
                    blend(ix, iy, rgba)

    # Grid every 0.1.
    for i in range(1, 10):
        c = int(i / 10.0 * (big - 1))
        for j in range(big):
            for w in range(SS):
                blend(c + w - SS // 2, j, (255, 255, 255, 28))
                blend(j, c + w - SS // 2, (255, 255, 255, 28))
    # The curve.
    width = 2.2 * SS
    t = 1667.0
    while t <= 25000.0:
        x = locus_x(t)
        y = locus_y(t, x)
        cx, cy = to_pixel(x, y)
        r, g, b = body_colour(t)
        disc(cx, cy, width, (r, g, b, 255))
        t *= 1.0015
    # Marks at the usual white points.
    for mark in (1800, 2200, 2700, 3000, 3500, 4000, 5000, 6500, 10000):
        x = locus_x(mark)
        y = locus_y(mark, x)
        cx, cy = to_pixel(x, y)
        disc(cx, cy, 4.5 * SS, (255, 255, 255, 230))
        disc(cx, cy, 3.0 * SS, body_colour(mark) + (255,))

    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    p = px[(y * SS + sy) * big + x * SS + sx]
                    a = p[3]
                    acc[0] += p[0] * a
                    acc[1] += p[1] * a
                    acc[2] += p[2] * a
                    acc[3] += a
            if acc[3]:
                rows += bytes((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] // (SS * SS)))
            else:
                rows += b"\0\0\0\0"

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
