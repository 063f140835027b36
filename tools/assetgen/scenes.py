"""Full-screen backgrounds (640 x 1136, opaque) and the three layers of the grill."""
import math
import random

import cairo

from draw import (canvas, hexc, circle, ellipse, rrect, polygon, paint_shape, stroke, flat, highlight, vgrad,
                  text)

W, H = 640, 1136


def _sky(ctx, bottom):
    ctx.rectangle(0, 0, W, bottom)
    ctx.set_source(vgrad(0, bottom, [(0, hexc("5cc3f5")), (1, hexc("c9efff"))]))
    ctx.fill()
    for x, y, s in ((110, 130, 1.0), (470, 220, 0.8), (300, 90, 0.6)):
        for dx, dy, r in ((-40, 10, 30), (0, -8, 40), (42, 8, 30), (0, 16, 30)):
            circle(ctx, x + dx * s, y + dy * s, r * s)
        flat(ctx, (1, 1, 1), 0.9)


def _sun(ctx, x, y):
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(x + 70 * math.cos(a), y + 70 * math.sin(a))
        ctx.line_to(x + 92 * math.cos(a), y + 92 * math.sin(a))
    stroke(ctx, 8, hexc("ffd23f"))
    circle(ctx, x, y, 56)
    paint_shape(ctx, hexc("ffd23f"))
    highlight(ctx, x - 20, y - 22, 14, 7, -0.6)


def _fence(ctx, top, bottom):
    for x in range(-10, W + 40, 58):
        polygon(ctx, [(x, top + 20), (x + 24, top), (x + 48, top + 20), (x + 48, bottom), (x, bottom)])
        paint_shape(ctx, hexc("fbe3c0"), strength=0.1)
    for y in (top + 60, bottom - 50):
        rrect(ctx, -10, y, W + 20, 22, 6)
        paint_shape(ctx, hexc("eccaa0"), strength=0.1)


def _grass(ctx, top):
    ctx.rectangle(0, top, W, H - top)
    ctx.set_source(vgrad(top, H, [(0, hexc("8fdc4a")), (1, hexc("4fae36"))]))
    ctx.fill()
    rnd = random.Random("grass" + str(top))
    for _ in range(120):
        x, y = rnd.uniform(0, W), rnd.uniform(top + 10, H)
        ctx.move_to(x - 5, y)
        ctx.line_to(x, y - 14)
        ctx.line_to(x + 5, y)
        flat(ctx, hexc("3f9b35"), 0.5)
    for _ in range(14):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(top + 30, H - 20)
        for i in range(5):
            a = i * 2 * math.pi / 5
            circle(ctx, x + 6 * math.cos(a), y + 6 * math.sin(a), 5)
        flat(ctx, rnd.choice([hexc("ffffff"), hexc("ffd23f"), hexc("ff8fb6")]))
        circle(ctx, x, y, 3.5)
        flat(ctx, hexc("f6a33a"))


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
    highlight(ctx, cx - 80, top + 40, 8, 20, 0.6)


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
    _sky(ctx, 640)
    _sun(ctx, 530, 110)
    _fence(ctx, 430, 660)
    _grass(ctx, 640)
    ellipse(ctx, 458, 1000, 170, 40)
    flat(ctx, hexc("d9a86a"))
    kettle_grill(ctx, 458, 850)
    return surface


def kitchen():
    surface, ctx = canvas(W, H)
    ctx.rectangle(0, 0, W, 700)
    ctx.set_source(vgrad(0, 700, [(0, hexc("fff1d6")), (1, hexc("ffe2b0"))]))
    ctx.fill()
    for y in range(0, 700, 64):
        for x in range(0, W, 64):
            rrect(ctx, x + 3, y + 3, 58, 58, 8)
            flat(ctx, (1, 1, 1), 0.35 if (x + y) // 64 % 2 else 0.18)
    rrect(ctx, 150, 90, 340, 230, 20)
    paint_shape(ctx, hexc("f6a33a"))
    rrect(ctx, 168, 108, 304, 194, 12)
    ctx.set_source(vgrad(108, 302, [(0, hexc("5cc3f5")), (1, hexc("c9efff"))]))
    ctx.fill()
    ctx.move_to(320, 108)
    ctx.line_to(320, 302)
    ctx.move_to(168, 205)
    ctx.line_to(472, 205)
    stroke(ctx, 10, hexc("f6a33a"))
    rrect(ctx, -10, 640, W + 20, 60, 10)
    paint_shape(ctx, hexc("f0f0f4"), strength=0.1)
    ctx.rectangle(0, 690, W, H - 690)
    ctx.set_source(vgrad(690, H, [(0, hexc("e89a55")), (1, hexc("b86a30"))]))
    ctx.fill()
    for x in range(0, W, 160):
        rrect(ctx, x + 14, 730, 132, 380, 14)
        stroke(ctx, 4, hexc("9c5a2a"), 0.6)
        circle(ctx, x + 126, 900, 8)
        flat(ctx, hexc("ffd23f"))
    return surface


def yard():
    surface, ctx = canvas(W, H)
    _sky(ctx, 560)
    _sun(ctx, 100, 120)
    _fence(ctx, 330, 580)
    _grass(ctx, 560)
    ctx.rectangle(0, 860, W, H - 860)
    ctx.set_source(vgrad(860, H, [(0, hexc("e0b07a")), (1, hexc("c48a50"))]))
    ctx.fill()
    for y in range(880, H, 60):
        for x in range((y // 60 % 2) * 60 - 60, W, 120):
            rrect(ctx, x + 4, y + 4, 112, 52, 8)
            stroke(ctx, 3, hexc("a87040"), 0.5)
    return surface


def picnic():
    surface, ctx = canvas(W, H)
    _sky(ctx, 260)
    _grass(ctx, 200)
    ctx.rectangle(0, 250, W, H - 250)
    flat(ctx, hexc("ffffff"))
    size = 80
    for y in range(250, H, size):
        for x in range(0, W, size):
            if ((x + y - 250) // size) % 2 == 0:
                ctx.rectangle(x, y, size, size)
                flat(ctx, hexc("f0493a"), 0.9)
            ctx.rectangle(x, y, size, size / 2)
            flat(ctx, hexc("f0493a"), 0.12)
    ctx.rectangle(0, 244, W, 14)
    flat(ctx, hexc("c43a1e"))
    return surface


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
        "view_1_bg.png": kitchen,
        "vew_2_bg.png": yard,
        "level_3_gb.png": picnic,
        "bbq_1.png": grill_back,
        "bbq_2.png": grill_middle,
        "bbq_3.png": grill_front,
    }
