"""Props of the preparing and serving stages: plates, stick, board, bowl, seasonings, cling film, bite."""
import math
import random

import cairo

from draw import (canvas, hexc, circle, ellipse, rrect, polygon, blob, paint_shape, stroke, flat, highlight,
                  vgrad, lighter, darker, shadow, OUTLINE)

WOOD = hexc("c98a4a")
CHINA = hexc("fdfcf7")
GLASS = (0.86, 0.94, 1.0)


def _plate(w, h, rim):
    surface, ctx = canvas(w, h)
    cx, cy, rx, ry = w / 2, h / 2, w / 2 - 6, h / 2 - 8
    shadow(ctx, cx, cy + 8, rx, ry)
    ellipse(ctx, cx, cy, rx, ry)
    paint_shape(ctx, CHINA, strength=0.12)
    ellipse(ctx, cx, cy, rx * 0.9, ry * 0.88)
    stroke(ctx, 5, rim, 0.9)
    ellipse(ctx, cx, cy + ry * 0.05, rx * 0.68, ry * 0.62)
    ctx.set_source(vgrad(cy - ry, cy + ry, [(0, hexc("e9e6de")), (1, hexc("fbfaf5"))]))
    ctx.fill_preserve()
    stroke(ctx, 2, hexc("cfc9bb"))
    highlight(ctx, cx - rx * 0.6, cy - ry * 0.55, rx * 0.12, ry * 0.06, -0.4)
    return surface


def stick():
    """A round steel skewer with a brass collar and a grained handle, casting a soft shadow on the wall below."""
    surface, ctx = canvas(620, 90)
    y = 35
    shadow(ctx, 340, y + 20, 290, 7, 0.25)
    ctx.move_to(96, y - 6)
    ctx.line_to(592, y - 3)
    ctx.line_to(614, y)
    ctx.line_to(592, y + 3)
    ctx.line_to(96, y + 6)
    ctx.close_path()
    paint_shape(ctx, vgrad(y - 6, y + 6, [(0, hexc("ffffff")), (0.4, hexc("d8d8e0")), (1, hexc("8a8a98"))]),
                width=3)
    rrect(ctx, 14, y - 16, 88, 32, 16)
    paint_shape(ctx, vgrad(y - 16, y + 16, [(0, lighter(WOOD, 0.3)), (0.5, WOOD), (1, darker(WOOD, 0.3))]))
    for x in (40, 64):
        ctx.move_to(x, y - 14)
        ctx.line_to(x, y + 14)
        stroke(ctx, 2.5, darker(WOOD, 0.35), 0.8)
    rrect(ctx, 92, y - 11, 14, 22, 5)
    paint_shape(ctx, vgrad(y - 11, y + 11, [(0, hexc("ffe38a")), (1, hexc("c8901e"))]), width=3)
    circle(ctx, 14, y, 11)
    paint_shape(ctx, hexc("f0493a"), width=3)
    highlight(ctx, 34, y - 8, 10, 3, 0)
    return surface


def wood_board():
    surface, ctx = canvas(520, 200)
    shadow(ctx, 260, 184, 240, 16)
    rrect(ctx, 6, 10, 508, 176, 40)
    paint_shape(ctx, WOOD, strength=0.18)
    rnd = random.Random("board")
    for i in range(7):
        y = 34 + i * 22
        ctx.move_to(30, y)
        ctx.curve_to(180, y + rnd.uniform(-8, 8), 320, y + rnd.uniform(-8, 8), 490, y)
        stroke(ctx, 2, darker(WOOD, 0.3), 0.4)
    ellipse(ctx, 470, 98, 18, 12)
    paint_shape(ctx, darker(WOOD, 0.4), width=3)
    highlight(ctx, 70, 28, 30, 5, -0.05, 0.6)
    return surface


BOWL = hexc("5db7f0")
RIM = (190, 74, 176, 56)


