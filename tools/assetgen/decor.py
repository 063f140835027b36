"""Serving-stage decorations (sauces, salads, breads, fruit and drinks) and the fixed plate garnish.

Each decoration is one drawer in a 100 x 100 box, drawn both as the plate picture and the choice icon.
A plate picture keeps its visible pixels where the eating view, zoomed about the screen's centre,
still shows them at its place on the plate.
"""
import math

import numpy as np

from draw import (canvas, hexc, blob, circle, ellipse, rrect, polygon, star, paint_shape, stroke, flat,
                  highlight, lighter, darker, shadow, pixels)
from foods_veg import cherry_tomato

LEAF = hexc("5cc23a")

PLATE_PICTURE = 130
# Where the serving stage puts decoration c and the garnish c, and how far it zooms in to eat:
# the zoomed view shows the design frame's middle 1/ZOOM, here with a few points to spare.
PLACES = {1: (160, 560), 2: (442, 456), 3: (519, 540), 4: (175, 455)}
FRAME, ZOOM, SPARE = (640, 1136), 1.3, 4


def _ramekin(ctx, sauce, bowl, swirl=True):
    ctx.move_to(10, 46)
    ctx.curve_to(14, 92, 86, 92, 90, 46)
    ctx.close_path()
    paint_shape(ctx, bowl)
    ellipse(ctx, 50, 46, 40, 15)
    paint_shape(ctx, lighter(bowl, 0.3))
    ellipse(ctx, 50, 47, 33, 11)
    paint_shape(ctx, sauce, width=2.5)
    if swirl:
        ctx.move_to(40, 46)
        ctx.curve_to(42, 30, 60, 30, 58, 42)
        ctx.curve_to(56, 48, 46, 46, 50, 38)
        paint_shape(ctx, lighter(sauce, 0.12), width=2.5)
    highlight(ctx, 24, 62, 3.5, 9, 0.3)


def ketchup(ctx):
    _ramekin(ctx, hexc("e8262b"), hexc("ffffff"))


def mustard(ctx):
    _ramekin(ctx, hexc("ffcf1f"), hexc("5db7f0"))


def mayo(ctx):
    _ramekin(ctx, hexc("fff4cf"), hexc("f46a6a"))


def bbq_sauce(ctx):
    _ramekin(ctx, hexc("7a3216"), hexc("ffd24a"))


def guacamole(ctx):
    _ramekin(ctx, hexc("8fce4a"), hexc("f0a04a"), swirl=False)
    for x, y in ((38, 44), (56, 50), (62, 42)):
        rrect(ctx, x - 4, y - 4, 8, 8, 2)
        paint_shape(ctx, hexc("e8322b"), width=1.8)


def cheese_sauce(ctx):
    _ramekin(ctx, hexc("ffa21f"), hexc("7fcf6a"))


def honey(ctx):
    _ramekin(ctx, hexc("f7b625"), hexc("b07ce0"), swirl=False)
    ctx.move_to(64, 40)
    ctx.line_to(88, 10)
    stroke(ctx, 10)
    ctx.move_to(64, 40)
    ctx.line_to(88, 10)
    stroke(ctx, 4.5, hexc("c47a3c"))
    for y in (34, 28):
        ellipse(ctx, 60 + (40 - y) * 0.8 + 6, y, 8, 5)
        paint_shape(ctx, hexc("e0a050"), width=2.5)


def berry_dip(ctx):
    _ramekin(ctx, hexc("ff8fb6"), hexc("ffffff"))


def lettuce(ctx):
    pts = []
    for i in range(18):
        a = i * 2 * math.pi / 18
        r = 40 if i % 2 == 0 else 33
        pts.append((50 + r * math.cos(a), 52 + r * 0.8 * math.sin(a)))
    blob(ctx, pts)
    paint_shape(ctx, LEAF)
    ctx.move_to(20, 60)
    ctx.line_to(80, 44)
    for x in (36, 52, 66):
        ctx.move_to(x, 56 - (x - 20) * 0.26)
        ctx.line_to(x + 8, 34)
        ctx.move_to(x, 56 - (x - 20) * 0.26)
        ctx.line_to(x + 4, 74)
    stroke(ctx, 2.4, hexc("c8f0a0"), 0.9)
    highlight(ctx, 30, 36, 8, 3.5, -0.5)


