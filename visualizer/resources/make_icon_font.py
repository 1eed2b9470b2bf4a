#!/usr/bin/env python3
"""Draws the visualizer's icon font (fonts/vsca2-icons.ttf).

Every glyph code from U+E900 to U+EA2D exists; the codes the windows use get
a picture of their own, built from rectangles, polygons and rings, the others
a small framed square. Needs python3-fonttools (Debian). Run from this folder:
    /usr/bin/python3 make_icon_font.py
"""
import math

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1000
FIRST, LAST = 0xE900, 0xEA2D


def cw(points):
    """Closed contour, clockwise in y-up units (filled)."""
    return list(points)


def ccw(points):
    """Closed contour, counter-clockwise (a hole in a filled contour)."""
    return list(reversed(points))


def rect(x0, y0, x1, y1, hole=False):
    pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    return ccw(pts) if hole else cw(pts)


def circle(cx, cy, r, n=24, hole=False):
    pts = [(cx + r * math.cos(-2 * math.pi * i / n), cy + r * math.sin(-2 * math.pi * i / n)) for i in range(n)]
    return ccw(pts) if hole else cw(pts)


def ring(cx, cy, r_out, r_in, n=24):
    return [circle(cx, cy, r_out, n), circle(cx, cy, r_in, n, hole=True)]


def frame(x0, y0, x1, y1, w):
    return [rect(x0, y0, x1, y1), rect(x0 + w, y0 + w, x1 - w, y1 - w, hole=True)]


def poly(points):
    # Clockwise whatever order the caller gave.
    area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points)))
    return list(points) if area < 0 else list(reversed(points))


def arrow(x0, y, x1, head=160, half=60):
    """Horizontal arrow from x0 to x1 (points towards x1)."""
    d = 1 if x1 > x0 else -1
    xb = x1 - d * head
    return [poly([(x0, y - half), (xb, y - half), (xb, y - half - 90), (x1, y), (xb, y + half + 90), (xb, y + half),
                  (x0, y + half)])]


def varrow(x, y0, y1, head=160, half=60):
    d = 1 if y1 > y0 else -1
    yb = y1 - d * head
    return [poly([(x - half, y0), (x - half, yb), (x - half - 90, yb), (x, y1), (x + half + 90, yb), (x + half, yb),
                  (x + half, y0)])]


GLYPHS = {
    # live view: one view
    59711: frame(120, 80, 880, 720, 70),
    # build view: four views
    59712: frame(120, 80, 480, 380, 60) + frame(520, 80, 880, 380, 60) + frame(120, 420, 480, 720, 60)
    + frame(520, 420, 880, 720, 60),
    # rotate: a ring with an arrow head
    59724: ring(500, 400, 330, 230) + [poly([(780, 560), (960, 560), (870, 380)])],
    # translate: four arrows
    59735: arrow(500, 400, 940) + arrow(500, 400, 60) + varrow(500, 400, 840) + varrow(500, 400, -40),
    # redo / undo
    59759: arrow(120, 400, 900),
    59760: arrow(880, 400, 100),
    # snap to objects: a magnet
    59778: [poly([(150, 700), (350, 700), (350, 300), (650, 300), (650, 700), (850, 700), (850, 100), (150, 100)])],
    # about: an i in a ring
    59788: ring(500, 400, 420, 340) + [rect(450, 150, 550, 480), circle(500, 590, 65)],
    # scale: a frame with a diagonal arrow
    59796: frame(100, 0, 560, 460, 60)
    + [poly([(380, 420), (700, 740), (560, 740), (560, 820), (900, 820), (900, 480), (820, 480), (820, 620), (500, 300)])],
    # DMX input: a connector with five pins
    59811: ring(500, 400, 420, 340) + [circle(500 + 200 * math.cos(a), 400 + 200 * math.sin(a), 55)
                                       for a in [math.pi / 2 + i * 2 * math.pi / 5 for i in range(5)]],
    # open: a folder
    59817: [poly([(80, 80), (80, 700), (380, 700), (440, 620), (920, 620), (920, 80)])],
    # log: lines of text
    59821: [rect(120, 620, 880, 700), rect(120, 440, 880, 520), rect(120, 260, 880, 340), rect(120, 80, 600, 160)],
    # always on top (off): a pin
    59828: [rect(430, -40, 570, 300), poly([(250, 300), (750, 300), (650, 460), (650, 700), (350, 700), (350, 460)])],
    # new: a page
    59830: [poly([(180, -20), (180, 780), (600, 780), (820, 560), (820, -20)])]
    + [ccw([(260, 60), (260, 700), (560, 700), (560, 520), (740, 520), (740, 60)])],
    # always on top (on): a pin with its base
    59831: [rect(430, -40, 570, 300), poly([(250, 300), (750, 300), (650, 460), (650, 700), (350, 700), (350, 460)]),
            rect(100, 760, 900, 840)],
    # movie recorder: a camera with a film triangle
    59841: [rect(80, 160, 640, 640), poly([(660, 400), (920, 620), (920, 180)])],
    # save: a floppy
    59848: [rect(100, 0, 900, 800), rect(260, 480, 740, 740, hole=True), rect(240, 60, 760, 340, hole=True)],
    # save as: a floppy with a pen stroke
    59849: [rect(100, 0, 760, 660), rect(240, 380, 620, 600, hole=True), rect(220, 60, 640, 280, hole=True),
            poly([(700, 620), (960, 880), (1000, 840), (740, 580)])],
    # settings: a gear
    59852: ring(500, 400, 300, 150)
    + [poly([(500 + 430 * math.cos(a - 0.22), 400 + 430 * math.sin(a - 0.22)),
             (500 + 430 * math.cos(a + 0.22), 400 + 430 * math.sin(a + 0.22)),
             (500 + 260 * math.cos(a + 0.35), 400 + 260 * math.sin(a + 0.35)),
             (500 + 260 * math.cos(a - 0.35), 400 + 260 * math.sin(a - 0.35))])
       for a in [i * math.pi / 4 for i in range(8)]],
    # camera
    59856: [rect(60, 120, 940, 620), rect(300, 620, 520, 720), circle(500, 370, 190, hole=True)]
    + [circle(500, 370, 110)],
    # snap to grid: dots of a grid
    59927: [rect(120 + 300 * i, 100 + 300 * j, 280 + 300 * i, 260 + 300 * j) for i in range(3) for j in range(3)],
}

