"""The backyard pieces shared by the outdoor backgrounds: sky, sun, hills, trees, fence and lawn.

Each piece is layered back to front with a lighter top and a darker foot, and casts a soft shadow on
what lies behind it, so the flat bands of the first drawing read as near and far.
"""
import math
import random

import cairo

from draw import (hexc, circle, ellipse, rrect, polygon, blob, paint_shape, paint_union, stroke, flat, highlight,
                  vgrad, lighter, darker)

W, H = 640, 1136
SKY_TOP, SKY_LOW = hexc("4fb8f2"), hexc("d8f4ff")
GRASS_NEAR, GRASS_FAR = hexc("4aa532"), hexc("9ee25a")


def sky(ctx, bottom):
    ctx.rectangle(0, 0, W, bottom)
    ctx.set_source(vgrad(0, bottom, [(0, SKY_TOP), (0.75, hexc("a9e3fb")), (1, SKY_LOW)]))
    ctx.fill()


def cloud(ctx, x, y, s):
    """A puffy cloud, white on top and a soft blue-grey along its belly."""
    puffs = ((-40, 10, 30), (-12, -10, 36), (22, -16, 32), (46, 8, 28), (0, 16, 32))
    for dx, dy, r in puffs:
        circle(ctx, x + dx * s, y + dy * s, r * s)
    ctx.set_source(vgrad(y - 50 * s, y + 48 * s, [(0, (1, 1, 1)), (0.6, (1, 1, 1)), (1, hexc("cfe4f2"))]))
    ctx.fill()
    highlight(ctx, x - 16 * s, y - 22 * s, 14 * s, 6 * s, -0.3, 0.9)


def clouds(ctx, spots):
    for x, y, s in spots:
        cloud(ctx, x, y, s)


def sun(ctx, x, y):
    g = cairo.RadialGradient(x, y, 40, x, y, 190)
    g.add_color_stop_rgba(0, 1, 0.96, 0.7, 0.55)
    g.add_color_stop_rgba(1, 1, 0.96, 0.7, 0)
    circle(ctx, x, y, 190)
    ctx.set_source(g)
    ctx.fill()
    for i in range(12):
        a = i * math.pi / 6 + math.pi / 12
        ctx.move_to(x + 70 * math.cos(a), y + 70 * math.sin(a))
        ctx.line_to(x + 92 * math.cos(a), y + 92 * math.sin(a))
    stroke(ctx, 9, hexc("ffc933"))
    circle(ctx, x, y, 56)
    paint_shape(ctx, hexc("ffd23f"))
    highlight(ctx, x - 20, y - 22, 14, 7, -0.6)


def hills(ctx, base):
    """Two rows of rolling hills behind the fence; the far row is paler, as if in haze."""
    for row, (color, lift, seed) in enumerate(((hexc("a8dc8a"), 120, 3), (hexc("7cc95a"), 60, 7))):
        rnd = random.Random(f"hills-{seed}")
        pts = [(-40, base + 40)]
        for x in range(-40, W + 120, 110):
            pts.append((x + rnd.uniform(-20, 20), base - lift - rnd.uniform(0, 50)))
        pts.append((W + 80, base + 40))
        blob(ctx, pts)
        ctx.set_source(vgrad(base - lift - 60, base, [(0, lighter(color, 0.25)), (1, darker(color, 0.08))]))
        ctx.fill_preserve()
        stroke(ctx, 3, darker(color, 0.35), 0.5 + 0.2 * row)


def _puffs(ctx, circles, fill):
    """Overlapping circles filled as one shape, outlined only around the outside."""
    for x, y, r in circles:
        circle(ctx, x, y, r)
    paint_union(ctx, fill)


def tree(ctx, x, base, r):
    rrect(ctx, x - r * 0.16, base - r * 1.1, r * 0.32, r * 1.2, r * 0.1)
    paint_shape(ctx, hexc("9a6334"), strength=0.2)
    leaf = hexc("3fa34a")
    puffs = ((-0.55, -1.2, 0.62), (0.55, -1.25, 0.6), (0, -1.7, 0.75), (0, -1.15, 0.7))
    _puffs(ctx, [(x + dx * r, base + dy * r, rr * r) for dx, dy, rr in puffs],
           vgrad(base - 2.5 * r, base - 0.5 * r, [(0, lighter(leaf, 0.3)), (1, darker(leaf, 0.2))]))
    highlight(ctx, x - 0.3 * r, base - 2.05 * r, 0.22 * r, 0.1 * r, -0.5, 0.7)


