"""Group 4 pieces, the big cuts, drawn in a 150 x 100 box; `k` tints colours by cook state."""
import math
import random

from draw import (hexc, blob, circle, ellipse, rrect, paint_shape, stroke, flat, lighter, darker, vgrad)
from foods_meat import bone

FAT = hexc("fbeede")


def _marble(ctx, k, color, lines):
    for pts in lines:
        blob(ctx, pts, closed=False)
        stroke(ctx, 2.6, k(lighter(color, 0.55)), 0.85)


def steak(ctx, k):
    """A rib-eye: a thick fat cap along its top, a fat eye and streaks of marbling in deep red."""
    red = hexc("c8342b")
    blob(ctx, [(12, 54), (22, 22), (60, 10), (106, 12), (138, 30), (140, 62), (116, 86), (70, 92), (30, 86)])
    paint_shape(ctx, k(FAT))
    blob(ctx, [(20, 56), (30, 32), (62, 24), (104, 26), (130, 40), (130, 62), (110, 80), (70, 84), (34, 78)])
    ctx.set_source(_meat_gradient(k, red, 24, 84))
    ctx.fill()
    ellipse(ctx, 64, 52, 11, 8)
    flat(ctx, k(lighter(red, 0.6)), 0.9)
    _marble(ctx, k, red, [[(34, 44), (48, 40), (54, 50)], [(74, 44), (90, 36), (108, 40)],
                          [(80, 66), (98, 60), (120, 62)], [(40, 66), (52, 70), (66, 66)], [(96, 48), (112, 52)]])
    k.shine(ctx, 46, 34, 14, 4, -0.2)


def _meat_gradient(k, color, y0, y1):
    return vgrad(y0, y1, [(0, k(lighter(color, 0.15))), (0.6, k(color)), (1, k(darker(color, 0.25)))])


def chicken_leg(ctx, k):
    bone(ctx, k, 90, 50, 138, 38, 10)
    blob(ctx, [(12, 54), (24, 22), (62, 14), (96, 34), (108, 52), (92, 70), (60, 86), (26, 82)])
    paint_shape(ctx, k(hexc("f4c29a")))
    ctx.move_to(40, 30)
    ctx.curve_to(52, 44, 52, 64, 44, 78)
    stroke(ctx, 2, darker(k(hexc("f4c29a")), 0.25), 0.6)
    k.shine(ctx, 34, 32, 13, 5, -0.5)


def pork_chop(ctx, k):
    """The classic chop: a round eye of pink meat in a fat rim, tapering to a tail, with the bone at its side."""
    pink = hexc("f29a88")
    blob(ctx, [(8, 70), (16, 38), (46, 14), (96, 10), (136, 26), (142, 58), (120, 82), (78, 88), (40, 92)])
    paint_shape(ctx, k(FAT))
    blob(ctx, [(58, 50), (66, 26), (96, 18), (126, 30), (132, 54), (116, 74), (86, 78), (64, 70)])
    ctx.set_source(_meat_gradient(k, pink, 18, 78))
    ctx.fill()
    blob(ctx, [(18, 70), (26, 46), (44, 34), (54, 50), (50, 70), (36, 82)])
    ctx.set_source(_meat_gradient(k, darker(pink, 0.08), 34, 82))
    ctx.fill()
    ctx.move_to(54, 22)
    ctx.curve_to(50, 40, 56, 60, 62, 80)
    ctx.line_to(54, 84)
    ctx.curve_to(44, 64, 42, 38, 48, 22)
    ctx.close_path()
    paint_shape(ctx, k.bone, width=2.5)
    _marble(ctx, k, pink, [[(80, 40), (96, 34), (112, 40)], [(84, 60), (100, 62), (118, 52)]])
    k.shine(ctx, 84, 28, 12, 4, -0.15)