def tomato_slices(ctx):
    for x, y in ((38, 56), (62, 44)):
        circle(ctx, x, y, 28)
        paint_shape(ctx, hexc("ec3b2e"))
        for i in range(3):
            a = i * 2 * math.pi / 3 + 0.5
            ctx.save()
            ctx.translate(x + 12 * math.cos(a), y + 12 * math.sin(a))
            ctx.rotate(a)
            ellipse(ctx, 0, 0, 9, 6)
            ctx.restore()
            flat(ctx, hexc("ff8a6a"))
    highlight(ctx, 50, 26, 7, 3, -0.6)


def cucumber(ctx):
    for x, y in ((30, 60), (54, 44), (70, 66)):
        circle(ctx, x, y, 22)
        paint_shape(ctx, hexc("2f8a32"))
        circle(ctx, x, y, 17)
        flat(ctx, hexc("dcf2b0"))
        for i in range(6):
            a = i * math.pi / 3
            circle(ctx, x + 7 * math.cos(a), y + 7 * math.sin(a), 1.8)
            flat(ctx, hexc("a8c87a"))
    highlight(ctx, 44, 32, 6, 2.5, -0.6)


def carrots(ctx):
    for i, a in enumerate((-0.5, -0.18, 0.14, 0.46)):
        ctx.save()
        ctx.translate(50, 86)
        ctx.rotate(a)
        rrect(ctx, -7, -74, 14, 70, 7)
        ctx.restore()
        paint_shape(ctx, hexc("ff8a1f"))
    highlight(ctx, 36, 28, 2.5, 8, -0.4)


def broccoli(ctx):
    for x, y, s in ((30, 50, 0.85), (70, 48, 0.85), (50, 40, 1.0)):
        rrect(ctx, x - 6 * s, y, 12 * s, 36 * s, 5)
        paint_shape(ctx, hexc("b7e07a"))
        for dx, dy in ((-12, -2), (12, -2), (0, -12), (-6, 4), (6, 4)):
            circle(ctx, x + dx * s, y + dy * s, 11 * s)
            paint_shape(ctx, hexc("3f9b35"), width=2.5)
    highlight(ctx, 44, 24, 5, 2.5, -0.6)


def radishes(ctx):
    for x, y in ((34, 60), (64, 58)):
        for a in (-0.5, 0, 0.5):
            ctx.save()
            ctx.translate(x, y - 16)
            ctx.rotate(a)
            ellipse(ctx, 0, -16, 7, 16)
            ctx.restore()
            paint_shape(ctx, LEAF, width=2.5)
        circle(ctx, x, y, 18)
        paint_shape(ctx, hexc("e8325a"))
        ctx.move_to(x, y + 18)
        ctx.line_to(x + 2, y + 30)
        stroke(ctx, 3)
        highlight(ctx, x - 7, y - 6, 4, 2.5, -0.6)


def peas(ctx):
    ctx.move_to(8, 60)
    ctx.curve_to(30, 30, 70, 26, 94, 40)
    ctx.curve_to(76, 74, 30, 80, 8, 60)
    ctx.close_path()
    paint_shape(ctx, hexc("3f9b35"))
    for i in range(5):
        circle(ctx, 24 + i * 14, 56 - i * 3, 7.5)
        paint_shape(ctx, hexc("8fdc4a"), width=2.2)
    highlight(ctx, 30, 44, 6, 2.5, -0.4)


def salad_bowl(ctx):
    for x, y, c in ((30, 40, LEAF), (50, 32, hexc("3f9b35")), (70, 40, LEAF), (42, 44, hexc("8fdc4a"))):
        circle(ctx, x, y, 16)
        paint_shape(ctx, c, width=2.5)
    for x, y in ((60, 38), (38, 34)):
        circle(ctx, x, y, 7)
        paint_shape(ctx, hexc("ec3b2e"), width=2.2)
    ctx.move_to(8, 46)
    ctx.curve_to(12, 94, 88, 94, 92, 46)
    ctx.close_path()
    paint_shape(ctx, hexc("5db7f0"))
    highlight(ctx, 24, 62, 3.5, 9, 0.3)


