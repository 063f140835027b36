"""The cook child of the home screen, its waving forearm and the closed eyes laid over it to blink.

Coordinates are the character picture's own (250 x 520, y down). The hand's anchor (its left middle)
is the elbow at (150, 334), and the closed eyes centre on the open ones at (123, 96).
"""
import cairo

from draw import (canvas, hexc, circle, ellipse, rrect, blob, paint_shape, paint_union, stroke, flat, highlight,
                  darker, lighter, vgrad)

SKIN = hexc("ffcf9e")
JACKET = hexc("fbfbf6")
APRON = hexc("f26b3a")
HAIR = hexc("8a4b22")
HEAD = (123, 100, 64)
EYES = (123, 96)
ELBOW = (150, 334)


def face_pattern():
    cx, cy, r = HEAD
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.35, 0, cx - r * 0.1, cy - r * 0.1, r * 1.5)
    g.add_color_stop_rgb(0, *lighter(SKIN, 0.25))
    g.add_color_stop_rgb(0.55, *SKIN)
    g.add_color_stop_rgb(1, *darker(SKIN, 0.2))
    return g


def _limb(ctx, a, b, width, color):
    ctx.move_to(*a)
    ctx.line_to(*b)
    stroke(ctx, width + 7)
    ctx.move_to(*a)
    ctx.line_to(*b)
    ctx.set_source_rgb(*color)
    ctx.set_line_width(width)
    ctx.stroke()


def _legs_and_body(ctx):
    for x in (95, 155):
        rrect(ctx, x - 16, 410, 32, 96, 12)
        paint_shape(ctx, hexc("3d6fb6"))
        ellipse(ctx, x + (-6 if x < 123 else 6), 506, 30, 13)
        paint_shape(ctx, hexc("6b3b1f"))
    _limb(ctx, (68, 212), (42, 352), 28, JACKET)
    circle(ctx, 40, 364, 15)
    paint_shape(ctx, SKIN)
    blob(ctx, [(60, 200), (123, 180), (186, 200), (196, 300), (190, 430), (123, 440), (56, 430), (50, 300)])
    paint_shape(ctx, JACKET, strength=0.15)
    blob(ctx, [(80, 262), (123, 254), (166, 262), (172, 350), (170, 428), (123, 434), (76, 428), (74, 350)])
    paint_shape(ctx, APRON)
    rrect(ctx, 100, 330, 46, 34, 10)
    paint_shape(ctx, darker(APRON, 0.12), width=2.5)
    for y in (228, 246):
        circle(ctx, 123, y, 4.5)
        paint_shape(ctx, hexc("f2c230"), width=2)
    _limb(ctx, (178, 212), ELBOW, 28, JACKET)


def _head(ctx):
    cx, cy, r = HEAD
    rrect(ctx, cx - 14, cy + 48, 28, 36, 8)
    paint_shape(ctx, darker(SKIN, 0.08))
    for sx in (-1, 1):
        circle(ctx, cx + sx * (r - 2), cy + 6, 13)
        paint_shape(ctx, SKIN)
    circle(ctx, cx, cy, r)
    ctx.set_source(face_pattern())
    ctx.fill_preserve()
    stroke(ctx)
    blob(ctx, [(cx - 60, cy - 6), (cx - 58, cy - 44), (cx, cy - 60), (cx + 58, cy - 44), (cx + 60, cy - 6),
               (cx + 44, cy - 30), (cx + 18, cy - 24), (cx - 6, cy - 34), (cx - 34, cy - 24)])
    paint_shape(ctx, HAIR)
    for sx in (-1, 1):
        circle(ctx, cx + sx * 38, cy + 22, 10)
        flat(ctx, hexc("ff8a8a"), 0.45)
        ctx.move_to(cx + sx * 30, cy - 24)
        ctx.curve_to(cx + sx * 26, cy - 28, cx + sx * 14, cy - 28, cx + sx * 10, cy - 24)
        stroke(ctx, 4, HAIR)
    ex, ey = EYES
    for sx in (-1, 1):
        ellipse(ctx, ex + sx * 20, ey, 9, 12)
        flat(ctx, hexc("2b1a12"))
        circle(ctx, ex + sx * 20 + 3, ey - 5, 3.4)
        flat(ctx, (1, 1, 1))
    ctx.move_to(cx - 20, cy + 28)
    ctx.curve_to(cx - 14, cy + 50, cx + 14, cy + 50, cx + 20, cy + 28)
    ctx.close_path()
    paint_shape(ctx, hexc("c7384a"), width=3)
    ellipse(ctx, cx, cy + 40, 9, 5)
    flat(ctx, hexc("ff7d8c"))
    ellipse(ctx, cx, cy + 14, 5, 4)
    flat(ctx, darker(SKIN, 0.15))


