"""Group 3 skewer pieces, seafood and more, drawn in a 100 x 100 box; `k` tints colours by cook state."""
import math

import cairo

from draw import (hexc, blob, circle, ellipse, rrect, polygon, paint_shape, paint_union, stroke, flat, lighter,
                  darker)
from foods_meat import cube


def _shrimp_curve(cx, cy):
    outer, inner = [], []
    for i in range(25):
        a = math.radians(-215 + i * 10.5)
        w = 28 - 17 * i / 24
        r = 20 + w / 2
        outer.append((cx + (r + w / 2) * math.cos(a), cy + (r + w / 2) * math.sin(a)))
        inner.append((cx + (r - w / 2) * math.cos(a), cy + (r - w / 2) * math.sin(a)))
    return outer, inner


def _band(ctx, outer, inner, i0, i1):
    ctx.move_to(*outer[i0])
    for p in outer[i0 + 1:i1 + 1]:
        ctx.line_to(*p)
    for p in inner[i0:i1 + 1][::-1]:
        ctx.line_to(*p)
    ctx.close_path()


def shrimp(ctx, k):
    """A curled shrimp: a fan tail, shell plates in two shades, little legs, feelers and a bright eye."""
    body = hexc("ff9a70")
    outer, inner = _shrimp_curve(50, 48)
    for i in range(6, 22, 4):
        ctx.move_to(*inner[i])
        ctx.line_to(inner[i][0] + (inner[i][0] - 50) * -0.25, inner[i][1] + (inner[i][1] - 48) * -0.25)
    stroke(ctx, 3, k(hexc("e0603e")))
    tail = outer[-1]
    for turn in (123, 165):
        ctx.save()
        ctx.translate(tail[0] - 3, tail[1])
        ctx.rotate(math.radians(turn))
        blob(ctx, [(0, 0), (8, -6), (20, -4), (18, 4), (8, 6)])
        ctx.restore()
        paint_shape(ctx, k(hexc("f05a3a")), width=2.5)
    hx, hy = (outer[0][0] + inner[0][0]) / 2, (outer[0][1] + inner[0][1]) / 2
    for end in ((6, 96), (20, 98)):
        ctx.move_to(hx, hy)
        ctx.curve_to(hx - 4, hy + 10, end[0] - 6, end[1] - 8, *end)
        stroke(ctx, 2, k(hexc("c8452c")))
    _band(ctx, outer, inner, 0, 24)
    circle(ctx, hx, hy, 13)
    paint_union(ctx, k(body))
    for i in range(4, 24, 8):
        _band(ctx, outer, inner, i, i + 4)
        flat(ctx, k(lighter(body, 0.3)), 0.7)
    for i in range(4, 24, 4):
        ctx.move_to(*outer[i])
        ctx.line_to(*inner[i])
        stroke(ctx, 2, hexc("c8452c"), 0.7)
    ex, ey = hx - 2, hy - 3
    circle(ctx, ex, ey, 3.6)
    flat(ctx, hexc("3a2418"))
    circle(ctx, ex - 1, ey - 1.2, 1.2)
    flat(ctx, (1, 1, 1))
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
    """A fan shell with ribs in two shades, holding the round cream scallop in front."""
    shell = k(hexc("f7a36b"))
    polygon(ctx, [(38, 76), (30, 90), (70, 90), (62, 76)])
    paint_shape(ctx, darker(shell, 0.1))
    edge = []
    for i in range(9):
        a = math.radians(-170 + i * 20)
        edge.append((50 + 46 * math.cos(a), 78 + 58 * math.sin(a)))
    ctx.move_to(50, 84)
    for a0, a1 in zip(edge, edge[1:]):
        mid = ((a0[0] + a1[0]) / 2 - 50, (a0[1] + a1[1]) / 2 - 78)
        ctx.curve_to(*a0, 50 + mid[0] * 1.16, 78 + mid[1] * 1.16, *a1)
    ctx.close_path()
    paint_shape(ctx, shell)
    for n, (a0, a1) in enumerate(zip(edge, edge[1:])):
        if n % 2:
            polygon(ctx, [(50, 82), a0, a1])
            flat(ctx, lighter(shell, 0.35), 0.55)
    for p in edge[1:-1]:
        ctx.move_to(50, 82)
        ctx.line_to(*p)
        stroke(ctx, 2.2, darker(shell, 0.35), 0.7)
    meat = k(hexc("fbeed8"))
    ctx.move_to(32, 62)
    ctx.line_to(32, 72)
    ctx.curve_to(32, 84, 68, 84, 68, 72)
    ctx.line_to(68, 62)
    ctx.close_path()
    paint_shape(ctx, darker(meat, 0.12))
    ellipse(ctx, 50, 62, 18, 9)
    paint_shape(ctx, meat)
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