def fish_fillet(ctx, k):
    flesh = hexc("f7dccd")
    blob(ctx, [(8, 56), (30, 30), (80, 20), (128, 26), (144, 46), (130, 70), (80, 80), (30, 76)])
    paint_shape(ctx, k(flesh))
    for x in range(34, 134, 18):
        ctx.move_to(x, 28)
        ctx.curve_to(x - 10, 42, x + 8, 56, x - 4, 74)
        stroke(ctx, 2.2, k(darker(flesh, 0.15)), 0.8)
    ctx.move_to(20, 70)
    ctx.curve_to(60, 82, 100, 80, 134, 64)
    stroke(ctx, 5, k(hexc("a7b4c2")))
    k.shine(ctx, 60, 30, 16, 4, -0.1)


def lamb_chop(ctx, k):
    bone(ctx, k, 70, 50, 140, 34, 9)
    blob(ctx, [(8, 50), (20, 18), (56, 10), (84, 30), (86, 62), (60, 88), (22, 82)])
    paint_shape(ctx, k(FAT))
    blob(ctx, [(18, 50), (26, 26), (54, 20), (74, 36), (74, 60), (56, 78), (28, 74)])
    paint_shape(ctx, k(hexc("b13f37")), outline=False)
    k.shine(ctx, 30, 30, 10, 4, -0.6)


def ribs(ctx, k):
    for i in range(5):
        x = 22 + i * 25
        rrect(ctx, x, 8, 12, 18, 6)
        paint_shape(ctx, k.bone, width=2.5)
    rrect(ctx, 8, 18, 134, 66, 26)
    paint_shape(ctx, k(hexc("b8452d")))
    for i in range(1, 5):
        x = 16 + i * 25.5
        ctx.move_to(x, 26)
        ctx.curve_to(x + 3, 44, x - 3, 60, x, 76)
        stroke(ctx, 2.4, darker(k(hexc("b8452d")), 0.35), 0.8)
    ctx.move_to(20, 36)
    ctx.curve_to(60, 28, 100, 32, 130, 30)
    stroke(ctx, 4, k(hexc("e58a55")), 0.7)
    k.shine(ctx, 32, 30, 14, 4, -0.1)


def burger_patty(ctx, k):
    """A thick round patty of pink raw mince: one clean side band under a speckled top."""
    meat = hexc("c4574a")
    ctx.move_to(10, 46)
    ctx.line_to(10, 58)
    ctx.save()
    ctx.translate(75, 58)
    ctx.scale(65, 30)
    ctx.arc_negative(0, 0, 1, math.pi, 0)
    ctx.restore()
    ctx.line_to(140, 46)
    ctx.close_path()
    paint_shape(ctx, vgrad(46, 88, [(0, k(darker(meat, 0.1))), (1, k(darker(meat, 0.4)))]))
    ellipse(ctx, 75, 46, 65, 30)
    paint_shape(ctx, k(meat))
    rnd = random.Random("patty")
    for _ in range(46):
        a, r = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.random())
        circle(ctx, 75 + 58 * r * math.cos(a), 46 + 25 * r * math.sin(a), rnd.uniform(1.2, 2.6))
        flat(ctx, k(rnd.choice([hexc("943a30"), hexc("eaa193")])), 0.9)
    k.shine(ctx, 44, 32, 14, 4, -0.2)


def salmon(ctx, k):
    flesh = hexc("f8875a")
    blob(ctx, [(8, 54), (30, 26), (80, 16), (128, 22), (144, 44), (130, 70), (80, 82), (28, 76)])
    paint_shape(ctx, k(flesh))
    for x in range(30, 140, 20):
        ctx.move_to(x, 24)
        ctx.curve_to(x - 12, 40, x + 8, 56, x - 6, 76)
        stroke(ctx, 3.4, k(hexc("fde2cf")), 0.95)
    ctx.move_to(20, 72)
    ctx.curve_to(60, 86, 100, 84, 136, 64)
    stroke(ctx, 6, k(hexc("9aa6b4")))
    k.shine(ctx, 56, 28, 16, 4, -0.1)


DRAWERS = [steak, chicken_leg, pork_chop, fish_fillet, lamb_chop, ribs, burger_patty, salmon]