def _hat(ctx):
    """A tall puffed toque: the puffs share one outline, shade grey-blue underneath, and sit on a pleated band."""
    cx = HEAD[0]
    puffs = ((cx - 36, 38, 21), (cx + 36, 38, 21), (cx - 15, 28, 23), (cx + 15, 28, 23), (cx, 40, 28))
    for x, y, r in puffs:
        circle(ctx, x, y, r)
    paint_union(ctx, vgrad(0, 66, [(0, (1, 1, 1)), (0.55, JACKET), (1, hexc("d6dbe6"))]))
    for x, y in ((cx - 28, 26), (cx + 28, 26), (cx, 18)):
        ctx.move_to(x - 8, y + 12)
        ctx.curve_to(x - 4, y + 4, x + 4, y + 4, x + 8, y + 12)
        stroke(ctx, 2.2, hexc("c9c8d0"))
    rrect(ctx, cx - 52, 46, 104, 24, 10)
    paint_shape(ctx, vgrad(46, 70, [(0, hexc("ffffff")), (1, hexc("d8d4ca"))]), strength=0.15)
    for x in range(cx - 36, cx + 40, 18):
        ctx.move_to(x, 50)
        ctx.line_to(x, 66)
        stroke(ctx, 2, hexc("c9c3b5"))
    highlight(ctx, cx - 30, 16, 12, 6, -0.5)


def character():
    surface, ctx = canvas(250, 520)
    _legs_and_body(ctx)
    _head(ctx)
    _hat(ctx)
    return surface


def hand():
    """The waving forearm: a sleeve from the elbow and an open hand that fills the rest of the picture."""
    surface, ctx = canvas(90, 60)
    _limb(ctx, (0, 34), (40, 34), 26, JACKET)
    rrect(ctx, 34, 18, 12, 32, 5)
    paint_shape(ctx, hexc("eeeae0"), width=2.5)
    for i, top in enumerate((9, 4, 5, 11)):
        x = 56 + i * 8.6
        rrect(ctx, x - 4.3, top, 8.6, 40 - top, 4.3)
        paint_shape(ctx, SKIN, width=2.5)
    ctx.save()
    ctx.translate(52, 42)
    ctx.rotate(-1.0)
    rrect(ctx, -4.5, -20, 9, 22, 4.5)
    ctx.restore()
    paint_shape(ctx, SKIN, width=2.5)
    ellipse(ctx, 68, 40, 17, 15)
    ctx.set_source_rgb(*SKIN)
    ctx.fill_preserve()
    stroke(ctx, 3)
    rrect(ctx, 53, 22, 30, 16, 4)
    flat(ctx, SKIN)
    highlight(ctx, 62, 36, 5, 3, -0.5, 0.7)
    return surface


def eye():
    """Closed lids painted with the face's own gradient so they cover the open eyes seamlessly."""
    surface, ctx = canvas(80, 30)
    ox, oy = EYES[0] - 40, EYES[1] - 15
    ctx.translate(-ox, -oy)
    ex, ey = EYES
    for sx in (-1, 1):
        ellipse(ctx, ex + sx * 20, ey, 13, 14.5)
        ctx.set_source(face_pattern())
        ctx.fill()
        ctx.move_to(ex + sx * 20 - 10, ey + 1)
        ctx.curve_to(ex + sx * 20 - 5, ey + 8, ex + sx * 20 + 5, ey + 8, ex + sx * 20 + 10, ey + 1)
        stroke(ctx, 3.5, hexc("2b1a12"))
    return surface


def pictures():
    return {"main_Character.png": character, "hand.png": hand, "eye.png": eye}
