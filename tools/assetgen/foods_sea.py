"""Group 3 skewer pieces, seafood and more, drawn in a 100 x 100 box; `k` tints colours by cook state."""
import math

import cairo

from draw import (hexc, blob, circle, ellipse, rrect, polygon, paint_shape, stroke, flat, lighter, darker)
from foods_meat import cube


def shrimp(ctx, k):
    cx, cy = 50, 48
    outer, inner = [], []
    for i in range(25):
        a = math.radians(-215 + i * 10.5)
        w = 26 - 16 * i / 24
        r = 20 + w / 2
        outer.append((cx + (r + w / 2) * math.cos(a), cy + (r + w / 2) * math.sin(a)))
        inner.append((cx + (r - w / 2) * math.cos(a), cy + (r - w / 2) * math.sin(a)))
    tail = outer[-1]
    for dx in (-9, 5):
        ctx.save()
        ctx.translate(tail[0] - 3, tail[1])
        ctx.rotate(math.radians(150 + dx * 3))
        ellipse(ctx, 9, 0, 10, 5)
        ctx.restore()
        paint_shape(ctx, k(hexc("f05a3a")), width=2.5)
    ctx.move_to(*outer[0])
    for p in outer[1:]:
        ctx.line_to(*p)
    for p in inner[::-1]:
        ctx.line_to(*p)
    ctx.close_path()
    paint_shape(ctx, k(hexc("ff9a70")))
    for i in range(4, 24, 4):
        ctx.move_to(*outer[i])
        ctx.line_to(*inner[i])
        stroke(ctx, 2, hexc("c8452c"), 0.7)
    circle(ctx, outer[1][0] + 6, outer[1][1] + 2, 3)
    flat(ctx, hexc("3a2418"))
    k.shine(ctx, 30, 30, 7, 3, -0.9)


def squid_ring(ctx, k):
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ellipse(ctx, 50, 50, 42, 38)
    ellipse(ctx, 50, 52, 20, 17)
    paint_shape(ctx, k(hexc("f7efe2")))
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ellipse(ctx, 50, 50, 36, 32)
    stroke(ctx, 2, hexc("c9a0c0"), 0.6)
    k.shine(ctx, 30, 30, 9, 3.5, -0.7)


def fish(ctx, k):
    body = k(hexc("5aa6e0"))
    polygon(ctx, [(70, 50), (94, 28), (90, 50), (94, 72)])
    paint_shape(ctx, darker(body, 0.1))
    ctx.move_to(36, 32)
    ctx.curve_to(44, 12, 58, 14, 64, 36)
    ctx.close_path()
    paint_shape(ctx, darker(body, 0.1))
    ctx.move_to(8, 50)
    ctx.curve_to(16, 22, 56, 18, 76, 50)
    ctx.curve_to(56, 82, 16, 78, 8, 50)
    ctx.close_path()
    paint_shape(ctx, body)
    for x in (44, 52):
        ctx.move_to(x, 36)
        ctx.curve_to(x + 6, 46, x + 6, 56, x, 64)
        stroke(ctx, 2, darker(body, 0.3), 0.6)
    circle(ctx, 24, 46, 6)
    paint_shape(ctx, (1, 1, 1), width=2)
    circle(ctx, 25, 46, 3)
    flat(ctx, hexc("2a1a12"))
    ctx.move_to(12, 58)
    ctx.curve_to(16, 62, 20, 62, 24, 60)
    stroke(ctx, 2.5)
    k.shine(ctx, 36, 34, 7, 3, -0.3)


def scallop(ctx, k):
    shell = k(hexc("f7a36b"))
    polygon(ctx, [(38, 76), (30, 90), (70, 90), (62, 76)])
    paint_shape(ctx, darker(shell, 0.1))
    ctx.move_to(50, 84)
    for i in range(8):
        a0 = math.radians(-170 + i * 20)
        a1 = math.radians(-170 + (i + 1) * 20)
        am = (a0 + a1) / 2
        ctx.curve_to(50 + 46 * math.cos(a0), 78 + 58 * math.sin(a0),
                     50 + 48 * math.cos(am), 78 + 62 * math.sin(am),
                     50 + 44 * math.cos(a1), 78 + 56 * math.sin(a1))
    ctx.close_path()
    paint_shape(ctx, shell)
    for i in range(1, 8):
        a = math.radians(-170 + i * 20)
        ctx.move_to(50, 82)
        ctx.line_to(50 + 42 * math.cos(a), 78 + 54 * math.sin(a))
        stroke(ctx, 2.2, darker(shell, 0.35), 0.7)
    k.shine(ctx, 34, 40, 8, 3.5, -0.8)


def tofu(ctx, k):
    cube(ctx, k, hexc("f2e7c9"), 16, 22, 52, 52, 14)
    for x, y in ((28, 50), (44, 62), (54, 46), (34, 70)):
        circle(ctx, x, y, 1.6)
        flat(ctx, k(hexc("d8c9a0")))
    k.shine(ctx, 30, 44, 3, 9, 0.1)


def cheese(ctx, k):
    c = k(hexc("ffc933"))
    polygon(ctx, [(10, 44), (86, 22), (90, 40), (90, 78), (10, 84)])
    paint_shape(ctx, c, strength=0.1)
    polygon(ctx, [(10, 44), (86, 22), (90, 40)])
    paint_shape(ctx, lighter(c, 0.3), strength=0.1, width=2.5)
    for x, y, r in ((30, 62, 7), (56, 56, 5), (72, 68, 6), (48, 74, 3.5), (76, 48, 4)):
        circle(ctx, x, y, r)
        flat(ctx, darker(c, 0.22))
        ctx.arc(x, y, r, 0, math.pi)
        stroke(ctx, 1.6, darker(c, 0.45), 0.7)
    k.shine(ctx, 22, 54, 2.8, 8, 0)


def potato(ctx, k):
    blob(ctx, [(12, 52), (20, 26), (50, 16), (80, 24), (90, 50), (80, 78), (50, 86), (20, 78)])
    paint_shape(ctx, k(hexc("d8a45c")))
    for x, y in ((34, 40), (62, 34), (70, 62), (40, 66), (54, 52)):
        ctx.move_to(x - 3, y)
        ctx.curve_to(x - 1, y + 2, x + 1, y + 2, x + 3, y)
        stroke(ctx, 2, darker(k(hexc("d8a45c")), 0.45))
    for x, y, r in ((46, 28, 2.2), (76, 46, 1.8), (26, 60, 2), (60, 74, 1.6)):
        circle(ctx, x, y, r)
        flat(ctx, darker(k(hexc("d8a45c")), 0.25))
    k.shine(ctx, 30, 32, 9, 4, -0.6)


def marshmallow(ctx, k):
    body = k(hexc("fdf1f4"))
    rrect(ctx, 18, 28, 64, 56, 18)
    paint_shape(ctx, body, strength=0.15)
    ellipse(ctx, 50, 32, 31, 13)
    paint_shape(ctx, k(hexc("ffd3e0")), strength=0.15)
    k.shine(ctx, 28, 58, 3.5, 12, 0.05)


DRAWERS = [shrimp, squid_ring, fish, scallop, tofu, cheese, potato, marshmallow]
