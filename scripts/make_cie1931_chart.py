#!/usr/bin/env python3
"""Writes the CIE 1931 xy chromaticity chart of the DALI colour components.

The spectral locus comes from the CIE 1931 2-degree standard observer
(chromaticity coordinates every 5 nm, 380 nm to 700 nm). Chart units: 512 per
1.0 on both axes, origin (0, 0) at (60, 476) of a 494.6 x 525.8 picture. The
fill inside the locus is a 27 x 28 raster of 16-unit cells, each cell clipped
to the locus and painted with the sRGB colour (D65) of its centre at full
luminance. Output: gearwick/qml/DaliColorComponents/resources/images/CIE1931xy_blank.svg
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'gearwick', 'qml',
                   'DaliColorComponents', 'resources', 'images', 'CIE1931xy_blank.svg')

# wavelength (nm): x, y of the CIE 1931 2-degree observer
LOCUS = [
    (380, 0.1741, 0.0050), (385, 0.1740, 0.0050), (390, 0.1738, 0.0049), (395, 0.1736, 0.0049),
    (400, 0.1733, 0.0048), (405, 0.1730, 0.0048), (410, 0.1726, 0.0048), (415, 0.1721, 0.0048),
    (420, 0.1714, 0.0051), (425, 0.1703, 0.0058), (430, 0.1689, 0.0069), (435, 0.1669, 0.0086),
    (440, 0.1644, 0.0109), (445, 0.1611, 0.0138), (450, 0.1566, 0.0177), (455, 0.1510, 0.0227),
    (460, 0.1440, 0.0297), (465, 0.1355, 0.0399), (470, 0.1241, 0.0578), (475, 0.1096, 0.0868),
    (480, 0.0913, 0.1327), (485, 0.0687, 0.2007), (490, 0.0454, 0.2950), (495, 0.0235, 0.4127),
    (500, 0.0082, 0.5384), (505, 0.0039, 0.6548), (510, 0.0139, 0.7502), (515, 0.0389, 0.8120),
    (520, 0.0743, 0.8338), (525, 0.1142, 0.8262), (530, 0.1547, 0.8059), (535, 0.1929, 0.7816),
    (540, 0.2296, 0.7543), (545, 0.2658, 0.7243), (550, 0.3016, 0.6923), (555, 0.3373, 0.6589),
    (560, 0.3731, 0.6245), (565, 0.4087, 0.5896), (570, 0.4441, 0.5547), (575, 0.4788, 0.5202),
    (580, 0.5125, 0.4866), (585, 0.5448, 0.4544), (590, 0.5752, 0.4242), (595, 0.6029, 0.3965),
    (600, 0.6270, 0.3725), (605, 0.6482, 0.3514), (610, 0.6658, 0.3340), (615, 0.6801, 0.3197),
    (620, 0.6915, 0.3083), (625, 0.7006, 0.2993), (630, 0.7079, 0.2920), (635, 0.7140, 0.2859),
    (640, 0.7190, 0.2809), (645, 0.7230, 0.2770), (650, 0.7260, 0.2740), (655, 0.7283, 0.2717),
    (660, 0.7300, 0.2700), (665, 0.7311, 0.2689), (670, 0.7320, 0.2680), (675, 0.7327, 0.2673),
    (680, 0.7334, 0.2666), (685, 0.7340, 0.2660), (690, 0.7344, 0.2656), (695, 0.7346, 0.2654),
    (700, 0.7347, 0.2653),
]
LABELS = {460: (-38, 8), 480: (-38, 6), 500: (-38, 4), 520: (-18, -10), 540: (6, -6),
          560: (8, -2), 580: (8, 2), 600: (8, 6), 620: (8, 8)}


def px(x):
    return 60 + 512 * x


def py(y):
    return 476 - 512 * y


def fmt(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


def srgb(x, y):
    big_y = 1.0
    big_x = x / y * big_y
    big_z = (1 - x - y) / y * big_y
    rgb = [3.2406 * big_x - 1.5372 * big_y - 0.4986 * big_z,
           -0.9689 * big_x + 1.8758 * big_y + 0.0415 * big_z,
           0.0557 * big_x - 0.2040 * big_y + 1.0570 * big_z]
    rgb = [max(0.0, c) for c in rgb]
    top = max(rgb) or 1.0
    out = []
    for c in rgb:
        c /= top
        c = 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
        out.append(int(round(255 * max(0.0, min(1.0, c)))))
    return out


def clip(polygon, clipper):
    """Sutherland-Hodgman clip of polygon by the (counter-clockwise) clipper."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        dx, dy = q[0] - p[0], q[1] - p[1]
        ex, ey = b[0] - a[0], b[1] - a[1]
        den = dx * ey - dy * ex
        if den == 0:
            return q
        t = ((a[0] - p[0]) * ey - (a[1] - p[1]) * ex) / den
        return (p[0] + t * dx, p[1] + t * dy)

    out = polygon
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        src, out = out, []
        for j in range(len(src)):
            p, q = src[j - 1], src[j]
            if inside(q, a, b):
                if not inside(p, a, b):
                    out.append(cross(p, q, a, b))
                out.append(q)
            elif inside(p, a, b):
                out.append(cross(p, q, a, b))
        if not out:
            break
    return out