def bun(ctx):
    rrect(ctx, 12, 58, 76, 22, 10)
    paint_shape(ctx, hexc("e8a24a"))
    ctx.move_to(10, 62)
    ctx.curve_to(10, 14, 90, 14, 90, 62)
    ctx.close_path()
    paint_shape(ctx, hexc("f0a84a"))
    for x, y in ((34, 36), (50, 28), (64, 38), (44, 46), (58, 50), (28, 50), (72, 50)):
        ellipse(ctx, x, y, 3.2, 2)
        flat(ctx, hexc("fff2cf"))
    highlight(ctx, 28, 30, 8, 3.5, -0.6)


def croissant(ctx):
    segs = [(20, 64, 12), (32, 50, 15), (50, 44, 19), (68, 50, 15), (80, 64, 12)]
    for x, y, r in segs:
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate((x - 50) * 0.03)
        ellipse(ctx, 0, 0, r * 0.85, r * 1.2)
        ctx.restore()
        paint_shape(ctx, hexc("eda445"))
    highlight(ctx, 46, 32, 7, 3, -0.3)


def pretzel(ctx):
    ctx.move_to(30, 80)
    ctx.curve_to(10, 50, 20, 16, 42, 24)
    ctx.curve_to(60, 32, 56, 62, 50, 66)
    ctx.curve_to(44, 62, 40, 32, 58, 24)
    ctx.curve_to(80, 16, 90, 50, 70, 80)
    path = ctx.copy_path()
    stroke(ctx, 19)
    ctx.append_path(path)
    stroke(ctx, 12, hexc("a8561f"))
    for x, y in ((24, 44), (72, 42), (50, 56), (34, 70), (66, 70)):
        rrect(ctx, x - 2, y - 1.5, 4, 3, 1)
        flat(ctx, (1, 1, 1))
    highlight(ctx, 30, 32, 4, 2, -0.7)


def toast(ctx):
    blob(ctx, [(18, 86), (16, 40), (20, 22), (36, 12), (50, 18), (64, 12), (80, 22), (84, 40), (82, 86)])
    paint_shape(ctx, hexc("c9782e"))
    blob(ctx, [(25, 80), (24, 42), (28, 27), (38, 20), (50, 26), (62, 20), (72, 27), (76, 42), (75, 80)])
    paint_shape(ctx, hexc("f7cf7a"), outline=False)
    rrect(ctx, 36, 44, 28, 20, 4)
    paint_shape(ctx, hexc("fff07a"), width=2)
    highlight(ctx, 34, 32, 6, 2.5, -0.6)


def baguette(ctx):
    ctx.save()
    ctx.translate(50, 50)
    ctx.rotate(-0.6)
    rrect(ctx, -46, -15, 92, 30, 15)
    paint_shape(ctx, hexc("e39a3c"))
    for x in (-26, -6, 14, 32):
        ctx.move_to(x - 6, 6)
        ctx.curve_to(x - 2, -2, x + 2, -6, x + 8, -8)
        stroke(ctx, 3.5, hexc("fbe0a0"))
    ctx.restore()
    highlight(ctx, 34, 50, 10, 3, -0.6)


def bagel(ctx):
    circle(ctx, 50, 52, 38)
    circle(ctx, 50, 52, 12)
    ctx.set_fill_rule(1)
    paint_shape(ctx, hexc("d98a38"))
    ctx.set_fill_rule(0)
    for i in range(12):
        a = i * math.pi / 6
        ellipse(ctx, 50 + 25 * math.cos(a), 52 + 25 * math.sin(a), 2.5, 1.6)
        flat(ctx, hexc("fff2cf"))
    highlight(ctx, 30, 32, 8, 3.5, -0.7)


