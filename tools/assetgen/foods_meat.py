"""Group 2 skewer pieces, the meats, drawn in a 100 x 100 box; `k` tints colours by cook state."""
import math
import random

from draw import (hexc, blob, circle, ellipse, rrect, polygon, paint_shape, stroke, flat, lighter, darker)


def cube(ctx, k, color, x, y, w, h, d):
    """A rounded block seen from above and in front: top and side faces are shades of the front."""
    polygon(ctx, [(x, y + d), (x + d, y), (x + w + d, y), (x + w + d, y + h), (x + w, y + h + d), (x, y + h + d)])
    paint_shape(ctx, k(color), strength=0.1)
    polygon(ctx, [(x, y + d), (x + d, y), (x + w + d, y), (x + w, y + d)])
    paint_shape(ctx, k(lighter(color, 0.25)), outline=False, strength=0.1)
    polygon(ctx, [(x + w, y + d), (x + w + d, y), (x + w + d, y + h), (x + w, y + h + d)])
    paint_shape(ctx, k(darker(color, 0.18)), outline=False, strength=0.1)
    polygon(ctx, [(x, y + d), (x + d, y), (x + w + d, y), (x + w + d, y + h), (x + w, y + h + d), (x, y + h + d)])
    stroke(ctx)
    ctx.move_to(x, y + d)
    ctx.line_to(x + w, y + d)
    ctx.line_to(x + w + d, y)
    ctx.move_to(x + w, y + d)
    ctx.line_to(x + w, y + h + d)
    stroke(ctx, 2)


def sausage(ctx, k):
    ctx.save()
    ctx.translate(50, 50)
    ctx.rotate(-0.55)
    for sx in (-1, 1):
        circle(ctx, sx * 42, 0, 5)
        paint_shape(ctx, k(hexc("a8432f")), width=2.5)
    rrect(ctx, -40, -19, 80, 38, 19)
    paint_shape(ctx, k(hexc("d5583f")))
    for x in (-14, 6):
        ctx.move_to(x, -10)
        ctx.curve_to(x + 3, -12, x + 6, -10, x + 8, -12)
        stroke(ctx, 1.8, hexc("8a2f22"), 0.5)
    ctx.restore()
    k.shine(ctx, 38, 46, 12, 3.5, -0.55)


def bone(ctx, k, x0, y0, x1, y1, knob):
    """A bone in `k.bone`, the colour that lets the cook passes find it and keep grill marks off it."""
    a = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(a) * knob * 0.75, math.cos(a) * knob * 0.75
    circle(ctx, x1 + nx, y1 + ny, knob)
    circle(ctx, x1 - nx, y1 - ny, knob)
    paint_shape(ctx, k.bone, strength=0.15)
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    stroke(ctx, knob * 1.3 + 7)
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.set_source_rgb(*k.bone)
    ctx.set_line_width(knob * 1.3)
    ctx.stroke()
    circle(ctx, x1 + nx, y1 + ny, knob - 2)
    circle(ctx, x1 - nx, y1 - ny, knob - 2)
    flat(ctx, k.bone)


def chicken(ctx, k):
    bone(ctx, k, 56, 52, 84, 18, 8)
    blob(ctx, [(18, 70), (22, 44), (42, 30), (62, 40), (66, 60), (52, 82), (30, 88)])
    paint_shape(ctx, k(hexc("f3c29b")))
    k.shine(ctx, 32, 46, 8, 4, -0.8)


def beef(ctx, k):
    cube(ctx, k, hexc("c0392f"), 14, 18, 56, 56, 16)
    for y in (44, 60):
        ctx.move_to(20, y)
        ctx.curve_to(32, y - 8, 44, y + 8, 64, y - 4)
        stroke(ctx, 3, k(hexc("f6d7c8")), 0.9)
    k.shine(ctx, 30, 40, 3, 8, 0.1)