# The scene tree's actions and object kinds.
FOLDER = [poly([(80, 60), (80, 700), (380, 700), (440, 620), (920, 620), (920, 60)])]
FIXTURE_HEAD = ring(500, 480, 300, 210) + [rect(300, 60, 700, 160), rect(460, 160, 540, 190)]
GLYPHS.update({
    # import a 3D object: a cube with an arrow into it
    0xE98D: frame(100, 0, 620, 520, 60) + [poly([(100, 520), (300, 720), (820, 720), (620, 520)])]
    + [poly([(620, 0), (820, 200), (820, 720), (760, 660), (760, 230), (620, 90)])],
    # add a fixture: a head with a plus
    0xE935: FIXTURE_HEAD + [rect(760, 600, 960, 660), rect(830, 530, 890, 730)],
    # import fixtures from the controller: an arrow down into a tray
    0xE9AE: varrow(500, 780, 260) + [rect(100, 40, 900, 120), rect(100, 120, 180, 300), rect(820, 120, 900, 300)],
    # add a group: a folder with a plus
    0xE9A8: FOLDER + [rect(380, 300, 620, 380, hole=True), rect(460, 220, 540, 460, hole=True)],
    # group, folder
    0xE9A7: FOLDER,
    # delete: a bin
    0xE9C5: [rect(200, 620, 800, 700), rect(400, 700, 600, 780), poly([(240, 0), (760, 0), (800, 560), (200, 560)])]
    + [rect(340, 80, 400, 480, hole=True), rect(470, 80, 530, 480, hole=True), rect(600, 80, 660, 480, hole=True)],
    # a 3D object: a cube
    0xE93E: frame(100, 0, 620, 520, 60) + [poly([(100, 520), (300, 720), (820, 720), (620, 520)])]
    + [poly([(620, 0), (820, 200), (820, 720), (760, 660), (760, 230), (620, 90)])],
    # a light: a bulb with rays
    0xE929: [circle(500, 420, 220)] + [rect(470, 700, 530, 800), rect(470, 40, 530, 140), rect(120, 390, 220, 450),
                                     rect(780, 390, 880, 450)],
    # fixture families
    0xE968: FIXTURE_HEAD,
    0xE971: [rect(100, 300, 600, 500), poly([(600, 300), (900, 150), (900, 650), (600, 500)])],
    0xE96A: [poly([(250, 100), (750, 100), (850, 700), (150, 700)])] + [rect(450, 700, 550, 800)],
    0xE96E: ring(500, 400, 350, 260) + [circle(500, 400, 120)],
    0xE963: [rect(80, 330, 420, 470), poly([(420, 380), (920, 120), (940, 160), (440, 420)]),
             poly([(420, 420), (940, 640), (920, 680), (420, 460)])],
    0xE962: [circle(300, 300, 160), circle(520, 420, 200), circle(720, 300, 160)],
    0xE964: frame(100, 100, 900, 700, 60) + [circle(300 + 200 * i, 300 + 200 * j, 60) for i in range(3) for j in range(2)],
    # locked: a padlock
    0xE9B1: [rect(220, 0, 780, 420)] + ring(500, 480, 230, 160) + [rect(460, 120, 540, 300, hole=True)],
    # hidden: an eye with a stroke
    0xE950: ring(500, 400, 330, 250) + [circle(500, 400, 120), poly([(150, 60), (210, 20), (850, 740), (790, 780)])],
    # sort: three bars of falling length
    0xE98A: [rect(100, 620, 900, 700), rect(100, 360, 700, 440), rect(100, 100, 500, 180)],
    # copy: two pages
    0xE99F: frame(100, 0, 600, 600, 60) + frame(350, 250, 850, 800, 60),
    # paste: a clipboard
    0xE9B8: frame(150, 0, 850, 700, 60) + [rect(350, 660, 650, 780)],
})