def muffin(ctx):
    polygon(ctx, [(22, 50), (78, 50), (70, 90), (30, 90)])
    paint_shape(ctx, hexc("f46a9a"))
    for x in (36, 50, 64):
        ctx.move_to(x, 54)
        ctx.line_to(x - (x - 50) * 0.3, 88)
        stroke(ctx, 2, darker(hexc("f46a9a"), 0.3))
    blob(ctx, [(14, 52), (20, 30), (38, 16), (62, 16), (80, 30), (86, 52), (50, 58)])
    paint_shape(ctx, hexc("c9803a"))
    for x, y in ((36, 34), (56, 28), (66, 42), (44, 46)):
        circle(ctx, x, y, 3.2)
        flat(ctx, hexc("5a2ea6"))
    highlight(ctx, 30, 28, 7, 3, -0.6)


def pita(ctx):
    ellipse(ctx, 50, 54, 42, 32)
    paint_shape(ctx, hexc("f2c27a"))
    for x, y in ((34, 44), (60, 40), (50, 64), (70, 60), (30, 64)):
        ellipse(ctx, x, y, 5, 3)
        flat(ctx, hexc("c97f34"), 0.8)
    highlight(ctx, 30, 38, 8, 3, -0.5)


def watermelon(ctx):
    ctx.move_to(8, 34)
    ctx.curve_to(16, 96, 84, 96, 92, 34)
    ctx.close_path()
    paint_shape(ctx, hexc("3f9b35"))
    ctx.move_to(14, 34)
    ctx.curve_to(22, 86, 78, 86, 86, 34)
    ctx.close_path()
    paint_shape(ctx, hexc("f0f5c0"), outline=False)
    ctx.move_to(18, 34)
    ctx.curve_to(26, 80, 74, 80, 82, 34)
    ctx.close_path()
    paint_shape(ctx, hexc("f4424a"), outline=False)
    for x, y in ((34, 44), (50, 56), (66, 44), (42, 62), (58, 64), (50, 42)):
        ellipse(ctx, x, y, 2.2, 3.4)
        flat(ctx, hexc("2a1a12"))
    ctx.move_to(8, 34)
    ctx.line_to(92, 34)
    stroke(ctx)
    highlight(ctx, 28, 40, 6, 2.5, 0.6)


def orange_slice(ctx):
    circle(ctx, 50, 50, 40)
    paint_shape(ctx, hexc("ff9a1f"))
    circle(ctx, 50, 50, 33)
    flat(ctx, hexc("fff0c0"))
    for i in range(8):
        a = i * math.pi / 4
        ctx.move_to(50, 50)
        ctx.arc(50, 50, 30, a + 0.08, a + math.pi / 4 - 0.08)
        ctx.close_path()
        paint_shape(ctx, hexc("ffb52a"), outline=False, strength=0.2)
    highlight(ctx, 30, 30, 8, 3.5, -0.7)


def strawberry(ctx):
    ctx.move_to(50, 90)
    ctx.curve_to(10, 60, 14, 20, 50, 24)
    ctx.curve_to(86, 20, 90, 60, 50, 90)
    paint_shape(ctx, hexc("f03a4a"))
    for x, y in ((36, 40), (50, 48), (64, 40), (42, 60), (58, 60), (50, 74), (30, 52), (70, 52)):
        ellipse(ctx, x, y, 1.8, 2.6)
        flat(ctx, hexc("ffe07a"))
    star(ctx, 50, 24, 18, 6, 5)
    paint_shape(ctx, LEAF, width=2.5)
    highlight(ctx, 30, 40, 3.5, 8, 0.4)


def grapes(ctx):
    ctx.move_to(50, 16)
    ctx.curve_to(52, 10, 56, 6, 60, 4)
    stroke(ctx, 5, hexc("7a4a20"))
    ellipse(ctx, 64, 14, 12, 6)
    paint_shape(ctx, LEAF, width=2.5)
    rows = [(3, 28), (4, 44), (3, 60), (2, 74), (1, 86)]
    for n, y in rows:
        for i in range(n):
            circle(ctx, 50 + (i - (n - 1) / 2) * 16, y, 9.5)
            paint_shape(ctx, hexc("8e4ad0"), width=2.5)
    highlight(ctx, 34, 26, 4, 2.5, -0.6)