def meatball(ctx, k):
    circle(ctx, 50, 52, 38)
    paint_shape(ctx, k(hexc("c0604c")))
    rnd = random.Random("meatball")
    for _ in range(34):
        a, r = rnd.uniform(0, 2 * math.pi), 30 * math.sqrt(rnd.random())
        circle(ctx, 50 + r * math.cos(a), 52 + r * math.sin(a), rnd.uniform(1.2, 2.6))
        flat(ctx, k(rnd.choice([hexc("93402f"), hexc("e8a08c")])), 0.9)
    for _ in range(6):
        a, r = rnd.uniform(0, 2 * math.pi), 26 * math.sqrt(rnd.random())
        circle(ctx, 50 + r * math.cos(a), 52 + r * math.sin(a), 2)
        flat(ctx, hexc("3f8f2f"))
    k.shine(ctx, 34, 36, 9, 4.5, -0.7)


def bacon_roll(ctx, k):
    circle(ctx, 50, 50, 40)
    paint_shape(ctx, k(hexc("e86f6a")))
    pts = []
    for i in range(160):
        t = i / 159
        a = t * 5.2 * math.pi
        r = 4 + 32 * t
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    path = ctx.copy_path()
    ctx.set_source_rgb(*k(hexc("fde3d6")))
    ctx.set_line_width(3.6)
    ctx.stroke()
    ctx.append_path(path)
    stroke(ctx, 1.2, hexc("9e3a36"), 0.7)
    circle(ctx, 50, 50, 40)
    stroke(ctx)
    k.shine(ctx, 32, 30, 9, 4, -0.7)


def lamb(ctx, k):
    blob(ctx, [(14, 40), (30, 22), (60, 18), (86, 30), (88, 62), (72, 84), (40, 86), (16, 70)])
    paint_shape(ctx, k(hexc("a63d35")))
    ctx.move_to(18, 36)
    ctx.curve_to(36, 18, 66, 14, 84, 30)
    ctx.curve_to(66, 26, 40, 28, 18, 44)
    ctx.close_path()
    paint_shape(ctx, k(hexc("fbe9d6")), width=2)
    ctx.move_to(30, 70)
    ctx.curve_to(44, 56, 58, 52, 76, 46)
    stroke(ctx, 3, hexc("2f6e2a"))
    for i in range(7):
        x = 34 + i * 6
        y = 66 - i * 3
        for s in (-1, 1):
            ctx.move_to(x, y)
            ctx.line_to(x + 4, y + s * 6 - 2)
            stroke(ctx, 2.4, hexc("4c9a3c"))
    k.shine(ctx, 70, 40, 6, 3, -0.5)


def ham(ctx, k):
    blob(ctx, [(12, 50), (22, 20), (52, 12), (82, 22), (90, 52), (78, 82), (48, 90), (20, 80)])
    paint_shape(ctx, k(hexc("fbe3d2")))
    blob(ctx, [(20, 50), (28, 26), (52, 20), (76, 28), (82, 52), (72, 76), (48, 82), (26, 74)])
    paint_shape(ctx, k(hexc("f28e9a")), outline=False)
    for x, y, a in ((40, 40, 0.4), (62, 58, -0.3), (46, 66, 0.9)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ellipse(ctx, 0, 0, 7, 2.2)
        ctx.restore()
        flat(ctx, k(hexc("f9c3c8")))
    k.shine(ctx, 34, 28, 8, 3.5, -0.6)


def hot_dog(ctx, k):
    ctx.move_to(14, 52)
    ctx.curve_to(14, 22, 86, 22, 86, 52)
    ctx.close_path()
    paint_shape(ctx, k(hexc("e8ac58")))
    rrect(ctx, 4, 36, 92, 22, 11)
    paint_shape(ctx, k(hexc("d9583d")))
    ctx.move_to(12, 50)
    ctx.curve_to(14, 86, 86, 86, 88, 50)
    ctx.curve_to(60, 60, 40, 60, 12, 50)
    ctx.close_path()
    paint_shape(ctx, k(hexc("f4c374")))
    ctx.move_to(14, 44)
    for i in range(9):
        ctx.line_to(20 + i * 8, 40 if i % 2 == 0 else 48)
    stroke(ctx, 3.5, hexc("f7d12a"))
    k.shine(ctx, 30, 72, 8, 3, 0.3)


DRAWERS = [sausage, chicken, beef, meatball, bacon_roll, lamb, ham, hot_dog]
