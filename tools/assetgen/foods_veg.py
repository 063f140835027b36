"""Group 1 skewer pieces, the vegetables, drawn in a 100 x 100 box; `k` tints colours by cook state."""
import math

from draw import (hexc, blob, circle, ellipse, star, rrect, paint_shape, stroke, flat, lighter, darker)


def _bell(ctx, k, body, stem):
    blob(ctx, [(50, 24), (70, 18), (86, 32), (86, 58), (78, 84), (63, 90), (50, 82), (37, 90),
               (22, 84), (14, 58), (14, 32), (30, 18)])
    paint_shape(ctx, k(body))
    for x0, x1 in ((38, 36), (62, 64)):
        ctx.move_to(x0, 30)
        ctx.curve_to(x0 - 4, 50, x1 - 2, 70, x1, 84)
        stroke(ctx, 2.5, darker(k(body), 0.35), 0.6)
    ellipse(ctx, 50, 22, 15, 6)
    paint_shape(ctx, k(stem))
    ctx.move_to(50, 20)
    ctx.curve_to(50, 12, 54, 8, 60, 6)
    stroke(ctx, 9)
    ctx.move_to(50, 20)
    ctx.curve_to(50, 12, 54, 8, 60, 6)
    ctx.set_source_rgb(*k(stem))
    ctx.set_line_width(5)
    ctx.stroke()
    k.shine(ctx, 28, 44, 4.5, 11, 0.2)


def red_pepper(ctx, k):
    _bell(ctx, k, hexc("e8322b"), hexc("3f9b35"))


def green_pepper(ctx, k):
    _bell(ctx, k, hexc("4fb33a"), hexc("2d6e25"))


def onion(ctx, k):
    rings = [(42, "9c4f9e"), (36, "f4e6f2"), (30, "c98bc7"), (24, "fbf1f8"), (18, "d7a3d3"), (11, "fff8fc")]
    for r, c in rings:
        circle(ctx, 50, 50, r)
        paint_shape(ctx, k(hexc(c)), outline=(r == 42), strength=0.15)
        if r != 42:
            circle(ctx, 50, 50, r)
            stroke(ctx, 1.5, hexc("7a3a7c"), 0.5)
    k.shine(ctx, 33, 30, 8, 4, -0.7)


def mushroom(ctx, k):
    rrect(ctx, 37, 46, 26, 44, 11)
    paint_shape(ctx, k(hexc("f5ead3")))
    ctx.move_to(8, 58)
    ctx.curve_to(8, 16, 92, 16, 92, 58)
    ctx.curve_to(80, 66, 20, 66, 8, 58)
    ctx.close_path()
    paint_shape(ctx, k(hexc("b5733f")))
    for x in (26, 40, 60, 74):
        ctx.move_to(x, 58)
        ctx.line_to(50 + (x - 50) * 0.7, 62)
        stroke(ctx, 1.8, darker(k(hexc("b5733f")), 0.4), 0.6)
    for x, y, r in ((34, 34, 4), (58, 28, 3), (70, 42, 3.5)):
        circle(ctx, x, y, r)
        flat(ctx, lighter(k(hexc("b5733f")), 0.35), 0.7)
    k.shine(ctx, 28, 30, 9, 4, -0.6)


def cherry_tomato(ctx, k):
    circle(ctx, 50, 56, 36)
    paint_shape(ctx, k(hexc("ec3b2e")))
    star(ctx, 50, 24, 17, 6, 5)
    paint_shape(ctx, k(hexc("3f9b35")))
    rrect(ctx, 47, 10, 6, 14, 3)
    paint_shape(ctx, k(hexc("2f7a2a")), width=2.5)
    k.shine(ctx, 34, 44, 5, 10, 0.5)


def corn(ctx, k):
    rrect(ctx, 22, 8, 56, 84, 24)
    paint_shape(ctx, k(hexc("f2b61f")))
    kernel = k(hexc("ffd84a"))
    for row in range(7):
        for col in range(4):
            x = 31 + col * 12.7 + (row % 2) * 1.5
            y = 17 + row * 11
            if (col in (0, 3)) and row in (0, 6):
                continue
            ellipse(ctx, x, y, 5.4, 4.6)
            paint_shape(ctx, kernel, width=1.6, strength=0.35)
    k.shine(ctx, 33, 26, 3.5, 9, 0.1)


def zucchini(ctx, k):
    circle(ctx, 50, 50, 41)
    paint_shape(ctx, k(hexc("2f7d32")))
    circle(ctx, 50, 50, 35)
    paint_shape(ctx, k(hexc("9ccc65")), outline=False, strength=0.1)
    circle(ctx, 50, 50, 31)
    paint_shape(ctx, k(hexc("f1f3c8")), outline=False, strength=0.12)
    for i in range(9):
        a = i * 2 * math.pi / 9
        ctx.save()
        ctx.translate(50 + 15 * math.cos(a), 50 + 15 * math.sin(a))
        ctx.rotate(a)
        ellipse(ctx, 0, 0, 4, 2.4)
        ctx.restore()
        flat(ctx, k(hexc("c9c98a")))
    k.shine(ctx, 32, 30, 8, 4, -0.7)


def pineapple(ctx, k):
    cx, cy = 50, 98
    a0, a1 = math.radians(-122), math.radians(-58)
    ctx.arc(cx, cy, 82, a0, a1)
    ctx.arc_negative(cx, cy, 22, a1, a0)
    ctx.close_path()
    paint_shape(ctx, k(hexc("ffd23f")))
    ctx.arc(cx, cy, 82, a0, a1)
    ctx.arc_negative(cx, cy, 71, a1, a0)
    ctx.close_path()
    paint_shape(ctx, k(hexc("c98a2e")), width=2.5)
    for i in range(6):
        a = a0 + (a1 - a0) * (i + 0.5) / 6
        ctx.move_to(cx + 72 * math.cos(a), cy + 72 * math.sin(a))
        ctx.line_to(cx + 79 * math.cos(a + 0.05), cy + 79 * math.sin(a + 0.05))
        stroke(ctx, 2, hexc("6b4a1a"), 0.8)
    for i in range(1, 5):
        a = a0 + (a1 - a0) * i / 5
        ctx.move_to(cx + 30 * math.cos(a), cy + 30 * math.sin(a))
        ctx.line_to(cx + 67 * math.cos(a), cy + 67 * math.sin(a))
        stroke(ctx, 1.6, darker(k(hexc("ffd23f")), 0.25), 0.6)
    k.shine(ctx, 34, 38, 8, 3.5, -0.35)


DRAWERS = [red_pepper, green_pepper, onion, mushroom, cherry_tomato, corn, zucchini, pineapple]
