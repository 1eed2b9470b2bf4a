#!/usr/bin/env python3
"""Writes the haze noise picture of the 3D view: a tileable 32 x 32 x 32 volume
of smooth value noise (four octaves), stored as 32 slices of 32 x 32 grey
pixels, eight slices per row (a 256 x 128 PNG). The engine stacks the slices
back into a volume. Deterministic: the same seed gives the same file.

Usage: make_fog_noise.py [output.png]   (default: visualizer/resources/library/clouds.png)
"""
import os
import random
import struct
import sys
import zlib

SIDE = 32
COLUMNS = 8


def lattice(period, rng):
    return [[[rng.random() for _ in range(period)] for _ in range(period)] for _ in range(period)]


def smooth(t):
    return t * t * (3.0 - 2.0 * t)


def sample(grid, period, x, y, z):
    x0, y0, z0 = int(x) % period, int(y) % period, int(z) % period
    x1, y1, z1 = (x0 + 1) % period, (y0 + 1) % period, (z0 + 1) % period
    fx, fy, fz = smooth(x - int(x)), smooth(y - int(y)), smooth(z - int(z))

    def lerp(a, b, t):
        return a + (b - a) * t

    c00 = lerp(grid[z0][y0][x0], grid[z0][y0][x1], fx)
    c10 = lerp(grid[z0][y1][x0], grid[z0][y1][x1], fx)
    c01 = lerp(grid[z1][y0][x0], grid[z1][y0][x1], fx)
    c11 = lerp(grid[z1][y1][x0], grid[z1][y1][x1], fx)
    return lerp(lerp(c00, c10, fy), lerp(c01, c11, fy), fz)


def volume():
    rng = random.Random(20261217)
    octaves = [(4, 0.5), (8, 0.25), (16, 0.15), (32, 0.10)]
    grids = [(period, weight, lattice(period, rng)) for period, weight in octaves]
    values = []
    for z in range(SIDE):
        for y in range(SIDE):
            for x in range(SIDE):
                v = 0.0
                for period, weight, grid in grids:
                    f = period / SIDE
                    v += weight * sample(grid, period, x * f, y * f, z * f)
                values.append(v)
    lo, hi = min(values), max(values)
    return [int(255 * (v - lo) / (hi - lo)) for v in values]


def write_png(path, width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(pixels[r * width:(r + 1) * width]) for r in range(height))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "visualizer", "resources", "library", "clouds.png")
    v = volume()
    rows = SIDE // COLUMNS
    width, height = SIDE * COLUMNS, SIDE * rows
    pixels = [0] * (width * height)
    for z in range(SIDE):
        ox, oy = (z % COLUMNS) * SIDE, (z // COLUMNS) * SIDE
        for y in range(SIDE):
            for x in range(SIDE):
                pixels[(oy + y) * width + ox + x] = v[(z * SIDE + y) * SIDE + x]
    write_png(out, width, height, pixels)


if __name__ == "__main__":
    main()