def bush(ctx, x, base, r):
    leaf = hexc("4fb846")
    puffs = ((-0.7, -0.45, 0.55), (0.7, -0.45, 0.55), (0, -0.7, 0.7))
    _puffs(ctx, [(x + dx * r, base + dy * r, rr * r) for dx, dy, rr in puffs],
           vgrad(base - 1.4 * r, base, [(0, lighter(leaf, 0.25)), (1, darker(leaf, 0.25))]))
    highlight(ctx, x - 0.25 * r, base - 1.1 * r, 0.2 * r, 0.08 * r, -0.4, 0.6)


def fence(ctx, top, bottom):
    wood = hexc("fbe3c0")
    for x in range(-10, W + 40, 58):
        polygon(ctx, [(x, top + 20), (x + 24, top), (x + 48, top + 20), (x + 48, bottom), (x, bottom)])
        g = cairo.LinearGradient(x, 0, x + 48, 0)
        g.add_color_stop_rgb(0, *lighter(wood, 0.35))
        g.add_color_stop_rgb(0.6, *wood)
        g.add_color_stop_rgb(1, *darker(wood, 0.12))
        paint_shape(ctx, g)
    for y in (top + 60, bottom - 50):
        ctx.rectangle(-10, y + 22, W + 20, 10)
        flat(ctx, darker(wood, 0.45), 0.25)
        rrect(ctx, -10, y, W + 20, 22, 6)
        paint_shape(ctx, vgrad(y, y + 22, [(0, lighter(hexc("eccaa0"), 0.3)), (1, darker(hexc("eccaa0"), 0.1))]))


def lawn(ctx, top):
    """Grass that darkens towards the viewer, rolling bands of light and blades growing bigger nearer."""
    ctx.rectangle(0, top, W, H - top)
    ctx.set_source(vgrad(top, H, [(0, GRASS_FAR), (1, GRASS_NEAR)]))
    ctx.fill()
    ctx.rectangle(0, top, W, 40)
    ctx.set_source(vgrad(top, top + 40, [(0, (0.1, 0.25, 0.05, 0.35)), (1, (0.1, 0.25, 0.05, 0))]))
    ctx.fill()
    for i, y in enumerate(range(top + 120, H + 200, 190)):
        ellipse(ctx, (160 if i % 2 else 480), y, 420, 70)
        flat(ctx, (1, 1, 0.8), 0.09)
    rnd = random.Random("grass" + str(top))
    for _ in range(170):
        y = rnd.uniform(top + 10, H)
        s = 0.6 + 1.1 * (y - top) / (H - top)
        x = rnd.uniform(0, W)
        ctx.move_to(x - 5 * s, y)
        ctx.curve_to(x - 2 * s, y - 8 * s, x - 1 * s, y - 12 * s, x - 3 * s, y - 15 * s)
        ctx.curve_to(x + 2 * s, y - 10 * s, x + 3 * s, y - 6 * s, x + 5 * s, y)
        flat(ctx, hexc("2f8a2c"), 0.45)
    flowers(ctx, top, rnd)


def flowers(ctx, top, rnd):
    for _ in range(14):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(top + 30, H - 20)
        s = 0.7 + 0.7 * (y - top) / (H - top)
        ctx.move_to(x, y + 4 * s)
        ctx.line_to(x, y + 14 * s)
        stroke(ctx, 2.5, hexc("2f8a2c"))
        for i in range(5):
            a = i * 2 * math.pi / 5
            circle(ctx, x + 6 * s * math.cos(a), y + 6 * s * math.sin(a), 5 * s)
        ctx.set_source_rgb(*rnd.choice([hexc("ffffff"), hexc("ffd23f"), hexc("ff8fb6")]))
        ctx.fill_preserve()
        stroke(ctx, 1.5, darker(hexc("c08a60"), 0.3), 0.6)
        circle(ctx, x, y, 3.5 * s)
        flat(ctx, hexc("f6a33a"))


def ground_shadow(ctx, cx, cy, rx, ry, alpha=0.3):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0.1, 0.2, 0.05, alpha)
    g.add_color_stop_rgba(0.7, 0.1, 0.2, 0.05, alpha * 0.6)
    g.add_color_stop_rgba(1, 0.1, 0.2, 0.05, 0)
    circle(ctx, 0, 0, 1)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


def vignette(ctx, strength=0.22):
    """Darkened corners pull the eye to the middle, where the game puts its characters."""
    g = cairo.RadialGradient(W / 2, H * 0.55, H * 0.35, W / 2, H * 0.55, H * 0.78)
    g.add_color_stop_rgba(0, 0.15, 0.08, 0.02, 0)
    g.add_color_stop_rgba(1, 0.15, 0.08, 0.02, strength)
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(g)
    ctx.fill()
