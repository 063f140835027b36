"""The three layers of the stage-3 grill (640 x 500 each): the open hood behind, coals and grate, the front tub.

Metal is shaded as curved surfaces (light top edge, dark foot), the coals glow onto the chamber, and the
front layer carries the grill's own shadow on the patio, so the layers read as one solid object.
"""
import random

import cairo

from draw import canvas, hexc, circle, ellipse, rrect, paint_shape, stroke, flat, highlight, vgrad, lighter, darker, \
    shadow

IRON = hexc("3a3a44")
RED = hexc("e8322b")
STEEL = hexc("b8b8c4")


def _hood(ctx):
    rrect(ctx, 40, 10, 560, 120, 30)
    paint_shape(ctx, vgrad(10, 130, [(0, lighter(IRON, 0.25)), (0.6, IRON), (1, darker(IRON, 0.3))]))
    rrect(ctx, 70, 30, 500, 80, 20)
    stroke(ctx, 4, hexc("5a5a66"))
    rrect(ctx, 220, 18, 200, 14, 7)
    paint_shape(ctx, vgrad(18, 32, [(0, hexc("e0e0ea")), (1, hexc("8a8a96"))]), width=3)
    circle(ctx, 320, 72, 22)
    paint_shape(ctx, hexc("f4f4f8"), width=3)
    ctx.move_to(320, 72)
    ctx.line_to(334, 60)
    stroke(ctx, 3, RED)
    circle(ctx, 320, 72, 3)
    flat(ctx, hexc("2a2a32"))
    highlight(ctx, 110, 44, 40, 6, -0.05, 0.5)


def _chamber(ctx):
    rrect(ctx, 20, 110, 600, 160, 26)
    ctx.set_source(vgrad(110, 270, [(0, hexc("1e1e26")), (0.6, hexc("3a2c2a")), (1, hexc("6a3a26"))]))
    ctx.fill_preserve()
    stroke(ctx)
    ctx.save()
    rrect(ctx, 20, 110, 600, 160, 26)
    ctx.clip()
    ctx.rectangle(20, 110, 600, 30)
    ctx.set_source(vgrad(110, 140, [(0, (0, 0, 0, 0.5)), (1, (0, 0, 0, 0))]))
    ctx.fill()
    g = cairo.RadialGradient(320, 290, 20, 320, 290, 320)
    g.add_color_stop_rgba(0, 1, 0.55, 0.15, 0.6)
    g.add_color_stop_rgba(1, 1, 0.55, 0.15, 0)
    ctx.rectangle(20, 110, 600, 160)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


def grill_back():
    surface, ctx = canvas(640, 500)
    _hood(ctx)
    _chamber(ctx)
    return surface


def _coal(ctx, x, y, r, rnd):
    g = cairo.RadialGradient(x - r * 0.3, y - r * 0.3, 0, x, y, r)
    g.add_color_stop_rgb(0, *hexc("ffe066"))
    g.add_color_stop_rgb(0.45, *hexc("ff6a1f"))
    g.add_color_stop_rgb(1, *hexc("6a1a10"))
    circle(ctx, x, y, r)
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, 2.5)
    for _ in range(2):
        ellipse(ctx, x + rnd.uniform(-0.4, 0.4) * r, y + rnd.uniform(0.1, 0.5) * r, r * 0.25, r * 0.14)
        flat(ctx, hexc("9a8a88"), 0.55)


def _bar(ctx, a, b, width, color):
    """A round metal rod: dark outline, body, and a thin light line along its top."""
    for w, c, off in ((width + 5, None, 0), (width, color, 0), (width * 0.3, lighter(color, 0.6), -width * 0.2)):
        ctx.move_to(a[0], a[1] + off)
        ctx.line_to(b[0], b[1] + off)
        if c is None:
            stroke(ctx, w)
        else:
            stroke(ctx, w, c)


def grill_middle():
    surface, ctx = canvas(640, 500)
    ellipse(ctx, 320, 244, 300, 40)
    g = cairo.RadialGradient(320, 244, 10, 320, 244, 300)
    g.add_color_stop_rgba(0, 1, 0.6, 0.1, 0.7)
    g.add_color_stop_rgba(1, 1, 0.4, 0.1, 0)
    ctx.set_source(g)
    ctx.fill()
    rnd = random.Random("coals")
    for _ in range(60):
        _coal(ctx, rnd.uniform(50, 590), rnd.uniform(216, 262), rnd.uniform(14, 24), rnd)
    for x in range(40, 610, 38):
        _bar(ctx, (x, 186), (x + 6, 232), 5, hexc("9a9aa6"))
    for y in (188, 230):
        _bar(ctx, (30, y), (610, y), 6, STEEL)
    return surface


def _legs(ctx):
    for x in (90, 530):
        rrect(ctx, x, 360, 24, 130, 8)
        paint_shape(ctx, vgrad(360, 490, [(0, darker(IRON, 0.4)), (1, lighter(IRON, 0.15))]))
        ellipse(ctx, x + 12, 488, 22, 9)
        paint_shape(ctx, darker(IRON, 0.2), width=3)


def _tub(ctx):
    ctx.move_to(10, 250)
    ctx.line_to(630, 250)
    ctx.curve_to(630, 330, 600, 380, 540, 380)
    ctx.line_to(100, 380)
    ctx.curve_to(40, 380, 10, 330, 10, 250)
    ctx.close_path()
    paint_shape(ctx, vgrad(250, 380, [(0, lighter(RED, 0.2)), (0.45, RED), (1, darker(RED, 0.35))]))
    for x in (0, 618):
        rrect(ctx, x, 282, 22, 40, 8)
        paint_shape(ctx, IRON, width=3)
    rrect(ctx, 2, 240, 636, 26, 12)
    paint_shape(ctx, vgrad(240, 266, [(0, hexc("6a6a78")), (0.5, IRON), (1, darker(IRON, 0.4))]))
    highlight(ctx, 120, 246, 70, 2.5, 0, 0.55)
    for x in (250, 320, 390):
        circle(ctx, x, 320, 13)
        paint_shape(ctx, IRON, width=3)
        circle(ctx, x - 4, 316, 4)
        flat(ctx, (1, 1, 1), 0.6)
    highlight(ctx, 80, 300, 36, 10, -0.15, 0.7)


def grill_front():
    surface, ctx = canvas(640, 500)
    shadow(ctx, 320, 488, 300, 14, 0.4)
    _legs(ctx)
    _tub(ctx)
    return surface


def pictures():
    return {"bbq_1.png": grill_back, "bbq_2.png": grill_middle, "bbq_3.png": grill_front}