# The positions wizard's layouts: objects as dots set out in each layout,
# and the link of its axis boxes.
def dot(cx, cy, r=70):
    return circle(cx, cy, r, 16)


GLYPHS.update({
    # free: dots scattered
    59829: [dot(200, 620), dot(560, 700), dot(800, 420), dot(330, 300), dot(650, 120)],
    # import the plan's positions: an arrow down onto a row of dots
    59822: varrow(500, 800, 330) + [dot(200, 100), dot(500, 100), dot(800, 100)],
    # circle (and star): dots on a ring
    59740: [dot(500 + 330 * math.cos(a), 400 + 330 * math.sin(a)) for a in [i * math.pi / 4 for i in range(8)]],
    # line: dots in a row
    59741: [dot(140 + 240 * i, 400) for i in range(4)],
    # matrix: dots in a grid
    59742: [dot(200 + 300 * i, 100 + 300 * j) for i in range(3) for j in range(3)],
    # rectangle: dots on a rectangle's edges
    59743: [dot(x, y) for x, y in [(140, 100), (500, 100), (860, 100), (140, 700), (500, 700), (860, 700),
                                    (140, 400), (860, 400)]],
    # linked boxes: two links of a chain
    59713: ring(330, 400, 230, 140) + ring(670, 400, 230, 140),
})

# The movie recorder's list of cameras and its tour, and the texture button
# of the properties.
CAMERA_SMALL = [rect(60, 300, 480, 640), poly([(500, 470), (700, 640), (700, 300)])]
GLYPHS.update({
    # delete a camera: a camera with a minus
    59809: CAMERA_SMALL + [rect(560, 40, 940, 140)],
    # move up / move down: an arrow
    59860: varrow(500, 20, 780, head=320, half=90),
    59812: varrow(500, 780, 20, head=320, half=90),
    # play: a triangle; stop: a filled square
    59835: [poly([(230, 40), (230, 760), (850, 400)])],
    59857: [rect(180, 80, 820, 720)],
    # set a texture: a picture with a mountain and a sun
    0xE9BA: frame(80, 60, 920, 740, 60) + [poly([(140, 120), (400, 480), (560, 300), (700, 420), (860, 120)]),
                                          circle(700, 590, 70, 16)],
})


def draw(pen, contours):
    for contour in contours:
        pts = [(int(round(x)), int(round(y))) for x, y in contour]
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()


def main():
    names = [".notdef", "space"] + ["g%04X" % c for c in range(FIRST, LAST + 1)]
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(names)
    cmap = {0x20: "space"}
    glyphs = {}
    metrics = {}
    pen = TTGlyphPen(None)
    draw(pen, frame(100, 0, 900, 800, 80))
    glyphs[".notdef"] = pen.glyph()
    metrics[".notdef"] = (EM, 100)
    glyphs["space"] = TTGlyphPen(None).glyph()
    metrics["space"] = (EM, 0)
    for code in range(FIRST, LAST + 1):
        name = "g%04X" % code
        pen = TTGlyphPen(None)
        draw(pen, GLYPHS.get(code, frame(250, 150, 750, 650, 70)))
        glyphs[name] = pen.glyph()
        metrics[name] = (EM, 0)
        cmap[code] = name
    fb.setupGlyf(glyphs)
    fb.setupCharacterMap(cmap)
    fb.setupHorizontalMetrics({n: (w, glyphs[n].xMin if hasattr(glyphs[n], "xMin") else 0) for n, (w, _) in metrics.items()})
    fb.setupHorizontalHeader(ascent=850, descent=-150)
    fb.setupNameTable({"familyName": "Vsca2 Icons", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=850, sTypoDescender=-150, usWinAscent=850, usWinDescent=150)
    fb.setupPost()
    fb.save("fonts/vsca2-icons.ttf")


if __name__ == "__main__":
    main()