def banana(ctx):
    ctx.move_to(12, 30)
    ctx.curve_to(18, 80, 70, 92, 92, 58)
    ctx.curve_to(70, 74, 34, 66, 24, 26)
    ctx.close_path()
    paint_shape(ctx, hexc("ffd83a"))
    rrect(ctx, 14, 18, 10, 14, 3)
    paint_shape(ctx, hexc("7a5a20"), width=2.5)
    highlight(ctx, 30, 58, 8, 3, 0.7)


def apple(ctx):
    ctx.move_to(50, 30)
    ctx.curve_to(20, 12, 4, 50, 24, 78)
    ctx.curve_to(36, 94, 46, 86, 50, 86)
    ctx.curve_to(54, 86, 64, 94, 76, 78)
    ctx.curve_to(96, 50, 80, 12, 50, 30)
    paint_shape(ctx, hexc("e8322b"))
    ctx.move_to(50, 30)
    ctx.line_to(54, 12)
    stroke(ctx, 4.5, hexc("7a4a20"))
    ellipse(ctx, 66, 16, 12, 6)
    paint_shape(ctx, LEAF, width=2.5)
    highlight(ctx, 30, 42, 4, 9, 0.4)


def _glass(ctx, drink, topper):
    polygon(ctx, [(24, 16), (76, 16), (68, 90), (32, 90)])
    paint_shape(ctx, (0.88, 0.95, 1.0), strength=0.1)
    polygon(ctx, [(27, 36), (73, 36), (68.5, 86), (31.5, 86)])
    paint_shape(ctx, drink, outline=False, strength=0.2)
    for x, y in ((40, 50), (56, 62), (46, 72)):
        rrect(ctx, x - 6, y - 6, 12, 12, 3)
        flat(ctx, (1, 1, 1), 0.5)
    polygon(ctx, [(24, 16), (76, 16), (68, 90), (32, 90)])
    stroke(ctx)
    ctx.move_to(60, 40)
    ctx.line_to(72, 2)
    stroke(ctx, 9)
    ctx.move_to(60, 40)
    ctx.line_to(72, 2)
    stroke(ctx, 4.5, hexc("ff5a8a"))
    topper(ctx)
    highlight(ctx, 32, 44, 2.5, 12, 0.1)


def _lemon_wheel(ctx):
    circle(ctx, 26, 18, 13)
    paint_shape(ctx, hexc("ffe03a"), width=2.5)
    circle(ctx, 26, 18, 8)
    flat(ctx, hexc("fff6b0"))


def _orange_wheel(ctx):
    circle(ctx, 26, 18, 13)
    paint_shape(ctx, hexc("ff9a1f"), width=2.5)
    circle(ctx, 26, 18, 8)
    flat(ctx, hexc("ffd27a"))


def lemonade(ctx):
    _glass(ctx, hexc("fff27a"), _lemon_wheel)


def orange_juice(ctx):
    _glass(ctx, hexc("ffa526"), _orange_wheel)


CATEGORIES = [
    [ketchup, mustard, mayo, bbq_sauce, guacamole, cheese_sauce, honey, berry_dip],
    [lettuce, tomato_slices, cucumber, carrots, broccoli, radishes, peas, salad_bowl],
    [bun, croissant, pretzel, toast, baguette, bagel, muffin, pita],
    [watermelon, orange_slice, strawberry, grapes, banana, apple, lemonade, orange_juice],
]
CATEGORY_ICONS = [ketchup, lettuce, croissant, watermelon]


def draw_decoration(ctx, drawer, cx, cy, size):
    ctx.save()
    ctx.translate(cx - size / 2, cy - size / 2)
    ctx.scale(size / 100, size / 100)
    drawer(ctx)
    ctx.restore()


def _room(place):
    """The part of a plate picture at `place` that the zoomed view shows: x0, y0, x1, y1 in its pixels."""
    (px, py), half = place, PLATE_PICTURE / 2
    shown = [(f / 2 - f / 2 / ZOOM + SPARE, f / 2 + f / 2 / ZOOM - SPARE) for f in FRAME]
    (left, right), (bottom, top) = shown
    # The picture's rows count down from its top edge; the design's y counts up.
    return (max(0, left - (px - half)), max(0, (py + half) - top),
            min(PLATE_PICTURE, right - (px - half)), min(PLATE_PICTURE, (py + half) - bottom))