def main():
    s = ['<?xml version="1.0" encoding="UTF-8"?>',
         '<svg xmlns="http://www.w3.org/2000/svg" width="494.6" height="525.8" viewBox="0 0 494.6 525.8">']
    # grid every 0.05, below x + y = 1
    s.append('<g stroke="#000" stroke-opacity="0.125" stroke-width="1" fill="none">')
    for i in range(1, 17):
        x = i * 0.05
        s.append('<line x1="%s" y1="%s" x2="%s" y2="%s"/>' % (fmt(px(x)), fmt(py(0)), fmt(px(x)), fmt(py(min(0.9, 1 - x)))))
    for i in range(1, 19):
        y = i * 0.05
        s.append('<line x1="%s" y1="%s" x2="%s" y2="%s"/>' % (fmt(px(0)), fmt(py(y)), fmt(px(min(0.8, 1 - y))), fmt(py(y))))
    s.append('<line x1="%s" y1="%s" x2="%s" y2="%s"/>' % (fmt(px(0.1)), fmt(py(0.9)), fmt(px(0.8)), fmt(py(0.2))))
    s.append('</g>')
    # colour fill, cell by cell, clipped to the locus closed by the purple line
    locus = [(px(x), py(y)) for _, x, y in LOCUS]
    clipper = list(reversed(locus))  # counter-clockwise in picture units (y down)
    area = sum(clipper[i][0] * clipper[(i + 1) % len(clipper)][1] - clipper[(i + 1) % len(clipper)][0] * clipper[i][1]
               for i in range(len(clipper)))
    if area < 0:
        clipper = locus
    s.append('<g stroke="none">')
    for row in range(28):
        for col in range(27):
            x0, y0 = 36 + 16 * col, 35.8 + 16 * row
            cell = [(x0, y0), (x0 + 16, y0), (x0 + 16, y0 + 16), (x0, y0 + 16)]
            part = clip(cell, clipper)
            if len(part) < 3:
                continue
            cx = sum(p[0] for p in part) / len(part)
            cy = sum(p[1] for p in part) / len(part)
            r, g, b = srgb((cx - 60) / 512, max(1e-3, (476 - cy) / 512))
            pts = ' '.join('%s,%s' % (fmt(p[0]), fmt(p[1])) for p in part)
            s.append('<polygon points="%s" fill="rgb(%d,%d,%d)" stroke="rgb(%d,%d,%d)" stroke-width="0.6"/>'
                     % (pts, r, g, b, r, g, b))
    s.append('</g>')
    # spectral locus and its wavelength ticks
    s.append('<polyline fill="none" stroke="#000" stroke-width="4" stroke-linejoin="round" points="%s"/>'
             % ' '.join('%s,%s' % (fmt(a), fmt(b)) for a, b in locus))
    s.append('<g stroke="#000" stroke-width="1.5">')
    for i, (nm, x, y) in enumerate(LOCUS):
        if nm % 10 or not 450 <= nm <= 630:
            continue
        a, b = LOCUS[i - 1], LOCUS[i + 1]
        dx, dy = px(b[1]) - px(a[1]), py(b[2]) - py(a[2])
        n = (dx * dx + dy * dy) ** 0.5 or 1
        nx, ny = -dy / n * 6, dx / n * 6
        s.append('<line x1="%s" y1="%s" x2="%s" y2="%s"/>' % (fmt(px(x) - nx), fmt(py(y) - ny), fmt(px(x) + nx), fmt(py(y) + ny)))
    s.append('</g>')
    # axes and their ticks
    s.append('<g stroke="#000" stroke-width="2" fill="none">')
    s.append('<polyline points="60,15 60,476 470,476"/>')
    for i in range(17):
        s.append('<line x1="%s" y1="476" x2="%s" y2="480"/>' % (fmt(px(i * 0.05)), fmt(px(i * 0.05))))
    for i in range(19):
        s.append('<line x1="56" y1="%s" x2="60" y2="%s"/>' % (fmt(py(i * 0.05)), fmt(py(i * 0.05))))
    s.append('</g>')
    # texts
    s.append('<g font-family="Nimbus Roman No9 L, Times, serif" font-size="19">')
    for nm, x, y in LOCUS:
        if nm in LABELS:
            ox, oy = LABELS[nm]
            s.append('<text x="%s" y="%s" fill="#00f">%d</text>' % (fmt(px(x) + ox), fmt(py(y) + oy), nm))
    for i in range(9):
        s.append('<text x="%s" y="500" text-anchor="middle">%.1f</text>' % (fmt(px(i * 0.1)), i * 0.1))
    for i in range(10):
        s.append('<text x="50" y="%s" text-anchor="end">%.1f</text>' % (fmt(py(i * 0.1) + 6), i * 0.1))
    s.append('<text x="%s" y="522" font-style="italic" text-anchor="middle">x</text>' % fmt(px(0.4)))
    s.append('<text x="12" y="%s" font-style="italic">y</text>' % fmt(py(0.45)))
    s.append('</g>')
    s.append('</svg>')
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write('\n'.join(s) + '\n')


if __name__ == '__main__':
    main()
