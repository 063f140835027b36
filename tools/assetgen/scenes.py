"""Full-screen backgrounds (640 x 1136, opaque) and the three layers of the grill."""
import math
import random

import cairo

import indoor
import outdoor

from draw import (canvas, hexc, circle, ellipse, rrect, polygon, paint_shape, stroke, flat, highlight, vgrad,
                  text)

W, H = 640, 1136


def kettle_grill(ctx, cx, top):
    for dx in (-70, 0, 70):
        ctx.move_to(cx + dx * 0.6, top + 60)
        ctx.line_to(cx + dx, top + 200)
        stroke(ctx, 14)
        ctx.move_to(cx + dx * 0.6, top + 60)
        ctx.line_to(cx + dx, top + 200)
        stroke(ctx, 8, hexc("4a4a55"))
    ctx.move_to(cx - 120, top)
    ctx.curve_to(cx - 120, top + 120, cx + 120, top + 120, cx + 120, top)
    ctx.close_path()
    paint_shape(ctx, hexc("e8322b"))
    ellipse(ctx, cx, top, 120, 22)
    paint_shape(ctx, hexc("3a3a44"))
    ellipse(ctx, cx, top + 2, 104, 15)
    g = cairo.RadialGradient(cx, top, 0, cx, top, 104)
    g.add_color_stop_rgb(0, *hexc("ffd23f"))
    g.add_color_stop_rgb(1, *hexc("f0493a"))
    ctx.set_source(g)
    ctx.fill()
    _kettle_grate(ctx, cx, top)
    highlight(ctx, cx - 80, top + 40, 8, 20, 0.6)


def _kettle_grate(ctx, cx, top):
    ctx.save()
    ellipse(ctx, cx, top + 2, 104, 15)
    ctx.clip()
    for dx in range(-96, 100, 16):
        ctx.move_to(cx + dx, top - 16)
        ctx.line_to(cx + dx, top + 18)
    stroke(ctx, 3, hexc("5a5a66"))
    ctx.restore()


def splash():
    surface, ctx = canvas(W, H)
    g = cairo.RadialGradient(W / 2, H * 0.42, 40, W / 2, H * 0.42, H * 0.7)
    g.add_color_stop_rgb(0, *hexc("ffe27a"))
    g.add_color_stop_rgb(1, *hexc("ff8a2a"))
    ctx.set_source(g)
    ctx.paint()
    for i in range(16):
        a = i * math.pi / 8
        ctx.move_to(W / 2, H * 0.42)
        ctx.arc(W / 2, H * 0.42, 900, a, a + math.pi / 16)
        ctx.close_path()
        flat(ctx, (1, 1, 1), 0.12)
    fill = vgrad(380, 520, [(0, hexc("fff06a")), (0.5, hexc("ffb21f")), (1, hexc("ff5a1f"))])
    text(ctx, "Qorvash", W / 2, 470, 128, fill, outline_px=8)
    ctx.move_to(70, 620)
    ctx.line_to(570, 620)
    stroke(ctx, 16)
    ctx.move_to(70, 620)
    ctx.line_to(570, 620)
    stroke(ctx, 8, hexc("e0b07a"))
    for x, c in ((150, "e8322b"), (240, "ffd23f"), (330, "9c5434"), (420, "4fb33a"), (500, "f7a36b")):
        rrect(ctx, x - 30, 590, 60, 60, 20)
        paint_shape(ctx, hexc(c))
        highlight(ctx, x - 12, 604, 10, 4, -0.5)
    for x in (270, 320, 370):
        circle(ctx, x, 900, 12)
        paint_shape(ctx, (1, 1, 1))
    return surface


def home():
    surface, ctx = canvas(W, H)
    outdoor.sky(ctx, 640)
    outdoor.sun(ctx, 530, 110)
    outdoor.clouds(ctx, ((110, 150, 1.0), (420, 250, 0.8), (260, 80, 0.6)))
    outdoor.hills(ctx, 560)
    for x, r in ((40, 70), (600, 60)):
        outdoor.tree(ctx, x, 520, r)
    outdoor.fence(ctx, 430, 660)
    outdoor.lawn(ctx, 640)
    outdoor.bush(ctx, 590, 700, 52)
    outdoor.ground_shadow(ctx, 470, 1008, 180, 42, 0.4)
    outdoor.ground_shadow(ctx, 128, 962, 90, 20, 0.4)  # under the cook's feet, placed at (126, 428)
    kettle_grill(ctx, 458, 850)
    outdoor.vignette(ctx)
    return surface


def yard():
    surface, ctx = canvas(W, H)
    outdoor.sky(ctx, 560)
    outdoor.sun(ctx, 100, 120)
    outdoor.clouds(ctx, ((300, 120, 0.8), (520, 220, 0.9)))
    outdoor.hills(ctx, 470)
    outdoor.tree(ctx, 560, 420, 70)
    outdoor.fence(ctx, 330, 580)
    outdoor.lawn(ctx, 560)
    _patio(ctx, 860)
    outdoor.vignette(ctx)
    return surface


