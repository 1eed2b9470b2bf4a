#!/usr/bin/env python3
"""Writes the three gradient images of the DALI colour components.

Two colour-temperature bars (kelvin and mirek, linear in their unit) and the
vertical hue bar, into gearwick/qml/DaliColorComponents/resources/images.
Run from anywhere: python3 scripts/make_color_gradients.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'gearwick', 'qml',
                   'DaliColorComponents', 'resources', 'images')


def clamp_round(v):
    return int(round(max(0.0, min(255.0, v))))


def temperature_rgb(kelvin):
    t = kelvin / 100.0
    if t < 66:
        r = 255.0
        g = 99.4708025861 * math.log(t) - 161.1195681661
        b = 0.0 if t <= 19 else 138.5177312231 * math.log(t - 10) - 305.0447927307
    else:
        r = 329.698727446 * (t - 60) ** -0.1332047592
        g = 288.1221695283 * (t - 60) ** -0.0755148492
        b = 255.0
    return clamp_round(r), clamp_round(g), clamp_round(b)


def svg(stops, vertical):
    x2, y2 = ('0%', '100%') if vertical else ('100%', '0%')
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%">',
             '  <defs>',
             '    <linearGradient id="gradient" x1="0%%" y1="0%%" x2="%s" y2="%s">' % (x2, y2)]
    for offset, (r, g, b) in stops:
        lines.append('      <stop offset="%.6f" style="stop-color:rgb(%d,%d,%d)"/>' % (offset, r, g, b))
    lines += ['    </linearGradient>', '  </defs>',
              '  <rect x="0" y="0" width="100%" height="100%" fill="url(#gradient)"/>', '</svg>', '']
    return '\n'.join(lines)


def mirek_stops():
    values = list(range(1, 33))
    start = 32
    for step in (2, 4, 8, 16, 32, 64):
        end = 1984 if step == 64 else start * 2
        values += list(range(start + step, end + 1, step))
        start = end
    return values


def main():
    os.makedirs(OUT, exist_ok=True)
    kelvin = [((k - 1000) / 11000.0, temperature_rgb(k)) for k in range(1000, 12001, 100)]
    mirek = [((m - 1) / 1983.0, temperature_rgb(1000000.0 / m)) for m in mirek_stops()]
    hues = [(255, 0, 0), (255, 0, 255), (0, 0, 255), (0, 255, 255), (0, 255, 0), (255, 255, 0), (255, 0, 0)]
    hue = [(k / 6.0, c) for k, c in enumerate(hues)]
    assert len(kelvin) == 111 and len(mirek) == 127
    for name, stops, vertical in (('CCT_range_Gradient_1000K_to_12000K.svg', kelvin, False),
                                  ('CCT_range_Gradient_1Mirek_to_1984Mirek.svg', mirek, False),
                                  ('RGB_hue_verticalGradient.svg', hue, True)):
        with open(os.path.join(OUT, name), 'w', encoding='utf-8') as f:
            f.write(svg(stops, vertical))


if __name__ == '__main__':
    main()