def bowl_back():
    """The rim and the inside of the bowl: the far wall is in shade, the floor catches the light."""
    surface, ctx = canvas(380, 240)
    cx, cy, rx, ry = RIM
    ellipse(ctx, cx, cy, rx, ry)
    paint_shape(ctx, vgrad(cy - ry, cy + ry, [(0, lighter(BOWL, 0.55)), (1, lighter(BOWL, 0.2))]))
    ellipse(ctx, cx, cy + 4, rx - 12, ry - 10)
    ctx.set_source(vgrad(cy - ry, cy + ry, [(0, darker(BOWL, 0.45)), (0.55, darker(BOWL, 0.1)),
                                            (1, lighter(BOWL, 0.3))]))
    ctx.fill_preserve()
    stroke(ctx, 2, darker(BOWL, 0.5), 0.6)
    ctx.move_to(cx - rx + 40, cy - ry + 22)
    ctx.curve_to(cx - 60, cy - ry + 8, cx + 60, cy - ry + 8, cx + rx - 40, cy - ry + 22)
    stroke(ctx, 4, (1, 1, 1), 0.25)
    return surface


def _bowl_body(ctx, cx, cy, rx, ry):
    ctx.move_to(cx - rx, cy)
    ctx.curve_to(cx - rx, cy + 210, cx + rx, cy + 210, cx + rx, cy)
    ctx.curve_to(cx + rx, cy + ry * 1.25, cx - rx, cy + ry * 1.25, cx - rx, cy)
    ctx.close_path()


def _bowl_band(ctx, cx, cy):
    """A white wave with dots round the belly, clipped to the body so it wraps the curve."""
    ctx.save()
    _bowl_body(ctx, *RIM)
    ctx.clip()
    ctx.move_to(cx - 200, cy + 84)
    for i in range(10):
        x = cx - 200 + i * 40
        ctx.curve_to(x + 10, cy + 72, x + 30, cy + 72, x + 40, cy + 84)
    stroke(ctx, 7, (1, 1, 1), 0.9)
    for i in range(5):
        circle(ctx, cx - 120 + i * 60, cy + 112 - abs(i - 2) * 10, 8)
        flat(ctx, (1, 1, 1), 0.85)
    ctx.restore()


def bowl_front():
    """The front wall of the bowl on its foot, shaded round from the left, with its shadow on the board."""
    surface, ctx = canvas(380, 240)
    cx, cy, rx, ry = RIM
    shadow(ctx, cx + 10, 228, 120, 12, 0.35)
    ellipse(ctx, cx, 222, 74, 12)
    paint_shape(ctx, darker(BOWL, 0.3))
    _bowl_body(ctx, cx, cy, rx, ry)
    g = cairo.LinearGradient(cx - rx, 0, cx + rx, 0)
    g.add_color_stop_rgb(0, *lighter(BOWL, 0.35))
    g.add_color_stop_rgb(0.45, *BOWL)
    g.add_color_stop_rgb(1, *darker(BOWL, 0.35))
    paint_shape(ctx, g)
    _bowl_band(ctx, cx, cy)
    ctx.move_to(cx - rx + 4, cy + 4)
    ctx.curve_to(cx - rx + 20, cy + ry + 12, cx + rx - 20, cy + ry + 12, cx + rx - 4, cy + 4)
    stroke(ctx, 7, lighter(BOWL, 0.5))
    highlight(ctx, cx - rx * 0.7, cy + 70, 10, 28, 0.35)
    return surface


def _bowl_layer(seed, colors, count):
    def make():
        surface, ctx = canvas(380, 240)
        rnd = random.Random(seed)
        cx, cy, rx, ry = RIM
        for _ in range(count):
            a, r = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.random())
            x, y = cx + (rx - 30) * r * math.cos(a), cy + 30 + (ry + 30) * r * math.sin(a)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(rnd.uniform(0, math.pi))
            size = rnd.uniform(2.2, 4.2)
            ellipse(ctx, 0, 0, size * 1.4, size)
            ctx.restore()
            ctx.set_source_rgba(*rnd.choice(colors), 0.95)
            ctx.fill()
        return surface
    return make