def _patio(ctx, top):
    """Paving stones with a bevel each, and a shadow band where the lawn meets them."""
    ctx.rectangle(0, top, W, H - top)
    ctx.set_source(vgrad(top, H, [(0, hexc("e6b983")), (1, hexc("c48a50"))]))
    ctx.fill()
    for y in range(top + 20, H, 60):
        for x in range((y // 60 % 2) * 60 - 60, W, 120):
            rrect(ctx, x + 4, y + 4, 112, 52, 10)
            ctx.set_source(vgrad(y + 4, y + 56, [(0, (1, 0.95, 0.85, 0.3)), (1, (0.4, 0.2, 0.05, 0.12))]))
            ctx.fill_preserve()
            stroke(ctx, 3, hexc("a87040"), 0.6)
    ctx.rectangle(0, top, W, 20)
    flat(ctx, hexc("5a9a32"))
    ctx.rectangle(0, top + 20, W, 30)
    ctx.set_source(vgrad(top + 20, top + 50, [(0, (0.25, 0.12, 0.03, 0.35)), (1, (0.25, 0.12, 0.03, 0))]))
    ctx.fill()


def picnic():
    surface, ctx = canvas(W, H)
    outdoor.sky(ctx, 260)
    outdoor.clouds(ctx, ((120, 90, 0.7), (470, 130, 0.6)))
    outdoor.hills(ctx, 230)
    outdoor.lawn(ctx, 200)
    _gingham(ctx, 250)
    outdoor.vignette(ctx, 0.28)
    return surface


def _gingham(ctx, top):
    """A woven cloth: crossing translucent bands darken where they overlap, light falls from above."""
    ctx.rectangle(0, top, W, H - top)
    flat(ctx, hexc("fffaf2"))
    red = hexc("e8402f")
    for i, v in enumerate(range(top, H, 40)):
        if i % 2 == 0:
            ctx.rectangle(0, v, W, 40)
            flat(ctx, red, 0.5)
    for i, u in enumerate(range(0, W, 40)):
        if i % 2 == 0:
            ctx.rectangle(u, top, 40, H - top)
            flat(ctx, red, 0.5)
    ctx.rectangle(0, top, W, H - top)
    ctx.set_source(vgrad(top, H, [(0, (1, 1, 0.9, 0.25)), (0.5, (1, 1, 1, 0)), (1, (0.3, 0.05, 0.0, 0.18))]))
    ctx.fill()
    ctx.rectangle(0, top + 14, W, 26)
    ctx.set_source(vgrad(top + 14, top + 40, [(0, (0.3, 0.05, 0, 0.3)), (1, (0.3, 0.05, 0, 0))]))
    ctx.fill()
    ctx.rectangle(0, top - 6, W, 20)
    ctx.set_source(vgrad(top - 6, top + 14, [(0, hexc("d8472e")), (1, hexc("a8321c"))]))
    ctx.fill()
    ctx.move_to(0, top + 14)
    ctx.line_to(W, top + 14)
    stroke(ctx, 3)


def grill_back():
    surface, ctx = canvas(640, 500)
    rrect(ctx, 40, 10, 560, 120, 30)
    paint_shape(ctx, hexc("3a3a44"), strength=0.2)
    rrect(ctx, 70, 30, 500, 80, 20)
    stroke(ctx, 4, hexc("5a5a66"))
    rrect(ctx, 20, 110, 600, 160, 26)
    ctx.set_source(vgrad(110, 270, [(0, hexc("2a2a32")), (1, hexc("4a3a36"))]))
    ctx.fill_preserve()
    stroke(ctx)
    highlight(ctx, 110, 44, 40, 6, -0.05, 0.5)
    return surface


def grill_middle():
    surface, ctx = canvas(640, 500)
    rnd = random.Random("coals")
    for _ in range(60):
        x, y = rnd.uniform(50, 590), rnd.uniform(216, 262)
        r = rnd.uniform(14, 24)
        g = cairo.RadialGradient(x - r * 0.3, y - r * 0.3, 0, x, y, r)
        g.add_color_stop_rgb(0, *hexc("ffd23f"))
        g.add_color_stop_rgb(0.5, *hexc("ff6a1f"))
        g.add_color_stop_rgb(1, *hexc("7a1e12"))
        circle(ctx, x, y, r)
        ctx.set_source(g)
        ctx.fill_preserve()
        stroke(ctx, 2.5)
    for x in range(40, 610, 38):
        ctx.move_to(x, 186)
        ctx.line_to(x + 6, 232)
        stroke(ctx, 9)
        ctx.move_to(x, 186)
        ctx.line_to(x + 6, 232)
        stroke(ctx, 4, hexc("9a9aa6"))
    for y in (188, 230):
        ctx.move_to(30, y)
        ctx.line_to(610, y)
        stroke(ctx, 10)
        ctx.move_to(30, y)
        ctx.line_to(610, y)
        stroke(ctx, 5, hexc("b8b8c4"))
    return surface


def grill_front():
    surface, ctx = canvas(640, 500)
    for x in (90, 530):
        rrect(ctx, x, 360, 24, 136, 8)
        paint_shape(ctx, hexc("3a3a44"))
    ctx.move_to(10, 250)
    ctx.line_to(630, 250)
    ctx.curve_to(630, 330, 600, 380, 540, 380)
    ctx.line_to(100, 380)
    ctx.curve_to(40, 380, 10, 330, 10, 250)
    ctx.close_path()
    paint_shape(ctx, hexc("e8322b"))
    rrect(ctx, 2, 240, 636, 26, 12)
    paint_shape(ctx, hexc("3a3a44"))
    for x in (250, 320, 390):
        circle(ctx, x, 320, 12)
        paint_shape(ctx, hexc("3a3a44"), width=3)
    highlight(ctx, 80, 300, 36, 10, -0.15, 0.7)
    return surface


def pictures():
    return {
        "Default2.png": splash,
        "main_background.png": home,
        "view_1_bg.png": indoor.kitchen,
        "vew_2_bg.png": yard,
        "level_3_gb.png": picnic,
        "bbq_1.png": grill_back,
        "bbq_2.png": grill_middle,
        "bbq_3.png": grill_front,
    }