def _visible(surface):
    """The box of the picture's visible pixels: x0, y0, x1, y1."""
    ys, xs = np.nonzero(pixels(surface)[..., 3] > 8)
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def fit_to_place(paint, place):
    """Paints a plate picture, moved in and if need be shrunk so that what shows stays in view."""
    surface, ctx = canvas(PLATE_PICTURE, PLATE_PICTURE)
    paint(ctx)
    x0, y0, x1, y1 = _visible(surface)
    rx0, ry0, rx1, ry1 = _room(place)
    if x0 >= rx0 and y0 >= ry0 and x1 <= rx1 and y1 <= ry1:
        return surface
    s = min(1.0, (rx1 - rx0) / (x1 - x0), (ry1 - ry0) / (y1 - y0))
    dx = min(max(rx0, x0 * s), rx1 - (x1 - x0) * s) - x0 * s
    dy = min(max(ry0, y0 * s), ry1 - (y1 - y0) * s) - y0 * s
    surface, ctx = canvas(PLATE_PICTURE, PLATE_PICTURE)
    ctx.translate(dx, dy)
    ctx.scale(s, s)
    paint(ctx)
    return surface


def plate_picture(drawer, place):
    def paint(ctx):
        shadow(ctx, 65, 108, 46, 12)
        draw_decoration(ctx, drawer, 65, 63, 118)
    return fit_to_place(paint, place)


def choice_icon(drawer):
    surface, ctx = canvas(100, 100)
    rrect(ctx, 4, 4, 92, 92, 22)
    paint_shape(ctx, hexc("fff8e6"), strength=0.12)
    draw_decoration(ctx, drawer, 50, 50, 78)
    return surface


def _leaf_bed(angle, tint, place):
    def paint(ctx):
        ctx.translate(65, 65)
        ctx.rotate(angle)
        for i, a in enumerate((-0.9, 0.0, 0.9)):
            ctx.save()
            ctx.rotate(a)
            ellipse(ctx, 0, -26, 20, 34)
            ctx.restore()
            paint_shape(ctx, lighter(tint, 0.12 * i))
    return lambda: fit_to_place(paint, place)


def parsley():
    return fit_to_place(_paint_parsley, PLACES[1])


def _paint_parsley(ctx):
    ctx.move_to(40, 110)
    ctx.curve_to(60, 80, 70, 60, 86, 40)
    stroke(ctx, 4, hexc("3f8f2f"))
    for x, y in ((86, 36), (72, 50), (98, 50), (60, 66), (80, 64)):
        for a in range(3):
            circle(ctx, x + 7 * math.cos(a * 2.1), y + 7 * math.sin(a * 2.1), 7)
            paint_shape(ctx, hexc("4caf3a"), width=2.5)
    ctx.save()
    ctx.translate(30, 94)
    ctx.scale(0.34, 0.34)
    ctx.translate(-50, -50)
    cherry_tomato(ctx, _Raw())
    ctx.restore()


class _Raw:
    """Stands in for a cook state: garnish tomatoes are always fresh."""

    def __call__(self, c):
        return c

    def shine(self, ctx, *args):
        highlight(ctx, *args)


def pictures():
    out = {}
    for c, drawers in enumerate(CATEGORIES, 1):
        for j, drawer in enumerate(drawers, 1):
            out[f"v_3_main_item_{c}_{j}.png"] = lambda d=drawer, c=c: plate_picture(d, PLACES[c])
            out[f"sub_penal_item_{c}_{j}.png"] = lambda d=drawer: choice_icon(d)
    for i, (angle, tint) in enumerate(((0.3, LEAF), (-0.5, hexc("4caf3a")), (1.2, LEAF), (-1.4, hexc("6fd04a"))), 1):
        out[f"plat_main_item_{i}.png"] = _leaf_bed(angle, tint, PLACES[i])
    out["plat_main_item_5.png"] = parsley
    return out