def sauce_stream(phase):
    def make():
        surface, ctx = canvas(40, 190)
        left, right = [], []
        for i in range(20):
            y = i * 10
            wob = 3 * math.sin(y / 22 + phase)
            width = 9 - 3 * i / 19
            left.append((20 + wob - width, y))
            right.append((20 + wob + width, y))
        polygon(ctx, left + right[::-1])
        paint_shape(ctx, hexc("c43a1e"), width=3)
        ctx.move_to(left[0][0] + 4, 0)
        for x, y in left[1:14]:
            ctx.line_to(x + 4, y)
        stroke(ctx, 2.5, (1, 0.75, 0.6), 0.8)
        return surface
    return make


def _shaker_body(ctx, cx, top, bottom, w, glass_fill, cap, holes=True):
    rrect(ctx, cx - w / 2, top + 40, w, bottom - top - 40, 22)
    paint_shape(ctx, GLASS, strength=0.1)
    rrect(ctx, cx - w / 2 + 8, top + 80, w - 16, bottom - top - 88, 16)
    paint_shape(ctx, glass_fill, outline=False, strength=0.2)
    ctx.move_to(cx - w / 2 + 6, top + 42)
    ctx.curve_to(cx - w / 2 + 6, top, cx + w / 2 - 6, top, cx + w / 2 - 6, top + 42)
    ctx.close_path()
    paint_shape(ctx, cap)
    rrect(ctx, cx - w / 2 - 2, top + 34, w + 4, 16, 6)
    paint_shape(ctx, darker(cap, 0.15), width=3)
    if holes:
        for dx, dy in ((-14, 18), (0, 12), (14, 18), (-7, 26), (7, 26)):
            circle(ctx, cx + dx, top + dy, 3)
            flat(ctx, OUTLINE)
    highlight(ctx, cx - w / 2 + 16, top + 100, 5, 26, 0.05)


def _grains(ctx, cx, top, bottom, w, color, seed):
    rnd = random.Random(seed)
    for _ in range(70):
        x = cx + rnd.uniform(-w / 2 + 14, w / 2 - 14)
        y = rnd.uniform(top + 90, bottom - 14)
        circle(ctx, x, y, rnd.uniform(1.5, 3))
        flat(ctx, color, 0.9)


def shaker(fill, cap, grain, seed):
    def make():
        surface, ctx = canvas(130, 210)
        _shaker_body(ctx, 65, 4, 204, 100, fill, cap)
        _grains(ctx, 65, 4, 204, 100, grain, seed)
        return surface
    return make


def sauce_bottle():
    """A squeeze bottle whose long tip, tipped over the bowl, ends where the stream begins."""
    surface, ctx = canvas(130, 280)
    polygon(ctx, [(60, 4), (70, 4), (76, 72), (54, 72)])
    paint_shape(ctx, hexc("f5f0e0"), width=3)
    rrect(ctx, 42, 68, 46, 44, 8)
    paint_shape(ctx, hexc("f5f0e0"))
    ctx.move_to(30, 140)
    ctx.curve_to(30, 100, 100, 100, 100, 140)
    ctx.line_to(104, 256)
    ctx.curve_to(104, 278, 26, 278, 26, 256)
    ctx.close_path()
    paint_shape(ctx, hexc("d93a24"))
    ellipse(ctx, 65, 190, 26, 30)
    paint_shape(ctx, hexc("fff3d6"), width=3)
    circle(ctx, 65, 190, 12)
    paint_shape(ctx, hexc("ffc928"), width=2.5)
    highlight(ctx, 40, 170, 5, 24, 0.05)
    return surface


JAR_CENTRE = 123


def garlic_jar():
    surface, ctx = canvas(178, 210)
    cx, w = JAR_CENTRE, 104
    rrect(ctx, cx - w / 2, 40, w, 164, 24)
    ctx.set_source_rgba(*GLASS, 0.9)
    ctx.fill_preserve()
    stroke(ctx)
    ellipse(ctx, cx, 42, w / 2 + 4, 12)
    paint_shape(ctx, hexc("e6f2ff"), strength=0.1)
    ellipse(ctx, cx, 42, w / 2 - 8, 7)
    flat(ctx, hexc("b8d0e6"))
    highlight(ctx, cx - w / 2 + 16, 110, 5, 28, 0.05)
    return surface


def garlic_bits():
    surface, ctx = canvas(100, 64)
    rnd = random.Random("garlic")
    for i in range(16):
        x = 14 + (i % 6) * 14 + rnd.uniform(-3, 3)
        y = 50 - (i // 6) * 14 + rnd.uniform(-3, 3)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rnd.uniform(-0.6, 0.6))
        ellipse(ctx, 0, 0, 9, 7)
        ctx.restore()
        paint_shape(ctx, hexc("fbf3d6"), width=2.5)
    highlight(ctx, 34, 20, 6, 2.5, -0.3)
    return surface


def cling_film():
    surface, ctx = canvas(420, 320)
    blob(ctx, [(14, 20), (210, 8), (406, 16), (412, 160), (404, 306), (210, 312), (10, 300), (6, 160)])
    ctx.set_source_rgba(0.85, 0.93, 1.0, 0.35)
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(4)
    ctx.stroke()
    for x0, w in ((60, 40), (150, 18), (260, 50), (340, 14)):
        polygon(ctx, [(x0, 12), (x0 + w, 12), (x0 + w - 90, 308), (x0 - 90, 308)])
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.fill()
    for y in (90, 200):
        ctx.move_to(20, y)
        ctx.curve_to(140, y - 20, 280, y + 20, 400, y - 6)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.set_line_width(2)
        ctx.stroke()
    return surface


def side_table():
    surface, ctx = canvas(340, 200)
    for x in (40, 286):
        rrect(ctx, x, 60, 16, 138, 6)
        paint_shape(ctx, darker(WOOD, 0.2), width=3)
    polygon(ctx, [(30, 24), (310, 24), (334, 70), (6, 70)])
    paint_shape(ctx, WOOD, strength=0.15)
    rrect(ctx, 6, 68, 328, 20, 6)
    paint_shape(ctx, darker(WOOD, 0.15))
    highlight(ctx, 80, 38, 40, 5, 0, 0.5)
    return surface


def bite():
    """Erasing brush: full alpha where the bite takes food, a softer band along the tooth edge."""
    surface, ctx = canvas(300, 300)
    cx, cy, r, teeth = 150, 150, 118, 14
    for radius, alpha in ((r + 14, 0.5), (r, 1.0)):
        for i in range(teeth):
            a = i * 2 * math.pi / teeth
            circle(ctx, cx + radius * 0.86 * math.cos(a), cy + radius * 0.86 * math.sin(a), radius * 0.22)
        circle(ctx, cx, cy, radius * 0.9)
        ctx.set_source_rgba(*OUTLINE, alpha)
        ctx.set_operator(cairo.OPERATOR_SOURCE if alpha == 1.0 else cairo.OPERATOR_OVER)
        ctx.fill()
    return surface


def pictures():
    return {
        "view_plate.png": lambda: _plate(276, 206, hexc("7cc4f0")),
        "level_3_plate.png": lambda: _plate(560, 400, hexc("f6a33a")),
        "view_1_stick.png": stick,
        "view_1_wood.png": wood_board,
        "view_1_bowl_b.png": bowl_back,
        "view_1_bowl_f.png": bowl_front,
        "bowl_item_2.png": _bowl_layer("pepper", [hexc("1e1612"), hexc("3a2a20")], 260),
        "bowl_item_3.png": _bowl_layer("garlic", [hexc("fbf3d6"), hexc("f0e2b0")], 160),
        "shup_1.png": sauce_stream(0.0),
        "shup_2.png": sauce_stream(math.pi),
        "item_use_1.png": sauce_bottle,
        "item_use_2.png": shaker(hexc("5a5048"), hexc("2f2f36"), hexc("14100e"), "pepper"),
        "item_use_3.png": garlic_jar,
        "item_use_3_1.png": garlic_bits,
        "item_use_4.png": shaker(hexc("f7f7f2"), hexc("b8c0cc"), hexc("ffffff"), "salt"),
        "item_use_5.png": shaker(hexc("e8484a"), hexc("f0493a"), hexc("a01822"), "sugar"),
        "plastic.png": cling_film,
        "view_2_table.png": side_table,
        "eat.png": bite,
    }
